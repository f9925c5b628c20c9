// Shapes, lines and circles of the intents, built into the record.
#include "figures/construction/RecordBuilding.h"

#include "figures/construction/PlaneGeometry.h"
#include "figures/construction/ShapeTemplates.h"

#include <QRegularExpression>

#include <numbers>

namespace brivo::figures::construction::building {

// How far a secant through a point is turned off the point's line to the centre, in degrees.
constexpr double kSecantTurnDeg = 12;

// Looks up the template for the intent's kind and variant, places the shape's new vertices, then
// adds the polygon over all its labels. The polygon comes last because it refers to every vertex
// by name, so each vertex must already be in the record.
void RecordBuilding::shape(const Intent& i)
{
    const ShapeTemplate t = ShapeTemplates::find(i.kind, i.variant);
    // A template with no points, or one whose point count differs from the number of labels,
    // raises; for example a four-point template given three labels.
    if (t.points.empty() || t.points.size() != size_t(i.refs.size()))
        raise(QStringLiteral("Shape %1 cần %2 labels, nhận %3").arg(i.kind).arg(t.points.size()).arg(i.refs.size()));
    const std::vector<QPointF> place = templatePlaces(i, t);
    placeVertices(i, t, place);
    polygon(i.refs);
}

// Where the template puts the shape's new vertices: next to its vertices that exist already,
// clear of the free points of the figure.
std::vector<QPointF> RecordBuilding::templatePlaces(const Intent& i, const ShapeTemplate& t)
{
    const QStringList& v = i.refs;
    const Positions at = positions();
    // Starts from the template's own coordinates, so place[k] belongs to refs[k].
    std::vector<QPointF> place = t.points;
    // Indexes of the labels that already have positions in the figure; only these anchor the
    // template.
    QList<int> existing;
    for (int k = 0; k < v.size(); ++k)
        if (at.points.contains(v[k]))
            existing << k;
    QList<QPointF> freePoints;
    for (const JsonObject& e : rec().points)
        if (PlaneRecord::kindOf(e) == u"free")
            freePoints << at.points.value(PlaneRecord::nameOf(e));
    // A place clashes when it coincides with a free point, within 1e-9.
    auto clashes = [&](QPointF p) {
        return std::any_of(freePoints.begin(), freePoints.end(), [&](QPointF q) { return geo::dist(p, q) < 1e-9; });
    };
    // With one existing vertex, the whole template is translated so that vertex lands on its real
    // position. For example, template point (0,0) and an existing vertex at (2,3) shift every
    // place by (2,3).
    if (existing.size() == 1) {
        const QPointF shift = at.points.value(v[existing[0]]) - t.points[size_t(existing[0])];
        for (QPointF& p : place)
            p += shift;
    } else if (existing.size() >= 2) {
        const QPointF a = at.points.value(v[existing[0]]), b = at.points.value(v[existing[1]]);
        // Sum of the free points' positions; dividing by count gives their centroid.
        QPointF others;
        int count = 0;
        for (int k = 0; k < freePoints.size(); ++k)
            others += freePoints[k], ++count;
        const QPointF mid = (a + b) / 2;
        // Unit normal to ab, falling back to (0,1) when ab has no direction.
        QPointF n = geo::unit(geo::turn(b - a)).value_or(QPointF(0, 1));
        // Flips the normal when the free points' centroid lies on its side, so moved vertices go
        // to the side of ab away from them.
        if (count > 0 && geo::dot(others / count - mid, n) > 0)
            n = -n;
        // Only new vertices that clash are moved, to a point off the midpoint of ab. For example,
        // a=(0,0) and b=(5,0) give mid (2.5,0) and distance 0.8·5 = 4 along the normal.
        for (int k = 0; k < v.size(); ++k)
            if (!existing.contains(k) && clashes(place[size_t(k)]))
                place[size_t(k)] = mid + n * (0.8 * geo::dist(a, b));
    }
    // A clash left is resolved by stepping the new vertices together, so that the shape
    // keeps its form (a right angle stays right).
    auto anyClash = [&] {
        // Only vertices that are neither in the figure nor given coordinates count, since those
        // are the only ones the loop below moves.
        for (int k = 0; k < v.size(); ++k)
            if (!has(v[k]) && !i.explicitCoords.contains(v[k]) && clashes(place[size_t(k)]))
                return true;
        return false;
    };
    // Stops after 1000 steps even if a clash remains. After three steps, each free new vertex has
    // moved by (4.2, 3.3).
    for (int step = 0; step < 1000 && anyClash(); ++step)
        for (int k = 0; k < v.size(); ++k)
            if (!has(v[k]) && !i.explicitCoords.contains(v[k]))
                place[size_t(k)] += QPointF(1.4, 1.1);
    return place;
}

// The new vertices: free at their places, except those the shape's kind fixes, which are built
// from the others. When the problem gives every vertex (coordinates, or measures the rules
// turned into coordinates), the shape keeps those proportions, and a vertex is built only
// where it lands on its given place.
void RecordBuilding::placeVertices(const Intent& i, const ShapeTemplate& t, const std::vector<QPointF>& place)
{
    const QStringList& v = i.refs;
    // True only when every label carries explicit coordinates.
    const bool allGiven = std::all_of(v.begin(), v.end(), [&](const QString& n) { return i.explicitCoords.contains(n); });
    std::vector<bool> fresh, given;
    std::vector<QPointF> proportions = t.points;
    // given marks vertices already in the figure. fresh marks new vertices that the plan may
    // build; when every vertex has coordinates, a new vertex with coordinates still counts as
    // fresh.
    for (int k = 0; k < v.size(); ++k) {
        given.push_back(has(v[k]));
        fresh.push_back(!has(v[k]) && (allGiven || !i.explicitCoords.contains(v[k])));
        // When every vertex is given, the plan works from the given coordinates instead of the
        // template, so the built shape keeps the problem's proportions.
        if (allGiven)
            proportions[size_t(k)] = i.explicitCoords.value(v[k]);
    }
    // Each step builds one vertex, s.vertex, from the vertices listed in s.inputs.
    const std::vector<VertexStep> steps = ShapeVertices::plan(t, proportions, fresh, given);
    auto builtByStep = [&](int k) {
        return std::any_of(steps.begin(), steps.end(), [&](const VertexStep& s) { return s.vertex == k; });
    };
    // A figure point outside the shape, used to orient built vertices away from the rest of the
    // figure. It is empty when no such point exists.
    const QString away = pointOutside(v);
    // New vertices that no step builds are added as free points first, because the steps take them
    // as inputs. They go at their explicit coordinates when given, otherwise at the template
    // place.
    for (int k = 0; k < v.size(); ++k)
        if (!has(v[k]) && !builtByStep(k))
            addFree(v[k], i.explicitCoords.contains(v[k]) ? i.explicitCoords.value(v[k]) : place[size_t(k)]);
    // Steps run in the plan's order, so a step's inputs exist before it runs.
    for (const VertexStep& s : steps)
        vertex(v, s, away);
    // Runs only after every step, so each built vertex is compared with its given place at its
    // final position.
    for (const VertexStep& s : steps)
        keepGivenPlace(v[s.vertex], i);
}

// A built vertex that the problem places by coordinates stays where it is given.
void RecordBuilding::keepGivenPlace(const QString& name, const Intent& i)
{
    // A vertex without explicit coordinates keeps its construction.
    if (!i.explicitCoords.contains(name))
        return;
    const QPointF wanted = i.explicitCoords.value(name);
    const auto at = positions().point(name);
    // The tolerance grows with the size of the given point. For wanted=(3,4), with length 5, it is
    // 6e-9. A point that is missing, or is farther off than this, is replaced by a free entry at
    // the given coordinates, which drops its construction.
    if (!at || geo::dist(*at, wanted) > 1e-9 * (1 + geo::length(wanted)))
        rec().replacePoint(name, makeEntry(name, QStringLiteral("free"),
                                           {{QStringLiteral("x"), num(wanted.x())}, {QStringLiteral("y"), num(wanted.y())}}));
}

// The first point of the figure that is not one of `names` nor a helper.
QString RecordBuilding::pointOutside(const QStringList& names) const
{
    // Walks the record's points in order, skipping the given names and names starting with "hlp".
    // It returns an empty string when every point is skipped.
    for (const JsonObject& e : out.record.points) {
        const QString n = PlaneRecord::nameOf(e);
        if (!names.contains(n) && !n.startsWith(QLatin1String("hlp")))
            return n;
    }
    return {};
}

// A point that sees ab at a right angle: on the hidden circle on ab as diameter, `angle` off
// the direction a→b about its centre, on the side away from `away` when one is given.
void RecordBuilding::onDiameterCircle(const QString& name, const QString& a, const QString& b, double angle, const QString& away)
{
    const Positions at = positions();
    const auto pa = at.point(a), pb = at.point(b), pw = at.point(away);
    // Raises when either endpoint is missing or the two coincide, since the circle on ab would
    // have no diameter.
    if (!pa || !pb || geo::dist(*pa, *pb) < 1e-12)
        raise(QStringLiteral("%1: chưa có đoạn %2%3").arg(name, a, b));
    const QPointF d = *pb - *pa, m = (*pa + *pb) / 2;
    // The sign of cross(d, away−m) tells which side of ab the away point is on, and the sign of
    // sin(angle) tells which side the new point would land on. When both are on the same side, the
    // angle is negated. For example, a=(0,0), b=(2,0), away=(1,1) and angle π/2 give a cross of 2
    // > 0, so the angle becomes −π/2 and the point lands at (1,−1).
    if (pw && geo::cross(d, *pw - m) * std::sin(angle) > 0)
        angle = -angle;
    const QString circle = addShape(QStringLiteral("cd_") + a + b, "circleDiameter", {{"p1", a}, {"p2", b}, {"visible", false}});
    // theta is measured about the circle's centre: the direction of a→b plus the turn. A turn of 0
    // therefore puts the point at b.
    definePoint(E(name, "onCircle", {{"circleId", circle}, {"theta", std::atan2(d.y(), d.x()) + angle}}), 3);
}

// A vertex that the kind of its shape fixes, built from the shape's other vertices.
void RecordBuilding::vertex(const QStringList& v, const VertexStep& s, const QString& away)
{
    QStringList in;
    // Turns the step's input indexes into labels. Every kind below except Affine reads in[0] and
    // in[1], and FootOnPerpendicular and the reflection also read in[2].
    for (int k : s.inputs)
        in << v[k];
    const QString& name = v[s.vertex];
    // The vertex is a weighted combination of its inputs, with an optional rotation list. awayFrom
    // is attached only when the step asks for it and a point outside the shape was found.
    if (s.how == VertexStep::How::Affine) {
        JsonObject e = E(name, "affine", {{"points", nameList(in)}, {"weights", numberList(s.weights)}});
        if (!s.rot.empty())
            e.append("rot", numberList(s.rot));
        if (s.awayFromFigure && !away.isEmpty())
            e.append("awayFrom", away);
        return definePoint(e, 3);
    }
    if (s.how == VertexStep::How::OnDiameterCircle)
        return onDiameterCircle(name, in[0], in[1], s.angle, s.awayFromFigure ? away : QString());
    // The side in[0]in[1] is needed as a line by both remaining kinds.
    const QString side = segment(in[0], in[1]);
    if (s.how == VertexStep::How::FootOnPerpendicular) {
        // A hidden perpendicular to the side through in[0]. The vertex is the foot of in[2] on it.
        const QString up = addShape(QStringLiteral("vg_") + in[0], "perpendicular",
                                    {{"throughPoint", in[0]}, {"toLine", side}, {"visible", false}});
        return definePoint(E(name, "perpFoot", {{"from", in[2]}, {"onLine", up}}), 3);
    }
    // Every remaining kind mirrors in[2] across the perpendicular bisector of in[0]in[1], which is
    // built from a hidden midpoint and a hidden perpendicular.
    const QString mid = helperName();
    definePoint(E(mid, "midpoint", {{"p1", in[0]}, {"p2", in[1]}, {"visible", false}}), 3);
    const QString axis = addShape(QStringLiteral("tt_") + in[0] + in[1], "perpendicular",
                                  {{"throughPoint", mid}, {"toLine", side}, {"visible", false}});
    definePoint(E(name, "reflectLine", {{"of", in[2]}, {"through", axis}}), 3);
}

void RecordBuilding::polygon(const QStringList& v)
{
    // The polygon's name joins its labels, so A, B, C, D gives "ABCD".
    addShape(v.join(QString()), QStringLiteral("polygon"), {{QStringLiteral("vertices"), nameList(v)}});
}

// Draws a polygon over labels that must all be points already; an unknown label raises and nothing
// new is placed.
void RecordBuilding::mark(const Intent& i)
{
    for (const QString& n : i.refs)
        if (!isPoint(n))
            raise(QStringLiteral("mark-shape: label %1 chưa định nghĩa").arg(n));
    polygon(i.refs);
}

void RecordBuilding::connect(const Intent& i)
{
    // A missing label reads as an empty string.
    const QString a = i.refs.value(0), b = i.refs.value(1);
    // The angleBisector kind always raises here, because connect has only two labels.
    if (i.kind == u"angleBisector")
        raise(QStringLiteral("connect.style=angleBisector cần 3 điểm; dùng add-point/incenter thay"));
    // A line is recorded under the alias a+b, so later references to "AB" resolve to the line
    // shape.
    if (i.kind == u"line")
        out.aliases.insert(a + b, addShape(QStringLiteral("l_") + a + b, QStringLiteral("line"),
                                           {{QStringLiteral("p1"), a}, {QStringLiteral("p2"), b}}));
    else if (i.kind == u"ray")
        addShape(QStringLiteral("r_") + a + b, QStringLiteral("ray"),
                 {{QStringLiteral("origin"), a}, {QStringLiteral("through"), b}});
    else if (i.kind == u"perpBisector")
        addShape(QStringLiteral("pb_") + a + b, QStringLiteral("perpBisector"),
                 {{QStringLiteral("p1"), a}, {QStringLiteral("p2"), b}});
    else if (a != b)
        segment(a, b);
}

void RecordBuilding::circle(const Intent& i)
{
    const QStringList& r = i.refs;
    QString centre = i.name;
    // "(O)" gives "O", and a trailing "_c" or "_t" is then removed, so "(O_c)" also gives "O".
    if (centre.startsWith(u'(') && centre.endsWith(u')'))
        centre = centre.mid(1, centre.size() - 2);
    if (centre.endsWith(QLatin1String("_c")) || centre.endsWith(QLatin1String("_t")))
        centre.chop(2); // a circle renamed apart from its centre point
    // The centre counts as named only when it is one nonempty point name without an underscore.
    // Only a named centre gets a point built for it below.
    const bool named = splitPointNames(centre).size() == 1 && !centre.contains(u'_') && !centre.isEmpty();
    // A circle given again (a centre and radius, then "through A, B, C") takes the firmer
    // description in place, under the same entry name.
    const QString previous = out.aliases.value(i.name);
    // A centre-and-radius description arriving after the circle already exists is ignored, and the
    // earlier entry stays.
    if (!previous.isEmpty() && i.kind == u"centerRadius")
        return;
    // When the circle already exists, its entry is rewritten in place under the old name, so
    // shapes that refer to it stay valid. If no shape bears that name, a new one is added, and its
    // name is aliased under both the intent's name and a named centre.
    auto shapeNamed = [&](const QString& kind, std::initializer_list<JsonObject::Member> fields) {
        if (!previous.isEmpty())
            for (JsonObject& e : rec().shapes)
                if (PlaneRecord::nameOf(e) == previous) {
                    e = makeEntry(previous, kind, fields);
                    return previous;
                }
        const QString name =
            addShape(QStringLiteral("c_") + (named ? centre : QString(i.name).remove(QRegularExpression(QStringLiteral("[()]")))),
                     kind, fields);
        out.aliases.insert(i.name, name);
        if (named)
            out.aliases.insert(centre, name);
        return name;
    };
    auto needVertices = [&](const char* what) {
        for (const QString& v : r)
            if (!isPoint(v))
                raise(QStringLiteral("%1: vertex %2 chưa định nghĩa").arg(QLatin1String(what), v));
    };
    const QString k = i.kind;
    if (k == u"centerRadius" || k == u"centerThrough" || k == u"centerSegment") {
        // An unnamed centre must already be a point. A named centre that is not yet a point is
        // added free at the next default place.
        if (!named && !isPoint(centre))
            raise(QStringLiteral("%1 cần center").arg(k));
        if (!isPoint(centre))
            addFree(centre, nextDefault());
        if (k == u"centerRadius")
            shapeNamed(QStringLiteral("circleCR"),
                       {{QStringLiteral("center"), centre}, {QStringLiteral("radius"), num(i.number > 0 ? i.number : 3)}});
        else if (k == u"centerThrough")
            shapeNamed(QStringLiteral("circleCP"),
                       {{QStringLiteral("center"), centre}, {QStringLiteral("surfacePoint"), r.value(0)}});
        else {
            if (r.size() != 2)
                raise(QStringLiteral("centerSegment cần center + 2 điểm"));
            // A helper point at the distance |r0 r1| from the centre, taken toward whichever of
            // the two labels is not the centre. Passing the circle through it makes the radius
            // equal that segment.
            const QString rim = helperName();
            definePoint(
                makeEntry(rim, QStringLiteral("pointAtDistance"),
                          {{QStringLiteral("from"), centre},
                           {QStringLiteral("through"), r[0] == centre ? r[1] : r[0]},
                           {QStringLiteral("distance"), JsonObject{{QStringLiteral("kind"), QStringLiteral("segmentLength")},
                                                                   {QStringLiteral("p1"), r[0]},
                                                                   {QStringLiteral("p2"), r[1]}}},
                           {QStringLiteral("origin"), QStringLiteral("from")}}));
            shapeNamed(QStringLiteral("circleCP"), {{QStringLiteral("center"), centre}, {QStringLiteral("surfacePoint"), rim}});
        }
        return;
    }
    if (k == u"diameter") {
        if (r.size() != 2)
            raise(QStringLiteral("diameter cần endpoints"));
        // Both endpoints are placed only when neither exists; if just one exists, the other is not
        // added here.
        if (!isPoint(r[0]) && !isPoint(r[1])) {
            addFree(r[0], QPointF(-3, 0));
            addFree(r[1], QPointF(3, 0));
        }
        // A missing firmness defaults to 3 for an existing point and −1 for a missing one. The
        // centre is therefore built as the midpoint when it is absent or only weakly fixed, and a
        // point already fixed at firmness 3 is left alone.
        if (named && m_firmness.value(centre, isPoint(centre) ? 3 : -1) < 3)
            definePoint(
                makeEntry(centre, QStringLiteral("midpoint"), {{QStringLiteral("p1"), r[0]}, {QStringLiteral("p2"), r[1]}}));
        shapeNamed(QStringLiteral("circleDiameter"), {{QStringLiteral("p1"), r[0]}, {QStringLiteral("p2"), r[1]}});
        return;
    }
    if (k == u"through3" || k == u"ninePoint") {
        QStringList p = r;
        if (p.size() != 3)
            raise(QStringLiteral("%1 cần 3 điểm").arg(k));
        // For the nine-point circle, each vertex is replaced by the midpoint of the opposite side:
        // p[0] becomes the midpoint of r[1]r[2], and so on. The circle then passes through those
        // midpoints.
        if (k == u"ninePoint")
            for (int j = 0; j < 3; ++j) {
                const QString mid = helperName();
                definePoint(makeEntry(mid, QStringLiteral("midpoint"),
                                      {{QStringLiteral("p1"), r[(j + 1) % 3]}, {QStringLiteral("p2"), r[(j + 2) % 3]}}));
                p[j] = mid;
            }
        // A named, weakly fixed centre becomes the circumcenter of the three points, with the
        // circle through p[0]. Otherwise the circle is given by the three points directly.
        if (named && m_firmness.value(centre, isPoint(centre) ? 3 : -1) < 3) {
            definePoint(makeEntry(centre, QStringLiteral("circumcenter"), {{QStringLiteral("vertices"), nameList(p)}}));
            shapeNamed(QStringLiteral("circleCP"), {{QStringLiteral("center"), centre}, {QStringLiteral("surfacePoint"), p[0]}});
        } else {
            shapeNamed(QStringLiteral("circle3"),
                       {{QStringLiteral("p1"), p[0]}, {QStringLiteral("p2"), p[1]}, {QStringLiteral("p3"), p[2]}});
        }
        return;
    }
    if (k == u"inscribedIn" || k == u"excircle") {
        const bool in = k == u"inscribedIn";
        // Vertex existence is checked before the count check, so an undefined vertex raises first.
        needVertices(in ? "inscribedIn" : "excircle");
        if (r.size() != 3)
            raise(QStringLiteral("%1 cần 3 đỉnh").arg(k));
        if (named && m_firmness.value(centre, isPoint(centre) ? 3 : -1) < 3)
            definePoint(in ? makeEntry(centre, QStringLiteral("incenter"), {{QStringLiteral("vertices"), nameList(r)}})
                           : makeEntry(centre, QStringLiteral("excenter"),
                                       {{QStringLiteral("vertices"), nameList(r)}, {QStringLiteral("opposite"), r[0]}}));
        if (in)
            shapeNamed(QStringLiteral("incircle"), {{QStringLiteral("vertices"), nameList(r)}});
        else
            shapeNamed(QStringLiteral("excircle"),
                       {{QStringLiteral("vertices"), nameList(r)}, {QStringLiteral("opposite"), r[0]}});
        return;
    }
    raise(QStringLiteral("draw-circle: kiểu %1 chưa hỗ trợ").arg(k));
}

void RecordBuilding::line(const Intent& i)
{
    const QStringList& r = i.refs;
    const QString k = i.kind;
    auto named = [&](const QString& kind, std::initializer_list<JsonObject::Member> fields) {
        // An unnamed line is added under its kind as the requested name, and only a named one gets
        // an alias.
        const QString name = addShape(i.name.isEmpty() ? kind : i.name, kind, fields);
        if (!i.name.isEmpty())
            out.aliases.insert(i.name, name);
        return name;
    };
    if (k == u"perpThrough" || k == u"parallelThrough") {
        if (r.size() < 2 || r[0].isEmpty() || r[1].isEmpty())
            raise(QStringLiteral("%1 cần through + to").arg(k));
        // The second label is resolved to a line before building the perpendicular or parallel
        // through the first.
        const QString to = lineRef(r[1], true);
        const QString name = named(k == u"perpThrough" ? QStringLiteral("perpendicular") : QStringLiteral("parallel"),
                                   {{QStringLiteral("throughPoint"), r[0]}, {QStringLiteral("toLine"), to}});
        // which == 1 marks a helper line that is built but hidden.
        if (i.which == 1)
            hide(name);
        return;
    }
    if (k == u"tangentAt") {
        if (r.size() < 2)
            raise(QStringLiteral("tangentAt cần through + circle"));
        const QString name = named(QStringLiteral("tangent"), {{QStringLiteral("throughPoint"), r[0]},
                                                               {QStringLiteral("toCircle"), circleRef(r[1])},
                                                               {QStringLiteral("branch"), QStringLiteral("on")}});
        if (i.which == 1) // a helper line that only places points
            hide(name);
        return;
    }
    if (k == u"tangentFromExt") {
        if (r.size() < 2)
            raise(QStringLiteral("tangentFromExt cần from + circle"));
        const QString c = circleRef(r[1]);
        // which == 2 draws both tangents, named i.name_0 and i.name_1 for branches 0 and 1. These
        // are added directly, without an alias.
        if (i.which == 2) {
            for (int b = 0; b < 2; ++b)
                addShape(
                    i.name + QStringLiteral("_%1").arg(b), QStringLiteral("tangent"),
                    {{QStringLiteral("throughPoint"), r[0]}, {QStringLiteral("toCircle"), c}, {QStringLiteral("branch"), b}});
            return;
        }
        // Otherwise only one branch is drawn: branch 1 when which is 1, else branch 0.
        named(QStringLiteral("tangent"), {{QStringLiteral("throughPoint"), r[0]},
                                          {QStringLiteral("toCircle"), c},
                                          {QStringLiteral("branch"), i.which == 1 ? 1 : 0}});
        return;
    }
    if (k == u"angleBisector") {
        if (r.size() != 3)
            raise(QStringLiteral("angleBisector cần p1 + vertex + p2"));
        named(k, {{QStringLiteral("p1"), r[0]}, {QStringLiteral("vertex"), r[1]}, {QStringLiteral("p2"), r[2]}});
        return;
    }
    if (k == u"externalBisector") {
        // Perpendicular at the vertex to the inner bisector, which is built but not drawn.
        if (r.size() != 3)
            raise(QStringLiteral("externalBisector cần p1 + vertex + p2"));
        // The inner bisector is named "pg_" plus the vertex, so two external bisectors at the same
        // vertex request the same name.
        const QString inner = addShape(QStringLiteral("pg_") + r[1], "angleBisector",
                                       {{"p1", r[0]}, {"vertex", r[1]}, {"p2", r[2]}, {"visible", false}});
        named(QStringLiteral("perpendicular"), {{QStringLiteral("throughPoint"), r[1]}, {QStringLiteral("toLine"), inner}});
        return;
    }
    if (k == u"lineThrough") {
        if (r.size() < 2)
            raise(QStringLiteral("lineThrough cần ít nhất 2 điểm"));
        named(k, {{QStringLiteral("points"), nameList(r)}});
        return;
    }
    if (k == u"radicalAxis") {
        if (r.size() != 2)
            raise(QStringLiteral("radicalAxis cần circle1 + circle2"));
        named(k, {{QStringLiteral("circle1"), circleRef(r[0])}, {QStringLiteral("circle2"), circleRef(r[1])}});
        return;
    }
    if (k == u"perpBisector") {
        // A single label such as "AB" is split into two point names.
        const QStringList ab = r.size() == 1 ? splitPointNames(r[0]) : r;
        if (ab.size() != 2)
            raise(QStringLiteral("perpBisector cần p1 + p2"));
        const QString name = named(k, {{QStringLiteral("p1"), ab[0]}, {QStringLiteral("p2"), ab[1]}});
        if (i.which == 1)
            hide(name);
        return;
    }
    if (k == u"through2") {
        if (r.size() != 2)
            raise(QStringLiteral("through2 cần 2 điểm"));
        if (i.variant == u"ray")
            named(QStringLiteral("ray"), {{QStringLiteral("origin"), r[0]}, {QStringLiteral("through"), r[1]}});
        else
            named(QStringLiteral("line"), {{QStringLiteral("p1"), r[0]}, {QStringLiteral("p2"), r[1]}});
        return;
    }
    if (k == u"free") {
        // Three preset pairs of endpoints, used in turn. The fourth free line reuses the first
        // pair, since 3 % 3 = 0.
        static const QPointF ends[][2] = {{{-5, -1}, {5, -0.5}}, {{-5, 2}, {5, 3}}, {{-4, -4}, {4, 5}}};
        const auto& e = ends[m_freeLines++ % 3];
        const QString a = helperName(), b = helperName();
        addFree(a, e[0]);
        addFree(b, e[1]);
        named(QStringLiteral("line"), {{QStringLiteral("p1"), a}, {QStringLiteral("p2"), b}});
        return;
    }
    if (k == u"secantThrough") {
        // Through the point, turned 12° off its line to the centre: it meets the circle
        // twice as long as the point stays farther than r / sin 12° from the centre.
        const QString centre = centreOf(circleRef(r.value(1)));
        if (r.size() < 2 || !isPoint(r[0]) || centre.isEmpty())
            raise(QStringLiteral("secantThrough cần điểm và đường tròn"));
        // A helper direction point turned kSecantTurnDeg about the given point. With radius 2, sin
        // 12° ≈ 0.208 requires a distance above about 9.6 from the centre.
        const QString dir = turned(centre, r[0], kSecantTurnDeg);
        const QString name = named(QStringLiteral("line"), {{QStringLiteral("p1"), r[0]}, {QStringLiteral("p2"), dir}});
        if (i.which == 1)
            hide(name);
        return;
    }
    if (k == u"euler") {
        if (r.size() != 3)
            raise(QStringLiteral("euler cần 3 đỉnh"));
        // The Euler line passes through two helper points, the circumcenter and the orthocenter of
        // the three vertices.
        const QString o = helperName(), h = helperName();
        definePoint(makeEntry(o, QStringLiteral("circumcenter"), {{QStringLiteral("vertices"), nameList(r)}}));
        definePoint(makeEntry(h, QStringLiteral("orthocenter"), {{QStringLiteral("vertices"), nameList(r)}}));
        named(QStringLiteral("line"), {{QStringLiteral("p1"), o}, {QStringLiteral("p2"), h}});
        return;
    }
    // Any kind not matched above raises.
    raise(QStringLiteral("draw-line: kiểu %1 chưa hỗ trợ").arg(k));
}

} // namespace brivo::figures::construction::building
