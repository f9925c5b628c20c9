/*
 * Turns a line-style name into a dash array proportional to the line width, after capping the
 * width at 200 and raising it to at least 1.5; for example, "dashed" at width 1 gives {4.8, 3.3}.
 */
#include "figures/dynamic/DashPattern.h"

#include <algorithm>

namespace brivo::figures {

QVector<double> getDashPattern(const QString& style, double lineWidth)
{
    const double given = std::isfinite(lineWidth) && lineWidth > 0 ? std::min(lineWidth, 200.0) : 2.4;
    const double lw = std::max(1.5, given);
    if (style == u"dashed")
        return {3.2 * lw, 2.2 * lw};
    if (style == u"dotted")
        return {0.8 * lw, 2.0 * lw};
    if (style == u"dashdot")
        return {3.6 * lw, 1.8 * lw, 0.8 * lw, 1.8 * lw};
    return {};
}

} // namespace brivo::figures
