/*
 * End-to-end tests of the host commands through HostKit, which supplies a recording dialog
 * provider, a recording URL opener and a temporary folder. They call commands by name and check
 * the answers, the files left on disk and what the dialogs were asked, covering argument checks,
 * answer timing, saves, opens, pending files, external URLs and window commands.
 */
#include "common/JsonWriter.h"
#include "common/testing/QtPrinters.h"
#include "host/PendingFiles.h"
#include "host/testing/HostTestKit.h"

#include <QDir>
#include <QFile>

#include <optional>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace brivo::host {
namespace {

using testing::HostKit;

// An ASSERT in a void helper leaves only the helper; the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A missing or unreadable file reads as empty, which the byte comparisons rely on.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(HostCommands, TheTransportRefusesUnknownNamesAndBadArgumentsBeforeRunning)
{
    HostKit kit;
    // A dialog that was reached would be recorded, so the empty asked list at the end shows that
    // none of these calls got past the argument check.
    kit.dialogs->answer = QString();
    EXPECT_EQ(kit.call("no_such_command")->failure, "Lệnh không tồn tại: no_such_command");
    EXPECT_EQ(kit.call("save_png", {{"filename", "a"}})->failure, "Tham số không hợp lệ: dataBase64");
    EXPECT_EQ(kit.call("save_png", {{"filename", 3}, {"dataBase64", ""}})->failure, "Tham số không hợp lệ: filename");
    // A null value for a required argument counts as absent.
    EXPECT_EQ(kit.call("open_external", {{"url", JsonValue()}})->failure, "Tham số không hợp lệ: url");
    EXPECT_TRUE(kit.dialogs->asked.isEmpty());
}

TEST(HostCommands, AnswersArriveAfterTheCallReturns)
{
    HostKit kit;
    bool answered = false;
    // The flag stays false when call returns, because done is posted; qWait runs the event loop
    // that delivers it.
    kit.host->commands().call("get_desktop_info", {}, nullptr, [&](const CommandResult&) { answered = true; });
    EXPECT_FALSE(answered);
    QTest::qWait(5);
    EXPECT_TRUE(answered);
}

TEST(HostCommands, SaveContentIsCheckedBeforeAnyDialogOpens)
{
    HostKit kit;
    // With the dialog ready to answer, the empty asked list shows that each failure came from the
    // content check, before any dialog.
    kit.dialogs->answer = QString();
    kit.dialogs->folder = kit.tmp.path();
    struct Case {
        const char* command;
        JsonObject args;
        const char* failurePrefix;
    };
    const Case cases[] = {
        {"save_png", {{"filename", "a"}, {"dataBase64", "iVBOR*w0"}}, "Dữ liệu PNG không hợp lệ: Dữ liệu base64 không hợp lệ: "},
        {"save_pdf", {{"filename", "a"}, {"dataBase64", "JVBERi0=!"}}, "Dữ liệu PDF không hợp lệ: Dữ liệu base64 không hợp lệ: "},
        {"save_brivo", {{"filename", "a"}, {"contentJson", "{"}}, "Dữ liệu sổ .brivo không hợp lệ: "},
    };
    for (const Case& c : cases) {
        const auto r = kit.call(c.command, c.args);
        ASSERT_TRUE(r) << c.command;
        EXPECT_TRUE(r->failure.startsWith(QString::fromUtf8(c.failurePrefix))) << r->failure.toStdString();
    }
    EXPECT_TRUE(kit.dialogs->asked.isEmpty());
}

TEST(HostCommands, SaveBrivoWritesTheTextExactlyUnderTheCleanedName)
{
    HostKit kit;
    kit.dialogs->answer = QString();
    kit.dialogs->folder = kit.tmp.path();
    const QString content = "{\n  \"format\": \"brivo\",\n  \"t\": \"Vở 1\"\n}\n";
    // The existing file must be replaced whole by the atomic write, not appended to or merged.
    writeFile(kit.path("Bài 1- Hàm số.brivo"), "old backup"); // replaced whole

    const auto r = kit.call("save_brivo", {{"filename", "  Bài 1: Hàm số.BRIVO "}, {"contentJson", content}});
    ASSERT_TRUE(r && r->ok()) << (r ? r->failure.toStdString() : "no answer");
    EXPECT_EQ(r->value.toString(), kit.path("Bài 1- Hàm số.brivo"));
    // The written bytes equal the JSON text exactly, line breaks and spacing included.
    EXPECT_EQ(readFile(kit.path("Bài 1- Hàm số.brivo")), content.toUtf8());
    ASSERT_EQ(kit.dialogs->asked.size(), 1);
    const FileDialogRequest& asked = kit.dialogs->asked.first();
    EXPECT_EQ(asked.mode, FileDialogRequest::Mode::Save);
    EXPECT_EQ(asked.nameFilters, QStringList{"Brivo Notebook (*.brivo)"});
    EXPECT_EQ(asked.defaultSuffix, "brivo");
    // Exactly one matching file remains, so no side file from the atomic write is left in the
    // folder.
    EXPECT_EQ(QDir(kit.tmp.path()).entryList(QDir::Files).filter("Bài"), QStringList{"Bài 1- Hàm số.brivo"});
}

TEST(HostCommands, SavePngAndPdfTakeDataUrlsAndAnswerCancelAsTheirOwnValue)
{
    HostKit kit;
    kit.dialogs->answer = QString();
    kit.dialogs->folder = kit.tmp.path();
    // The data URL prefix is dropped and the name is cleaned to "Lớp 10.png".
    auto png = kit.call("save_png", {{"filename", "../Lớp 10/?"}, {"dataBase64", "data:image/png;base64,aGVsbG8="}});
    ASSERT_TRUE(png && png->ok());
    EXPECT_EQ(png->value.toString(), kit.path("Lớp 10.png"));
    EXPECT_EQ(readFile(kit.path("Lớp 10.png")), "hello");

    auto pdf = kit.call("save_pdf", {{"filename", ""}, {"dataBase64", "  aGVsbG8=  "}});
    ASSERT_TRUE(pdf && pdf->ok());
    EXPECT_EQ(pdf->value, JsonValue(true));
    EXPECT_EQ(readFile(kit.path("Brivo-Bai-giang.pdf")), "hello");

    // Resetting the answer makes the fake dialog cancel: save_pdf answers false, save_png and
    // save_brivo null.
    kit.dialogs->answer.reset();
    EXPECT_EQ(kit.call("save_pdf", {{"filename", "x"}, {"dataBase64", "aGVsbG8="}})->value, JsonValue(false));
    EXPECT_TRUE(kit.call("save_png", {{"filename", "x"}, {"dataBase64", "aGVsbG8="}})->value.isNull());
    EXPECT_TRUE(kit.call("save_brivo", {{"filename", "x"}, {"contentJson", "{}"}})->value.isNull());
}

TEST(HostCommands, AFailedWriteSaysSoAndLeavesNothingBehind)
{
    HostKit kit;
    // The chosen folder does not exist, so the write fails after the dialog.
    kit.dialogs->answer = kit.path("missing-folder/a.png");
    const auto r = kit.call("save_png", {{"filename", "a"}, {"dataBase64", "aGVsbG8="}});
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->failure.startsWith("Không ghi được file PNG: ")) << r->failure.toStdString();
    // The failed write creates no folder and leaves no file.
    EXPECT_FALSE(QFile::exists(kit.path("missing-folder")));
}

// The program's own bytes go through the same dialog, names, atomic write and answers as the
// JSON commands, without a content check: they are written exactly, even when not JSON text.
TEST(HostCommands, OwnBytesAreSavedLikeTheCommandsWouldSaveThem)
{
    HostKit kit;
    kit.dialogs->folder = kit.tmp.path();
    // Fails the case if the answer came inside the call, then waits up to ten seconds for it.
    const auto save = [&](const QString& command, const QString& filename, const QByteArray& bytes) {
        std::optional<CommandResult> result;
        kit.host->saveOwnFile(command, filename, bytes, nullptr, [&](const CommandResult& r) { result = r; });
        EXPECT_FALSE(result) << "answered inside the call";
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000)) << "no answer";
        return result;
    };
    writeFile(kit.path("Vở 1.brivo"), "old backup");
    kit.dialogs->answer = QString();
    // A 3 MB buffer passes through the shared buffer and the background write unchanged.
    const QByteArray big(3 * 1024 * 1024, 'x');
    struct Case {
        const char* command;
        const char* filename;
        QByteArray bytes;
        QString file; // written, and its path answered (empty: true answered)
    };
    const Case cases[] = {
        {"save_brivo", "Vở 1.BRIVO", big, "Vở 1.brivo"},
        {"save_png", "", "png bytes", "Brivo-Trang-vo.png"},
        {"save_pdf", "Bài: 2", "pdf bytes", ""},
    };
    for (const Case& c : cases) {
        const auto r = save(c.command, c.filename, c.bytes);
        ASSERT_TRUE(r && r->ok()) << c.command << (r ? r->failure.toStdString() : " no answer");
        // An empty file column marks save_pdf, which answers true instead of a path.
        if (QString(c.file).isEmpty()) {
            EXPECT_EQ(r->value, JsonValue(true));
            EXPECT_EQ(readFile(kit.path("Bài- 2.pdf")), c.bytes);
        } else {
            EXPECT_EQ(r->value.toString(), kit.path(c.file));
            EXPECT_EQ(readFile(kit.path(c.file)), c.bytes);
        }
    }
    EXPECT_EQ(kit.dialogs->asked.size(), 3);

    kit.dialogs->answer.reset();
    // Cancelling writes nothing and answers null, as save_brivo does.
    const auto cancelled = save("save_brivo", "Vở 2", "{}");
    ASSERT_TRUE(cancelled && cancelled->ok());
    EXPECT_TRUE(cancelled->value.isNull());
    EXPECT_FALSE(QFile::exists(kit.path("Vở 2.brivo")));

    kit.dialogs->answer = kit.path("missing-folder/a.brivo");
    const auto failed = save("save_brivo", "a", "{}");
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->failure.startsWith("Không ghi được file .brivo: ")) << failed->failure.toStdString();
    // An unknown command is still answered through the reply, not inside the call.
    EXPECT_EQ(save("save_doc", "a", "{}")->failure, "Lệnh không tồn tại: save_doc");
}

TEST(HostCommands, OpenDialogsReadTheChosenFileWithItsChecks)
{
    HostKit kit;
    // A directory and a named pipe, both with a .brivo name, must be refused as not being files.
    QDir(kit.tmp.path()).mkdir("d.brivo");
    ASSERT_EQ(mkfifo(QFile::encodeName(kit.path("f.brivo")).constData(), 0600), 0);
    writeFile(kit.path("ok.brivo"), R"({"objects":[]})");
    writeFile(kit.path("open.brivo"), "{");
    writeFile(kit.path("empty.brivo"), "");
    // A 0xff byte is not valid UTF-8, so the file parses far enough to fail as unreadable text.
    writeFile(kit.path("latin.brivo"), "{\"a\":\"\xff\"}");
    writeFile(kit.path("notes.txt"), "{}");
    writeFile(kit.path("doc.PDF"), "%PDF-1.4");
    // Small on disk, but its values would take too much memory to read.
    writeFile(kit.path("tiny-values.brivo"), "{\"objects\":[" + QByteArray("{},").repeated(3 << 20) + "{}]}");
    // 100,000 nested arrays must come back as a JSON failure, not crash the reader.
    writeFile(kit.path("deep.brivo"), QByteArray(100000, '[') + QByteArray(100000, ']'));
    {
        QFile big(kit.path("big.pdf"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // 200,000,000 bytes divided by 1,048,576 is 190.7, the size the expected text carries.
        ASSERT_TRUE(big.resize(200000000)); // sparse: nothing is written
    }
    struct Case {
        const char* file;
        const char* expected; // a failure's beginning, or "" for success
    };
    const Case cases[] = {
        {"d.brivo", "Đường dẫn được chọn không phải là file"},
        {"f.brivo", "Đường dẫn được chọn không phải là file"},
        {"open.brivo", "Nội dung file .brivo không đúng chuẩn JSON: "},
        {"empty.brivo", "Nội dung file .brivo không đúng chuẩn JSON: "},
        {"latin.brivo", "Không đọc được sổ .brivo: "},
        {"notes.txt", "Định dạng file chưa được hỗ trợ (chỉ nhận .brivo hoặc .pdf)"},
        {"gone.brivo", "Không đọc được thông tin file: "},
        {"big.pdf", "File quá lớn (190.7 MB, tối đa 150 MB)"},
        {"tiny-values.brivo", "File quá lớn (9.0 MB, tối đa 150 MB)"},
        {"deep.brivo", "Nội dung file .brivo không đúng chuẩn JSON: "},
        {"ok.brivo", ""},
        {"doc.PDF", ""},
    };
    for (const Case& c : cases) {
        kit.dialogs->answer = kit.path(c.file);
        // open_file_dialog accepts both kinds, so every case runs through the same command.
        const auto r = kit.call("open_file_dialog");
        ASSERT_TRUE(r) << c.file;
        const QString expected = QString::fromUtf8(c.expected);
        EXPECT_EQ(r->ok(), expected.isEmpty()) << c.file << ": " << r->failure.toStdString();
        if (!expected.isEmpty()) {
            EXPECT_TRUE(r->failure.startsWith(expected)) << c.file << ": " << r->failure.toStdString();
        }
    }
    kit.dialogs->answer = kit.path("ok.brivo");
    // A .brivo payload carries its text and a null dataBase64, with the fields in this order.
    EXPECT_EQ(writeJson(kit.call("open_brivo")->value),
              QStringLiteral(R"({"path":"%1","name":"ok.brivo","kind":"brivo","text":"{\"objects\":[]}","dataBase64":null})")
                  .arg(kit.path("ok.brivo"))
                  .toUtf8());
    kit.dialogs->answer = kit.path("doc.PDF");
    const JsonValue pdf = kit.call("open_pdf")->value;
    EXPECT_EQ(pdf.object().value(u"kind").toString(), "pdf");
    // A PDF payload carries base64 data and a null text; the upper-case extension is still taken
    // as PDF.
    EXPECT_EQ(pdf.object().value(u"dataBase64").toString(), "JVBERi0xLjQ=");
    EXPECT_TRUE(pdf.object().value(u"text").isNull());
    EXPECT_EQ(kit.dialogs->asked.last().nameFilters, QStringList{"PDF Document (*.pdf)"});
    // The first dialog came from the loop's open_file_dialog with its three filters; the last came
    // from open_pdf.
    EXPECT_EQ(kit.dialogs->asked.first().nameFilters,
              (QStringList{"Tệp Brivo & PDF (*.brivo *.pdf)", "Brivo Notebook (*.brivo)", "PDF Document (*.pdf)"}));

    kit.dialogs->answer.reset();
    // Cancelling an open answers null as a success.
    EXPECT_TRUE(kit.call("open_file_dialog")->value.isNull());
    kit.dialogs->answer = QString();
    // An empty chosen path is a failure, not a cancel.
    EXPECT_TRUE(kit.call("open_brivo")->failure.startsWith("Đường dẫn file không hợp lệ: "));
}

TEST(HostCommands, TakePendingFilesReadsInOrderAndDropsWhatCannotBeRead)
{
    HostKit kit;
    writeFile(kit.path("a.brivo"), R"({"objects":[]})");
    writeFile(kit.path("gone.brivo"), "{}");
    writeFile(kit.path("b.pdf"), "%PDF");
    // appendNew reports all three paths as added.
    ASSERT_EQ(kit.host->pendingFiles().appendNew({kit.path("a.brivo"), kit.path("gone.brivo"), kit.path("b.pdf")}), 3);
    // Removed after it was queued, so it is skipped when read and left out of the answer.
    QFile::remove(kit.path("gone.brivo"));

    const auto r = kit.call("take_pending_files");
    ASSERT_TRUE(r && r->ok());
    ASSERT_EQ(r->value.array().size(), 2u);
    EXPECT_EQ(r->value.array()[0].object().value(u"name").toString(), "a.brivo");
    EXPECT_EQ(r->value.array()[1].object().value(u"kind").toString(), "pdf");
    // Taking empties the queue, so the second call answers an empty array.
    EXPECT_TRUE(kit.host->pendingFiles().snapshot().isEmpty());
    EXPECT_EQ(kit.call("take_pending_files")->value, JsonValue(JsonArray{}));
}

TEST(HostCommands, OpenExternalOpensOnlyTheMakersHttpsAddresses)
{
    HostKit kit;
    const QString host = kit.host->sites().allowedHosts.first();
    // Spaces around the URL are trimmed, and the query and fragment are kept.
    const auto ok = kit.call("open_external", {{"url", "  https://" + host + "/a?b=1#c "}});
    ASSERT_TRUE(ok && ok->ok()) << ok->failure.toStdString();
    ASSERT_EQ(kit.opener->opened.size(), 1);
    EXPECT_EQ(kit.opener->opened.first().toString(), "https://" + host + "/a?b=1#c");

    // Plain http, an explicit port, user info, a trailing dot, another host, other schemes, a
    // backslash before "@", a scheme-relative address and an empty text must all be refused.
    const QString refused[] = {"http://" + host + "/",
                               "https://" + host + ":443/",
                               "https://u@" + host + "/",
                               "https://u:p@" + host + "/",
                               "https://" + host + "./",
                               "https://evil.example/",
                               "javascript:alert(1)",
                               "file:///etc/passwd",
                               "https://evil.com\\@" + host + "/",
                               "//" + host + "/",
                               ""};
    for (const QString& url : refused)
        EXPECT_EQ(kit.call("open_external", {{"url", url}})->failure, "Chỉ cho phép mở địa chỉ thuộc Tarvik")
            << url.toStdString();
    // Still one URL opened, so none of the refused forms reached the opener.
    EXPECT_EQ(kit.opener->opened.size(), 1);
}

TEST(HostCommands, WindowCommandsActOnTheCallingWindow)
{
    HostKit kit;
    QMainWindow* w = kit.host->mainWindow();
    // The title goes through the title rule: 200 letters and a newline become 120 letters.
    EXPECT_TRUE(kit.call("set_window_title", {{"title", QString(200, 'a') + "\n"}})->value.isNull());
    EXPECT_EQ(w->windowTitle(), QString(120, 'a'));

    // Each toggle answers the new fullscreen state.
    EXPECT_EQ(kit.call("toggle_fullscreen")->value, JsonValue(true));
    EXPECT_TRUE(w->isFullScreen());
    EXPECT_EQ(kit.call("toggle_fullscreen")->value, JsonValue(false));
    EXPECT_FALSE(w->isFullScreen());

    const JsonValue info = kit.call("get_desktop_info")->value;
    EXPECT_EQ(writeJson(info), R"({"version":"1.0.1","platform":"linux","arch":"x86_64"})");

    const JsonArray monitors = kit.call("list_monitors")->value.array();
    ASSERT_FALSE(monitors.empty());
    const JsonObject& first = monitors.front().object();
    QStringList keys;
    for (const auto& [key, value] : first)
        keys << key;
    // The keys of each monitor object must come in this order.
    EXPECT_EQ(keys, (QStringList{"index", "name", "x", "y", "width", "height", "scaleFactor", "isPrimary"}));
    EXPECT_EQ(first.value(u"isPrimary"), JsonValue(true));
    EXPECT_FALSE(first.value(u"name").toString().isEmpty());
}

TEST(HostCommands, ConfirmCloseReadyClosesTheMainWindow)
{
    HostKit kit;
    QMainWindow* w = kit.host->mainWindow();
    // The close is held until the interface confirms, so the window stays visible.
    w->close(); // held: the interface has not flushed yet
    QTest::qWait(5);
    EXPECT_TRUE(w->isVisible());
    // confirm_close_ready answers null and lets the held close finish after the event loop runs.
    EXPECT_TRUE(kit.call("confirm_close_ready")->value.isNull());
    QTest::qWait(20);
    EXPECT_FALSE(w->isVisible());
}

} // namespace
} // namespace brivo::host
