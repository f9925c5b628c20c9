/*
 * Pure text helpers used by the save commands and the window title: a file name to propose, a
 * base64 payload to decode and a title to show. Each takes a string and returns a new value
 * without touching files or shared state.
 */
#include "host/commands/FileNameRules.h"

namespace brivo::host {
namespace {

constexpr int kMaxTitleLength = 120;

bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    // C0 controls below 0x20, plus DEL 0x7F and the C1 range up to 0x9F.
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

bool isForbiddenInName(QChar c)
{
    // Controls and the characters Windows refuses in names; the slash and backslash also stop a
    // name from naming a folder.
    return isControl(c) || QStringView(u"\"*/:<>?\\|").contains(c);
}

QString trimSpacesDotsHyphens(const QString& s)
{
    auto edge = [](QChar c) { return c == u' ' || c == u'.' || c == u'-'; };
    qsizetype from = 0, to = s.size();
    while (from < to && edge(s[from]))
        ++from;
    while (to > from && edge(s[to - 1]))
        --to;
    return s.mid(from, to - from);
}

} // namespace

QString defaultFileName(const QString& requested, const QString& fallback, const QString& extension)
{
    QString ext = extension.trimmed();
    // Leading dots and spaces go and case is lowered, so " ..PNG" gives "png".
    while (ext.startsWith(u'.'))
        ext.remove(0, 1);
    ext = ext.toLower();

    QString name = requested.trimmed();
    // Runs before characters are replaced, so "../Lớp 10/?" becomes "/Lớp 10/?", then "-Lớp 10--",
    // then "Lớp 10" after trimming.
    name.remove(QStringLiteral(".."));
    for (QChar& c : name) {
        if (isForbiddenInName(c))
            c = u'-';
    }
    name = trimSpacesDotsHyphens(name);
    // Only one matching extension is cut: "x.png.png" loses one ".png" and gets it back, giving
    // "x.png.png".
    if (!ext.isEmpty() && name.toLower().endsWith(u'.' + ext))
        name = trimSpacesDotsHyphens(name.left(name.size() - ext.size() - 1));
    // Covers an empty request and one made only of spaces, dots or hyphens, such as " .-. ".
    if (name.isEmpty())
        name = fallback;
    return ext.isEmpty() ? name : name + u'.' + ext;
}

DecodedData decodeDataBase64(const QString& text)
{
    QString data = text.trimmed();
    // Everything up to and including ";base64," is dropped; 8 is the length of that marker.
    const qsizetype marker = data.indexOf(QLatin1String(";base64,"));
    if (marker >= 0)
        data = data.mid(marker + 8).trimmed();
    auto failure = [](const QString& why) {
        return DecodedData{std::nullopt, QStringLiteral("Dữ liệu base64 không hợp lệ: %1").arg(why)};
    };
    // Checked before decoding, so a character outside the alphabet gets its own reason instead of
    // being skipped by the decoder.
    for (QChar c : data) {
        const char16_t u = c.unicode();
        const bool alphabet = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'+'
                              || u == u'/' || u == u'=';
        if (!alphabet)
            return failure(QStringLiteral("có ký tự ngoài bảng mã base64"));
    }
    // Padding is required: "aGVsbG8" has 7 characters and fails here.
    if (data.size() % 4 != 0)
        return failure(QStringLiteral("độ dài không chia hết cho 4"));
    // AbortOnBase64DecodingErrors rejects a misplaced "=", as in "aGV=bG8=", which the length
    // check passes.
    const auto decoded = QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return failure(QStringLiteral("dấu \"=\" đặt sai chỗ"));
    return DecodedData{decoded.decoded, {}};
}

QString cleanWindowTitle(const QString& title)
{
    QString kept;
    kept.reserve(qMin(title.size(), qsizetype(kMaxTitleLength)));
    for (QChar c : title) {
        // The limit counts kept characters, so dropped controls do not use up any of the 120.
        if (kept.size() >= kMaxTitleLength)
            break;
        if (!isControl(c))
            kept += c;
    }
    // Trimmed after the cut, so a title can end up shorter than 120.
    kept = kept.trimmed();
    return kept.isEmpty() ? QStringLiteral("Brivo") : kept;
}

} // namespace brivo::host
