/*
 * Builds the board window's Qt style sheet from one template in which @-names stand for colours,
 * filled from the light or the dark palette. boardStyleSheet picks the palette, then replaces
 * every placeholder with that palette's hex string. Popovers get the same look through selectors
 * on their boardPopover="true" property, and the tooltip rules use fixed colours in both themes.
 */
#include "board/ui/UiStyle.h"

namespace brivo::board {
namespace {

// One palette: each field is a CSS colour string for the @-placeholder of the same name.
struct Colours {
    const char* bar;
    const char* border;
    const char* text;
    const char* muted;
    const char* hover;
    const char* lit;
    const char* litText;
    const char* popover;
    const char* field;
};

// The values are positional, so they must follow the field order of Colours: bar, border, text,
// muted, hover, lit, litText, popover, field.
constexpr Colours kLight{"#f8faf9", "#dfe7e3", "#1f2937", "#64748b", "#e6eeea", "#d6e9ff", "#1d4ed8", "#ffffff", "#f1f5f4"};
constexpr Colours kDark{"#18211e", "#2c3934", "#e5e7eb", "#94a3b8", "#26332e", "#1e3a5f", "#93c5fd", "#1f2a26", "#26332e"};

} // namespace

QString boardStyleSheet(Theme theme)
{
    // Any theme other than Theme::Dark gets the light palette.
    const Colours& c = theme == Theme::Dark ? kDark : kLight;
    QString css = QStringLiteral(R"(
#boardWindow, #topBar, #sideBar, #leftColumn, #bottomRow, #focusBar { background: @bar; color: @text; }
#topBar { border-bottom: 1px solid @border; }
#leftColumn { border-right: 1px solid @border; }
#bottomRow { border-top: 1px solid @border; }
#focusBar { border-bottom: 1px solid @border; }
#boardWindow QLabel { color: @text; }
#boardWindow QToolButton, *[boardPopover="true"] QToolButton {
  color: @text; background: transparent; border: 1px solid transparent; border-radius: 8px; padding: 4px 7px; }
#boardWindow QToolButton:hover, *[boardPopover="true"] QToolButton:hover { background: @hover; }
#boardWindow QToolButton:checked, *[boardPopover="true"] QToolButton:checked {
  background: @lit; color: @litText; border-color: @lit; }
#boardWindow QToolButton:disabled { color: @muted; }
#btnBackWeb { font-weight: 700; font-size: 14px; padding: 4px 10px; }
#penDock { background: @field; border: 1px solid @border; border-radius: 12px; }
#penDock QToolButton { padding: 2px; border-radius: 9px; }
#btnPaperPick { border: 1px solid @border; padding: 4px 10px; }
#pageIndicator { color: @muted; padding: 0 6px; }
#sideBar QToolButton { padding: 6px 2px; font-size: 11px; }
#sideRule { background: @border; }
#bottomBar QLabel { color: @muted; }
#barToolTag { color: @text; font-weight: 700; padding: 0 4px; }
QToolButton#barToolTag { font-weight: 700; }
#bottomBar QToolButton { padding: 3px 6px; }
#barSeparator { background: @border; }
#zoomPill { background: @field; border: 1px solid @border; border-radius: 14px; }
#zoomPill QToolButton { border: none; padding: 3px 8px; font-weight: 600; }
#quickPenBar { background: @field; border: 1px solid @border; border-radius: 14px; }
*[boardPopover="true"] { background: @popover; color: @text; border: 1px solid @border; border-radius: 12px; }
*[boardPopover="true"] QLabel { color: @text; }
#popoverTitle { font-weight: 700; font-size: 14px; }
#popoverHint { color: @muted; font-size: 11px; }
*[boardPopover="true"] QScrollArea, *[boardPopover="true"] QScrollArea > QWidget > QWidget { background: transparent; border: none; }
#boardTip { background: #111827; color: #f9fafb; border-radius: 6px; padding: 4px 8px; }
#boardTipKey { background: rgba(255,255,255,0.16); color: #f9fafb; border-radius: 4px; padding: 1px 5px; }
QSlider::groove:horizontal { height: 4px; background: @border; border-radius: 2px; }
QSlider::handle:horizontal { background: @litText; width: 14px; margin: -6px 0; border-radius: 7px; }
)");
    // "@litText" must be replaced before "@lit", which is its prefix. In the other order,
    // "@litText" in the light theme would become "#d6e9ffText", which is not a colour.
    const std::pair<const char*, const char*> vars[] = {{"@bar", c.bar},     {"@border", c.border},   {"@text", c.text},
                                                        {"@muted", c.muted}, {"@hover", c.hover},     {"@litText", c.litText},
                                                        {"@lit", c.lit},     {"@popover", c.popover}, {"@field", c.field}};
    // QString::replace substitutes every occurrence, so a placeholder used in several rules is
    // filled everywhere.
    for (const auto& [name, value] : vars)
        css.replace(QLatin1String(name), QLatin1String(value));
    return css;
}

} // namespace brivo::board
