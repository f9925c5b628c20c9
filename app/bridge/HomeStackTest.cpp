/*
 * Drives a HomeStack end to end over an in-memory store, in-memory settings and a manual clock.
 * The first test checks that the library shows first, that opening a notebook brings the board
 * forward, and that the brand button saves the board into the store, updates the library record
 * and later yields a thumbnail. The second test checks that deleting the open notebook through the
 * library's confirm dialog, or locking it, clears the board's current notebook so nothing is
 * written back under its key.
 */
#include "app/bridge/HomeStack.h"

#include "board/ui/BoardPane.h"
#include "common/MemoryKvStore.h"
#include "common/MemorySettingsStore.h"
#include "library/model/PasswordLock.h"
#include "library/ui/LibraryActions.h"
#include "library/ui/LibraryScreen.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::bridge;
using brivo::library::LibraryModel;
using brivo::library::makeLock;

namespace {

// Runs the event loop for up to one second until a child with that object name exists, then
// returns it. It returns null if the child never appeared; the qWaitFor result is discarded, so
// callers must check for null themselves.
template <typename T> T* waitForChild(QWidget* parent, const char* name)
{
    T* found = nullptr;
    static_cast<void>(QTest::qWaitFor([&] { return (found = parent->findChild<T*>(QLatin1String(name))) != nullptr; }, 1000));
    return found;
}

} // namespace

TEST(HomeStack, OpensANotebookAndTheBrandButtonSavesAndReturns)
{
    MemoryKvStore store;
    ManualClock clock;
    MemorySettingsStore settings;
    LibraryModel model(store, clock);
    board::BoardSession session(store);
    QWidget window;
    auto* home = new HomeStack(model, session, settings, clock, &window);
    home->start();
    window.show();
    EXPECT_TRUE(home->isLibraryShown());
    EXPECT_EQ(window.windowTitle(), "Brivo");

    const QString id = model.create("Toán 12", "", "br", "grid", std::nullopt);
    home->openNotebook(id);
    EXPECT_FALSE(home->isLibraryShown());
    // While a notebook is open, the title is "<name> - Brivo" and the back button carries the
    // notebook's name. With the library shown, the title goes back to the bare "Brivo".
    EXPECT_EQ(window.windowTitle(), "Toán 12 - Brivo");
    auto* back = window.findChild<QToolButton*>("btnBackWeb");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text(), "Toán 12");
    EXPECT_EQ(session.api().current(), id);

    // An undo snapshot followed by one text object gives the board a change for the brand button
    // to save.
    session.document().pushUndoSnapshot();
    session.document().addObject(
        board::BoardObject(JsonObject{{"id", "t1"}, {"type", "text"}, {"x", 10}, {"y", 40}, {"text", "a"}}));
    // Advancing the clock by a minute gives the save an 'updated' time later than creation, which
    // the check below compares with the clock's new reading.
    clock.advance(60'000);
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_TRUE(home->isLibraryShown());
    EXPECT_EQ(window.windowTitle(), "Brivo");
    // The board text is stored under "nb:<id>" and must now contain the new object's id. The
    // record's count reflects that one object.
    EXPECT_TRUE(store.get("nb:" + id).value.contains("\"t1\""));
    EXPECT_EQ(model.notebook(id)->count, 1);
    EXPECT_EQ(model.notebook(id)->updated, double(clock.nowMs()));
    // The thumbnail is only checked after polling for up to ten seconds. After that, only its JPEG
    // data-URL prefix is checked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.thumbnail(id).isEmpty(); }, 10000));
    EXPECT_TRUE(model.thumbnail(id).startsWith("data:image/jpeg;base64,"));
}

TEST(HomeStack, DeletingOrLockingTheOpenNotebookTakesItOffTheBoard)
{
    MemoryKvStore store;
    ManualClock clock;
    MemorySettingsStore settings;
    LibraryModel model(store, clock);
    board::BoardSession session(store);
    QWidget window;
    auto* home = new HomeStack(model, session, settings, clock, &window);
    home->start();
    const QString doomed = model.create("Xoá", "", "br", "grid", std::nullopt);
    const QString secret = model.create("Khoá", "", "br", "grid", std::nullopt);

    home->openNotebook(doomed);
    session.document().pushUndoSnapshot();
    session.document().addObject(board::BoardObject(JsonObject{{"id", "t1"}, {"type", "text"}, {"text", "a"}}));
    home->showLibrary();
    home->screen().actions().remove(doomed);
    auto* box = waitForChild<QMessageBox>(&home->screen(), "dlgConfirm");
    ASSERT_NE(box, nullptr);
    box->findChild<QPushButton*>("confirmOk")->click();
    // Confirming the delete leaves the board with no current notebook. The flush that follows
    // shows that no pending save recreates the deleted text.
    EXPECT_FALSE(session.api().current());
    EXPECT_EQ(store.get("nb:" + doomed).value, ""); // the board wrote nothing back after the delete
    session.api().flush();
    EXPECT_EQ(store.get("nb:" + doomed).value, "");

    home->openNotebook(secret);
    home->showLibrary();
    // Showing the library alone keeps an unlocked notebook open on the board. Once a lock is set,
    // the next showLibrary closes it.
    EXPECT_EQ(session.api().current(), secret); // an unlocked notebook stays behind the library
    model.setLock(secret, makeLock("abcd", 1000));
    home->showLibrary();
    EXPECT_FALSE(session.api().current());
}
