// Colour strings as notebooks store them: "#rrggbb", "#rgb", "rgb(…)", "rgba(…)", "hsl(…)", "hsla(…)".
#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace brivo::board {

// The colour a CSS colour string names, or nothing for anything else.
std::optional<QColor> parseCssColor(QStringView text);

// parseCssColor, or fallback when the text is not a colour.
QColor cssColorOr(QStringView text, const QColor& fallback);

// Each channel v moved to round(v + (255 − v)·k); alpha kept.
QColor lighten(const QColor& c, double k);

// True for "#" followed by exactly six hexadecimal digits.
bool isHexColor6(QStringView text);

} // namespace brivo::board
