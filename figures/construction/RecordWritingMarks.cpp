// Dashed extensions of sides to the points beyond them, and right-angle marks: at the points
// whose kind makes one (Kinds*.cpp), at the corners of right-angled shapes and rectangles.
#include "figures/construction/RecordWriting.h"

#include "figures/construction/PlaneGeometry.h"

namespace brivo::figures::construction::writing {

// For each written point whose kind extends sides, looks for a recorded segment whose line passes
// within 0.01 of it but whose ends it lies beyond, and adds one dashed segment from the nearer end
// to it.
void RecordWriting::extensions()
{
    const auto segments = m_segments;
    for (const JsonObject& e : m_rec.points) {
        const KindInfo* info = ConstructionKinds::find(PlaneRecord::kindOf(e));
        const QString n = S(PlaneRecord::nameOf(e));
        if (!info || !info->aspects.extendsSides || !m_written.contains(n))
            continue;
        const QPointF p = m_pos.value(n);
        for (const auto& [a, b] : segments) {
            const QPointF pa = m_pos.value(a), pb = m_pos.value(b);
            // A segment ending at the point, a segment of zero length, or one whose line misses
            // the point is no side to extend.
            if (a == n || b == n || geo::dist(pa, pb) < 1e-9 || geo::lineDistance(p, pa, pb) > 0.01)
                continue;
            const double t = geo::parameter(p, pa, pb);
            // The margins let a point at an end, say t = 1.0005, count as on the segment and get
            // no dash.
            if (t >= -0.001 && t <= 1.001)
                continue;
            const QString end = t < 0 ? a : b;
            // One key per pair: a pair already drawn by side() or already dashed gets no second
            // stroke.
            if (m_sides.contains(key(end, n)))
                continue;
            m_sides.insert(key(end, n));
            m_extensions << QStringLiteral("doan %1 %2 dut").arg(end, n);
        }
    }
}

// Refuses when the mark cap is reached, any point is unwritten or hidden, an arm has no direction,
// or the arms' cosine exceeds tolerance in size; returns true only when a mark is added.
bool RecordWriting::mark(const QString& a, const QString& v, const QString& b, double tolerance)
{
    if (m_marks.size() >= kMaxMarks || !m_written.contains(a) || !m_written.contains(v) || !m_written.contains(b))
        return false;
    if (m_hidden.contains(a) || m_hidden.contains(v) || m_hidden.contains(b))
        return false;
    const auto d1 = geo::unit(m_pos.value(a) - m_pos.value(v)), d2 = geo::unit(m_pos.value(b) - m_pos.value(v));
    if (!d1 || !d2 || std::abs(geo::dot(*d1, *d2)) > tolerance)
        return false;
    // Counted before the duplicate check, so a right angle already marked still counts toward the
    // cut-off in marks().
    ++m_asked;
    for (const Mark& m : m_markList) {
        if (geo::dist(m.v, m_pos.value(v)) > 1e-9)
            continue;
        // 0.985 is about cos 10°: a mark at the same vertex with both arms within about ten
        // degrees, in either order, is the same mark.
        const bool same = (geo::dot(m.d1, *d1) > 0.985 && geo::dot(m.d2, *d2) > 0.985)
                          || (geo::dot(m.d1, *d2) > 0.985 && geo::dot(m.d2, *d1) > 0.985);
        if (same)
            return false;
    }
    m_markList.push_back({m_pos.value(v), *d1, *d2});
    m_marks << QStringLiteral("vuong %1 %2 %3").arg(a, v, b);
    return true;
}

// The written end of a line handle farther from `from`, preferring visible ends.
QString RecordWriting::fartherEnd(const LineHandle& l, const QString& from) const
{
    const QPointF p = m_pos.value(from);
    return geo::dist(m_pos.value(l.a), p) >= geo::dist(m_pos.value(l.b), p) ? l.a : l.b;
}

void RecordWriting::marks()
{
    for (const JsonObject& e : m_rec.points) {
        const KindInfo* info = ConstructionKinds::find(PlaneRecord::kindOf(e));
        const QString n = S(PlaneRecord::nameOf(e));
        if (info && info->aspects.markRightAngle && m_written.contains(n))
            info->aspects.markRightAngle(*this, e, n);
    }
    for (const Intent& i : m_intents) {
        if (i.op != Intent::Op::DrawShape || !m_safe.contains(i.refs.value(0)))
            continue;
        QStringList v;
        for (const QString& r : i.refs)
            v << S(r);
        if (i.kind == u"triangle" && i.variant.startsWith(u"right-at-") && v.size() == 3) {
            // The last letter of the variant picks the right-angled vertex; right-at-B gives at =
            // 1 and marks v[2], v[1], v[0].
            const int at = int(QStringLiteral("ABC").indexOf(i.variant.back()));
            if (at >= 0)
                mark(v[(at + 1) % 3], v[at], v[(at + 2) % 3]);
        } else if ((i.kind == u"square" || i.kind == u"rectangle") && v.size() == 4) {
            mark(v[3], v[0], v[1]);
        } else if (i.kind == u"trapezoid" && i.variant == u"right" && v.size() == 4) {
            // Every corner is tried; mark() turns down those that are not right.
            for (int k = 0; k < 4; ++k)
                mark(v[(k + 3) % 4], v[k], v[(k + 1) % 4]);
        }
    }
    // A rectangle or square completed from three vertices: at the corner facing the new one.
    for (const Intent& i : m_intents)
        if (i.op == Intent::Op::AddPoint && i.kind == u"parallelogramVertex" && i.refs.size() == 3
            && (i.variant == u"rectangle" || i.variant == u"square"))
            mark(S(i.refs[0]), S(i.refs[1]), S(i.refs[2]));
    // Two or more right angles already asked for leave polygons unchecked.
    if (m_asked >= 2)
        return;
    for (const JsonObject& s : m_rec.shapes) {
        if (PlaneRecord::kindOf(s) != u"polygon")
            continue;
        QStringList v;
        for (const QString& r : namesIn(s.value(u"vertices")))
            v << S(r);
        for (int k = 0; k < v.size(); ++k)
            mark(v[(k + v.size() - 1) % v.size()], v[k], v[(k + 1) % v.size()], 0.001);
    }
}

} // namespace brivo::figures::construction::writing
