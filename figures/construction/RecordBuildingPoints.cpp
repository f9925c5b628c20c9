// Points of the intents (add-point), built into the record by the kind of their condition.
#include "figures/construction/RecordBuilding.h"

#include "figures/construction/PlaneGeometry.h"
#include "figures/construction/ShapeTemplates.h"

#include <QRegularExpression>

#include <numbers>

namespace brivo::figures::construction::building {

// Builds one add-point intent into a record entry, chosen by its kind. m_current is set first so
// the helpers called below see this intent's firmness. Kinds without a case here go on to
// circlePoint, which raises for anything it does not know.
void RecordBuilding::point(const Intent& i)
{
    const QString& n = i.name;
    const QStringList& r = i.refs;
    const QString& k = i.kind;
    const int firmness = strength(i);
    // A point absent from m_firmness counts as 0. Equal firmness also returns, so a second intent
    // of the same strength never redefines an existing point.
    if (isPoint(n) && firmness <= m_firmness.value(n, 0))
        return;
    m_current = firmness;
    if (k == u"free") {
        // Explicit coordinates win; without them nextDefault supplies the next default place.
        if (i.explicitCoords.contains(n))
            return addFree(n, i.explicitCoords.value(n));
        return addFree(n, nextDefault());
    }
    if (k == u"midpoint") {
        // The ends come either as one name such as "AB", split in two, or as two separate refs.
        const QStringList ab = r.size() == 1 ? splitPointNames(r[0]) : r;
        if (ab.size() != 2)
            raise(QStringLiteral("midpoint cần of"));
        segment(ab[0], ab[1]);
        return definePoint(E(n, "midpoint", {{"p1", ab[0]}, {"p2", ab[1]}}));
    }
    if (k == u"onPerpBisector")
        return onPerpBisector(i);
    if (k == u"angleOnLine")
        return angleOnLine(i);
    if (k == u"perpFoot") {
        if (r.size() < 2)
            raise(QStringLiteral("perpFoot cần from + onLine"));
        return definePoint(E(n, "perpFoot", {{"from", r[0]}, {"onLine", lineRef(r[1])}}));
    }
    if (k == u"centroid" || k == u"circumcenter" || k == u"incenter" || k == u"orthocenter") {
        // Vertices come either as one name such as "ABC", split, or as separate refs.
        const QStringList v = r.size() == 1 ? splitPointNames(r[0]) : r;
        return definePoint(makeEntry(n, k, {{"vertices", nameList(v)}}));
    }
    if (k == u"excenter") {
        const QStringList v = r.size() == 1 ? splitPointNames(r[0]) : r;
        // opposite is the first vertex; an empty vertex list gives an empty name.
        return definePoint(E(n, "excenter", {{"vertices", nameList(v)}, {"opposite", v.value(0)}}));
    }
    if (k == u"intersection" || k == u"lineCircle") {
        if (r.size() < 2)
            raise(QStringLiteral("intersection cần of"));
        // An alias takes precedence over resolving the ref; for lineCircle the second ref is
        // resolved as a circle rather than a line.
        const QString a = out.aliases.contains(r[0]) ? out.aliases.value(r[0]) : lineRef(r[0]);
        const QString b =
            out.aliases.contains(r[1]) ? out.aliases.value(r[1]) : (k == u"lineCircle" ? circleRef(r[1]) : lineRef(r[1]));
        JsonObject e = E(n, "intersection", {{"ref1", a}, {"ref2", b}});
        // Only which 1 writes a branch field; every other value leaves the default branch.
        if (i.which == 1)
            e.append("branch", 1);
        return definePoint(e);
    }
    if (k == u"reflectPoint")
        return definePoint(E(n, "reflectPoint", {{"of", r.value(0)}, {"through", r.value(1)}}));
    if (k == u"reflectLine")
        return definePoint(E(n, "reflectLine", {{"of", r.value(0)}, {"through", lineRef(r.value(1))}}));
    if (k == u"onSegment" || k == u"onLine")
        return pointOnLine(i);
    if (k == u"angleBisectorFoot" || k == u"externalAngleBisectorFoot") {
        // The second ref names the opposite side, e.g. "BC"; the first is the vertex whose angle
        // is bisected.
        const QStringList ab = splitPointNames(r.value(1));
        if (ab.size() != 2)
            raise(QStringLiteral("%1 cần from + onLine").arg(k));
        const QString side = lineRef(r[1]);
        QString bisector =
            addShape(QStringLiteral("pg_") + r[0], "angleBisector", {{"p1", ab[0]}, {"vertex", r[0]}, {"p2", ab[1]}});
        // The external bisector is the perpendicular through the vertex to the internal one, under
        // its own name pgn_ plus the vertex.
        if (k == u"externalAngleBisectorFoot")
            bisector = addShape(QStringLiteral("pgn_") + r[0], "perpendicular", {{"throughPoint", r[0]}, {"toLine", bisector}});
        return definePoint(E(n, "intersection", {{"ref1", bisector}, {"ref2", side}}));
    }
    // A point sees AB at a right angle exactly when it lies on the circle with diameter AB. The
    // point is therefore taken where that hidden circle meets the line, and viewingBranch picks
    // which of the two meetings.
    if (k == u"rightAngleViewing") {
        const QString a = r.value(0), b = r.value(1);
        const QString mid = helperName();
        definePoint(E(mid, "midpoint", {{"p1", a}, {"p2", b}, {"visible", false}}));
        const QString c = addShape(QStringLiteral("cd_") + a + b, "circleDiameter", {{"p1", a}, {"p2", b}, {"visible", false}});
        const QString line = lineRef(r.value(2));
        return definePoint(viewingBranch(E(n, "intersection", {{"ref1", c}, {"ref2", line}}), {a, b}, line, i.which));
    }
    if (k == u"pointAtDistance") {
        // A third ref made of two point names makes the distance that segment's length, scaled by
        // the number unless the number is 1; otherwise the number is a literal length.
        const QStringList unit = splitPointNames(r.value(2));
        JsonObject d = unit.size() == 2 ? JsonObject{{"kind", "segmentLength"}, {"p1", unit[0]}, {"p2", unit[1]}}
                                        : JsonObject{{"kind", "literal"}, {"value", i.number}};
        if (unit.size() == 2 && std::abs(i.number - 1) > 1e-12)
            d.append("scale", i.number);
        QString through = r.value(1);
        // When through is an alias of a line rather than a point, a point on that line, placed
        // away from the first ref, is used instead.
        if (out.aliases.contains(through) && !isPoint(through))
            through = pointOnLine(out.aliases.value(through), r.value(0));
        if (i.which == 1) // on the ray opposite to from→through, starting at `from`
            return definePoint(E(n, "pointAtDistance", {{"from", through}, {"through", r.value(0)}, {"distance", d}}));
        const JsonObject e =
            E(n, "pointAtDistance", {{"from", r.value(0)}, {"through", through}, {"distance", d}, {"origin", "from"}});
        // The segment variant checks before defining that the point falls between the first ref
        // and through, and raises otherwise.
        if (i.variant == u"segment" && !withinSegment(e, r.value(0), through))
            raise(QStringLiteral("pointAtDistance: %1 không nằm trên đoạn %2%3").arg(n, r.value(0), through));
        return definePoint(e);
    }
    if (k == u"affine" || k == u"parallelogramVertex" || k == u"translate" || k == u"rotate" || k == u"outwardRotate"
        || k == u"homothety")
        return transformed(i);
    if (k == u"offLine" || k == u"inside" || k == u"externalToCircle" || k == u"bisectorPoint")
        return placedFreely(i);
    circlePoint(i);
}

// Of the two points of a line from which a segment is seen at a right angle, the one asked
// for, unless it is an end of the segment itself (an end on the line is always one of them);
// then, the one within the line's own segment when only one is.
JsonObject RecordBuilding::viewingBranch(JsonObject e, const QStringList& ends, const QString& line, int which)
{
    // Both branches are probed against the record as it stands, before the entry is defined.
    const Positions at = positions();
    std::optional<QPointF> p[2];
    for (int b = 0; b < 2; ++b) {
        JsonObject probeEntry = e;
        probeEntry.set(QStringLiteral("branch"), b);
        p[b] = probe(probeEntry);
    }
    auto usable = [&](int b) {
        if (!p[b])
            return false;
        // A branch within 1e-9 of an end of the viewed segment is not usable.
        for (const QString& end : ends)
            if (const auto q = at.point(end); q && geo::dist(*q, *p[b]) < 1e-9)
                return false;
        return true;
    };
    auto inside = [&](int b) {
        const auto l = at.lines.constFind(line);
        // Only a line computed with the segment role limits the choice; for any other line, or a
        // missing probe, the branch counts as inside.
        if (l == at.lines.constEnd() || l->role != Role::Segment || !p[b])
            return true;
        // t runs from a (0) to b (1), and points within 1e-6 of either end count as outside.
        const double t = geo::parameter(*p[b], l->a, l->b);
        return t > 1e-6 && t < 1 - 1e-6;
    };
    int branch = which == 1 ? 1 : 0;
    // The branch switches when the asked one is not usable, or when it is off the segment while
    // the other is usable and on it.
    if (!usable(branch) || (!inside(branch) && usable(1 - branch) && inside(1 - branch)))
        branch = 1 - branch;
    // Branch 0 is the default, so only branch 1 is written.
    if (branch == 1)
        e.append("branch", 1);
    return e;
}

// A point of a line seen from a vertex at a given angle to an arm: the arm turned about the
// vertex by the angle, towards the far end of the line, meets the line there.
void RecordBuilding::angleOnLine(const Intent& i)
{
    const QString vertex = i.refs.value(0), arm = i.refs.value(1);
    const QString side = lineRef(i.refs.value(2));
    const Positions at = positions();
    const auto v = at.point(vertex), a = at.point(arm);
    const auto l = at.lines.constFind(side);
    if (!v || !a || l == at.lines.constEnd())
        raise(QStringLiteral("angleOnLine: thiếu điểm hoặc đường %1").arg(i.refs.value(2)));
    // far is the end of the line farther from the arm point, and the turn is made towards it.
    const QPointF far = geo::dist(l->a, *a) >= geo::dist(l->b, *a) ? l->a : l->b;
    // The cross-product sign picks the turning direction, positive when far lies on the positive
    // side of the arm as seen from the vertex.
    const double sign = geo::cross(*a - *v, far - *v) >= 0 ? 1 : -1;
    const QString dir = turned(arm, vertex, sign * i.number);
    const QString ray = addShape(QStringLiteral("la_") + vertex, "line", {{"p1", vertex}, {"p2", dir}, {"visible", false}});
    definePoint(E(i.name, "intersection", {{"ref1", ray}, {"ref2", side}}));
}

// A point on the perpendicular bisector of a segment ("BC", with a point whose side it takes)
// or of two points: at the distance asked, else a tenth of the segment off its midpoint, so
// that a circle through both ends still meets the other sides of a triangle on them.
void RecordBuilding::onPerpBisector(const Intent& i)
{
    QStringList ab = splitPointNames(i.refs.value(0));
    QString side;
    if (ab.size() == 2)
        side = i.refs.value(1);
    else
        ab = i.refs.mid(0, 2);
    if (ab.size() != 2)
        raise(QStringLiteral("onPerpBisector cần 2 điểm"));
    const Positions at = positions();
    const auto a = at.point(ab[0]), b = at.point(ab[1]), s = at.point(side);
    // The offset is the given number, else a tenth of |AB| (an AB of length 10 gives 1), else 3
    // when the ends do not compute yet.
    double t = i.number != 0 ? i.number : a && b ? 0.1 * geo::dist(*a, *b) : 3;
    // A side point with negative cross product relative to A→B flips the sign, so side points on
    // opposite sides give opposite offsets.
    if (a && b && s && geo::cross(*b - *a, *s - *a) < 0)
        t = -t;
    definePoint(E(i.name, "onPerpBisector", {{"p1", ab[0]}, {"p2", ab[1]}, {"t", t}}));
}

void RecordBuilding::pointOnLine(const Intent& i)
{
    const QString ref = i.refs.value(0);
    const QString line = lineRef(ref);
    const JsonObject* e = rec().find(line);
    // A segment entry is treated as a segment only when the ref is not a named line; a named line
    // gets an onLine point.
    const bool segmentLine = e && PlaneRecord::kindOf(*e) == u"segment" && !isNamedLine(ref);
    if (i.kind == u"onLine" || !segmentLine) {
        // The four defaults cycle so that successive points on lines spread out; 1.15 and -0.35
        // lie beyond the defining points. onLine intents always keep their own number, even 0.
        static const double cycle[] = {0.72, 0.35, 1.15, -0.35};
        const double t = i.kind == u"onLine" || i.number != 0 ? i.number : cycle[m_onLine % 4];
        ++m_onLine;
        return definePoint(E(i.name, "onLine", {{"lineId", line}, {"t", t}}));
    }
    static const double cycle[] = {0.4, 0.72, 0.22, 0.85};
    // Only a number strictly between 0 and 1 is kept; otherwise the next of four inner values is
    // used, so the first three calls give 0.4, 0.72 and 0.22.
    const double t = i.number > 0 && i.number < 1 ? i.number : cycle[m_onSegment % 4];
    ++m_onSegment;
    definePoint(E(i.name, "onSegment", {{"segmentId", line}, {"t", t}}));
}

void RecordBuilding::circlePoint(const Intent& i)
{
    const QString& n = i.name;
    const QStringList& r = i.refs;
    const QString& k = i.kind;
    if (k == u"onCircle")
        return definePoint(E(n, "onCircle", {{"circleId", circleRef(r.value(0))}, {"theta", i.number}}));
    if (k == u"tangentPoint")
        return definePoint(
            E(n, "tangentPointExt", {{"from", r.value(0)}, {"circle", circleRef(r.value(1))}, {"which", i.which == 1 ? 1 : 0}}));
    if (k == u"tangencyPoint")
        return definePoint(E(n, "tangencyPoint", {{"circle", circleRef(r.value(0))}, {"onLine", lineRef(r.value(1))}}));
    if (k == u"circleIntersection")
        return definePoint(E(n, "circleIntersection",
                             {{"c1", circleRef(r.value(0))}, {"c2", circleRef(r.value(1))}, {"which", i.which == 1 ? 1 : 0}}));
    if (k == u"circleSecondIntersection")
        return definePoint(E(n, "circleSecondIntersection",
                             {{"c1", circleRef(r.value(0))}, {"c2", circleRef(r.value(1))}, {"exclude", r.value(2)}}));
    if (k == u"secondIntersection") {
        const QString line = lineRef(r.value(0)), circle = circleRef(r.value(1));
        QString other = r.value(2);
        if (other.isEmpty()) {
            // The end of the line that lies on the circle (else its first end).
            const Positions at = positions();
            const QStringList ends = endsOf(line);
            const auto c = at.circles.constFind(circle);
            for (const QString& end : ends)
                if (other.isEmpty() && c != at.circles.constEnd() && at.points.contains(end)
                    && std::abs(geo::dist(at.points.value(end), c->centre) - c->radius) < 1e-6)
                    other = end;
            if (other.isEmpty())
                other = ends.value(0);
        }
        return definePoint(E(n, "secondIntersection", {{"line", line}, {"circle", circle}, {"other", other}}));
    }
    if (k == u"onArc" || k == u"arcMidpoint") {
        const QString circle = circleRef(r.value(0));
        QString ref = r.value(3);
        if (!ref.isEmpty() && !isPoint(ref) && !centreOf(circleRef(ref)).isEmpty())
            ref = centreOf(circleRef(ref));
        // An arc said not to hold (or to hold) the circle's own centre is its minor (major) arc.
        const bool aboutCentre = !ref.isEmpty() && ref == centreOf(circle);
        // With the centre as reference, which 1 selects the major arc and any other value the
        // minor arc.
        const QString arcMode = aboutCentre ? (i.which ? QStringLiteral("major") : QStringLiteral("minor")) : QString();
        // For onArc the centre reference is dropped once it has become a mode, since the mode
        // alone names the arc.
        if (aboutCentre && k == u"onArc")
            ref.clear();
        JsonObject e = E(n, k == u"onArc" ? "onArc" : "arcMidpoint", {{"circle", circle}, {"a", r.value(1)}, {"b", r.value(2)}});
        if (k == u"onArc") {
            // Mode priority: the centre-derived mode, else minor when there is no reference, else
            // containing or notContaining by which.
            e.append("mode", !arcMode.isEmpty() ? arcMode
                             : ref.isEmpty()    ? QStringLiteral("minor")
                             : i.which          ? QStringLiteral("containing")
                                                : QStringLiteral("notContaining"));
            if (!ref.isEmpty())
                e.append("ref", ref);
            // t defaults to 0.35 unless the number lies strictly between 0 and 1.
            e.append("t", i.number > 0 && i.number < 1 ? i.number : 0.35);
        } else if (!ref.isEmpty()) {
            // For arcMidpoint the reference goes under a field whose name says whether the arc
            // holds it.
            e.append(i.which ? "containing" : "notContaining", ref);
        }
        return definePoint(e);
    }
    if (k == u"commonTangentPoint") {
        const QString c1 = circleRef(r.value(0)), c2 = circleRef(r.value(1));
        // which packs three flags: bit 1 picks the circle touched, bit 2 the side and bit 4 the
        // internal tangents. For example, which 5 is the internal tangent's point on the second
        // circle, side 0.
        definePoint(E(n, "commonTangentPoint",
                      {{"circles", nameList({c1, c2})},
                       {"on", i.which & 1},
                       {"variant", (i.which & 4) ? "internal" : "external"},
                       {"side", (i.which & 2) ? 1 : 0}}));
        // For the point on the second circle, a segment from the third ref to it is added when
        // that ref is a point.
        if ((i.which & 1) && isPoint(r.value(2)))
            segment(r.value(2), n);
        return;
    }
    if (k == u"mixtilinearPoint") {
        JsonObject e =
            E(n, "mixtilinearPoint",
              {{"vertices", nameList(r.mid(0, 3))}, {"which", i.which == 1 || i.variant == u"touch" ? "touch" : "center"}});
        if (r.size() > 3)
            e.append("center", r[3]);
        return definePoint(e);
    }
    if (k == u"atRadiusMultiple") {
        const QString circle = circleRef(r.value(0));
        const QString rim = helperName();
        // A helper rim point at theta 0 gives the direction. The point lies from the centre
        // through it, at the circle's radius times the number.
        definePoint(E(rim, "onCircle", {{"circleId", circle}, {"theta", 0}}));
        return definePoint(E(n, "pointAtDistance",
                             {{"from", centreOf(circle)},
                              {"through", rim},
                              {"distance", JsonObject{{"kind", "circleRadius"}, {"circle", circle}, {"scale", i.number}}},
                              {"origin", "from"}}));
    }
    raise(QStringLiteral("add-point: kiểu %1 chưa hỗ trợ").arg(k));
}

// Points made from others by a translation, a turn or a scaling: affine combinations, with the
// quarter-turn terms of a turn in `rot`.
void RecordBuilding::transformed(const Intent& i)
{
    const QStringList& r = i.refs;
    const QString& k = i.kind;
    // A bare affine intent brings no weights, so it is always refused.
    if (k == u"affine")
        raise(QStringLiteral("affine: thiếu weights"));
    if (k == u"parallelogramVertex" || k == u"translate") {
        if (r.size() != 3)
            raise(QStringLiteral("%1 cần 3 điểm").arg(k));
        // Weights 1, -1, 1 give r0 - r1 + r2; for example (0,0), (1,0) and (1,1) give (0,1).
        definePoint(E(i.name, "affine", {{"points", nameList(r)}, {"weights", numbers({1, -1, 1})}}));
        if (k == u"parallelogramVertex")
            polygon({r[0], i.name, r[2], r[1]});
        return;
    }
    const QString p = r.value(0), o = r.value(1);
    if (p.isEmpty() || o.isEmpty() || p == o)
        raise(QStringLiteral("%1: thiếu điểm").arg(k));
    if (k == u"homothety")
        return definePoint(E(i.name, "affine", {{"points", nameList({p, o})}, {"weights", numbers({i.number, 1 - i.number})}}));
    // Only rotate keeps a negative angle; the other turn kinds use its magnitude.
    const double a = std::abs(i.number) * std::numbers::pi / 180 * (k == u"rotate" && i.number < 0 ? -1 : 1);
    const double c = std::cos(a), s = std::sin(a);
    JsonObject e =
        E(i.name, "affine", {{"points", nameList({p, o})}, {"weights", numbers({c, 1 - c})}, {"rot", numbers({s, -s})}});
    if (k == u"outwardRotate")
        e.append("awayFrom", r.value(2));
    definePoint(e);
}

// Points placed freely next to the figure: off a line, inside a shape, outside a circle, or on
// the bisector of an angle at distance 5 from its vertex.
void RecordBuilding::placedFreely(const Intent& i)
{
    const QString& n = i.name;
    const QStringList& r = i.refs;
    const QString& k = i.kind;
    const Positions at = positions();
    // offLine ignores its ref and takes the next default place.
    if (k == u"offLine")
        return addFree(n, nextDefault());
    if (k == u"bisectorPoint") {
        if (r.size() != 3)
            raise(QStringLiteral("bisectorPoint cần 3 điểm"));
        const QString bisector =
            addShape(QStringLiteral("pg_") + r[1], "angleBisector", {{"p1", r[0]}, {"vertex", r[1]}, {"p2", r[2]}});
        const QString along = helperName();
        // The helper at t 1 on the bisector gives its direction, and the point is taken 5 along it
        // from the vertex.
        definePoint(E(along, "onLine", {{"lineId", bisector}, {"t", 1}}));
        return definePoint(E(n, "pointAtDistance",
                             {{"from", r[1]},
                              {"through", along},
                              {"distance", JsonObject{{"kind", "literal"}, {"value", 5}}},
                              {"origin", "from"}}));
    }
    if (k == u"externalToCircle") {
        const QString circle = circleRef(r.value(0));
        const auto c = at.circles.constFind(circle);
        if (c == at.circles.constEnd())
            raise(QStringLiteral("externalToCircle: circle %1 chưa định nghĩa").arg(r.value(0)));
        const JsonObject* ce = rec().find(circle);
        QPointF dir(1, 0);
        // The distance factor is 2, or 2.15 when which is 2 or two tangents are drawn from this
        // point.
        double a = i.which == 2 || twoTangentsFrom.contains(n) ? 2.15 : 2.0;
        // For a circle on a diameter, the direction is the diameter's quarter turn tilted a
        // quarter of the way towards the diameter itself, and the factor drops to 1.65.
        if (PlaneRecord::kindOf(*ce) == u"circleDiameter") {
            const QPointF d =
                *geo::unit(at.points.value(ce->value(u"p2").toString()) - at.points.value(ce->value(u"p1").toString()));
            dir = *geo::unit(geo::turn(d) + d * 0.25);
            a = 1.65;
        }
        // The distance from the centre is at least radius + 2: radius 1 with factor 2 gives max(2,
        // 3) = 3.
        return addFree(n, c->centre + dir * std::max(a * c->radius, c->radius + 2));
    }
    // inside a circle, a polygon or an angle
    const QString figure = r.value(0);
    std::optional<QPointF> where;
    const QString circle = circleRef(figure);
    if (at.circles.contains(circle)) {
        const CircleGeometry c = at.circles.value(circle);
        where = c.centre + QPointF(0.35, 0.25) * c.radius;
    } else if (const QStringList v = splitPointNames(figure); v.size() >= 3) {
        // Inside a polygon, the point is a weighted mean of at most four vertices, leaning towards
        // the first. For a triangle the weights 0.45, 0.3 and 0.15 are divided by their total 0.9.
        static const double weights[] = {0.45, 0.3, 0.15, 0.1};
        QPointF sum;
        double total = 0;
        for (int j = 0; j < v.size() && j < 4; ++j) {
            if (!at.points.contains(v[j]))
                raise(QStringLiteral("inside: vertex %1 chưa định nghĩa").arg(v[j]));
            sum += at.points.value(v[j]) * weights[j];
            total += weights[j];
        }
        where = sum / total;
    }
    // Reached only when neither a circle nor a vertex list has placed the point.
    if (!where && figure.size() == 3) {
        // An angle xOy: between its rays, at distance 3 from the vertex.
        const QString x = figure.left(1), o = figure.mid(1, 1), y = figure.mid(2);
        if (at.points.contains(x) && at.points.contains(o) && at.points.contains(y)) {
            const auto ux = geo::unit(at.points.value(x) - at.points.value(o)),
                       uy = geo::unit(at.points.value(y) - at.points.value(o));
            // Weights 0.6 and 0.4 lean the direction towards ray Ox.
            const auto w = ux && uy ? geo::unit(*ux * 0.6 + *uy * 0.4) : std::nullopt;
            if (w)
                where = at.points.value(o) + *w * 3;
        }
    }
    if (!where)
        raise(QStringLiteral("inside: hình %1 chưa có").arg(figure));
    addFree(n, *where);
}

} // namespace brivo::figures::construction::building
