/*
 * Builds a StrokeTrace from a stroke object, so the eraser's repeated tests reuse these values
 * instead of reparsing the JSON. One pass over the stored points collects the finite points, their
 * positions and the longest step. A call to readStroke then supplies the hit-test points and
 * width, and the line width and nib are read last.
 */
#include "board/spatial/StrokeTrace.h"

#include "board/pens/StrokeData.h"

#include <algorithm>
#include <cmath>

namespace brivo::board {

StrokeTrace readStrokeTrace(const BoardObject& stroke)
{
    StrokeTrace g;
    const JsonArray& pts = stroke.value(u"points").array();
    g.finitePoints.reserve(pts.size());
    g.finiteIndex.reserve(pts.size());
    double px = 0, py = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const JsonObject& o = pts[i].object();
        const JsonValue x = o.value(u"x"), y = o.value(u"y");
        // NaN as the fallback makes a missing or non-numeric coordinate fail the finiteness test.
        // Such points are left out, while finiteIndex keeps each kept point's original position:
        // with point 1 lacking y, finiteIndex is {0, 2}.
        const double fx = x.toDouble(NAN), fy = y.toDouble(NAN);
        if (std::isfinite(fx) && std::isfinite(fy)) {
            g.finitePoints.emplace_back(fx, fy);
            g.finiteIndex.push_back(quint32(i));
        }
        const double sx = x.toDouble(), sy = y.toDouble();
        if (i > 0)
            g.longestStep = std::max(g.longestStep, std::hypot(sx - px, sy - py));
        px = sx;
        py = sy;
    }
    const StrokeData s = readStroke(stroke);
    g.hitPoints.reserve(s.points.size());
    for (const StrokePoint& p : s.points)
        g.hitPoints.push_back(p.pos());
    g.hitWidth = s.lw;
    g.lineWidth = std::clamp(stroke.value(u"lineWidth").toDouble(2.5), 0.0, 200.0);
    g.highlighter = stroke.value(u"nib").toString() == u"pen_highlighter";
    return g;
}

} // namespace brivo::board
