/*
 * Drives the audience window through the host's command table on a two-screen setup. The tests
 * check placement, the returned flag, reuse of one window and the close paths. Host builds a
 * HostContext with a fixed monitor source and records every host event name. It answers
 * before-close at once so a close can proceed, and counts how often the content factory runs. call
 * waits for the asynchronous command answer and then drains pending events. Placement checks wait
 * with qWaitFor because a real display may apply geometry and full-screen state after the call
 * returns.
 */
#include "host/AudienceWindowHost.h"
#include "host/HostContext.h"
#include "host/MonitorSource.h"
#include "host/commands/CommandTable.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QTest>

#include "common/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace brivo::host {
namespace {

// The rectangles lie side by side: kB starts at x 1920, where kA ends, so they do not overlap.
const MonitorRect kA{0, 0, 1920, 1080};
const MonitorRect kB{1920, 0, 1280, 720};

struct Host {
    // The test keeps its own reference to the source so it can change the monitor list after the
    // host holds it.
    std::shared_ptr<FixedMonitorSource> monitors = std::make_shared<FixedMonitorSource>(MonitorRects{kA, kB});
    std::unique_ptr<HostContext> host;
    QStringList events;
    int contents = 0;

    Host()
    {
        HostOptions options;
        options.monitors = monitors;
        host = std::make_unique<HostContext>(options);
        QObject::connect(host.get(), &HostContext::hostEvent, [this](const QString& name, const JsonValue&) {
            events << name;
            // Answering before-close at once lets a close of the main window go on without waiting
            // for the fallback.
            if (name == "brivo://before-close")
                host->confirmCloseReady();
        });
        host->audience().setContentFactory([this](QWidget* parent) {
            ++contents;
            auto* label = new QLabel(parent);
            label->setObjectName("audienceContent");
            return label;
        });
        QMainWindow* main = host->mainWindow();
        main->move(100, 100);
        main->resize(1000, 700);
        main->show();
        QCoreApplication::processEvents();
    }
    ~Host() { host.reset(); }

    CommandResult call(const QString& name, const JsonObject& args = {})
    {
        std::optional<CommandResult> answer;
        host->commands().call(name, args, host->mainWindow(), [&](const CommandResult& r) { answer = r; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 2000));
        QCoreApplication::processEvents();
        // A command that never answers yields a failed result, so callers always get a result to
        // inspect.
        return answer.value_or(CommandResult::fail("no answer"));
    }
    QWidget* audience() const { return host->audience().window(); }
    int count(const QString& event) const { return int(events.count(event)); }
};

} // namespace

TEST(AudienceWindowHost, TheRightScreenFullScreenTheMainScreenAWindow)
{
    // These tests need exactly two screens, with the main window on the first.
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    const QRect a = QGuiApplication::screens()[0]->geometry(); // the main window's
    const QRect b = QGuiApplication::screens()[1]->geometry();
    Host h;
    CommandResult r = h.call("open_audience");
    ASSERT_TRUE(r.ok()) << r.failure.toStdString();
    // Without an index the target is the second screen, whose geometry differs from the main
    // one's, so the answer is true.
    EXPECT_EQ(r.value, JsonValue(true));
    QWidget* w = h.audience();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "audience");
    EXPECT_EQ(w->windowTitle(), "Brivo · Màn chiếu");
    EXPECT_NE(w->findChild<QLabel*>("audienceContent"), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(w->isFullScreen()); }, 2000)); // a real X server answers later
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->geometry() == b; }, 2000)) << "w->geometry()";

    // The main window's own monitor by index: a 78 % window at its corner.
    r = h.call("open_audience", JsonObject{{"monitorIndex", 0}});
    // Index 0 names the main window's own screen, so the window is not separate and the answer is
    // false.
    EXPECT_EQ(r.value, JsonValue(false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!w->isFullScreen()); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->pos() == a.topLeft(); }, 2000)) << "w->pos()";
    EXPECT_EQ(w->size(), QSize(qRound(0.78 * a.width()), qRound(0.78 * a.height()))); // 1498 × 842 on 1920 × 1080

    // An index past the end: the first monitor that is not the main window's.
    r = h.call("open_audience", JsonObject{{"monitorIndex", 7}});
    // 7 is past the two screens, so the automatic choice applies and picks the second screen
    // again.
    EXPECT_EQ(r.value, JsonValue(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(w->isFullScreen()); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->geometry() == b; }, 2000)) << "w->geometry()";
    // The factory ran once: every later open reused the same window.
    EXPECT_EQ(h.contents, 1); // one window, re-shown and moved

    EXPECT_TRUE(h.call("close_audience").ok());
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!h.audience()); }, 1000));
    EXPECT_EQ(h.count("brivo://audience-closed"), 1);
    // With no window open, close does nothing and the command still succeeds.
    EXPECT_TRUE(h.call("close_audience").ok()); // nothing open: still no failure
}

TEST(AudienceWindowHost, AMonitorThatGoesAwayClosesTheWindowAndSaysSo)
{
    Host h;
    ASSERT_TRUE(h.call("open_audience").ok());
    ASSERT_TRUE(h.audience());
    // With only kA listed, a window covering kB's area overlaps no monitor.
    h.monitors->setMonitors({kA}); // the projector was unplugged
    // The check is called directly because replacing the list sends no Move event.
    h.host->audience().checkOnMonitors();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!h.audience()); }, 1000));
    // The order follows lose: the monitor event comes first, then the destroyed window's close
    // event.
    EXPECT_EQ(h.events, QStringList({"brivo://monitor-disconnected", "brivo://audience-closed"}));
}

TEST(AudienceWindowHost, ClosingTheMainWindowClosesTheAudienceFirst)
{
    Host h;
    ASSERT_TRUE(h.call("open_audience").ok());
    QPointer<QWidget> audience = h.audience();
    // Closing the main window starts the close handshake; the audience window must be gone before
    // the main window hides.
    h.host->mainWindow()->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!audience); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!h.host->mainWindow()->isVisible()); }, 2000));
    // Both windows close, but only the audience window reports closing.
    EXPECT_EQ(h.count("brivo://audience-closed"), 1);
}

} // namespace brivo::host
