// Merging and the hull-based hidden-line rule.
#include "figures/view/SegmentVisibility.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace brivo::figures {

// Merges segments per unordered pair. The key is the two names in sorted order with a NUL
// character between them, so A–B and B–A both map to "A\0B". A repeat never adds an entry. It can
// set the colour when its own is non-empty, set the dash when it has one, and only switch
// thickness on. Its line number is taken only when it is not a solid edge.
std::vector<MergedSegment> getDeduplicatedSegments(const CompiledFigure& fig)
{
    std::vector<MergedSegment> out;
    QHash<QString, size_t> index;
    for (const Segment& s : fig.segs) {
        const QString key = s.a < s.b ? s.a + QChar(0) + s.b : s.b + QChar(0) + s.a;
        const auto it = index.constFind(key);
        if (it == index.constEnd()) {
            index.insert(key, out.size());
            out.push_back({s.a, s.b, s.style, s.line, s.fromSolid, s.fromPoly});
            continue;
        }
        MergedSegment& m = out[*it];
        if (!s.style.color.isEmpty())
            m.style.color = s.style.color;
        if (s.style.dash.has_value())
            m.style.dash = s.style.dash;
        if (s.style.thick)
            m.style.thick = true;
        if (!s.fromSolid)
            m.line = s.line;
        // fromSolid survives only if every entry came from a solid; fromPoly is set if any entry
        // did.
        m.fromSolid = m.fromSolid && s.fromSolid;
        m.fromPoly = m.fromPoly || s.fromPoly;
    }
    return out;
}

namespace {

// 1 visible, 0 hidden, -1 this solid does not decide.
int decideBySolid(const Hull& hull, Vec3 p, Vec3 q, Vec3 viewDir)
{
    const double tol = 12 * hull.eps;
    bool onSomeFace = false;
    bool facing = false;
    for (const HullPlane& plane : hull.planes) {
        if (std::abs(plane.n.dot(p) - plane.d) <= tol && std::abs(plane.n.dot(q) - plane.d) <= tol) {
            onSomeFace = true;
            facing = facing || plane.n.dot(viewDir) > 1e-8;
        }
    }
    if (onSomeFace)
        return facing ? 1 : 0;
    const Vec3 mid = (p + q) / 2;
    const bool inside = std::all_of(hull.planes.begin(), hull.planes.end(),
                                    [&](const HullPlane& plane) { return plane.n.dot(mid) - plane.d < -tol; });
    return inside ? 0 : -1;
}

} // namespace

bool isSegmentHidden(const CompiledFigure& fig, const MergedSegment& seg, bool mode3, Vec3 viewDir)
{
    // A forced dash decides in both modes, ahead of every geometric test.
    if (seg.style.dash.has_value())
        return *seg.style.dash;
    if (!mode3)
        return false;
    const auto p = fig.pts.constFind(seg.a), q = fig.pts.constFind(seg.b);
    // Segments with an unknown endpoint are drawn solid.
    if (p == fig.pts.constEnd() || q == fig.pts.constEnd())
        return false;
    // Solids are asked in the order of fig.solids, and the first one that decides wins; if none
    // decides, the segment stays solid.
    for (const Hull& hull : fig.solids) {
        const int decision = decideBySolid(hull, *p, *q, viewDir);
        if (decision >= 0)
            return decision == 0;
    }
    return false;
}

} // namespace brivo::figures
