/*
 * Tests the key router end to end through a real board window placed inside a main window whose
 * menu binds both clashing and host-only shortcuts. KeyedWindow builds the window, counts how
 * often each menu action fires and gives the canvas focus. It also adds two stroke objects, each
 * after its own undo snapshot. The tests press keys with QTest and then check the tool, the object
 * count, zoom, theme and the menu counts. Together they show that a board key acts once, a host
 * key reaches the menu once, and text fields, dialogs, the shortcuts panel and an image crop keep
 * the keys they own.
 */
#include "board/ui/KeyRouter.h"

#include "board/model/BoardDocument.h"
#include "board/ui/BoardCanvas.h"
#include "board/ui/BoardDialog.h"
#include "board/ui/BoardWindow.h"
#include "board/ui/ShortcutsPanel.h"
#include "common/MemorySettingsStore.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace brivo::board;

namespace {

// A board window inside a main window whose menu binds the same keys as the board (undo,
// zoom, the theme) and keys of its own (save, full screen), as the desktop does.
struct KeyedWindow {
    // doc and settings are declared before main so they outlive the board window, which main
    // deletes as its central widget.
    BoardDocument doc;
    brivo::MemorySettingsStore settings;
    QMainWindow main;
    BoardWindow* w;
    // Reading a missing name with value() gives 0, which the tests treat as "never fired".
    QHash<QString, int> menuFired;

    KeyedWindow()
    {
        w = new BoardWindow(doc, settings);
        main.setCentralWidget(w);
        QMenu* menu = main.menuBar()->addMenu(QStringLiteral("Tệp"));
        // Undo, zoom reset and the theme key clash with board keys, while save, F11 and F5 are the
        // host's alone.
        for (const auto& [id, keys] : {std::pair{"edit_undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
                                       std::pair{"view_zoom_reset", QKeySequence(Qt::CTRL | Qt::Key_0)},
                                       std::pair{"view_toggle_theme", QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_D)},
                                       std::pair{"file_save_brivo", QKeySequence(Qt::CTRL | Qt::Key_S)},
                                       std::pair{"view_fullscreen", QKeySequence(Qt::Key_F11)},
                                       std::pair{"view_toggle_audience", QKeySequence(Qt::Key_F5)}}) {
            QAction* a = menu->addAction(QString::fromLatin1(id));
            a->setShortcut(keys);
            const QString name = QString::fromLatin1(id);
            QObject::connect(a, &QAction::triggered, [this, name] { ++menuFired[name]; });
        }
        main.resize(1280, 820);
        main.show();
        main.activateWindow();
        // Focus on the canvas plus processEvents lets showing and activation settle, so the first
        // key lands on the board.
        w->canvas().setFocus();
        QCoreApplication::processEvents();
        // A snapshot before each add means one undo takes the count from 2 to 1, not to 0.
        for (const char* id : {"a", "b"}) {
            doc.pushUndoSnapshot();
            doc.addObject(BoardObject(brivo::JsonObject{{QStringLiteral("id"), QString::fromLatin1(id)},
                                                        {QStringLiteral("type"), QStringLiteral("stroke")}}));
        }
    }
    void key(QWidget* to, int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(to, Qt::Key(k), m); }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { key(&w->canvas(), k, m); }
    size_t objects() const { return doc.content().objects.size(); }
    QString tool() const { return doc.state().tools.tool; }
};

} // namespace

TEST(KeyRouter, OnePressActsOnceWhenTheMenuBindsTheSameKey)
{
    KeyedWindow t;
    // The router claims Ctrl+Z at ShortcutOverride, so the board undoes once and the menu action
    // never triggers.
    t.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(t.objects(), 1u);
    EXPECT_EQ(t.menuFired.value("edit_undo"), 0);

    const double zoom = t.w->canvas().viewport().zoom();
    // Ctrl+= must scale zoom by exactly the bound factor of 1.15, to within 1e-9.
    t.key(Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_NEAR(t.w->canvas().viewport().zoom(), zoom * 1.15, 1e-9);
    t.key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(t.menuFired.value("view_zoom_reset"), 0);

    const Theme theme = t.w->theme();
    t.key(Qt::Key_D, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_NE(t.w->theme(), theme);
    EXPECT_EQ(t.menuFired.value("view_toggle_theme"), 0);

    // The host's own keys still reach the menu, once.
    t.key(Qt::Key_S, Qt::ControlModifier);
    t.key(Qt::Key_F11);
    t.key(Qt::Key_F5);
    EXPECT_EQ(t.menuFired.value("file_save_brivo"), 1);
    EXPECT_EQ(t.menuFired.value("view_fullscreen"), 1);
    EXPECT_EQ(t.menuFired.value("view_toggle_audience"), 1);
    // The count is still 1, so none of the host's keys ran a board undo.
    EXPECT_EQ(t.objects(), 1u);
}

TEST(KeyRouter, TextFieldsKeepTheirKeys)
{
    KeyedWindow t;
    // The field's parent is the board window, so the router sees it as inside the board and routes
    // keys to it as a text field.
    auto* field = new QLineEdit(t.w);
    field->show();
    field->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), field);
    QTest::keyClicks(field, QStringLiteral("ve1"));
    t.key(field, Qt::Key_Delete);
    // Delete and ] stay with the field: ] is typed into the text, and the tool stays pen_smooth.
    t.key(field, Qt::Key_BracketRight);
    EXPECT_EQ(field->text(), QStringLiteral("ve1]"));
    EXPECT_EQ(t.tool(), QStringLiteral("pen_smooth"));
    // Ctrl+Z undoes the typing, not the board; Ctrl+0 neither zooms nor reaches the menu.
    t.key(field, Qt::Key_Z, Qt::ControlModifier);
    t.key(field, Qt::Key_0, Qt::ControlModifier);
    // Ctrl+Z and Ctrl+0 are board keys pressed with Ctrl, so at ShortcutOverride the router claims
    // them from the menu. The key press itself is then passed to the field, which is why both
    // counts stay 0 and the board keeps 2 objects.
    EXPECT_EQ(t.objects(), 2u);
    EXPECT_EQ(t.menuFired.value("edit_undo"), 0);
    EXPECT_EQ(t.menuFired.value("view_zoom_reset"), 0);
    // The last press was decided as a text-field key, not a board key.
    EXPECT_EQ(t.w->keys().lastRoute(), KeyRouter::Route::TextField);
}

TEST(KeyRouter, DialogsHoldTheKeysAndAnswer)
{
    KeyedWindow t;
    BoardDialog& d = t.w->dialog();
    std::vector<bool> answers;
    d.confirm(QStringLiteral("Xoá trang 2?"), QStringLiteral("…"), QStringLiteral("Xoá trang"), true,
              [&](bool yes) { answers.push_back(yes); });
    QCoreApplication::processEvents();
    // The confirm puts focus on its OK button, and the dialog is a board overlay that holds the
    // keys.
    EXPECT_EQ(QApplication::focusWidget(), d.okButton());
    // Keys typed anywhere else never reach the board while it is open.
    for (int k : {int(Qt::Key_E), int(Qt::Key_Delete), int(Qt::Key_Space)})
        t.key(k);
    // While the overlay is open, keys outside it are stopped and also claimed from the menu, so
    // Ctrl+Z neither undoes nor fires the menu.
    t.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(t.tool(), QStringLiteral("pen_smooth"));
    EXPECT_EQ(t.objects(), 2u);
    EXPECT_EQ(t.menuFired.value("edit_undo"), 0);
    EXPECT_TRUE(answers.empty());
    // Esc on the first confirm answers false. The second confirm passes empty labels, so its OK
    // text falls back to the dialog's default, and Return answers true.
    t.key(d.okButton(), Qt::Key_Escape);
    d.confirm(QStringLiteral("?"), {}, {}, true, [&](bool yes) { answers.push_back(yes); });
    EXPECT_EQ(d.okButton()->text(), QStringLiteral("Đồng ý"));
    t.key(d.okButton(), Qt::Key_Return);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_FALSE(d.isOpen());

    std::vector<std::optional<QString>> texts;
    d.prompt(QStringLiteral("Tên trang"), QStringLiteral("cũ"), {}, [&](std::optional<QString> s) { texts.push_back(s); });
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), d.input());
    EXPECT_EQ(d.input()->selectedText(), QStringLiteral("cũ"));
    // Typing replaces the selected old name. The leading spaces and overlong tail test that the
    // field caps the length at kMaxPromptChars and that the answer is trimmed at the start.
    QTest::keyClicks(d.input(), QStringLiteral("  Bai 3 e ") + QString(80, u'x'));
    EXPECT_EQ(d.input()->text().size(), BoardDialog::kMaxPromptChars);
    t.key(d.input(), Qt::Key_Return);
    d.prompt(QStringLiteral("Tên"), {}, {}, [&](std::optional<QString> s) { texts.push_back(s); });
    // Esc on a prompt answers with an empty optional rather than a string.
    t.key(d.input(), Qt::Key_Escape);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0]->startsWith(QStringLiteral("Bai 3 e xx")));
    EXPECT_FALSE(texts[1].has_value());
    EXPECT_EQ(t.tool(), QStringLiteral("pen_smooth"));
}

TEST(KeyRouter, AnApplicationDialogKeepsKeysFromTheBoard)
{
    KeyedWindow t;
    // A modal QDialog is its own top-level window, not the board's, so decide() returns NotOurs
    // and both keys miss the board.
    QDialog dialog(t.w);
    auto* field = new QLineEdit(&dialog);
    dialog.setModal(true);
    dialog.show();
    field->setFocus();
    QCoreApplication::processEvents();
    // When nothing has focus the key goes to the dialog itself, which keeps the press inside the
    // modal window.
    t.key(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, Qt::Key_E);
    t.key(&dialog, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(t.tool(), QStringLiteral("pen_smooth"));
    EXPECT_EQ(t.objects(), 2u);
}

TEST(KeyRouter, ShortcutsPanelOpensByKeyAndButtonAndHoldsKeys)
{
    KeyedWindow t;
    ShortcutsPanel& panel = t.w->shortcutsPanel();
    // Shift+? opens the panel through the board's shortcuts binding. shownLines() gives each entry
    // as section, label and keys.
    t.key(Qt::Key_Question, Qt::ShiftModifier);
    ASSERT_TRUE(panel.isVisible());
    const QStringList lines = panel.shownLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Công cụ viết & vẽ | Bút bi mượt: 1 hoặc B"))) << lines.join('\n').toStdString();
    EXPECT_TRUE(
        lines.contains(QStringLiteral("Chỉnh sửa & Kích thước | Hoàn tác / Làm lại: Ctrl+Z hoặc Ctrl+Y hoặc Ctrl+Shift+Z")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Trang vở & Giao diện | Mở / Đóng bảng phím tắt: ?")));
    // While the panel is shown the router stops every key except Esc and ?, so E and Ctrl+Z change
    // nothing.
    t.key(Qt::Key_E);
    t.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(t.tool(), QStringLiteral("pen_smooth"));
    EXPECT_EQ(t.objects(), 2u);
    t.key(Qt::Key_Escape);
    EXPECT_FALSE(panel.isVisible());

    // The toolbar button opens the same panel, and Shift+/ counts as ? and closes it.
    t.w->findChild<QToolButton*>(QStringLiteral("btnShortcuts"))->click();
    EXPECT_TRUE(panel.isVisible());
    t.key(Qt::Key_Slash, Qt::ShiftModifier);
    EXPECT_FALSE(panel.isVisible());
    t.key(Qt::Key_E); // the board has its keys again
    // With the panel closed, E reaches the board and picks the eraser.
    EXPECT_EQ(t.tool(), QStringLiteral("eraser"));
}

TEST(KeyRouter, AnImageCropTakesEnterAndEscape)
{
    KeyedWindow t;
    QImage img(40, 40, QImage::Format_ARGB32);
    img.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    t.doc.addObject(
        BoardObject(brivo::JsonObject{{"id", "pic"},
                                      {"type", "image"},
                                      {"src", QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64())},
                                      {"x1", 100},
                                      {"y1", 100},
                                      {"x2", 300},
                                      {"y2", 300}}));
    // The select tool, a selected image and a render are needed before the crop button appears.
    t.w->tools().request(QStringLiteral("select"));
    t.doc.mutableState().selection.selectedId = QStringLiteral("pic");
    t.doc.requestViewRender();
    QCoreApplication::processEvents();
    QToolButton* crop = t.w->findChild<QToolButton*>(QStringLiteral("btnCropImg"));
    ASSERT_NE(crop, nullptr);
    EXPECT_FALSE(crop->isHidden());
    crop->click();
    ASSERT_TRUE(t.doc.state().crop.has_value());
    EXPECT_TRUE(t.w->findChild<QWidget*>(QStringLiteral("cropBar"))->isVisible());
    t.key(Qt::Key_E); // keys other than Enter and Esc do nothing meanwhile
    EXPECT_EQ(t.tool(), QStringLiteral("select"));
    t.key(Qt::Key_Escape);
    EXPECT_FALSE(t.doc.state().crop.has_value());
    EXPECT_FALSE(t.w->findChild<QWidget*>(QStringLiteral("cropBar"))->isVisible());

    t.doc.mutableState().selection.selectedId = QStringLiteral("pic");
    crop->click();
    // The crop rectangle spans y from 100 to 100 + 50 = 150. Return commits it, so the image's y2
    // becomes 150 and the history gains one undo step.
    t.doc.mutableState().crop->rect = QRectF(100, 100, 100, 50);
    const size_t depth = t.doc.history().undoDepth();
    t.key(Qt::Key_Return);
    EXPECT_FALSE(t.doc.state().crop.has_value());
    EXPECT_EQ(t.doc.history().undoDepth(), depth + 1);
    EXPECT_EQ(t.doc.content().objects.back().value(u"y2").toDouble(), 150);
}
