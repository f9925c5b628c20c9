/*
 * Keeps the board's key bindings in one function-static table, built from initialKeyRows on first
 * use and grown or overwritten by addBoardKey. decideBoardKey first normalises a press: it masks
 * the modifiers, folds brace and underscore codes onto their plain keys and falls back to the
 * typed character. It then walks a fixed order of special cases before looking rows up with
 * findRow. act turns a found row into Act or Stop and applies the read-only rule. keyCapText and
 * keyGroupTitle give the panel its strings, and the two stepping functions compute the [ and ]
 * size changes.
 */
#include "board/input/KeyTable.h"

#include <QKeySequence>

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {

// Shorthands for the modifier sets the rows use. A row matches only when its mods equal the
// normalised press exactly, so Ctrl and Ctrl+Shift are different rows.
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kAltShift = Qt::AltModifier | Qt::ShiftModifier;

using G = KeyGroup;

// Fields in order are key, mods, group, label, action, readOnly and caps. Several keys share a
// label (1 and B both pick the smooth pen). Rows with key 0 only describe a gesture through caps.
// Rows with an empty label still bind a key, while the neighbouring row's caps name both keys, as
// Ctrl+] with Ctrl+[.
std::vector<KeyRow> initialKeyRows()
{
    return {
        {Qt::Key_1, kNone, G::Tools, "Bút bi mượt", "tool:pen_smooth"},
        {Qt::Key_B, kNone, G::Tools, "Bút bi mượt", "tool:pen_smooth"},
        {Qt::Key_2, kNone, G::Tools, "Bút máy thanh đậm", "tool:pen_fountain"},
        {Qt::Key_N, kNone, G::Tools, "Bút máy thanh đậm", "tool:pen_fountain"},
        {Qt::Key_3, kNone, G::Tools, "Bút lông / Phấn", "tool:pen_chalk"},
        {Qt::Key_C, kNone, G::Tools, "Bút lông / Phấn", "tool:pen_chalk"},
        {Qt::Key_4, kNone, G::Tools, "Bút dạ quang", "tool:pen_highlighter"},
        {Qt::Key_G, kNone, G::Tools, "Bút dạ quang", "tool:pen_highlighter"},
        {Qt::Key_5, kNone, G::Tools, "Thêm kiểu bút", "pen_picker"},
        {Qt::Key_M, kNone, G::Tools, "Thêm kiểu bút", "pen_picker"},
        {Qt::Key_7, kNone, G::Tools, "Tẩy nét / hình", "tool:eraser"},
        {Qt::Key_E, kNone, G::Tools, "Tẩy nét / hình", "tool:eraser"},
        {Qt::Key_8, kNone, G::Tools, "Chọn & Sửa đỉnh", "tool:select"},
        {Qt::Key_V, kNone, G::Tools, "Chọn & Sửa đỉnh", "tool:select"},
        {Qt::Key_9, kNone, G::Tools, "Chọn vùng (Lasso)", "tool:lasso"},
        {Qt::Key_O, kNone, G::Tools, "Chọn vùng (Lasso)", "tool:lasso"},
        {Qt::Key_P, kNone, G::Tools, "Dựng điểm", "tool:point_builder"},
        {Qt::Key_A, kNone, G::Tools, "Dựng góc", "tool:angle_builder"},
        {Qt::Key_L, kNone, G::Tools, "Bút Laser chỉ bài", "tool:laser"},
        {Qt::Key_H, kNone, G::Tools, "Bàn tay kéo trang", "tool:pan", true},
        {Qt::Key_Space, kNone, G::Tools, "Bàn tay kéo trang", "pan_hold", true, "giữ Space"},
        {Qt::Key_I, kNone, G::Tools, "Chèn ảnh đề bài", "insert_image"},

        {0, kNone, G::Editing, "Chọn nhiều / Cộng bớt", "", false, "Kéo vùng trống / Shift+Click"},
        {Qt::Key_A, kCtrl, G::Editing, "Chọn tất cả trên trang", "select_all"},
        {Qt::Key_C, kCtrl, G::Editing, "Sao chép / Dán đối tượng", "copy"},
        {Qt::Key_V, kCtrl, G::Editing, "Sao chép / Dán đối tượng", "paste"},
        {Qt::Key_X, kCtrl, G::Editing, "Cắt đối tượng", "cut"},
        {Qt::Key_C, kCtrlShift, G::Editing, "Sao chép thành ảnh PNG", "copy_png", true},
        {0, kNone, G::Editing, "Kéo nhân bản nhanh", "", false, "Alt + Kéo"},
        {Qt::Key_D, kCtrl, G::Editing, "Nhân bản đối tượng", "duplicate"},
        {Qt::Key_Up, kNone, G::Editing, "Nhích 1px / 10px", "nudge", false, "↑↓←→ / Shift+↑↓←→"},
        {Qt::Key_BracketRight, kCtrl, G::Editing, "Đưa lên / xuống lớp", "layer_up", false, "Ctrl+] / Ctrl+["},
        {Qt::Key_BracketRight, kCtrlShift, G::Editing, "Đưa lên trên cùng / xuống dưới cùng", "layer_front", false,
         "Ctrl+Shift+] / Ctrl+Shift+["},
        {Qt::Key_BracketLeft, kCtrl, G::Editing, "", "layer_down"},
        {Qt::Key_BracketLeft, kCtrlShift, G::Editing, "", "layer_back"},
        {Qt::Key_L, kCtrlShift, G::Editing, "Khoá / Mở khoá vị trí", "lock"},
        {0, kNone, G::Editing, "Menu thao tác nhanh", "", false, "Chuột phải"},
        {Qt::Key_Z, kCtrl, G::Editing, "Hoàn tác / Làm lại", "undo"},
        {Qt::Key_Y, kCtrl, G::Editing, "Hoàn tác / Làm lại", "redo"},
        {Qt::Key_Z, kCtrlShift, G::Editing, "Hoàn tác / Làm lại", "redo"},
        {Qt::Key_Delete, kNone, G::Editing, "Xoá đối tượng đang chọn", "delete"},
        {Qt::Key_Backspace, kNone, G::Editing, "Xoá đối tượng đang chọn", "delete", false, "⌫"},
        {Qt::Key_BracketLeft, kNone, G::Editing, "Giảm / Tăng cỡ nét, tẩy", "size_down"},
        {Qt::Key_BracketRight, kNone, G::Editing, "Giảm / Tăng cỡ nét, tẩy", "size_up"},
        {Qt::Key_Escape, kNone, G::Editing, "Bỏ chọn / Đóng hộp thoại", "escape", true},

        {Qt::Key_Minus, kCtrl, G::PagesView, "Thu nhỏ / Phóng to", "zoom_out", true},
        {Qt::Key_Plus, kCtrl, G::PagesView, "Thu nhỏ / Phóng to", "zoom_in", true, "Ctrl++"},
        {Qt::Key_Equal, kCtrl, G::PagesView, "Thu nhỏ / Phóng to", "zoom_in", true},
        {Qt::Key_0, kCtrl, G::PagesView, "Thu phóng về 100%", "zoom_reset", true},
        {Qt::Key_N, kShift, G::PagesView, "Chèn trang trống sau trang này", "insert_page"},
        {Qt::Key_E, kCtrl, G::PagesView, "Lưu bài giảng PDF", "export_pdf", true},
        // The host's menu carries F5 (the students' screen); the row lists it and keeps it the host's.
        {Qt::Key_F5, kNone, G::PagesView, "Bật / tắt màn chiếu học sinh", "audience", true},
        {Qt::Key_D, kAltShift, G::PagesView, "Đổi giao diện Sáng / Tối", "toggle_theme", true},
        {Qt::Key_D, kShift, G::PagesView, "Đổi giao diện Sáng / Tối", "toggle_theme", true},
        {Qt::Key_F, kAlt, G::PagesView, "Chế độ Tập trung / Đọc", "toggle_focus", true},
        {0, kNone, G::PagesView, "Hoàn tác / Làm lại (cảm ứng)", "", false, "Chạm 2 / 3 ngón"},
        {Qt::Key_Question, kNone, G::PagesView, "Mở / Đóng bảng phím tắt", "shortcuts", true, "?"},
    };
}

// Built once, on first call, with C++ thread-safe static initialisation. Pointers that findRow
// returns point into this vector and are used at once, before any addBoardKey call could
// reallocate it.
std::vector<KeyRow>& mutableTable()
{
    static std::vector<KeyRow> rows = initialKeyRows();
    return rows;
}

// Shift+] and Shift+[ give braces on most layouts, Shift+= a plus, the keypad its own minus.
int plainKey(int key)
{
    // Shift turns ] into Key_BraceRight and - into Key_Underscore. Mapping them back lets
    // Ctrl+Shift+] find the layer_front row stored under Key_BracketRight.
    switch (key) {
    case Qt::Key_BraceRight:
        return Qt::Key_BracketRight;
    case Qt::Key_BraceLeft:
        return Qt::Key_BracketLeft;
    case Qt::Key_Underscore:
        return Qt::Key_Minus;
    default:
        return key;
    }
}

// The key a character stands for when the key code is not one of ours (a layout that reports
// its own codes): letters by their upper case, digits and brackets as they are.
int keyOfText(const QString& text)
{
    // Empty or multi-character text, as from a dead key or a function key, gives 0 and so no
    // fallback.
    if (text.size() != 1)
        return 0;
    // Qt's codes for Latin letters, digits, brackets and ? equal their upper-case character codes,
    // so "v" becomes 'V', which is Qt::Key_V.
    const QChar c = text.at(0).toUpper();
    if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'[' || c == u']' || c == u'?')
        return c.unicode();
    return 0;
}

// Skips rows with an empty action, so gesture rows (key 0, action "") never match. The table test
// guarantees each key and modifier pair occurs once, so the first match is the only one.
const KeyRow* findRow(int key, Qt::KeyboardModifiers mods)
{
    for (const KeyRow& r : boardKeyTable())
        if (r.key == key && r.mods == mods && *r.action)
            return &r;
    return nullptr;
}

// A key with no row is swallowed, not passed on. On a read-only board, a row without its readOnly
// flag is swallowed too; Ctrl+Z there gives Stop while Ctrl+0 gives zoom_reset.
KeyDecision act(const KeyRow* row, bool readOnly)
{
    if (!row || (readOnly && !row->readOnly))
        return {KeyDecision::Stop, {}};
    return {KeyDecision::Act, QString::fromLatin1(row->action)};
}

} // namespace

const std::vector<KeyRow>& boardKeyTable()
{
    return mutableTable();
}

// Only a row with a real key can replace another, matched on key and mods. It keeps the old row's
// place in the panel order. A key-0 gesture row is always appended, even if an equal one exists.
void addBoardKey(const KeyRow& row)
{
    auto& rows = mutableTable();
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [&](const KeyRow& r) { return row.key != 0 && r.key == row.key && r.mods == row.mods; });
    if (it != rows.end())
        *it = row;
    else
        rows.push_back(row);
}

// MathTools has a title, but no initial row uses it; rows added later can fill it. The trailing
// return covers a value outside the enumerators.
QString keyGroupTitle(KeyGroup g)
{
    switch (g) {
    case KeyGroup::Tools:
        return QStringLiteral("Công cụ viết & vẽ");
    case KeyGroup::Editing:
        return QStringLiteral("Chỉnh sửa & Kích thước");
    case KeyGroup::MathTools:
        return QStringLiteral("Toán học & Tiện ích");
    case KeyGroup::PagesView:
        return QStringLiteral("Trang vở & Giao diện");
    }
    return {};
}

// Without caps the text comes from QKeySequence in portable form, for example Ctrl+Shift+C for the
// copy_png row. Key-0 rows always carry caps, which the table test checks.
QString keyCapText(const KeyRow& row)
{
    if (row.caps)
        return QString::fromUtf8(row.caps);
    return QKeySequence(QKeyCombination(row.mods, Qt::Key(row.key))).toString(QKeySequence::PortableText);
}

KeyDecision decideBoardKey(const KeyPress& press, const BoardKeyState& s)
{
    // Dropping KeypadModifier makes keypad 7 and Ctrl+keypad minus match the same rows as the main
    // keys.
    const Qt::KeyboardModifiers mods = press.mods & kKeyMods;
    const bool ctrl = mods & (Qt::ControlModifier | Qt::MetaModifier);
    const bool alt = mods & Qt::AltModifier;
    const bool shift = mods & Qt::ShiftModifier;
    int key = plainKey(press.key);
    // Unlike findRow, this check also counts rows with an empty action. It only tells whether the
    // press code already has a row.
    auto known = [&](int k, Qt::KeyboardModifiers m) {
        for (const KeyRow& r : boardKeyTable())
            if (r.key == k && r.mods == m)
                return true;
        return false;
    };
    // A layout that reports another code for the same character still reaches our rows.
    if (const int byText = keyOfText(press.text); byText && !known(key, mods & ~Qt::MetaModifier) && !ctrl && !alt)
        key = byText;

    // Ctrl+S belongs to the host (the backup); the Ctrl rows take every other Ctrl combination.
    if (ctrl) {
        // Only plain Ctrl+S passes to the host. Ctrl+Shift+S has no row and ends in Stop.
        if (key == Qt::Key_S && !shift && !alt)
            return {KeyDecision::Pass, {}};
        Qt::KeyboardModifiers m = Qt::ControlModifier | (shift ? Qt::ShiftModifier : Qt::NoModifier);
        // Any Ctrl+Alt combination is swallowed without a table lookup.
        if (alt)
            return {KeyDecision::Stop, {}};
        // Ctrl++ is typed with Shift on most keyboards.
        if (key == Qt::Key_Plus)
            m = Qt::ControlModifier;
        return act(findRow(key, m), s.readOnly);
    }
    // Alt rows are looked up directly rather than through act, so the read-only flag is not
    // checked on this branch. Both initial Alt rows have it set.
    if (alt) {
        const Qt::KeyboardModifiers m = Qt::AltModifier | (shift ? Qt::ShiftModifier : Qt::NoModifier);
        const KeyRow* row = findRow(key, m);
        return row ? KeyDecision{KeyDecision::Act, QString::fromLatin1(row->action)} : KeyDecision{KeyDecision::Stop, {}};
    }
    // Space and F5 are decided before the crop, read-only and colour-panel checks, so they act in
    // every state. F5 with Shift falls through to the later rules.
    if (key == Qt::Key_Space)
        return {KeyDecision::Act, QStringLiteral("pan_hold")};
    if (key == Qt::Key_F5 && !shift)
        return {KeyDecision::Act, QStringLiteral("audience")};
    if (s.cropActive && (key == Qt::Key_Return || key == Qt::Key_Enter))
        return {KeyDecision::Act, QStringLiteral("crop_apply")};
    if (s.cropActive && key == Qt::Key_Escape)
        return {KeyDecision::Act, QStringLiteral("crop_cancel")};
    if (s.cropActive)
        return {KeyDecision::Stop, {}};
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    // Arrows nudge only a selection on a writable board. A read-only board with a selection
    // reaches the read-only rule and stops.
    if (arrow && s.hasSelection && !s.readOnly)
        return {KeyDecision::Act, QStringLiteral("nudge")};
    // Shift+/ covers layouts that report ? as the slash key with Shift.
    if (key == Qt::Key_Question || (key == Qt::Key_Slash && shift))
        return {KeyDecision::Act, QStringLiteral("shortcuts")};
    // An open colour panel swallows every remaining key but Esc. Ctrl and Alt presses were already
    // decided above, so Ctrl+Z still undoes.
    if (s.colourPanelOpen && key != Qt::Key_Escape)
        return {KeyDecision::Stop, {}};
    if (key == Qt::Key_Escape)
        return {KeyDecision::Act, QStringLiteral("escape")};
    // On a read-only board, plain H is the only key still acting once Esc and the keys above are
    // handled; Shift+H stops.
    if (s.readOnly)
        return key == Qt::Key_H && !shift ? KeyDecision{KeyDecision::Act, QStringLiteral("tool:pan")}
                                          : KeyDecision{KeyDecision::Stop, {}};
    // Delete and Backspace act whatever the selection or Shift state; what "delete" does with no
    // selection is left to the action.
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace)
        return {KeyDecision::Act, QStringLiteral("delete")};
    // Shift presses stop unless a Shift row exists, so Shift+E stops and Shift+N inserts a page.
    // Shift+arrow without a selection also stops here rather than passing. Read-only was settled
    // above, so act gets false.
    if (shift)
        return act(findRow(key, Qt::ShiftModifier), false);
    if (arrow)
        return {KeyDecision::Pass, {}}; // nothing selected: the surface may scroll
    // Plain keys end here: ] gives size_up, and an unbound key such as Q gives Stop.
    return act(findRow(key, Qt::NoModifier), false);
}

double steppedWidth(double width, int direction)
{
    // The step grows to 1 from width 6 up. 5.5 going up gives 6.0, and the next step from there
    // gives 7.
    const double step = width >= 6 ? 1 : 0.5;
    // Rounds to a half before clamping: 2.5 down gives 2.0, 14 up gives 15 and clamps to 14, and
    // 6.3 up gives 7.3, which rounds to 7.5.
    return std::clamp(std::round((width + (direction > 0 ? step : -step)) * 2) / 2, 1.0, 14.0);
}

double steppedLaserSize(double size, int direction)
{
    static constexpr double kSizes[] = {0.7, 1, 1.5};
    // Snaps an off-list size to its nearest entry first. The strict < keeps the earlier entry on a
    // tie, so 0.85 resolves to 0.7.
    int at = 0;
    for (int i = 1; i < 3; ++i)
        if (std::abs(kSizes[i] - size) < std::abs(kSizes[at] - size))
            at = i;
    // One step along the three sizes, held at the ends: 1 up gives 1.5, 1.5 up stays 1.5, 0.7 down
    // stays 0.7.
    return kSizes[std::clamp(at + (direction > 0 ? 1 : -1), 0, 2)];
}

} // namespace brivo::board
