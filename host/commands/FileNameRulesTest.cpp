/*
 * Table tests of the file-name, base64 and window-title rules, each case pairing an input with the
 * exact output or failure it must give.
 */
#include "host/commands/FileNameRules.h"

#include "common/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace brivo::host {
namespace {

TEST(DefaultFileName, CleansTheRequestedName)
{
    struct Case {
        QString requested, fallback, extension, expected;
    };
    // Columns are requested name, fallback, extension and expected result; the extension column
    // also tests its own cleaning, as with " ..PNG".
    const Case cases[] = {
        {"  Bài 1: Hàm số.BRIVO ", "Brivo-So-ghi-chu", "brivo", "Bài 1- Hàm số.brivo"},
        {"../Lớp 10/?", "Brivo-Trang-vo", "png", "Lớp 10.png"},
        {" .-. ", "Brivo-Trang-vo", "png", "Brivo-Trang-vo.png"},
        {"", "Brivo-Bai-giang", "pdf", "Brivo-Bai-giang.pdf"},
        {"a..b", "x", "png", "ab.png"},
        {"Tab\there\x7f", "x", "png", "Tab-here.png"},
        {"x.png.png", "x", "png", "x.png.png"},
        {"bài", "x", " ..PNG", "bài.png"},
        {"a<b>c|d*e\"f\\g", "x", "", "a-b-c-d-e-f-g"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(defaultFileName(c.requested, c.fallback, c.extension), c.expected) << c.requested.toStdString();
}

TEST(DecodeDataBase64, TakesBareTextAndDataUrlsAndRefusesOtherCharacters)
{
    EXPECT_EQ(decodeDataBase64("  aGVsbG8=  ").bytes, QByteArray("hello"));
    EXPECT_EQ(decodeDataBase64("data:image/png;base64,aGVsbG8=").bytes, QByteArray("hello"));
    // Each bad input fails a different check: a character outside the alphabet, a length of 7, a
    // misplaced "=", and a non-ASCII letter after valid text.
    for (const QString bad : {"iVBOR*w0", "aGVsbG8", "aGV=bG8=", "aGVsbG8=é"}) {
        const DecodedData d = decodeDataBase64(bad);
        EXPECT_FALSE(d.bytes) << bad.toStdString();
        EXPECT_TRUE(d.error.startsWith("Dữ liệu base64 không hợp lệ: ")) << bad.toStdString();
    }
}

TEST(CleanWindowTitle, DropsControlCharactersAndKeeps120)
{
    // The 201st character is the newline, which the cut has already dropped.
    EXPECT_EQ(cleanWindowTitle(QString(200, 'a') + "\n"), QString(120, 'a'));
    EXPECT_EQ(cleanWindowTitle("a\nb"), "ab");
    // Only a control character between spaces is left, so trimming empties the title and the
    // default is used.
    EXPECT_EQ(cleanWindowTitle("  \u0007  "), "Brivo");
}

} // namespace
} // namespace brivo::host
