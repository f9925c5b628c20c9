// The board's keys as data: one row per key (key, modifiers, group, Vietnamese label, action),
// and the fixed order in which the board decides what a key press does once no dialog, text
// box, text field or calculator has taken it. The shortcuts panel lists the same rows.
#pragma once

#include <QString>
#include <Qt>

#include <vector>

namespace brivo::board {

enum class KeyGroup { Tools, Editing, MathTools, PagesView };

// Every modifier the board looks at; the keypad flag is not one of them.
constexpr Qt::KeyboardModifiers kKeyMods = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;

struct KeyRow {
    int key = 0; // Qt::Key; 0 for a row that only describes a gesture
    Qt::KeyboardModifiers mods;
    KeyGroup group = KeyGroup::Tools;
    const char* label = "";     // as the shortcuts panel shows it
    const char* action = "";    // the id the window binds; empty for a gesture row
    bool readOnly = false;      // also works on a read-only board
    const char* caps = nullptr; // shown instead of the key's own name (gestures, "giữ Space")
};

// The rows in the panel's order.
const std::vector<KeyRow>& boardKeyTable();
// Adds a row (a feature that lands later brings its keys here); a row for a key that is
// already in the table replaces it.
void addBoardKey(const KeyRow& row);

QString keyGroupTitle(KeyGroup g);
// "Ctrl+Shift+C", "[", "↑↓←→"…, as the key caps show it.
QString keyCapText(const KeyRow& row);

// What the board knows when a key arrives (dialogs, text fields and the calculator have been
// ruled out before).
struct BoardKeyState {
    bool readOnly = false;
    bool hasSelection = false;
    bool popoverOpen = false;
    bool colourPanelOpen = false;
    bool focusMode = false;
    bool cropActive = false;
    bool shortcutsOpen = false;
};

struct KeyPress {
    int key = 0;
    Qt::KeyboardModifiers mods;
    QString text;
};

struct KeyDecision {
    enum Kind {
        Pass, // not the board's: let it go on (the host's accelerators, the paste path)
        Stop, // swallowed, nothing happens
        Act,  // run `action`
    };
    Kind kind = Pass;
    QString action;
    bool operator==(const KeyDecision&) const = default;
};

// The board's rules, first match wins: Ctrl+S is the host's, Ctrl combinations go to the
// Ctrl rows and stop, Alt combinations likewise, Space holds the hand, an image crop takes
// Enter and Esc, arrows nudge a selection, ? opens the panel, Esc closes or clears, a read-only
// board keeps only its read-only rows, Delete removes, Shift combinations go to the Shift rows
// and stop, then [ ] and the single keys.
KeyDecision decideBoardKey(const KeyPress& press, const BoardKeyState& state);

// [ and ] on a line width: a step of 1 from 6 up, else 0.5; rounded to a half, within 1–14.
double steppedWidth(double width, int direction);
// [ and ] on the laser: the nearest of 0.7, 1, 1.5 (the first on a tie), one step, clamped.
double steppedLaserSize(double size, int direction);

} // namespace brivo::board
