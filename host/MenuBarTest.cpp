/*
 * Checks the menu bar through a test kit that starts a host with chosen left-out ids and content:
 * the menu titles, each item's id and accelerator, that left-out items are not built, where
 * triggered items go, and that a key press reaches only one action.
 */
#include "host/MenuBar.h"
#include "common/testing/QtPrinters.h"
#include "host/testing/HostTestKit.h"

#include <QAction>
#include <QMenuBar>
#include <QShortcut>

#include <gtest/gtest.h>

namespace brivo::host {
namespace {

using testing::HostKit;

// The protocol line an ordinary item is expected to log when chosen.
QString menuEvent(const QString& id)
{
    return QStringLiteral(R"({"event":"brivo://menu","payload":{"id":"%1"}})").arg(id);
}

TEST(MenuBar, HasTheFiveMenusWithTheirIdsAndAccelerators)
{
    HostKit kit;
    QStringList titles;
    for (QAction* a : kit.host->mainWindow()->menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, (QStringList{"Tệp", "Chỉnh sửa", "Hiển thị", "Cửa sổ", "Trợ giúp"}));

    struct Case {
        const char* id;
        QKeySequence key;
    };
    // Items without an accelerator are expected to have an empty shortcut.
    const Case cases[] = {
        {"file_new", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"file_home", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H)},
        {"file_open", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"file_open_brivo", QKeySequence()},
        {"file_save_brivo", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"file_export_pdf", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"file_export_png", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)},
        {"edit_undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"edit_redo", QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {"edit_select_all", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"view_zoom_in", QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        {"view_zoom_out", QKeySequence(Qt::CTRL | Qt::Key_Minus)},
        {"view_zoom_reset", QKeySequence(Qt::CTRL | Qt::Key_0)},
        {"view_fullscreen", QKeySequence(Qt::Key_F11)},
        {"view_toggle_audience", QKeySequence(Qt::Key_F5)},
        {"view_toggle_theme", QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_D)},
        {"help_about", QKeySequence()},
    };
    for (const Case& c : cases) {
        const QAction* a = kit.host->menu().action(c.id);
        ASSERT_TRUE(a) << c.id;
        EXPECT_EQ(a->objectName(), c.id);
        EXPECT_EQ(a->shortcut(), c.key) << c.id;
    }
    EXPECT_EQ(kit.host->menu().action("file_save_brivo")->text(), "Lưu bản sao lưu .brivo…");
    EXPECT_EQ(kit.host->menu().action("sys_quit")->text(), "Thoát");
}

TEST(MenuBar, ItemsLeftOutAreNotBuilt)
{
    HostKit kit({"file_export_pdf", "help_shortcuts"});
    EXPECT_FALSE(kit.host->menu().action("file_export_pdf"));
    EXPECT_FALSE(kit.host->menu().action("help_shortcuts"));
    // Left-out items are absent from the lookup and from the window's children, so no hidden
    // action exists.
    EXPECT_FALSE(kit.host->mainWindow()->findChild<QAction*>("file_export_pdf"));
    EXPECT_TRUE(kit.host->menu().action("file_export_png"));
}

// Only file_new reaches the interface as an event: full screen acts on the window itself, and the
// two web-page items go to the opener with the sites' URLs.
TEST(MenuBar, ItemsReachTheInterfaceExceptFullScreenAndTheMakersPages)
{
    HostKit kit;
    kit.host->menu().action("file_new")->trigger();
    kit.host->menu().action("view_fullscreen")->trigger();
    EXPECT_TRUE(kit.host->mainWindow()->isFullScreen());
    kit.host->menu().action("help_tarvik")->trigger();
    kit.host->menu().action("help_brivo_web")->trigger();
    EXPECT_EQ(kit.events(), QStringList{menuEvent("file_new")});
    ASSERT_EQ(kit.opener->opened.size(), 2);
    EXPECT_EQ(kit.opener->opened[0].toString(), kit.host->sites().makerHomeUrl);
    EXPECT_EQ(kit.opener->opened[1].toString(), kit.host->sites().productHomeUrl);
}

TEST(MenuBar, AKeyPressRunsOneActionOnce)
{
    // The board takes Ctrl+Z itself; the menu keeps Ctrl+S and Ctrl+E.
    auto* board = new QWidget;
    int boardUndos = 0;
    auto* undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), board);
    QObject::connect(undo, &QShortcut::activated, [&] { ++boardUndos; });
    HostKit kit({}, board);
    QMainWindow* w = kit.host->mainWindow();
    // Activation, focus and a short wait let the key clicks go through shortcut handling as real
    // presses would.
    w->activateWindow();
    board->setFocus();
    QTest::qWait(5);

    QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    QTest::qWait(5);
    EXPECT_EQ(kit.events(), (QStringList{menuEvent("file_save_brivo"), menuEvent("file_export_pdf")}));
    // Ctrl+Z ran the content's shortcut once and no menu event, since the undo item no longer
    // takes that key.
    EXPECT_EQ(boardUndos, 1);
    QAction* menuUndo = kit.host->menu().action("edit_undo");
    EXPECT_TRUE(menuUndo->shortcut().isEmpty());
    EXPECT_TRUE(menuUndo->text().startsWith("Hoàn tác\t")) << menuUndo->text().toStdString();

    menuUndo->trigger(); // chosen with the mouse, it still reaches the interface
    EXPECT_EQ(kit.events().last(), menuEvent("edit_undo"));
}

} // namespace
} // namespace brivo::host
