// The board's own tooltips: a short name and a key hint read from a control's tooltip text.
#pragma once

#include <QString>

namespace brivo::board {

struct TipText {
    QString name;
    QString key; // empty when the text names no key
};

// The key is the text of the first parenthesis that starts with "Phím" (up to a following
// "hoặc"), else of one that starts with Ctrl, Cmd, Shift, Alt or Delete. The name is the text
// without its parentheses, cut at the first ':', ',' or '·', and shortened to 26 characters
// and "…" when longer than 28. A fixed short name, when given, replaces it.
TipText parseTipText(const QString& tooltip, const QString& shortName = {});

// The fixed short name of a main control (by its object name), or empty.
QString tipShortName(const QString& objectName);

} // namespace brivo::board
