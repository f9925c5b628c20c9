/*
 * Checks the window-state file format and its file handling in temporary folders: the exact
 * serialized text, round trips at the integer limits, rejection of malformed content, the size and
 * file-type limits on reading, and how writes behave when the folder or the file name is blocked.
 */
#include "host/WindowStateFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivo::host {
namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // ASSERT inside a void helper only returns from the helper; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(WindowStateFile, WritesFiveKeysInOrderWithTwoSpaces)
{
    EXPECT_EQ(serializeWindowState({0, 0, 1280, 800, true}).trimmed(),
              QByteArray("{\n  \"x\": 0,\n  \"y\": 0,\n  \"width\": 1280,\n  \"height\": 800,\n  \"maximized\": true\n}"));
    // A round trip at the extremes of x, y and width shows that no precision is lost through the
    // JSON numbers.
    const WindowState extreme{-2147483647 - 1, 2147483647, 4294967295u, 0, false};
    EXPECT_EQ(parseWindowState(serializeWindowState(extreme)), extreme);
}

TEST(WindowStateFile, ReadsWellFormedFilesWhateverTheOrder)
{
    EXPECT_EQ(parseWindowState(R"({"x":-100,"y":50,"width":300,"height":200,"maximized":false})"),
              (WindowState{-100, 50, 300, 200, false}));
    // Key order, surrounding whitespace and unknown keys make no difference to the parser.
    EXPECT_EQ(parseWindowState(R"( {"maximized":true,"height":2,"width":1,"y":0,"x":0,"extra":[1]} )"),
              (WindowState{0, 0, 1, 2, true}));
}

TEST(WindowStateFile, BadFilesCountAsAbsent)
{
    const char* cases[] = {
        "",
        "not json",
        "{}",
        "[]",
        "null",
        R"({"x":0,"y":0,"width":900,"height":600})", // maximized missing
        R"({"x":0,"y":0,"width":"900","height":600,"maximized":false})",
        R"({"x":0,"y":0,"width":-5,"height":600,"maximized":false})",
        R"({"x":0,"y":0,"width":900.5,"height":600,"maximized":false})",
        R"({"x":2147483648,"y":0,"width":900,"height":600,"maximized":false})",
        R"({"x":-2147483649,"y":0,"width":900,"height":600,"maximized":false})",
        R"({"x":0,"y":0,"width":4294967296,"height":600,"maximized":false})",
        R"({"x":0,"y":0,"width":900,"height":600,"maximized":"true"})",
        R"({"x":0,"y":0,"width":900,"height":600,"maximized":1})",
        R"({"x":null,"y":0,"width":900,"height":600,"maximized":false})",
        R"({"x":0,"y":0,"width":900,"height":600,"maximized":false)",    // cut off
        R"({"x":0,"y":0,"width":900,"height":600,"maximized":false} x)", // trailing text
        R"({"x":1e400,"y":0,"width":900,"height":600,"maximized":false})",
    };
    for (const char* text : cases)
        EXPECT_FALSE(parseWindowState(QByteArray(text)).has_value()) << text;

    QByteArray padded = R"({"x":0,"y":0,"width":900,"height":600,"maximized":false})";
    EXPECT_TRUE(parseWindowState(padded).has_value());
    // Padding with exactly kMaxWindowStateFileBytes spaces pushes the otherwise valid text past
    // the cap, so only the size check rejects it.
    padded.append(QByteArray(kMaxWindowStateFileBytes, ' '));
    EXPECT_FALSE(parseWindowState(padded).has_value()) << "over 64 KiB";
}

TEST(WindowStateFile, WritesThroughATemporaryFileAndReplacesTheOldOne)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // The folder sits two levels below the temporary folder, so writeWindowStateFile has to create
    // the whole path.
    const QString folder = tmp.filePath("cfg/vn.brivo.Brivo"); // created on demand
    EXPECT_FALSE(readWindowStateFile(folder).has_value());
    ASSERT_TRUE(writeWindowStateFile(folder, {1, 2, 300, 400, false}));
    ASSERT_TRUE(writeWindowStateFile(folder, {5, 6, 700, 800, true})); // replaces the existing file
    EXPECT_EQ(readWindowStateFile(folder), (WindowState{5, 6, 700, 800, true}));
    // Only the final file remains, so neither write left a temporary file behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"window-state.json"});
}

TEST(WindowStateFile, FailuresAreSilentAndLeaveNothingBehind)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString folder = tmp.path();
    ASSERT_TRUE(writeWindowStateFile(folder, {1, 2, 300, 400, false}));
    // Something squatting on a fixed temporary name no longer matters: the name is unique.
    ASSERT_TRUE(QDir(folder).mkdir("window-state.json.tmp"));
    ASSERT_TRUE(writeWindowStateFile(folder, {9, 9, 900, 900, true}));
    EXPECT_EQ(readWindowStateFile(folder), (WindowState{9, 9, 900, 900, true}));
    // A folder in the way of the file itself cannot be replaced, and nothing else is touched.
    QTemporaryDir blocked;
    ASSERT_TRUE(QDir(blocked.path()).mkpath("window-state.json/inside"));
    EXPECT_FALSE(writeWindowStateFile(blocked.path(), {1, 2, 300, 400, false}));
    // The listing includes hidden entries, so a leftover temporary file of any name would show up
    // here.
    EXPECT_EQ(QDir(blocked.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"window-state.json"});

    // An empty folder returns false before any filesystem call.
    EXPECT_FALSE(writeWindowStateFile(QString(), {1, 2, 300, 400, false}));
    writeBytes(tmp.filePath("file"), "x");
    // mkpath cannot create a folder under a regular file, so this write fails at the folder step.
    EXPECT_FALSE(writeWindowStateFile(tmp.filePath("file/sub"), {1, 2, 300, 400, false}));
}

TEST(WindowStateFile, ReadsOnlyRegularFilesAndAtMost64KiB)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // A directory at the file's name fails the isFile check before any open.
    ASSERT_TRUE(QDir(tmp.path()).mkdir("window-state.json"));
    EXPECT_FALSE(readWindowStateFile(tmp.path()).has_value());

    QTemporaryDir tmp2;
    QByteArray big = R"({"x":0,"y":0,"width":900,"height":600,"maximized":false})";
    // Padding with newlines instead of spaces: the read stops one byte past the cap and the size
    // check rejects the file.
    big.append(QByteArray(kMaxWindowStateFileBytes, '\n'));
    writeBytes(tmp2.filePath("window-state.json"), big);
    EXPECT_FALSE(readWindowStateFile(tmp2.path()).has_value());
}

} // namespace
} // namespace brivo::host
