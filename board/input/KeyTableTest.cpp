/*
 * Tests the key rules table-first. One case list feeds decideBoardKey presses under default,
 * selected, read-only, colour-panel and crop states. A second test checks the table's own
 * consistency, and a third traces the width and laser steps. The local helpers build presses and
 * expected decisions, so each case fits on one line.
 */
#include "board/input/KeyTable.h"

#include <gtest/gtest.h>

#include <set>

using namespace brivo::board;

namespace {

// Text defaults to empty, so only the layout case below reaches the by-character fallback.
KeyDecision press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, BoardKeyState s = {}, QString text = {})
{
    return decideBoardKey({key, mods, text}, s);
}

KeyDecision acts(const char* action)
{
    return {KeyDecision::Act, QString::fromLatin1(action)};
}

// Stop and Pass never carry an action, so one constant of each serves every case.
const KeyDecision kStop{KeyDecision::Stop, {}};
const KeyDecision kPass{KeyDecision::Pass, {}};

} // namespace

TEST(KeyTable, KeysDecideInTheBoardsOrder)
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
    BoardKeyState selected;
    selected.hasSelection = true;
    BoardKeyState readOnly;
    readOnly.readOnly = true;
    BoardKeyState colours;
    colours.colourPanelOpen = true;
    // The crop state also has a selection. This makes "crop keeps arrows" show that the crop rule
    // wins over nudging.
    BoardKeyState crop;
    crop.cropActive = true;
    crop.hasSelection = true;
    struct Case {
        const char* what;
        KeyDecision got, want;
    } cases[] = {
        {"digit picks a pen", press(Qt::Key_1), acts("tool:pen_smooth")},
        {"keypad digit too", press(Qt::Key_7, Qt::KeypadModifier), acts("tool:eraser")},
        {"letter picks a tool", press(Qt::Key_E), acts("tool:eraser")},
        {"a layout's own code, by the character", press(0x01000000 + 0x999, {}, {}, QStringLiteral("v")), acts("tool:select")},
        {"undo", press(Qt::Key_Z, ctrl), acts("undo")},
        {"redo with shift", press(Qt::Key_Z, ctrl | shift), acts("redo")},
        {"Ctrl+Y", press(Qt::Key_Y, ctrl), acts("redo")},
        {"Ctrl+S is the host's", press(Qt::Key_S, ctrl), kPass},
        {"unknown Ctrl combination stops", press(Qt::Key_Q, ctrl), kStop},
        {"Ctrl++ typed with shift", press(Qt::Key_Plus, ctrl | shift), acts("zoom_in")},
        {"Ctrl+Shift+] is a brace", press(Qt::Key_BraceRight, ctrl | shift), acts("layer_front")},
        {"Ctrl+keypad minus", press(Qt::Key_Minus, ctrl | Qt::KeypadModifier), acts("zoom_out")},
        {"Alt+F", press(Qt::Key_F, alt), acts("toggle_focus")},
        {"Alt+Shift+D", press(Qt::Key_D, alt | shift), acts("toggle_theme")},
        {"unknown Alt stops", press(Qt::Key_E, alt), kStop},
        {"Shift+N inserts a page", press(Qt::Key_N, shift), acts("insert_page")},
        {"Shift+E does nothing", press(Qt::Key_E, shift), kStop},
        {"? opens the panel", press(Qt::Key_Question, shift), acts("shortcuts")},
        {"arrow nudges a selection", press(Qt::Key_Left, {}, selected), acts("nudge")},
        {"arrow without a selection passes", press(Qt::Key_Left), kPass},
        {"Delete", press(Qt::Key_Delete, {}, selected), acts("delete")},
        {"] steps the size", press(Qt::Key_BracketRight), acts("size_up")},
        {"read-only keeps H", press(Qt::Key_H, {}, readOnly), acts("tool:pan")},
        {"read-only drops E", press(Qt::Key_E, {}, readOnly), kStop},
        {"read-only drops undo", press(Qt::Key_Z, ctrl, readOnly), kStop},
        {"read-only zooms", press(Qt::Key_0, ctrl, readOnly), acts("zoom_reset")},
        {"read-only copies as PNG", press(Qt::Key_C, ctrl | shift, readOnly), acts("copy_png")},
        {"read-only Esc", press(Qt::Key_Escape, {}, readOnly), acts("escape")},
        {"colour panel keeps E", press(Qt::Key_E, {}, colours), kStop},
        {"colour panel lets Ctrl+Z", press(Qt::Key_Z, ctrl, colours), acts("undo")},
        {"crop takes Enter", press(Qt::Key_Return, {}, crop), acts("crop_apply")},
        {"crop takes Esc", press(Qt::Key_Escape, {}, crop), acts("crop_cancel")},
        {"crop keeps arrows", press(Qt::Key_Left, {}, crop), kStop},
        {"space holds the hand", press(Qt::Key_Space), acts("pan_hold")},
    };
    // Kind and action are compared separately, and the case text names which expectation failed.
    for (const Case& c : cases) {
        EXPECT_EQ(c.got.kind, c.want.kind) << c.what;
        EXPECT_EQ(c.got.action, c.want.action) << c.what;
    }
}

TEST(KeyTable, EveryRowIsLabelledAndNoKeyIsBoundTwice)
{
    std::set<std::pair<int, int>> seen;
    for (const KeyRow& r : boardKeyTable()) {
        // Gesture rows need caps, since keyCapText has no key to name.
        if (r.key == 0) {
            EXPECT_TRUE(r.caps) << r.label;
            continue;
        }
        // The set holds key and modifier pairs, so a second row binding the same combination fails
        // insert and shows its key caps.
        EXPECT_TRUE(seen.insert({r.key, int(r.mods)}).second) << keyCapText(r).toStdString();
        EXPECT_FALSE(keyCapText(r).isEmpty());
    }
    EXPECT_EQ(keyGroupTitle(KeyGroup::Tools), QStringLiteral("Công cụ viết & vẽ"));
}

TEST(KeyTable, SizeStepsFollowTheirLists)
{
    struct {
        double from;
        int dir;
        double want;
    } widths[] = {{5.5, 1, 6}, {6, 1, 7}, {6, -1, 5}, {1, -1, 1}, {14, 1, 14}, {2.5, -1, 2}};
    for (const auto& c : widths)
        EXPECT_DOUBLE_EQ(steppedWidth(c.from, c.dir), c.want) << c.from << " " << c.dir;
    EXPECT_DOUBLE_EQ(steppedLaserSize(1, 1), 1.5);
    EXPECT_DOUBLE_EQ(steppedLaserSize(1.5, 1), 1.5);
    EXPECT_DOUBLE_EQ(steppedLaserSize(0.85, -1), 0.7); // a tie takes the first
    EXPECT_DOUBLE_EQ(steppedLaserSize(0.7, -1), 0.7);
}
