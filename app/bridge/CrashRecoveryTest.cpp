/*
 * Tests the crash-recovery path of the home screen. A notebook whose opening never finished leaves
 * a mark in settings. The next start reports it and offers read-only viewing, or exporting its
 * objects one by one. An opening that reached the screen clears its mark. exportObjectsOneByOne is
 * also checked directly on a notebook mixing good and broken objects. Settings are copied mid-run
 * into a second store, standing for what the disk holds if the process dies there. A second
 * HomeStack started on that copy plays the next launch.
 */
#include "app/bridge/HomeStack.h"
#include "app/bridge/ObjectRescue.h"
#include "library/ui/LibraryScreen.h"

#include "board/io/BrivoBackup.h"
#include "board/modes/ToolSwitcher.h"
#include "board/ui/BoardWindow.h"
#include "common/JsonParser.h"
#include "common/MemoryKvStore.h"
#include "common/MemorySettingsStore.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::library;
using namespace brivo::bridge;

namespace {

// Puts a HomeStack in a parent window of 1000 by 700 and starts it at once. The window owns the
// stack, so both go when a Start leaves its scope, which the tests treat as a clean exit.
struct Start {
    QWidget window;
    HomeStack* home;
    Start(LibraryModel& model, board::BoardSession& session, SettingsStore& settings, const Clock& clock)
        : home(new HomeStack(model, session, settings, clock, &window))
    {
        window.resize(1000, 700);
        home->start();
    }
    // Widgets are found by object name, so renaming the notice or its buttons breaks these tests.
    QWidget* notice() { return window.findChild<QWidget*>("libCrashNotice"); }
    QToolButton* button(const char* name) { return window.findChild<QToolButton*>(name); }
};

// An unreadable path gives empty bytes, which parseJson then rejects inside backupBoard.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::optional<board::NotebookContent> backupBoard(const QString& path)
{
    const JsonParseResult parsed = parseJson(readFile(path));
    if (!parsed.ok())
        return std::nullopt;
    const auto backup = board::readBackup(*parsed.value, QStringLiteral("x"));
    // Only a backup holding exactly one notebook counts, since each rescued file should carry a
    // single notebook.
    if (!backup || backup->notebooks.size() != 1)
        return std::nullopt;
    return backup->notebooks[0].board;
}

} // namespace

// A run that stops while a notebook is being opened leaves its mark behind; the next start
// does not open it, names it, and offers the two ways in that change nothing.
TEST(CrashRecovery, AnOpeningThatNeverFinishedIsReportedAndNotRepeated)
{
    MemoryKvStore store;
    ManualClock clock;
    MemorySettingsStore settings;
    LibraryModel model(store, clock);
    board::BoardSession session(store);
    const QString stored = R"({"paperTemplate":"grid_sq","objects":[{"id":"s","type":"stroke","points":[]}]})";
    QString id;
    MemorySettingsStore afterCrash;
    {
        Start first(model, session, settings, clock);
        id = model.create("Hình 12", "", "br", "grid_sq", std::nullopt);
        store.set("nb:" + id, stored.toUtf8());
        std::optional<OpeningNotebook> markWhileReading;
        int syncsWhileReading = 0;
        // The check runs inside the opened signal, so it sees the settings at the moment the
        // notebook is read.
        QObject::connect(&session.api(), &board::BoardApi::opened, &first.window, [&](const QString& opened) {
            if (opened == id) {
                markWhileReading = OpeningMark(settings).read();
                syncsWhileReading = settings.syncs;
            }
        });
        first.home->openNotebook(id);
        // Written and synced before the notebook was read.
        EXPECT_EQ(markWhileReading, (OpeningNotebook{id, "Hình 12"}));
        EXPECT_GE(syncsWhileReading, 1);
        // Copied inside the scope, before the clean exit removes the mark.
        afterCrash = settings; // what the disk holds if the program dies now
    }
    EXPECT_FALSE(OpeningMark(settings).read()) << "a clean exit is no crash";

    Start second(model, session, afterCrash, clock);
    EXPECT_TRUE(second.home->isLibraryShown());
    EXPECT_FALSE(session.api().current());
    EXPECT_EQ(second.home->crashedOpen(), (OpeningNotebook{id, "Hình 12"}));
    ASSERT_NE(second.notice(), nullptr);
    EXPECT_FALSE(second.notice()->isHidden());
    EXPECT_TRUE(second.window.findChild<QLabel*>("libCrashNoticeText")->text().contains("\"Hình 12\""));
    // Showing the notice clears the mark in afterCrash itself, so a third start would find
    // nothing.
    EXPECT_FALSE(OpeningMark(afterCrash).read()) << "the notice is shown once, the next start is normal";

    // Read-only: opened with the hand tool, and nothing of the session reaches the store.
    second.button("libCrashReadOnly")->click();
    EXPECT_EQ(session.api().current(), id);
    EXPECT_TRUE(second.home->boardWindow().tools().readOnly());
    EXPECT_TRUE(second.window.windowTitle().contains("chỉ xem"));
    // An undo snapshot, a new object, an autosave tick and a flush try each route a change could
    // take to the store. The stored bytes must still equal the original afterwards.
    session.document().pushUndoSnapshot();
    session.document().addObject(board::BoardObject(JsonObject{{"id", "new"}, {"type", "text"}, {"text", "a"}}));
    session.autosaver().tick();
    EXPECT_TRUE(session.api().flush());
    // Returning to the library closes the notebook and turns read-only off again for the next
    // notebook.
    second.home->showLibrary();
    EXPECT_EQ(store.get("nb:" + id).value, stored.toUtf8());
    EXPECT_FALSE(session.api().current());
    EXPECT_FALSE(second.home->boardWindow().tools().readOnly());

    // Objects one by one, into the folder the teacher picks.
    QTemporaryDir folder;
    // askFolder is replaced so the export goes into a temporary folder without a dialog.
    second.home->askFolder = [&](std::function<void(const QString&)> done) { done(folder.path()); };
    QSignalSpy exported(second.home, &HomeStack::objectsExported);
    second.button("libCrashExport")->click();
    // The export finishes later. The spy waits up to ten seconds for objectsExported, whose first
    // argument is the number of files written.
    ASSERT_TRUE(exported.wait(10000));
    EXPECT_EQ(exported[0][0].toInt(), 1);
    EXPECT_EQ(QDir(folder.path()).entryList({"*.brivo"}), QStringList{"Hình 12-001-stroke.brivo"});
    EXPECT_EQ(store.get("nb:" + id).value, stored.toUtf8());
}

TEST(CrashRecovery, AnOpeningThatReachedTheScreenLeavesNoMark)
{
    MemoryKvStore store;
    ManualClock clock;
    MemorySettingsStore settings;
    LibraryModel model(store, clock);
    board::BoardSession session(store);
    MemorySettingsStore afterCrash;
    {
        Start first(model, session, settings, clock);
        first.window.show();
        const QString id = model.create("Vở 1", "", "br", "grid_sq", std::nullopt);
        first.home->openNotebook(id);
        ASSERT_TRUE(OpeningMark(settings).read());
        // The mark is written when opening starts and removed later, so the test polls up to ten
        // seconds for it to go instead of checking at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !OpeningMark(settings).read(); }, 10000));
        afterCrash = settings;
    }
    Start second(model, session, afterCrash, clock);
    EXPECT_FALSE(second.home->crashedOpen());
    EXPECT_TRUE(second.notice()->isHidden());
}

TEST(CrashRecovery, EachObjectGoesToItsOwnFileAndABrokenOneIsSkippedWithANote)
{
    QTemporaryDir folder;
    // Four entries: a stroke, the bare number 42, a text, and an object whose type looks like a
    // path. The number is skipped and noted. The odd type still gets a file, named with a fixed
    // word instead of its own type text.
    const QByteArray text = R"({"paperTemplate":"grid_sq","pageCount":5,"objects":[)"
                            R"({"id":"a","type":"stroke","points":[{"x":1,"y":2}]},)"
                            R"(42,)"
                            R"({"id":"t","type":"text","text":"Định lí"},)"
                            R"({"id":"w","type":"../../odd"}]})";
    // The colon in the name becomes a dash in file names: "Toán: 12" gives "Toán-
    // 12-001-stroke.brivo". The index keeps each object's place, so the text is 003 even though
    // 002 was skipped.
    const RescueReport report = exportObjectsOneByOne(text, "Toán: 12", folder.path(), 1740816900000);
    EXPECT_TRUE(report.error.isEmpty());
    EXPECT_EQ(report.total, 4);
    EXPECT_EQ(report.written, 3);
    ASSERT_EQ(report.skipped.size(), 1);
    EXPECT_TRUE(report.skipped[0].startsWith("Đối tượng 2:"));
    EXPECT_EQ(QDir(folder.path()).entryList({"*.brivo"}),
              (QStringList{"Toán- 12-001-stroke.brivo", "Toán- 12-003-text.brivo", "Toán- 12-004-khac.brivo"}));
    // Each rescued file is a full one-notebook backup carrying the source's paper template and
    // page count.
    const auto one = backupBoard(folder.filePath("Toán- 12-003-text.brivo"));
    ASSERT_TRUE(one);
    ASSERT_EQ(one->objects.size(), 1u);
    EXPECT_EQ(one->objects[0].id(), "t");
    EXPECT_EQ(one->paperTemplate, "grid_sq");
    EXPECT_EQ(one->pageCount, 5);
    EXPECT_TRUE(readFile(report.notesPath).contains("Đối tượng 2:"));
    EXPECT_TRUE(rescueMessage(report).contains("bỏ qua 1"));

    // A second export into the same folder replaces nothing.
    const QByteArray before = readFile(folder.filePath("Toán- 12-001-stroke.brivo"));
    // An existing name gets " (2)" before the extension instead of being overwritten.
    EXPECT_EQ(exportObjectsOneByOne(text, "Toán: 12", folder.path(), 0).written, 3);
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("Toán- 12-001-stroke (2).brivo")));
    EXPECT_EQ(readFile(folder.filePath("Toán- 12-001-stroke.brivo")), before);

    // Text that is no notebook at all writes nothing and says why.
    QTemporaryDir empty;
    // Truncated JSON and a top-level array both fail before any file is written, so the folder
    // stays empty.
    for (const QByteArray& bad : {QByteArray("{\"objects\":[{\"id\":"), QByteArray("[1,2]")}) {
        const RescueReport failed = exportObjectsOneByOne(bad, "X", empty.path(), 0);
        EXPECT_FALSE(failed.error.isEmpty()) << bad.constData();
        EXPECT_EQ(failed.written, 0);
    }
    EXPECT_TRUE(QDir(empty.path()).isEmpty());
}
