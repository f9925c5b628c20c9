/*
 * Tests the bridge against a real window built by HomeStack inside a HostKit host, over an SQLite
 * store in a temporary folder, a manual clock and in-memory settings. Each test drives the bridge
 * as a teacher would, through menu ids, keys, drops, program arguments and answers set on the
 * kit's fake dialogs. It then checks toasts, the files in the kit's folder and the store. Saving,
 * parsing and PDF work finish later on the event loop, so checks poll with waitUntil instead of
 * asserting at once. The menu helper moves the clock a second ahead before each call, so the
 * repeat guard never drops a choice a test makes.
 */
#include "app/bridge/DesktopBridge.h"

#include "app/bridge/HomeStack.h"
#include "board/audience/ui/AudienceMode.h"
#include "board/audience/ui/AudienceWindow.h"
#include "board/model/BoardSession.h"
#include "board/pdf/NotebookExport.h"
#include "board/pdf/PdfTestFixtures.h"
#include "board/ui/BoardCanvas.h"
#include "board/ui/BoardPane.h"
#include "board/ui/BoardWindow.h"
#include "common/JsonParser.h"
#include "common/MemorySettingsStore.h"
#include "common/testing/QtPrinters.h"
#include "host/AudienceWindowHost.h"
#include "host/BackgroundWork.h"
#include "host/MenuBar.h"
#include "host/WindowStateFile.h"
#include "host/testing/HostTestKit.h"
#include "library/model/LibraryModel.h"
#include "library/model/OpeningMark.h"
#include "library/store/SqliteKvStore.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include <sys/stat.h>

using namespace brivo;

namespace {

// Polls every 5 ms while processing events, up to the timeout. It checks done once more at the
// end, so a condition met during the last wait still counts.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < timeoutMs)
        QTest::qWait(5);
    return done();
}

// ASSERT_TRUE in a void helper returns only from the helper, and the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An unreadable path reads as empty, so content checks fail rather than crash.
QByteArray readBridgeFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The window as the program builds it, over a store in a temporary folder, with fake dialogs.
class DesktopBridgeTest : public ::testing::Test {
protected:
    QTemporaryDir files;
    library::SqliteKvStore store;
    MemorySettingsStore settings;
    // A fixed start time keeps backup file names and the stamp inside backups predictable.
    ManualClock clock{1740816900000};
    std::unique_ptr<board::BoardSession> session;
    std::unique_ptr<library::LibraryModel> lib;
    bridge::HomeStack* home = nullptr;
    std::unique_ptr<host::testing::HostKit> kit;
    std::unique_ptr<bridge::DesktopBridge> bridge;

    void SetUp() override
    {
        ASSERT_TRUE(store.open(files.filePath("notebooks.db")));
        session = std::make_unique<board::BoardSession>(store);
        lib = std::make_unique<library::LibraryModel>(store, clock);
        // A raw pointer because the kit's window takes the home screen and deletes it with itself
        // on reset.
        home = new bridge::HomeStack(*lib, *session, settings, clock);
        home->start();
        kit = std::make_unique<host::testing::HostKit>(bridge::DesktopBridge::unsupportedMenuIds(), home);
        // An empty answer makes the fake dialogs accept the suggested name inside folder. A path
        // answers with that path, and a reset answer cancels, as the tests below use them.
        kit->dialogs->answer = QString();
        kit->dialogs->folder = kit->tmp.path();
        bridge = std::make_unique<bridge::DesktopBridge>(bridge::BridgeParts{*kit->host, *home, *session, *lib, settings, clock});
        // start subscribes to the host and drains the pending files. The short wait lets that
        // queued work settle before the test body.
        bridge->start();
        QTest::qWait(5);
    }

    void TearDown() override
    {
        // The bridge goes first, so it never outlives the host whose events it subscribed to.
        bridge.reset();
        kit.reset(); // the window and the home screen with it
    }

    QString openNotebook(const QString& name, const QString& subject = {}, const QString& cover = "ocean")
    {
        const QString id = lib->create(name, subject, cover, "grid_sq", std::nullopt);
        home->openNotebook(id);
        return id;
    }

    void addStroke(const QString& id)
    {
        session->document().addObject(board::BoardObject(
            JsonObject{{"id", id},
                       {"type", "stroke"},
                       {"color", "#111827"},
                       {"points", JsonArray{JsonObject{{"x", 100}, {"y", 100}}, JsonObject{{"x", 140}, {"y", 120}}}}}));
    }

    // The board and the library each have their own toast label, and the one on the shown screen
    // is read.
    QString toast() const
    {
        const auto* board = home->findChild<QLabel*>("toastMsg");
        const auto* library = home->findChild<QLabel*>("libToast");
        return home->isLibraryShown() ? library->text() : board->text();
    }

    // Waits for a toast that begins with prefix.
    bool toastStarts(const QString& prefix)
    {
        return waitUntil([&] { return toast().startsWith(prefix); });
    }

    void menu(const QString& id)
    {
        // A full second past the last call, far outside the 40 ms repeat window, so every call
        // made through this helper runs.
        clock.advance(1000);
        bridge->onMenu(id);
    }

    QStringList brivoFiles() const { return QDir(kit->tmp.path()).entryList({"*.brivo"}, QDir::Files); }
};

// The host handles full screen and two help items itself. The bridge's table must equal the host's
// menu without those three ids.
TEST_F(DesktopBridgeTest, EveryMenuItemHasAnAction)
{
    QStringList needed = kit->host->menu().ids();
    for (const char* hostOwn : {"view_fullscreen", "help_tarvik", "help_brivo_web"})
        needed.removeAll(hostOwn);
    needed.sort();
    QStringList acted = bridge->menuIds();
    acted.sort();
    EXPECT_EQ(acted, needed);
}

TEST_F(DesktopBridgeTest, TheSameMenuIdWithin40MsRunsOnce)
{
    openNotebook("Vở 1");
    board::BoardCanvas& canvas = home->boardPane().canvas();
    const double start = canvas.viewport().zoom();
    // Zoom in, then the same id 10 ms later, which is inside 40 ms and dropped. A third call 60 ms
    // after that runs and zooms again.
    bridge->onMenu("view_zoom_in");
    clock.advance(10);
    bridge->onMenu("view_zoom_in");
    const double once = canvas.viewport().zoom();
    EXPECT_GT(once, start);
    clock.advance(60);
    bridge->onMenu("view_zoom_in");
    EXPECT_GT(canvas.viewport().zoom(), once);
}

TEST_F(DesktopBridgeTest, TheLibraryBlocksBoardActionsAndAFieldKeepsItsOwnKeys)
{
    const QString id = openNotebook("Vở 1");
    addStroke("s1");
    home->showLibrary();
    const size_t objects = session->document().content().objects.size();
    // With the library shown, undo leaves the board's objects untouched. The board-only actions
    // toast "open a notebook first" and open no dialog.
    menu("edit_undo");
    menu("file_save_brivo");
    EXPECT_EQ(session->document().content().objects.size(), objects);
    EXPECT_TRUE(toastStarts("Hãy mở một quyển vở trước khi lưu bản sao lưu .brivo"));
    menu("file_export_png");
    EXPECT_TRUE(toastStarts("Hãy mở một quyển vở trước khi xuất ảnh PNG"));
    menu("file_export_pdf");
    EXPECT_TRUE(toastStarts("Hãy mở một quyển vở trước khi xuất PDF"));
    EXPECT_TRUE(kit->dialogs->asked.isEmpty());

    home->openNotebook(id);
    // A focused line edit receives select all from the menu, so text fields keep their own editing
    // keys.
    auto* field = new QLineEdit("chữ", home);
    field->show();
    field->setFocus();
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == field; }));
    menu("edit_select_all");
    EXPECT_EQ(field->selectedText(), "chữ");
}

TEST_F(DesktopBridgeTest, NotebookBackupIsWrittenAndReadsBackAsANewNotebook)
{
    const QString id = openNotebook("Toán 12", "Ôn thi THPT", "ocean");
    addStroke("s1");
    menu("file_save_brivo");
    ASSERT_TRUE(toastStarts("Đã lưu bản sao lưu: "));
    ASSERT_EQ(brivoFiles().size(), 1);
    const QString fileName = brivoFiles().first();
    // The name is the notebook's name, then a stamp of four, two, two and four digits, then
    // .brivo.
    EXPECT_TRUE(QRegularExpression("^Toán 12-\\d{4}-\\d\\d-\\d\\d-\\d{4}\\.brivo$").match(fileName).hasMatch())
        << fileName.toStdString();
    EXPECT_EQ(toast(), "Đã lưu bản sao lưu: " + fileName);
    const QByteArray text = readBridgeFile(kit->tmp.filePath(fileName));
    EXPECT_TRUE(text.startsWith("{\n  \"format\": \"brivo\",\n  \"schemaVersion\": 1,\n  \"exportedAt\": \"2025-03-01T08:"))
        << text.left(120).toStdString();
    EXPECT_TRUE(text.contains(
        "\"name\": \"Toán 12\",\n    \"subject\": \"Ôn thi THPT\",\n    \"cover\": \"ocean\",\n    \"paper\": \"grid_sq\""));

    // Opened again from the file: a new notebook with the same fields and pages.
    kit->dialogs->answer = kit->tmp.filePath(fileName);
    menu("file_open_brivo");
    ASSERT_TRUE(toastStarts("Đã mở sổ \"Toán 12\""));
    ASSERT_EQ(lib->notebooks().size(), 2u);
    const library::NotebookRecord& copy = lib->notebooks().back();
    EXPECT_NE(copy.id, id);
    EXPECT_EQ(copy.subject, "Ôn thi THPT");
    EXPECT_EQ(copy.coverKey(), "ocean");
    EXPECT_EQ(copy.paper, "grid_sq");
    EXPECT_EQ(session->api().current(), copy.id);
    EXPECT_EQ(session->document().content().objects.size(), 1u);
}

// A backup that waits its turn on the background thread says it is being prepared, and is
// written once the thread is free.
TEST_F(DesktopBridgeTest, ABackupThatTakesLongSaysSoUntilItIsWritten)
{
    openNotebook("Toán 12", "", "ocean");
    addStroke("s1");
    auto release = std::make_shared<std::atomic<bool>>(false);
    const auto unblock = qScopeGuard([release] { *release = true; });
    // Occupies the background worker so the backup has to wait its turn. The scope guard frees the
    // worker even when an assertion ends the test early.
    host::runInBackground([release] {
        while (!release->load())
            QThread::msleep(5);
    });
    menu("file_save_brivo");
    ASSERT_TRUE(toastStarts("Đang chuẩn bị bản sao lưu .brivo..."));
    // No file exists while the worker is held, so the progress toast came before any write.
    EXPECT_TRUE(brivoFiles().isEmpty());
    *release = true;
    ASSERT_TRUE(toastStarts("Đã lưu bản sao lưu: "));
    EXPECT_EQ(brivoFiles().size(), 1);
}

TEST_F(DesktopBridgeTest, LibraryExportsLeaveLockedNotebooksOut)
{
    const QString a = lib->create("A", "", "br", "ruled_margin", std::nullopt);
    lib->create("B", "", "br", "ruled_margin", std::nullopt);
    const QString secret = lib->create("Khoá", "", "br", "ruled_margin", std::nullopt);
    // The locked notebook's stored board holds a marker text that must not appear in the backup.
    store.set("nb:" + secret, R"({"objects":[{"id":"x","type":"text","text":"SECRET-7391"}]})");
    lib->setLock(secret, library::NotebookLock{"000000000000000000000000", QString(64, '0'), {}, 0});

    int exported = -1;
    bridge->exportAllBackup([&](int n) { exported = n; });
    ASSERT_TRUE(waitUntil([&] { return exported >= 0; }));
    EXPECT_EQ(exported, 2);
    EXPECT_EQ(toast(), "Đã sao lưu 2 vở (bỏ qua 1 vở khoá)");
    // Exactly one file, named from the manual clock's day.
    EXPECT_EQ(brivoFiles(), QStringList{"brivo-backup-20250301.brivo"});
    const QByteArray all = readBridgeFile(kit->tmp.filePath("brivo-backup-20250301.brivo"));
    EXPECT_FALSE(all.contains("SECRET-7391"));
    EXPECT_EQ(parseJson(all).value->object().value(u"notebooks").array().size(), 2u);

    // With no dialog answer the save is cancelled, and done gets 0.
    kit->dialogs->answer.reset();
    exported = -1;
    bridge->exportAllBackup([&](int n) { exported = n; });
    ASSERT_TRUE(waitUntil([&] { return exported >= 0; }));
    EXPECT_EQ(exported, 0);

    kit->dialogs->answer = QString();
    bridge->exportNotebook(a);
    ASSERT_TRUE(toastStarts("Đã xuất bản sao lưu \"A.brivo\""));
    // A single-notebook export starts with a kind field, unlike the board backup, which starts
    // with format.
    EXPECT_TRUE(readBridgeFile(kit->tmp.filePath("A.brivo")).startsWith("{\n  \"kind\": \"brivo-notebook\""));
}

TEST_F(DesktopBridgeTest, AFileThatCannotBeReadChangesNothing)
{
    const QString open = openNotebook("Vở 1");
    addStroke("s1");
    session->api().flush();
    const QByteArray before = store.get("nb:" + open).value;
    writeFile(kit->path("empty.brivo"), "");
    writeFile(kit->path("half.brivo"), "{\"objects\":[");
    writeFile(kit->path("shape.brivo"), R"({"format":"brivo","board":null})");
    writeFile(kit->path("list.brivo"), "[1,2]");
    writeFile(kit->path("latin.brivo"), "{\"objects\":[],\"n\":\"\xff\"}");
    QDir(kit->tmp.path()).mkdir("folder.brivo");
    // A named pipe, which must be refused as not a file rather than read.
    ASSERT_EQ(mkfifo(QFile::encodeName(kit->path("pipe.brivo")).constData(), 0600), 0);
    {
        QFile big(kit->path("big.brivo"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // A 200 MB file made by resizing, above the size limit named in its expected toast.
        ASSERT_TRUE(big.resize(200LL * 1024 * 1024));
    }
    struct Case {
        const char* file;
        const char* toast;
    };
    const Case cases[] = {
        {"empty.brivo", "Không mở được sổ .brivo: Nội dung file .brivo không đúng chuẩn JSON: "},
        {"half.brivo", "Không mở được sổ .brivo: Nội dung file .brivo không đúng chuẩn JSON: "},
        {"shape.brivo", "Không mở được file: File .brivo không chứa dữ liệu trang vở hợp lệ"},
        {"list.brivo", "Không mở được file: File .brivo trống hoặc sai định dạng"},
        {"latin.brivo", "Không mở được sổ .brivo: Không đọc được sổ .brivo: "},
        {"folder.brivo", "Không mở được sổ .brivo: Đường dẫn được chọn không phải là file"},
        {"pipe.brivo", "Không mở được sổ .brivo: Đường dẫn được chọn không phải là file"},
        {"big.brivo", "Không mở được sổ .brivo: File quá lớn (200.0 MB, tối đa 150 MB)"},
    };
    for (const Case& c : cases) {
        kit->dialogs->answer = kit->path(c.file);
        menu("file_open_brivo");
        EXPECT_TRUE(toastStarts(QString::fromUtf8(c.toast))) << c.file << ": " << toast().toStdString();
        // Clearing the toast stops one case's text from matching the next case's prefix.
        home->boardPane().showToast({});
    }
    // After every bad file, the library, the open notebook and its stored text are as they were.
    EXPECT_EQ(lib->notebooks().size(), 1u);
    EXPECT_EQ(session->api().current(), open);
    EXPECT_EQ(store.get("nb:" + open).value, before);
}

TEST_F(DesktopBridgeTest, DroppedNotebooksAreImportedAndOtherFilesIgnored)
{
    writeFile(kit->path("a.brivo"), R"({"objects":[]})");
    writeFile(kit->path("b.pdf"), "%PDF-1.4");
    QMimeData mime;
    // Of the two dropped files only the .brivo is imported. The PDF is ignored, so the library
    // ends with one notebook.
    mime.setUrls({QUrl::fromLocalFile(kit->path("a.brivo")), QUrl::fromLocalFile(kit->path("b.pdf"))});
    QMainWindow* w = kit->host->mainWindow();
    const QPoint at(50, 50);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    ASSERT_TRUE(toastStarts("Đã mở sổ \"a\""));
    EXPECT_EQ(lib->notebooks().size(), 1u);
}

TEST_F(DesktopBridgeTest, FilesFromASecondStartAreTakenAndOpened)
{
    writeFile(kit->path("Bài 2.brivo"), R"({"paperTemplate":"dots","objects":[{"id":"o","type":"stroke"}]})");
    writeFile(kit->path("Bài 3.brivo"), R"({"objects":[]})");
    QSignalSpy drained(bridge.get(), &bridge::DesktopBridge::drained);
    // Arguments as a second start would hand them in, relative to the kit's folder. Both files are
    // imported, the last one ends up open, and the pending list is emptied.
    kit->host->intakeArguments({"brivo", "Bài 2.brivo", "Bài 3.brivo"}, kit->tmp.path(), true);
    ASSERT_TRUE(waitUntil([&] { return lib->notebooks().size() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return drained.count() >= 1 && toast().startsWith("Đã mở sổ \"Bài 3\""); }));
    // The first file's paperTemplate becomes that notebook's paper.
    EXPECT_EQ(lib->notebooks()[0].paper, "dots");
    EXPECT_EQ(session->api().current(), lib->notebooks()[1].id);
    EXPECT_TRUE(kit->host->pendingFiles().snapshot().isEmpty());
}

// After a crash while a notebook was being opened, files handed in at the next start are
// added to the library but not opened; files that come later open as usual.
TEST_F(DesktopBridgeTest, AfterACrashWhileOpeningFilesFromTheStartAreOnlyImported)
{
    // The bridge is built again later, so that its start sees the opening mark.
    bridge.reset();
    const QString broken = lib->create("Vở hỏng", "", "br", "grid_sq", std::nullopt);
    // An opening mark naming a notebook stands for a crash while that notebook was being opened.
    library::OpeningMark(settings).set({broken, "Vở hỏng"});
    home->start();
    writeFile(kit->path("Bài 2.brivo"), R"({"objects":[]})");
    kit->host->intakeArguments({"brivo", "Bài 2.brivo"}, kit->tmp.path(), false);
    bridge = std::make_unique<bridge::DesktopBridge>(bridge::BridgeParts{*kit->host, *home, *session, *lib, settings, clock});
    QSignalSpy drained(bridge.get(), &bridge::DesktopBridge::drained);
    bridge->start();
    ASSERT_TRUE(waitUntil([&] { return drained.count() >= 1; }));
    EXPECT_EQ(lib->notebooks().size(), 2u);
    EXPECT_TRUE(home->isLibraryShown());
    // The started file is imported, but nothing opens. The library stays shown with the crash
    // notice visible.
    EXPECT_FALSE(session->api().current());
    EXPECT_FALSE(home->findChild<QWidget*>("libCrashNotice")->isHidden());

    writeFile(kit->path("Bài 3.brivo"), R"({"objects":[]})");
    // A file handed in after the start opens as usual.
    kit->host->intakeArguments({"brivo", "Bài 3.brivo"}, kit->tmp.path(), true);
    ASSERT_TRUE(toastStarts("Đã mở sổ \"Bài 3\""));
    EXPECT_EQ(session->api().current(), lib->notebooks().back().id);
}

// Every writer of files for the teacher follows one policy for links: a link at the chosen
// path is replaced, never written through, and a link planted at the old fixed temporary
// name beside it is never followed.
TEST_F(DesktopBridgeTest, EveryWriterReplacesALinkAtItsPathInsteadOfWritingThroughIt)
{
    openNotebook("Toán 12");
    addStroke("s1");
    const board::NotebookContent content = session->document().content();
    // Each writer gets a path and reports success. The loop below plants links at that path and at
    // its .tmp neighbour.
    struct Writer {
        const char* name;
        const char* file;
        std::function<bool(const QString&)> write;
    };
    const std::vector<Writer> writers = {
        {"PDF export", "bai.pdf", [&](const QString& p) { return board::writeNotebookPdfFile(content, p).ok; }},
        {"PNG export", "trang.png", [&](const QString& p) { return board::writePagePng(content, 0, p).ok; }},
        {".brivo backup", "vo.brivo",
         [&](const QString& p) {
             kit->dialogs->answer = p;
             menu("file_save_brivo");
             return toastStarts("Đã lưu bản sao lưu: ");
         }},
        {"picture of the board", "bang.png",
         [&](const QString& p) {
             kit->dialogs->answer = p;
             menu("file_export_png");
             return toastStarts("Đã xuất ảnh PNG: ");
         }},
        {"window state", "window-state.json",
         [&](const QString& p) {
             // Writes into the folder of out, and the file written there is out.
             return host::writeWindowStateFile(QFileInfo(p).path(), {1, 2, 300, 400, false});
         }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        QTemporaryDir dir;
        const QString victim = dir.filePath("victim");
        const QString planted = dir.filePath("planted");
        writeFile(victim, "victim");
        writeFile(planted, "planted");
        const QString out = dir.filePath(QString::fromUtf8(w.file));
        // out links to victim and out.tmp links to planted. After writing, neither target may
        // change, out must be a real file over 10 bytes, and out.tmp must still be a link.
        ASSERT_TRUE(QFile::link(victim, out));
        ASSERT_TRUE(QFile::link(planted, out + ".tmp"));
        ASSERT_TRUE(w.write(out));
        EXPECT_FALSE(QFileInfo(out).isSymLink());
        EXPECT_GT(QFileInfo(out).size(), 10);
        EXPECT_EQ(readBridgeFile(victim), "victim");
        EXPECT_EQ(readBridgeFile(planted), "planted");
        EXPECT_TRUE(QFileInfo(out + ".tmp").isSymLink());
    }
}

TEST_F(DesktopBridgeTest, APdfFromOutsideGoesOntoTheOpenNotebookOrBecomesANewOne)
{
    writeFile(kit->path("Đề thi.pdf"), board::testing::picturePdf(2));
    // With the library shown: a new notebook named after the file.
    kit->host->intakeArguments({"brivo", kit->path("Đề thi.pdf")}, {}, false);
    ASSERT_TRUE(waitUntil([&] { return !session->document().content().objects.empty(); }));
    ASSERT_EQ(lib->notebooks().size(), 1u);
    EXPECT_EQ(lib->notebooks()[0].name, "Đề thi");
    EXPECT_EQ(session->api().current(), lib->notebooks()[0].id);

    // With a notebook open: onto that notebook.
    const QString open = openNotebook("Vở 1");
    addStroke("s1");
    // With a notebook open, the pages go onto it, so objects grow past the one stroke. The library
    // only gained "Vở 1".
    kit->host->intakeArguments({"brivo", kit->path("Đề thi.pdf")}, {}, false);
    ASSERT_TRUE(waitUntil([&] { return session->document().content().objects.size() > 1; }));
    EXPECT_EQ(lib->notebooks().size(), 2u);
    EXPECT_EQ(session->api().current(), open);
}

TEST_F(DesktopBridgeTest, ClosingWritesTheLastStrokeFirst)
{
    const QString id = openNotebook("Vở 1");
    addStroke("last-stroke");
    QMainWindow* w = kit->host->mainWindow();
    QElapsedTimer t;
    t.start();
    w->close();
    ASSERT_TRUE(waitUntil([&] { return !w->isVisible(); }, 2000));
    // Under 500 ms means the bridge flushed and let the window close itself.
    EXPECT_LT(t.elapsed(), 500); // the bridge answered; the host's fallback did not have to
    // The stroke added just before closing is in the store.
    EXPECT_TRUE(store.get("nb:" + id).value.contains("last-stroke"));
}

TEST_F(DesktopBridgeTest, KeysBothTheMenuAndTheBoardKnowRunOnce)
{
    openNotebook("Vở 1");
    for (const char* id : {"s1", "s2"}) {
        session->document().pushUndoSnapshot();
        addStroke(id);
    }
    QMainWindow* w = kit->host->mainWindow();
    w->activateWindow();
    home->boardPane().canvas().setFocus();
    QTest::qWait(5);
    // Ctrl+Z is known to both the menu and the board. One press removes only one of the two
    // strokes.
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(session->document().content().objects.size(), 1u);

    QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(toastStarts("Đã lưu bản sao lưu: "));
    // One Ctrl+S asked one dialog and wrote one file.
    EXPECT_EQ(kit->dialogs->asked.size(), 1);
    EXPECT_EQ(brivoFiles().size(), 1);
}

TEST_F(DesktopBridgeTest, CutCopiesTheSelectionThenDeletesIt)
{
    openNotebook("Vở 1");
    addStroke("s1");
    addStroke("s2");
    board::BoardCanvas& canvas = home->boardPane().canvas();
    kit->host->mainWindow()->activateWindow();
    canvas.setFocus();
    canvas.setTool("select");
    // The selection is set directly on the state. The wait for the multi-delete button ensures the
    // board shows it before the keys are pressed.
    session->document().mutableState().selection.multi = {"s1", "s2"};
    session->document().requestViewRender();
    auto* multi = home->findChild<QAbstractButton*>("btnMultiDel");
    ASSERT_TRUE(multi);
    ASSERT_TRUE(waitUntil([&] { return multi->isVisible(); }, 2000));
    // Ctrl+X empties the board, and Ctrl+V then pastes both strokes back from what the cut copied.
    QTest::keyClick(&canvas, Qt::Key_X, Qt::ControlModifier);
    QTest::qWait(20);
    EXPECT_TRUE(session->document().content().objects.empty());
    QTest::keyClick(&canvas, Qt::Key_V, Qt::ControlModifier);
    QTest::qWait(20);
    EXPECT_EQ(session->document().content().objects.size(), 2u);
}

TEST_F(DesktopBridgeTest, NewNotebookAndAboutOpenTheirDialogs)
{
    openNotebook("Vở 1");
    menu("file_new");
    EXPECT_TRUE(home->isLibraryShown());
    ASSERT_TRUE(waitUntil([&] {
        auto* dialog = kit->host->mainWindow()->findChild<QWidget*>("dlgNewNotebook");
        return dialog && dialog->isVisible();
    }));
    // Closed so the about box that follows is the only dialog on the window.
    kit->host->mainWindow()->findChild<QWidget*>("dlgNewNotebook")->close();

    menu("help_about");
    ASSERT_TRUE(waitUntil([&] {
        auto* about = kit->host->mainWindow()->findChild<QWidget*>("brAbout");
        return about && about->isVisible();
    }));
    const auto* keys = kit->host->mainWindow()->findChild<QLabel*>("brAboutKeys");
    EXPECT_TRUE(keys->text().contains("1.0.1 (linux, x86_64)")) << keys->text().toStdString();
    EXPECT_TRUE(keys->text().contains("Ctrl+S (sao lưu .brivo)"));
}

TEST_F(DesktopBridgeTest, TheThemeItemTogglesTheBoardsThemeOnce)
{
    openNotebook("Vở 1");
    // Two toggles return to the starting theme, so each menu call toggles exactly once.
    const board::Theme before = home->boardWindow().theme();
    menu("view_toggle_theme");
    EXPECT_NE(home->boardWindow().theme(), before);
    menu("view_toggle_theme");
    EXPECT_EQ(home->boardWindow().theme(), before);
}

TEST_F(DesktopBridgeTest, F5ProjectsTheOpenNotebookAndClosingTheStudentsWindowEndsIt)
{
    // From the library nothing is projected, and no audience window exists.
    menu("view_toggle_audience"); // from the library: nothing to project
    EXPECT_TRUE(toastStarts("Hãy mở một quyển vở trước khi chiếu cho học sinh"));
    EXPECT_EQ(kit->host->audience().window(), nullptr);

    openNotebook("Vở chiếu");
    addStroke("s1");
    menu("view_toggle_audience");
    ASSERT_TRUE(waitUntil([&] { return kit->host->audience().window() != nullptr; }));
    QPointer<QWidget> students = kit->host->audience().window();
    auto* surface = students->findChild<board::AudienceWindow*>();
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(waitUntil([&] { return surface->receiver().content().objects.size() == 1; }));
    // One screen here: a window the teacher drags to the projector.
    EXPECT_TRUE(toastStarts("Đã mở cửa sổ màn chiếu: kéo cửa sổ đó sang máy chiếu"));
    auto* button = home->findChild<QToolButton*>("btnShowMenu");
    EXPECT_TRUE(button->isChecked());

    // Closing the students' window ends the mode and unchecks the board's button, and the window
    // is then deleted.
    students->close(); // the teacher closes the students' window
    ASSERT_TRUE(waitUntil([&] { return !button->isChecked(); }));
    EXPECT_FALSE(bridge->audience()->isOn());
    EXPECT_TRUE(waitUntil([&] { return students.isNull(); }));

    menu("view_toggle_audience"); // and F5 opens it again
    ASSERT_TRUE(waitUntil([&] { return kit->host->audience().window() != nullptr; }));
    // A second toggle while projecting closes the window again.
    menu("view_toggle_audience");
    EXPECT_TRUE(waitUntil([&] { return kit->host->audience().window() == nullptr; }));
    EXPECT_FALSE(button->isChecked());
}

TEST_F(DesktopBridgeTest, TheMonitorChooserOpensTheStudentsWindowOnTheChosenScreen)
{
    openNotebook("Vở chiếu");
    menu("view_choose_monitor");
    QWidget* chooser = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        chooser = kit->host->mainWindow()->findChild<QWidget*>("brMonitorChooser");
        return chooser && chooser->isVisible();
    }));
    auto* only = chooser->findChild<QAbstractButton*>("monitor_0");
    ASSERT_NE(only, nullptr);
    EXPECT_TRUE(only->text().contains("Màn chính"));
    // The only screen, monitor_0, is marked as the recommended one.
    EXPECT_TRUE(only->property("recommended").toBool()); // no other screen: the main one
    // Clicking hides the chooser, opens the audience window on that screen and starts the mode.
    only->click();
    EXPECT_FALSE(chooser->isVisible());
    ASSERT_TRUE(waitUntil([&] { return kit->host->audience().window() != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return bridge->audience()->isOn(); }));
    EXPECT_TRUE(home->findChild<QToolButton*>("btnShowMenu")->isChecked());
}

} // namespace
