/*
 * Tests the main window through the whole host: each test may seed a window-state file in a
 * temporary config folder, starts the host on a single fixed monitor, drives the window, then
 * checks the restored placement, the bytes written to the file and the lines in the protocol log.
 * The start helper builds the host the same way each time and, by default, answers every
 * before-close at once so closes finish without waiting for the fallback. Tests that need several
 * starts create a fresh host per start, so the file written by one close is what the next start
 * reads.
 */
#include "host/HostContext.h"
#include "host/MonitorSource.h"
#include "host/WindowStateFile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>

#include "common/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace brivo::host {
namespace {

// The only monitor. Fitting uses it in the small-window case: a 300x200 window at 1500,900 grows
// to the 800x560 minimum and is pushed back inside, to 1920-800 = 1120 and 1080-560 = 520.
const MonitorRect kScreenA{0, 0, 1920, 1080};

class MainWindowTest : public ::testing::Test {
protected:
    // The temporary folder is removed when the fixture ends, so every test begins with no
    // window-state file unless it writes one.
    void SetUp() override { ASSERT_TRUE(m_tmp.isValid()); }

    QString folder() const { return m_tmp.filePath("cfg/vn.brivo.Brivo"); }
    QString stateFile() const { return folder() + "/window-state.json"; }

    // Opening WriteOnly truncates, so a second call in a loop replaces the previous file. A failed
    // ASSERT here leaves only this helper, not the test.
    void writeState(const QByteArray& bytes)
    {
        ASSERT_TRUE(QDir().mkpath(folder()));
        QFile f(stateFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A missing file reads as empty bytes, so a comparison against an unwritten file fails instead
    // of throwing.
    QByteArray stateBytes() const
    {
        QFile f(stateFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Compares parsed values, so the checks do not depend on how the file is formatted.
    std::optional<WindowState> savedState() const { return parseWindowState(stateBytes()); }

    // Starts the host the way the program does; `answering` makes the interface confirm
    // every before-close at once.
    std::unique_ptr<HostContext> start(bool answering = true)
    {
        HostOptions options;
        options.configFolder = folder();
        options.monitors = std::make_shared<FixedMonitorSource>(MonitorRects{kScreenA});
        options.protocolLogPath = m_tmp.filePath("protocol.log");
        auto host = std::make_unique<HostContext>(options);
        HostContext* raw = host.get();
        if (answering) {
            // The host itself is the connection's context, so the handler goes away with the host
            // and cannot outlive it.
            QObject::connect(raw, &HostContext::hostEvent, raw, [raw](const QString& name, const JsonValue&) {
                if (name == "brivo://before-close")
                    raw->confirmCloseReady();
            });
        }
        // The central widget is set before showing so the first shown frame already holds it.
        host->setCentralWidget(new QLabel("board"));
        host->restoreAndShow();
        // Lets the show and maximize requests be handled before the caller inspects the window.
        QCoreApplication::processEvents();
        return host;
    }

    QStringList protocolLines() const
    {
        QFile f(m_tmp.filePath("protocol.log"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Each event is one line; SkipEmptyParts drops the empty piece after the final newline.
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // Polls every 5 ms through qWait, which runs the event loop, so timers such as the close
    // fallback can fire. The final check is returned, so a condition met right at the timeout
    // still counts.
    static bool waitUntil(const std::function<bool()>& done, int timeoutMs = 3000)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < timeoutMs)
            QTest::qWait(5);
        return done();
    }

    QTemporaryDir m_tmp;
};

// With no file the window opens maximized, and the close writes the normal rectangle recorded at
// start with maximized true.
TEST_F(MainWindowTest, FirstStartOpensMaximizedAndWritesTheConfiguredWindowOnClose)
{
    auto host = start();
    QMainWindow* w = host->mainWindow();
    EXPECT_EQ(w->objectName(), "main");
    EXPECT_EQ(w->windowTitle(), "Brivo");
    EXPECT_EQ(w->minimumSize(), QSize(800, 560));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isMaximized());
    EXPECT_EQ(qobject_cast<QLabel*>(w->centralWidget())->text(), "board");

    w->close();
    ASSERT_TRUE(waitUntil([&] { return !w->isVisible(); }));
    EXPECT_EQ(stateBytes().trimmed(),
              QByteArray("{\n  \"x\": 0,\n  \"y\": 0,\n  \"width\": 1280,\n  \"height\": 800,\n  \"maximized\": true\n}"));
    // Only the state file is left in the folder, so no side file remains after the write.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{"window-state.json"});
    EXPECT_EQ(protocolLines(), QStringList{R"({"event":"brivo://before-close","payload":null})"});
}

// Each case gives a file and the position the fitted 800x560 window must end up at; see the
// monitor constant for the second case's numbers.
TEST_F(MainWindowTest, ASmallSavedWindowOpensAtTheMinimumSizeInsideTheMonitor)
{
    struct Case {
        QByteArray file;
        QPoint pos;
    };
    const Case cases[] = {
        {R"({"x":100,"y":50,"width":300,"height":200,"maximized":false})", {100, 50}},
        {R"({"x":1500,"y":900,"width":300,"height":200,"maximized":false})", {1120, 520}},
    };
    for (const Case& c : cases) {
        writeState(c.file);
        auto host = start();
        QMainWindow* w = host->mainWindow();
        EXPECT_FALSE(w->isMaximized()) << c.file.constData();
        EXPECT_EQ(w->pos(), c.pos) << c.file.constData();
        EXPECT_EQ(w->size(), QSize(800, 560)) << c.file.constData();
        w->close();
        ASSERT_TRUE(waitUntil([&] { return !w->isVisible(); }));
        // The close writes back the fitted rectangle, not the one read from the file.
        EXPECT_EQ(savedState(), (WindowState{c.pos.x(), c.pos.y(), 800, 560, false})) << c.file.constData();
    }
}

// Both a truncated object and one without the maximized key count as no file, so the window
// maximizes.
TEST_F(MainWindowTest, ABrokenFileCountsAsAFirstStart)
{
    for (const QByteArray& bad : {QByteArray("{"), QByteArray(R"({"x":0,"y":0,"width":900,"height":600})")}) {
        writeState(bad);
        auto host = start();
        EXPECT_TRUE(host->mainWindow()->isMaximized()) << bad.constData();
    }
}

// First block: moves and resizes while normal are recorded, and a close while minimized writes
// that last normal rectangle with maximized false.
TEST_F(MainWindowTest, MaximizedAndMinimizedClosesWriteTheLastNormalPlacement)
{
    writeState(R"({"x":10,"y":20,"width":900,"height":600,"maximized":false})");
    {
        auto host = start();
        QMainWindow* w = host->mainWindow();
        w->move(200, 100);
        w->resize(1000, 700);
        QCoreApplication::processEvents();
        w->showMinimized();
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->isMinimized());
        w->close();
        ASSERT_TRUE(waitUntil([&] { return !w->isVisible(); }));
        EXPECT_EQ(savedState(), (WindowState{200, 100, 1000, 700, false}));
    }
    {
        // Second block: the rectangle survives a restart; closing while maximized writes the same
        // rectangle with maximized true.
        auto host = start();
        QMainWindow* w = host->mainWindow();
        EXPECT_EQ(w->pos(), QPoint(200, 100));
        w->showMaximized();
        QCoreApplication::processEvents();
        w->close();
        ASSERT_TRUE(waitUntil([&] { return !w->isVisible(); }));
        EXPECT_EQ(savedState(), (WindowState{200, 100, 1000, 700, true}));
    }
    // A maximized file reopens at its normal rectangle, then maximizes.
    auto host = start();
    EXPECT_TRUE(host->mainWindow()->isMaximized());
    host->mainWindow()->showNormal();
    QCoreApplication::processEvents();
    // Restoring resized to the saved rectangle before maximizing, so leaving maximized returns to
    // 1000x700.
    EXPECT_EQ(host->mainWindow()->geometry().size(), QSize(1000, 700));
}

// With no answer, the first close writes at once, a second close adds no second before-close, and
// later moves are ignored. The window stays up past 400 ms and is closed by the fallback between
// 700 and 1500 ms after the first close.
TEST_F(MainWindowTest, ASilentInterfaceIsClosedByTheFallbackWithOneBeforeClose)
{
    writeState(R"({"x":100,"y":50,"width":900,"height":600,"maximized":false})");
    auto host = start(/*answering=*/false);
    QMainWindow* w = host->mainWindow();
    QElapsedTimer clock;
    clock.start();
    w->close();
    const QByteArray atClose = stateBytes();
    EXPECT_EQ(savedState(), (WindowState{100, 50, 900, 600, false}));
    QTest::qWait(100);
    w->close(); // a second click during the wait
    QTest::qWait(100);
    w->move(300, 300); // moves after the close began are not recorded
    w->resize(1200, 700);
    QTest::qWait(200);
    EXPECT_TRUE(w->isVisible()) << "closed before the interface had its time";
    ASSERT_TRUE(waitUntil([&] { return !w->isVisible(); }));
    const qint64 closedAfter = clock.elapsed();
    EXPECT_GE(closedAfter, 700);
    EXPECT_LT(closedAfter, 1500);
    std::printf("fallback closed the window after %lld ms\n", (long long)closedAfter);
    EXPECT_EQ(protocolLines(), QStringList{R"({"event":"brivo://before-close","payload":null})"});
    // The close already marked the state saved, so destruction must leave the bytes as they were.
    host.reset(); // destruction does not write again
    EXPECT_EQ(stateBytes(), atClose);
    EXPECT_TRUE(host == nullptr);
}

// Focus loss writes the current placement but does not mark it saved, so a later move is still
// recorded and written by the close.
TEST_F(MainWindowTest, LosingFocusSavesWithoutEndingTheRecording)
{
    writeState(R"({"x":100,"y":50,"width":900,"height":600,"maximized":false})");
    auto host = start();
    QMainWindow* w = host->mainWindow();
    w->move(120, 70);
    QWidget other;
    other.show();
    // Activating another window first makes the next activation of the main window a real change,
    // so the later deactivation is one too.
    QApplication::setActiveWindow(&other);
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(waitUntil([&] { return w->isActiveWindow(); }));
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(waitUntil([&] { return !w->isActiveWindow(); }));
    EXPECT_EQ(savedState(), (WindowState{120, 70, 900, 600, false}));
    w->move(130, 80); // still recorded: focus loss is not a close
    w->close();
    ASSERT_TRUE(waitUntil([&] { return !w->isVisible(); }));
    EXPECT_EQ(savedState(), (WindowState{130, 80, 900, 600, false}));
}

// Quitting only requests the close: the window stays visible and the request flag is set until the
// interface confirms.
TEST_F(MainWindowTest, QuitGoesThroughTheCloseHandshake)
{
    auto host = start(/*answering=*/false);
    host->requestQuit();
    QCoreApplication::processEvents();
    EXPECT_TRUE(host->mainWindow()->isVisible());
    EXPECT_TRUE(host->closeFlushState().closeRequested.load());
    host->confirmCloseReady();
    ASSERT_TRUE(waitUntil([&] { return !host->mainWindow()->isVisible(); }));
    EXPECT_TRUE(host->closeFlushState().ready.load());
    EXPECT_EQ(protocolLines().size(), 1);
}

// Destroying the host with no close still writes, because nothing was marked saved.
TEST_F(MainWindowTest, DestroyingTheWindowWithoutACloseSavesItsPlacement)
{
    writeState(R"({"x":100,"y":50,"width":900,"height":600,"maximized":false})");
    auto host = start();
    host->mainWindow()->move(150, 60);
    // Lets pending window events be handled so the move is recorded before destruction.
    QCoreApplication::processEvents();
    host.reset();
    EXPECT_EQ(savedState(), (WindowState{150, 60, 900, 600, false}));
}

// Of the arguments, three distinct existing files survive: the quoted and padded path, the
// relative B.PDF resolved against the folder with its upper-case extension, and the
// percent-encoded URL with a non-ASCII name. The duplicate URL, the program path, the -psn entry,
// the empty string, the .txt file, the directory and the missing file are dropped.
TEST_F(MainWindowTest, FilesFromACommandLineAreQueuedOnceAndAnnounced)
{
    QTemporaryDir docs;
    ASSERT_TRUE(docs.isValid());
    for (const char* name : {"a.brivo", "B.PDF", "Bài 1.brivo", "notes.txt"}) {
        QFile f(docs.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(docs.path()).mkdir("d.pdf"));
    const QString t = docs.path();
    const QStringList args = {"/usr/bin/brivo",
                              "  '" + t + "/a.brivo'  ",
                              "file://" + QUrl::toPercentEncoding(t + "/a.brivo", "/"),
                              "-psn_0_1",
                              "",
                              t + "/notes.txt",
                              t + "/d.pdf",
                              "B.PDF",
                              t + "/missing.pdf",
                              "file://" + QUrl::toPercentEncoding(t + "/Bài 1.brivo", "/")};

    auto host = start();
    host->mainWindow()->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_EQ(host->intakeArguments(args, t, /*bringToFront=*/true), 3);
    EXPECT_EQ(host->pendingFiles().snapshot(), (QStringList{t + "/a.brivo", t + "/B.PDF", t + "/Bài 1.brivo"}));
    EXPECT_EQ(protocolLines(), QStringList{R"({"event":"brivo://open-files","payload":{"count":3}})"});

    // The same files again: nothing new, no event, but the window still comes to the front.
    host->mainWindow()->showMinimized();
    QCoreApplication::processEvents();
    // A repeat adds nothing and logs no event, yet bringToFront still un-minimizes the window.
    EXPECT_EQ(host->intakeArguments(args, t, true), 0);
    EXPECT_EQ(protocolLines().size(), 1);
    EXPECT_FALSE(host->mainWindow()->isMinimized());
    EXPECT_TRUE(host->mainWindow()->isVisible());

    // takeAll empties the queue, so a second call returns nothing.
    EXPECT_EQ(host->pendingFiles().takeAll().size(), 3);
    EXPECT_TRUE(host->pendingFiles().takeAll().isEmpty());
}

} // namespace
} // namespace brivo::host
