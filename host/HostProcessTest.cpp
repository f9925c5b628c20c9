// Starts the host probe as real processes: forwarding between instances, recovery after a
// crash, and a configuration folder that cannot be written.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "common/testing/QtPrinters.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Each test gets its own temporary root with cfg, run and docs folders. Every probe's XDG config
// and runtime folders point inside it, so no test touches the user's real settings or socket. Each
// probe started is kept and killed at tear-down.
class HostProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        ASSERT_TRUE(QDir(m_tmp.path()).mkpath("cfg"));
        ASSERT_TRUE(QDir(m_tmp.path()).mkpath("run"));
        ASSERT_TRUE(QDir(m_tmp.path()).mkpath("docs"));
        // Gives the run folder owner-only permissions, as a per-user runtime folder normally has.
        QFile::setPermissions(path("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void TearDown() override
    {
        // Kills probes still running, so a failed test leaves no process behind holding the socket
        // for the next test.
        for (auto& p : m_processes) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(3000);
            }
        }
    }

    QString path(const QString& rel) const { return m_tmp.filePath(rel); }
    // The socket the first instance creates in the runtime folder. Tests use its existence as the
    // sign that an instance is listening, and its absence after a normal exit.
    QString socketPath() const { return path("run/vn.brivo.Brivo.sock"); }

    QProcess* startProbe(const QStringList& args, const QString& cwd = {}, const QStringList& extraEnv = {})
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets windows be created without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", path("cfg"));
        env.insert("XDG_RUNTIME_DIR", path("run"));
        // Every probe of one test appends to the same log, so a test can compare the events raised
        // across several processes.
        env.insert("BRIVO_PROTOCOL_LOG", path("protocol.log"));
        // Each entry is "KEY=VALUE", split at the first '='.
        // "QT_QPA_PLATFORM=offscreen:configfile=/x" gives the key QT_QPA_PLATFORM and the value
        // "offscreen:configfile=/x", replacing the default inserted above.
        for (const QString& kv : extraEnv)
            env.insert(kv.section('=', 0, 0), kv.section('=', 1));
        p->setProcessEnvironment(env);
        // Relative file names in args are resolved against this directory by the probe.
        p->setWorkingDirectory(cwd.isEmpty() ? m_tmp.path() : cwd);
        p->start(BRIVO_HOST_PROBE, args);
        EXPECT_TRUE(p->waitForStarted(5000));
        m_processes.push_back(std::move(p));
        return m_processes.back().get();
    }

    // The first instance listens once its socket exists.
    QProcess* startPrimary(const QStringList& extraEnv = {})
    {
        QProcess* p = startProbe({}, {}, extraEnv);
        QElapsedTimer t;
        t.start();
        // Polls every 20 ms for up to 5 s, giving up early if the probe has already exited.
        while (!QFile::exists(socketPath()) && t.elapsed() < 5000 && p->state() == QProcess::Running)
            QTest::qWait(20);
        EXPECT_TRUE(QFile::exists(socketPath()));
        return p;
    }

    QStringList protocolLines() const
    {
        QFile f(path("protocol.log"));
        // No log file yields an empty list, which is what a test expects when no event was raised.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts) : QStringList();
    }

    // Runs a second start to its end; returns its exit code and elapsed milliseconds.
    std::pair<int, qint64> runSecond(const QStringList& args, const QString& cwd)
    {
        QElapsedTimer t;
        t.start();
        QProcess* p = startProbe(args, cwd);
        EXPECT_TRUE(p->waitForFinished(5000));
        // A crash yields -1, so it cannot be mistaken for a normal exit code such as 0 or 1.
        return {p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1, t.elapsed()};
    }

    static QString readLine(QProcess* p, int timeoutMs = 3000)
    {
        QElapsedTimer t;
        t.start();
        // Waits for a complete line on the probe's standard output, where the running instance
        // reports the files it received.
        while (!p->canReadLine() && t.elapsed() < timeoutMs)
            p->waitForReadyRead(50);
        return QString::fromUtf8(p->readLine()).trimmed();
    }

    void touch(const QString& rel, const QByteArray& bytes = {})
    {
        QFile f(path(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir m_tmp;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

TEST_F(HostProcessTest, ASecondStartForwardsARelativeFileAndExits)
{
    QProcess* first = startPrimary();
    touch("docs/Bài 1.brivo", R"({"objects":[]})");
    touch("docs/notes.txt");

    // The name is relative to docs. The running instance must print the full path, resolved
    // against the second start's directory, not its own.
    const auto [code, elapsedMs] = runSecond({"Bài 1.brivo"}, path("docs"));
    EXPECT_EQ(code, 0);
    EXPECT_LT(elapsedMs, 2000);
    EXPECT_EQ(readLine(first), path("docs/Bài 1.brivo"));
    EXPECT_EQ(protocolLines(), QStringList{R"({"event":"brivo://open-files","payload":{"count":1}})"});

    // The second start still exits with 0, but its text file adds no line to the log.
    const auto [code2, elapsed2] = runSecond({"notes.txt"}, path("docs"));
    EXPECT_EQ(code2, 0);
    QTest::qWait(200);
    EXPECT_EQ(protocolLines().size(), 1) << "a text file is not queued";
    EXPECT_EQ(first->state(), QProcess::Running);
    std::printf("second starts took %lld and %lld ms\n", (long long)elapsedMs, (long long)elapsed2);
}

TEST_F(HostProcessTest, AStartAfterACrashTakesOverTheStaleSocket)
{
    QProcess* crashed = startPrimary();
    crashed->kill(); // SIGKILL: the socket file stays behind
    ASSERT_TRUE(crashed->waitForFinished(3000));
    ASSERT_TRUE(QFile::exists(socketPath()));

    QProcess* next = startProbe({});
    // After 1.5 s the new start must still be running, meaning it became the running instance
    // despite the leftover socket file.
    QTest::qWait(1500);
    ASSERT_EQ(next->state(), QProcess::Running) << "the new start must become the running instance";

    touch("docs/a.pdf");
    EXPECT_EQ(runSecond({path("docs/a.pdf")}, path("docs")).first, 0);
    EXPECT_EQ(readLine(next), path("docs/a.pdf"));
}

TEST_F(HostProcessTest, TwoSimultaneousStartsGiveOneRunningInstance)
{
    touch("docs/a.brivo");
    // Both start with no wait between them, so they race for the socket.
    QProcess* a = startProbe({path("docs/a.brivo")});
    QProcess* b = startProbe({path("docs/a.brivo")});
    QTest::qWait(1500);
    const bool aRuns = a->state() == QProcess::Running;
    const bool bRuns = b->state() == QProcess::Running;
    // Exactly one must keep running, and the other must have exited normally with code 0.
    ASSERT_NE(aRuns, bRuns) << "exactly one start must keep running";
    QProcess* exited = aRuns ? b : a;
    EXPECT_EQ(exited->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(exited->exitCode(), 0);
    // The running one queued the file from its own command line (before the interface
    // listened, which drains the queue when it starts); the forwarded copy was not new.
    EXPECT_EQ(protocolLines(), QStringList{R"({"event":"brivo://open-files","payload":{"count":1}})"});
}

TEST_F(HostProcessTest, MovingToAScreenWithAnotherScaleIsAnnounced)
{
    QFile config(path("screens.json"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    // Screen B differs from A in size and logicalDpi (192 against 96). The event expected after
    // the probe is placed on B carries 2.
    config.write(R"({"windowFrameMargins":false,"screens":[)"
                 R"({"name":"A","x":0,"y":0,"width":1920,"height":1080,"logicalDpi":96,"dpr":1},)"
                 R"({"name":"B","x":1920,"y":0,"width":1280,"height":720,"logicalDpi":192,"dpr":1}]})");
    config.close();
    QProcess* p = startProbe({}, {},
                             {"QT_QPA_PLATFORM=offscreen:configfile=" + path("screens.json"), "BRIVO_PROBE_SCREEN=B",
                              "BRIVO_PROBE_CLOSE_AFTER_MS=600"});
    ASSERT_TRUE(p->waitForFinished(5000));
    EXPECT_EQ(p->exitCode(), 0);
    EXPECT_EQ(protocolLines(), (QStringList{R"({"event":"brivo://scale-factor-changed","payload":2})",
                                            R"({"event":"brivo://before-close","payload":null})"}));
}

TEST_F(HostProcessTest, AnUnwritableConfigFolderIsSilent)
{
    // A file where the settings folder should be defeats even root; the mode covers other users.
    touch("cfg/vn.brivo.Brivo", "not a folder");
    // Owner read and execute only, so nothing new can be created inside cfg.
    QFile::setPermissions(path("cfg"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QProcess* p = startProbe({}, {}, {"BRIVO_PROBE_CLOSE_AFTER_MS=300"});
    ASSERT_TRUE(p->waitForFinished(5000));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
    EXPECT_EQ(p->readAllStandardError(), QByteArray());
    // The folder must still hold only the blocking file: no settings file was written anywhere.
    EXPECT_EQ(QDir(path("cfg")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"vn.brivo.Brivo"});
    // Write permission is restored so QTemporaryDir can remove the folder afterwards.
    QFile::setPermissions(path("cfg"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(HostProcessTest, AClosedProgramLeavesItsPlacementAndNoSocket)
{
    QProcess* p = startProbe({}, {}, {"BRIVO_PROBE_CLOSE_AFTER_MS=300"});
    ASSERT_TRUE(p->waitForFinished(5000));
    EXPECT_EQ(p->exitCode(), 0);
    EXPECT_EQ(p->readAllStandardError(), QByteArray());
    // A normal close writes the placement file and removes the socket, unlike the killed instance
    // above.
    EXPECT_TRUE(QFile::exists(path("cfg/vn.brivo.Brivo/window-state.json")));
    EXPECT_FALSE(QFile::exists(socketPath()));
    EXPECT_EQ(protocolLines(), QStringList{R"({"event":"brivo://before-close","payload":null})"});
}

} // namespace
