/*
 * Maps a stored stroke colour to the colour string drawn on the current paper. The main-ink values
 * all become the paper's main ink, one further value is swapped on dark paper only, and any other
 * string is returned unchanged.
 */
#include "board/pens/InkColor.h"

#include "board/pens/CssColor.h"

namespace brivo::board {

namespace {
const QString kLightInk = QStringLiteral("#111827");
const QString kDarkInk = QStringLiteral("#f8fafc");
} // namespace

QString resolveInkColor(const QString& stored, bool darkPaper)
{
    if (stored.isEmpty())
        return darkPaper ? kDarkInk : kLightInk;
    // The comparison is made lower-cased so upper-case hex also matches. Strings that match
    // nothing are returned in their original casing.
    const QString lower = stored.toLower();
    if (lower == u"#111827" || lower == u"#0f172a" || lower == u"#ffffff" || lower == u"#f8fafc")
        return darkPaper ? kDarkInk : kLightInk;
    if (darkPaper && lower == u"#1d4ed8")
        return QStringLiteral("#60a5fa");
    return stored;
}

QColor resolveInk(const QString& stored, bool darkPaper)
{
    const QString s = resolveInkColor(stored, darkPaper);
    return cssColorOr(s, QColor(darkPaper ? kDarkInk : kLightInk));
}

} // namespace brivo::board
