/*
 * Builds the main window's menus from one static table and routes their actions. Rows with a menu
 * title open a new menu; the rest append to it, with separators held back until an item follows so
 * left-out items leave no leading or doubled separators. Ordinary items report their id through
 * chosen, while ids starting with sys_ are handled here by runSystemItem. yieldKeysTo is meant to
 * run after the content's shortcuts exist: it strips from menu items any key that content already
 * takes and shows the key in the item's text instead.
 */
#include "host/MenuBar.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>

namespace brivo::host {
namespace {

// One table row. The first row must name a menu, since an item with a null menu is added to the
// previous one.
struct MenuItemSpec {
    const char* menu; // menu title; an item of the previous menu when null
    const char* id;   // "-" for a separator, "sys_…" for a system item
    const char* label;
    QKeyCombination key;
};

// Marks a row with no accelerator; the constructor compares against it before setting a shortcut.
constexpr QKeyCombination kNoKey = QKeyCombination(Qt::Key_unknown);

// Row order is menu and item order; each id becomes the action's object name and its lookup key.
const MenuItemSpec kMenuItems[] = {
    {"Tệp", "file_new", "Vở mới…", Qt::CTRL | Qt::Key_N},
    {nullptr, "file_home", "Về danh sách vở", Qt::CTRL | Qt::SHIFT | Qt::Key_H},
    {nullptr, "-", "", kNoKey},
    {nullptr, "file_open", "Mở file (.brivo, .pdf)…", Qt::CTRL | Qt::Key_O},
    {nullptr, "file_open_brivo", "Mở sổ .brivo…", kNoKey},
    {nullptr, "file_open_pdf", "Nhập tài liệu PDF…", kNoKey},
    {nullptr, "-", "", kNoKey},
    {nullptr, "file_save_brivo", "Lưu bản sao lưu .brivo…", Qt::CTRL | Qt::Key_S},
    {nullptr, "file_export_pdf", "Xuất PDF…", Qt::CTRL | Qt::Key_E},
    {nullptr, "file_export_png", "Xuất ảnh PNG…", Qt::CTRL | Qt::SHIFT | Qt::Key_E},
    {nullptr, "-", "", kNoKey},
    {nullptr, "sys_quit", "Thoát", kNoKey},
    {"Chỉnh sửa", "edit_undo", "Hoàn tác", Qt::CTRL | Qt::Key_Z},
    {nullptr, "edit_redo", "Làm lại", Qt::CTRL | Qt::Key_Y},
    {nullptr, "-", "", kNoKey},
    {nullptr, "sys_cut", "Cắt", kNoKey},
    {nullptr, "sys_copy", "Sao chép", kNoKey},
    {nullptr, "sys_paste", "Dán", kNoKey},
    {nullptr, "-", "", kNoKey},
    {nullptr, "edit_select_all", "Chọn tất cả", Qt::CTRL | Qt::Key_A},
    {"Hiển thị", "view_zoom_in", "Phóng to", Qt::CTRL | Qt::Key_Equal},
    {nullptr, "view_zoom_out", "Thu nhỏ", Qt::CTRL | Qt::Key_Minus},
    {nullptr, "view_zoom_reset", "Kích thước thực (100%)", Qt::CTRL | Qt::Key_0},
    {nullptr, "-", "", kNoKey},
    {nullptr, "view_fullscreen", "Toàn màn hình", QKeyCombination(Qt::Key_F11)},
    {nullptr, "-", "", kNoKey},
    {nullptr, "view_toggle_audience", "Bật / Tắt Màn chiếu học sinh", QKeyCombination(Qt::Key_F5)},
    {nullptr, "view_choose_monitor", "Chọn màn hình máy chiếu…", kNoKey},
    {nullptr, "-", "", kNoKey},
    {nullptr, "view_toggle_theme", "Đổi giao diện Sáng / Tối", Qt::ALT | Qt::SHIFT | Qt::Key_D},
    {"Cửa sổ", "sys_minimize", "Thu nhỏ", kNoKey},
    {nullptr, "sys_close_window", "Đóng cửa sổ", kNoKey},
    {"Trợ giúp", "help_shortcuts", "Bảng phím tắt", kNoKey},
    {nullptr, "-", "", kNoKey},
    {nullptr, "help_tarvik", "Trang chủ Tarvik", kNoKey},
    {nullptr, "help_brivo_web", "Trang Brivo trực tuyến", kNoKey},
    {nullptr, "-", "", kNoKey},
    {nullptr, "help_about", "Giới thiệu Brivo", kNoKey},
};

// The system edit items show their keys but do not take them: the focused field or the
// board already handles Ctrl+X, Ctrl+C and Ctrl+V.
const QHash<QString, QKeySequence>& systemKeyTexts()
{
    // Built once on first use. Only the three edit ids have entries; for any other id value()
    // returns an empty sequence.
    static const QHash<QString, QKeySequence> texts{{QStringLiteral("sys_cut"), QKeySequence::Cut},
                                                    {QStringLiteral("sys_copy"), QKeySequence::Copy},
                                                    {QStringLiteral("sys_paste"), QKeySequence::Paste}};
    return texts;
}

// Widgets for which a cut, copy or paste call is tried by slot name before falling back to sending
// keys.
bool isTextField(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w);
}

} // namespace

// Example: leaving out the three open items in the first menu sets the pending flag at the
// separator before them and again at the one after, so the save item gets a single separator. A
// separator at the start of a menu is dropped because the menu is still empty, and one at the end
// is never added since it waits for a following item.
MenuBar::MenuBar(QMainWindow& window, const QStringList& leftOut, QObject* parent) : QObject(parent), m_window(window)
{
    QMenu* menu = nullptr;
    bool pendingSeparator = false;
    for (const MenuItemSpec& item : kMenuItems) {
        if (item.menu) {
            menu = window.menuBar()->addMenu(QString::fromUtf8(item.menu));
            pendingSeparator = false;
        }
        // Ids are plain ASCII while titles and labels need UTF-8.
        const QString id = QString::fromLatin1(item.id);
        if (id == u"-") {
            pendingSeparator = !menu->isEmpty();
            continue;
        }
        // Checked after separator handling, so a left-out item neither adds nor clears a pending
        // separator.
        if (leftOut.contains(id))
            continue;
        if (pendingSeparator)
            menu->addSeparator();
        pendingSeparator = false;
        const QString label = QString::fromUtf8(item.label);
        // System items go into the action map so action(id) finds them, but not into the id list,
        // and they never emit chosen.
        if (id.startsWith(u"sys_")) {
            addSystemItem(menu, id, label);
            continue;
        }
        QAction* a = menu->addAction(label);
        a->setObjectName(id);
        if (item.key != kNoKey)
            a->setShortcut(QKeySequence(item.key));
        // The id is captured by value, so the lambda keeps it after this loop iteration.
        connect(a, &QAction::triggered, this, [this, id] { emit chosen(id); });
        m_actions.insert(id, a);
        m_ids << id;
    }
}

// The key is shown only as text after a tab, so the action takes no shortcut and the focused
// widget still gets the real key press.
void MenuBar::addSystemItem(QMenu* menu, const QString& id, const QString& label)
{
    const QKeySequence keyText = systemKeyTexts().value(id);
    QAction* a = menu->addAction(keyText.isEmpty() ? label : label + u'\t' + keyText.toString(QKeySequence::NativeText));
    a->setObjectName(id);
    if (id == u"sys_quit")
        a->setMenuRole(QAction::QuitRole);
    connect(a, &QAction::triggered, this, [this, id] { runSystemItem(id); });
    m_actions.insert(id, a);
}

// Quit is only signalled, leaving the listener to decide how to close; close goes through the
// window so its close event runs. The edit items need a focused widget and do nothing without one.
void MenuBar::runSystemItem(const QString& id)
{
    if (id == u"sys_quit") {
        emit quitRequested();
    } else if (id == u"sys_minimize") {
        m_window.showMinimized();
    } else if (id == u"sys_close_window") {
        m_window.close();
    } else if (QWidget* focus = QApplication::focusWidget()) {
        // Only the three edit ids reach this branch, so the last choice stands for paste.
        const char* slot = id == u"sys_cut" ? "cut" : id == u"sys_copy" ? "copy" : "paste";
        // If the slot is missing or the call fails, the key fallback below runs instead.
        if (isTextField(focus) && QMetaObject::invokeMethod(focus, slot))
            return;
        // Anything else (the board) receives the key itself, as if it had been pressed.
        const QKeySequence keys = systemKeyTexts().value(id);
        if (keys.isEmpty())
            return;
        // The first key of the platform's standard sequence, for example Ctrl+X for cut.
        const QKeyCombination combo = keys[0];
        // Press and release are both sent synchronously, so a widget that acts on either sees a
        // whole keystroke.
        QKeyEvent press(QEvent::KeyPress, combo.key(), combo.keyboardModifiers());
        QApplication::sendEvent(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, combo.key(), combo.keyboardModifiers());
        QApplication::sendEvent(focus, &release);
    }
}

// Example: the content holds a Ctrl+Z shortcut, so the undo item loses Ctrl+Z and its text becomes
// its label, a tab and the key. A second call finds the shortcut already empty and leaves the text
// as it is. Only each menu action's primary shortcut is compared, as a whole sequence.
void MenuBar::yieldKeysTo(QWidget* root)
{
    if (!root)
        return;
    QList<QKeySequence> taken;
    for (const QShortcut* s : root->findChildren<QShortcut*>())
        if (s->isEnabled())
            taken += s->keys();
    for (const QAction* a : root->findChildren<QAction*>())
        if (a->isEnabled() && !m_actions.values().contains(const_cast<QAction*>(a)))
            taken += a->shortcuts();
    for (QAction* a : std::as_const(m_actions)) {
        const QKeySequence key = a->shortcut();
        if (key.isEmpty() || !taken.contains(key))
            continue;
        a->setShortcut(QKeySequence());
        a->setText(a->text() + u'\t' + key.toString(QKeySequence::NativeText));
    }
}

} // namespace brivo::host
