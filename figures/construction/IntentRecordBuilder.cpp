#include "figures/construction/IntentRecordBuilder.h"

#include "figures/construction/DependencyOrder.h"
#include "figures/construction/PlaneGeometry.h"
#include "figures/construction/PositionEvaluator.h"
#include "figures/construction/RecordAdjustments.h"
#include "figures/construction/RecordValidator.h"
#include "figures/construction/ShapeTemplates.h"
#include "figures/construction/ShapeVertices.h"
#include "figures/problem/PlaneRule.h"

#include <QRegularExpression>
#include <QSet>

#include <numbers>
#include <optional>

namespace brivo::figures::construction {
namespace {

using problem::Intent;
using problem::splitPointNames;

struct BuildError {
    QString message;
};

[[noreturn]] void raise(const QString& message) { throw BuildError{message}; }

JsonValue num(double v) { return JsonValue(v); }

// How far a secant through a point is turned off the point's line to the centre, in degrees.
constexpr double kSecantTurnDeg = 12;

JsonObject E(const QString& name, const char* kind, std::initializer_list<JsonObject::Member> fields)
{
    return makeEntry(name, QString::fromLatin1(kind), fields);
}

JsonValue numberList(const std::vector<double>& values)
{
    JsonArray a;
    for (double v : values)
        a.push_back(std::abs(v) < 1e-15 ? 0.0 : v);
    return JsonValue(std::move(a));
}

JsonValue numbers(std::initializer_list<double> values)
{
    JsonArray a;
    for (double v : values)
        a.push_back(std::abs(v) < 1e-15 ? 0.0 : v);
    return JsonValue(std::move(a));
}


class Builder {
public:
    RecordBuild out;
    QSet<QString> m_twoTangentsFrom;    // points the problem draws two tangents from

    void intent(const Intent& i)
    {
        m_current = 3;
        switch (i.op) {
        case Intent::Op::DrawShape: return shape(i);
        case Intent::Op::AddPoint: return point(i);
        case Intent::Op::Connect: return connect(i);
        case Intent::Op::DrawCircle: return circle(i);
        case Intent::Op::DrawLine: return line(i);
        case Intent::Op::MarkShape: return mark(i);
        }
    }

private:
    PlaneRecord& rec() { return out.record; }
    int m_free = 0, m_onLine = 0, m_onSegment = 0, m_helpers = 0;

    bool has(const QString& name) const { return out.record.contains(name); }
    bool isPoint(const QString& name) const
    {
        for (const JsonObject& e : out.record.points)
            if (PlaneRecord::nameOf(e) == name)
                return true;
        return false;
    }

    Positions positions() const { return PositionEvaluator::evaluate(out.record, DependencyOrder::of(out.record).names); }

    QString helperName() { return QStringLiteral("hlp%1").arg(++m_helpers); }

    // --- points ----------------------------------------------------------------------------

    // How firmly an intent places its point: a free placement, a point put outside a circle,
    // a point put somewhere on a line or circle, a construction.
    static int strength(const Intent& i)
    {
        if (i.kind == u"free" || i.kind == u"offLine" || i.kind == u"inside")
            return 0;
        if (i.kind == u"externalToCircle")
            return 1;
        if (i.kind == u"onCircle" || i.kind == u"onSegment" || (i.kind == u"onLine" && i.variant == u"default"))
            return 2;
        return 3;
    }

    // A point name is never redefined, except that a firmer definition replaces a weaker one
    // (a construction replaces a free placement) when it does not make a reference cycle.
    void definePoint(JsonObject entry, int firmness = -1)
    {
        if (firmness < 0)
            firmness = m_current;
        const QString name = PlaneRecord::nameOf(entry);
        if (const JsonObject* old = rec().find(name)) {
            if (!isPoint(name) || firmness <= m_firmness.value(name, 0))
                return;
            const JsonObject previous = *old;
            rec().replacePoint(name, entry);
            if (!DependencyOrder::of(rec()).ok) {
                rec().replacePoint(name, previous);
                if (alreadyHolds(name, entry))
                    out.satisfied << name;
                return;
            }
            m_firmness.insert(name, firmness);
            return;
        }
        m_firmness.insert(name, firmness);
        rec().replacePoint(name, std::move(entry));
    }
    QHash<QString, int> m_firmness;

    // Whether the point, as it stands, is where `definition` would put it (a vertex of a
    // triangle said to lie on the triangle's own circumcircle).
    bool alreadyHolds(const QString& name, JsonObject definition)
    {
        const QString probe = QStringLiteral("probe%1").arg(m_helpers + 1);
        definition.set(QStringLiteral("name"), probe);
        PlaneRecord copy = out.record;
        copy.points.push_back(definition);
        const Positions at = PositionEvaluator::evaluate(copy, DependencyOrder::of(copy).names);
        if (PlaneRecord::kindOf(definition) == u"onCircle") {   // on the circle, wherever
            const auto c = at.circles.constFind(definition.value(u"circleId").toString());
            return c != at.circles.constEnd() && at.points.contains(name)
                   && std::abs(geo::dist(at.points.value(name), c->centre) - c->radius) < 1e-9;
        }
        return at.points.contains(probe) && at.points.contains(name) && geo::dist(at.points.value(probe), at.points.value(name)) < 1e-9;
    }
    int m_current = 3;      // firmness of the add-point intent being built

    // Where `definition` would put its point, without adding it.
    std::optional<QPointF> probe(JsonObject definition)
    {
        const QString name = QStringLiteral("probe%1").arg(m_helpers + 1);
        definition.set(QStringLiteral("name"), name);
        PlaneRecord copy = out.record;
        copy.points.push_back(definition);
        return PositionEvaluator::evaluate(copy, DependencyOrder::of(copy).names).point(name);
    }

    // Whether the point `definition` makes lies on the segment ab (a point put on a side).
    bool withinSegment(const JsonObject& definition, const QString& a, const QString& b)
    {
        const Positions at = positions();
        const auto p = probe(definition), pa = at.point(a), pb = at.point(b);
        if (!p || !pa || !pb || geo::dist(*pa, *pb) < 1e-12)
            return false;
        const double t = geo::parameter(*p, *pa, *pb);
        return t >= -1e-9 && t <= 1 + 1e-9;
    }

    void addFree(const QString& name, QPointF at, int firmness = 0)
    {
        definePoint(makeEntry(name, QStringLiteral("free"), {{QStringLiteral("x"), num(at.x())}, {QStringLiteral("y"), num(at.y())}}), firmness);
    }

    QPointF nextDefault()
    {
        static const QPointF cycle[] = {{3, 3}, {-3, 3}, {3, -3}, {-3, -3}, {4, 0}, {-4, 0}, {0, 4}, {0, -4}};
        return cycle[m_free++ % 8];
    }

    // --- shapes ----------------------------------------------------------------------------

    QString shapeName(const QString& wanted)
    {
        QString base = wanted;
        base.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_'\\x{2080}-\\x{2089}]")));
        if (base.isEmpty() || !base.front().isLetter() || base.front().unicode() > 127)
            base.prepend(u's');
        base = base.left(10);
        QString name = base;
        for (int k = 2; has(name); ++k)
            name = base + QString::number(k);
        return name;
    }

    QString addShape(const QString& wanted, const QString& kind, std::initializer_list<JsonObject::Member> fields)
    {
        const QString name = shapeName(wanted);
        rec().shapes.push_back(makeEntry(name, kind, fields));
        return name;
    }

    const JsonObject* segmentBetween(const QString& a, const QString& b) const
    {
        for (const JsonObject& e : out.record.shapes)
            if (PlaneRecord::kindOf(e) == u"segment") {
                const QString p = e.value(u"p1").toString(), q = e.value(u"p2").toString();
                if ((p == a && q == b) || (p == b && q == a))
                    return &e;
            }
        return nullptr;
    }

    QString segment(const QString& a, const QString& b)
    {
        if (const JsonObject* e = segmentBetween(a, b))
            return PlaneRecord::nameOf(*e);
        return addShape(QStringLiteral("s_") + a + b, QStringLiteral("segment"), {{QStringLiteral("p1"), a}, {QStringLiteral("p2"), b}});
    }

    static bool isNamedLine(const QString& ref)
    {
        static const QRegularExpression named(QStringLiteral("^(?:[a-z][0-9]?'?|[A-Z][a-z]'?)$"));
        return named.match(ref).hasMatch();
    }

    // A line reference: a line or circle made by an intent, or two point names (their segment,
    // made when missing). An unknown name is kept, for the validator to report.
    QString lineRef(const QString& ref, bool sorted = false)
    {
        if (out.aliases.contains(ref))
            return out.aliases.value(ref);
        QStringList ends = splitPointNames(ref);
        if (ends.size() == 2 && !ref.contains(u'_') && !isNamedLine(ref)) {
            if (sorted)
                ends.sort();
            return segment(ends[0], ends[1]);
        }
        return ref;
    }

    QString circleRef(const QString& ref)
    {
        QString r = ref;
        if (r.startsWith(u'(') && r.endsWith(u')'))
            r = r.mid(1, r.size() - 2);
        return out.aliases.value(ref, out.aliases.value(r, r));
    }

    // The centre of a circle entry, when it has one.
    QString centreOf(const QString& circle) const
    {
        const JsonObject* e = out.record.find(circle);
        return e ? e->value(u"center").toString() : QString();
    }

    // The two named ends of a line entry, when it has them.
    QStringList endsOf(const QString& line) const
    {
        const JsonObject* e = out.record.find(line);
        if (!e)
            return {};
        const QString k = PlaneRecord::kindOf(*e);
        if (k == u"segment" || k == u"line")
            return {e->value(u"p1").toString(), e->value(u"p2").toString()};
        if (k == u"ray")
            return {e->value(u"origin").toString(), e->value(u"through").toString()};
        if (k == u"perpendicular" || k == u"parallel" || k == u"tangent")
            return {e->value(u"throughPoint").toString()};
        if (k == u"angleBisector")
            return {e->value(u"vertex").toString()};
        if (k == u"lineThrough")
            return namesIn(e->value(u"points"));
        return {};
    }

    // --- draw-shape and mark-shape ---------------------------------------------------------

    void shape(const Intent& i)
    {
        const ShapeTemplate t = ShapeTemplates::find(i.kind, i.variant);
        if (t.points.empty() || t.points.size() != size_t(i.refs.size()))
            raise(QStringLiteral("Shape %1 cần %2 labels, nhận %3").arg(i.kind).arg(t.points.size()).arg(i.refs.size()));
        const QStringList& v = i.refs;
        const Positions at = positions();
        std::vector<QPointF> place = t.points;
        QList<int> existing;
        for (int k = 0; k < v.size(); ++k)
            if (at.points.contains(v[k]))
                existing << k;
        QList<QPointF> freePoints;
        for (const JsonObject& e : rec().points)
            if (PlaneRecord::kindOf(e) == u"free")
                freePoints << at.points.value(PlaneRecord::nameOf(e));
        auto clashes = [&](QPointF p) {
            return std::any_of(freePoints.begin(), freePoints.end(), [&](QPointF q) { return geo::dist(p, q) < 1e-9; });
        };
        if (existing.size() == 1) {
            const QPointF shift = at.points.value(v[existing[0]]) - t.points[size_t(existing[0])];
            for (QPointF& p : place)
                p += shift;
        } else if (existing.size() >= 2) {
            const QPointF a = at.points.value(v[existing[0]]), b = at.points.value(v[existing[1]]);
            QPointF others;
            int count = 0;
            for (int k = 0; k < freePoints.size(); ++k)
                others += freePoints[k], ++count;
            const QPointF mid = (a + b) / 2;
            QPointF n = geo::unit(geo::turn(b - a)).value_or(QPointF(0, 1));
            if (count > 0 && geo::dot(others / count - mid, n) > 0)
                n = -n;
            for (int k = 0; k < v.size(); ++k)
                if (!existing.contains(k) && clashes(place[size_t(k)]))
                    place[size_t(k)] = mid + n * (0.8 * geo::dist(a, b));
        }
        // A clash left is resolved by stepping the new vertices together, so that the shape
        // keeps its form (a right angle stays right).
        auto anyClash = [&] {
            for (int k = 0; k < v.size(); ++k)
                if (!has(v[k]) && !i.explicitCoords.contains(v[k]) && clashes(place[size_t(k)]))
                    return true;
            return false;
        };
        for (int step = 0; step < 1000 && anyClash(); ++step)
            for (int k = 0; k < v.size(); ++k)
                if (!has(v[k]) && !i.explicitCoords.contains(v[k]))
                    place[size_t(k)] += QPointF(1.4, 1.1);
        // The vertices the kind fixes are built from the others. When the problem gives every
        // vertex (coordinates, or measures the rules turned into coordinates), the shape keeps
        // those proportions, and a vertex is built only where it lands on its given place.
        const bool allGiven = std::all_of(v.begin(), v.end(), [&](const QString& n) { return i.explicitCoords.contains(n); });
        std::vector<bool> fresh, given;
        std::vector<QPointF> proportions = t.points;
        for (int k = 0; k < v.size(); ++k) {
            given.push_back(has(v[k]));
            fresh.push_back(!has(v[k]) && (allGiven || !i.explicitCoords.contains(v[k])));
            if (allGiven)
                proportions[size_t(k)] = i.explicitCoords.value(v[k]);
        }
        const std::vector<VertexStep> steps = ShapeVertices::plan(t, proportions, fresh, given);
        auto builtByStep = [&](int k) {
            return std::any_of(steps.begin(), steps.end(), [&](const VertexStep& s) { return s.vertex == k; });
        };
        const QString away = pointOutside(v);
        for (int k = 0; k < v.size(); ++k)
            if (!has(v[k]) && !builtByStep(k))
                addFree(v[k], i.explicitCoords.contains(v[k]) ? i.explicitCoords.value(v[k]) : place[size_t(k)]);
        for (const VertexStep& s : steps)
            vertex(v, s, away);
        for (const VertexStep& s : steps)
            keepGivenPlace(v[s.vertex], i);
        polygon(v);
    }

    // A built vertex that the problem places by coordinates stays where it is given.
    void keepGivenPlace(const QString& name, const Intent& i)
    {
        if (!i.explicitCoords.contains(name))
            return;
        const QPointF wanted = i.explicitCoords.value(name);
        const auto at = positions().point(name);
        if (!at || geo::dist(*at, wanted) > 1e-9 * (1 + geo::length(wanted)))
            rec().replacePoint(name, makeEntry(name, QStringLiteral("free"), {{QStringLiteral("x"), num(wanted.x())}, {QStringLiteral("y"), num(wanted.y())}}));
    }

    // The first point of the figure that is not one of `names` nor a helper.
    QString pointOutside(const QStringList& names) const
    {
        for (const JsonObject& e : out.record.points) {
            const QString n = PlaneRecord::nameOf(e);
            if (!names.contains(n) && !n.startsWith(QLatin1String("hlp")))
                return n;
        }
        return {};
    }

    // A vertex that the kind of its shape fixes, built from the shape's other vertices.
    void vertex(const QStringList& v, const VertexStep& s, const QString& away)
    {
        QStringList in;
        for (int k : s.inputs)
            in << v[k];
        const QString& name = v[s.vertex];
        if (s.how == VertexStep::How::Affine) {
            JsonObject e = E(name, "affine", {{"points", nameList(in)}, {"weights", numberList(s.weights)}});
            if (!s.rot.empty())
                e.append("rot", numberList(s.rot));
            if (s.awayFromFigure && !away.isEmpty())
                e.append("awayFrom", away);
            return definePoint(e, 3);
        }
        const QString side = segment(in[0], in[1]);
        if (s.how == VertexStep::How::FootOnPerpendicular) {
            const QString up = addShape(QStringLiteral("vg_") + in[0], "perpendicular", {{"throughPoint", in[0]}, {"toLine", side}, {"visible", false}});
            return definePoint(E(name, "perpFoot", {{"from", in[2]}, {"onLine", up}}), 3);
        }
        const QString mid = helperName();
        definePoint(E(mid, "midpoint", {{"p1", in[0]}, {"p2", in[1]}, {"visible", false}}), 3);
        const QString axis = addShape(QStringLiteral("tt_") + in[0] + in[1], "perpendicular", {{"throughPoint", mid}, {"toLine", side}, {"visible", false}});
        definePoint(E(name, "reflectLine", {{"of", in[2]}, {"through", axis}}), 3);
    }

    void polygon(const QStringList& v)
    {
        addShape(v.join(QString()), QStringLiteral("polygon"), {{QStringLiteral("vertices"), nameList(v)}});
    }

    void mark(const Intent& i)
    {
        for (const QString& n : i.refs)
            if (!isPoint(n))
                raise(QStringLiteral("mark-shape: label %1 chưa định nghĩa").arg(n));
        polygon(i.refs);
    }

    // --- connect ---------------------------------------------------------------------------

    void connect(const Intent& i)
    {
        const QString a = i.refs.value(0), b = i.refs.value(1);
        if (i.kind == u"angleBisector")
            raise(QStringLiteral("connect.style=angleBisector cần 3 điểm; dùng add-point/incenter thay"));
        if (i.kind == u"line")
            out.aliases.insert(a + b, addShape(QStringLiteral("l_") + a + b, QStringLiteral("line"), {{QStringLiteral("p1"), a}, {QStringLiteral("p2"), b}}));
        else if (i.kind == u"ray")
            addShape(QStringLiteral("r_") + a + b, QStringLiteral("ray"), {{QStringLiteral("origin"), a}, {QStringLiteral("through"), b}});
        else if (i.kind == u"perpBisector")
            addShape(QStringLiteral("pb_") + a + b, QStringLiteral("perpBisector"), {{QStringLiteral("p1"), a}, {QStringLiteral("p2"), b}});
        else if (a != b)
            segment(a, b);
    }

    // --- draw-circle -----------------------------------------------------------------------

    void circle(const Intent& i)
    {
        const QStringList& r = i.refs;
        QString centre = i.name;
        if (centre.startsWith(u'(') && centre.endsWith(u')'))
            centre = centre.mid(1, centre.size() - 2);
        if (centre.endsWith(QLatin1String("_c")) || centre.endsWith(QLatin1String("_t")))
            centre.chop(2);     // a circle renamed apart from its centre point
        const bool named = splitPointNames(centre).size() == 1 && !centre.contains(u'_') && !centre.isEmpty();
        // A circle given again (a centre and radius, then "through A, B, C") takes the firmer
        // description in place, under the same entry name.
        const QString previous = out.aliases.value(i.name);
        if (!previous.isEmpty() && i.kind == u"centerRadius")
            return;
        auto shapeNamed = [&](const QString& kind, std::initializer_list<JsonObject::Member> fields) {
            if (!previous.isEmpty())
                for (JsonObject& e : rec().shapes)
                    if (PlaneRecord::nameOf(e) == previous) {
                        e = makeEntry(previous, kind, fields);
                        return previous;
                    }
            const QString name = addShape(QStringLiteral("c_") + (named ? centre : QString(i.name).remove(QRegularExpression(QStringLiteral("[()]")))), kind, fields);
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
            if (!named && !isPoint(centre))
                raise(QStringLiteral("%1 cần center").arg(k));
            if (!isPoint(centre))
                addFree(centre, nextDefault());
            if (k == u"centerRadius")
                shapeNamed(QStringLiteral("circleCR"), {{QStringLiteral("center"), centre}, {QStringLiteral("radius"), num(i.number > 0 ? i.number : 3)}});
            else if (k == u"centerThrough")
                shapeNamed(QStringLiteral("circleCP"), {{QStringLiteral("center"), centre}, {QStringLiteral("surfacePoint"), r.value(0)}});
            else {
                if (r.size() != 2)
                    raise(QStringLiteral("centerSegment cần center + 2 điểm"));
                const QString rim = helperName();
                definePoint(makeEntry(rim, QStringLiteral("pointAtDistance"),
                                      {{QStringLiteral("from"), centre}, {QStringLiteral("through"), r[0] == centre ? r[1] : r[0]},
                                       {QStringLiteral("distance"), JsonObject{{QStringLiteral("kind"), QStringLiteral("segmentLength")},
                                                                               {QStringLiteral("p1"), r[0]}, {QStringLiteral("p2"), r[1]}}},
                                       {QStringLiteral("origin"), QStringLiteral("from")}}));
                shapeNamed(QStringLiteral("circleCP"), {{QStringLiteral("center"), centre}, {QStringLiteral("surfacePoint"), rim}});
            }
            return;
        }
        if (k == u"diameter") {
            if (r.size() != 2)
                raise(QStringLiteral("diameter cần endpoints"));
            if (!isPoint(r[0]) && !isPoint(r[1])) {
                addFree(r[0], QPointF(-3, 0));
                addFree(r[1], QPointF(3, 0));
            }
            if (named && m_firmness.value(centre, isPoint(centre) ? 3 : -1) < 3)
                definePoint(makeEntry(centre, QStringLiteral("midpoint"), {{QStringLiteral("p1"), r[0]}, {QStringLiteral("p2"), r[1]}}));
            shapeNamed(QStringLiteral("circleDiameter"), {{QStringLiteral("p1"), r[0]}, {QStringLiteral("p2"), r[1]}});
            return;
        }
        if (k == u"through3" || k == u"ninePoint") {
            QStringList p = r;
            if (p.size() != 3)
                raise(QStringLiteral("%1 cần 3 điểm").arg(k));
            if (k == u"ninePoint")
                for (int j = 0; j < 3; ++j) {
                    const QString mid = helperName();
                    definePoint(makeEntry(mid, QStringLiteral("midpoint"), {{QStringLiteral("p1"), r[(j + 1) % 3]}, {QStringLiteral("p2"), r[(j + 2) % 3]}}));
                    p[j] = mid;
                }
            if (named && m_firmness.value(centre, isPoint(centre) ? 3 : -1) < 3) {
                definePoint(makeEntry(centre, QStringLiteral("circumcenter"), {{QStringLiteral("vertices"), nameList(p)}}));
                shapeNamed(QStringLiteral("circleCP"), {{QStringLiteral("center"), centre}, {QStringLiteral("surfacePoint"), p[0]}});
            } else {
                shapeNamed(QStringLiteral("circle3"), {{QStringLiteral("p1"), p[0]}, {QStringLiteral("p2"), p[1]}, {QStringLiteral("p3"), p[2]}});
            }
            return;
        }
        if (k == u"inscribedIn" || k == u"excircle") {
            const bool in = k == u"inscribedIn";
            needVertices(in ? "inscribedIn" : "excircle");
            if (r.size() != 3)
                raise(QStringLiteral("%1 cần 3 đỉnh").arg(k));
            if (named && m_firmness.value(centre, isPoint(centre) ? 3 : -1) < 3)
                definePoint(in ? makeEntry(centre, QStringLiteral("incenter"), {{QStringLiteral("vertices"), nameList(r)}})
                               : makeEntry(centre, QStringLiteral("excenter"), {{QStringLiteral("vertices"), nameList(r)}, {QStringLiteral("opposite"), r[0]}}));
            if (in)
                shapeNamed(QStringLiteral("incircle"), {{QStringLiteral("vertices"), nameList(r)}});
            else
                shapeNamed(QStringLiteral("excircle"), {{QStringLiteral("vertices"), nameList(r)}, {QStringLiteral("opposite"), r[0]}});
            return;
        }
        raise(QStringLiteral("draw-circle: kiểu %1 chưa hỗ trợ").arg(k));
    }

    // --- draw-line -------------------------------------------------------------------------

    void line(const Intent& i)
    {
        const QStringList& r = i.refs;
        const QString k = i.kind;
        auto named = [&](const QString& kind, std::initializer_list<JsonObject::Member> fields) {
            const QString name = addShape(i.name.isEmpty() ? kind : i.name, kind, fields);
            if (!i.name.isEmpty())
                out.aliases.insert(i.name, name);
            return name;
        };
        if (k == u"perpThrough" || k == u"parallelThrough") {
            if (r.size() < 2 || r[0].isEmpty() || r[1].isEmpty())
                raise(QStringLiteral("%1 cần through + to").arg(k));
            const QString to = lineRef(r[1], true);
            const QString name = named(k == u"perpThrough" ? QStringLiteral("perpendicular") : QStringLiteral("parallel"),
                                       {{QStringLiteral("throughPoint"), r[0]}, {QStringLiteral("toLine"), to}});
            if (i.which == 1)
                hide(name);
            return;
        }
        if (k == u"tangentAt") {
            if (r.size() < 2)
                raise(QStringLiteral("tangentAt cần through + circle"));
            named(QStringLiteral("tangent"), {{QStringLiteral("throughPoint"), r[0]}, {QStringLiteral("toCircle"), circleRef(r[1])}, {QStringLiteral("branch"), QStringLiteral("on")}});
            return;
        }
        if (k == u"tangentFromExt") {
            if (r.size() < 2)
                raise(QStringLiteral("tangentFromExt cần from + circle"));
            const QString c = circleRef(r[1]);
            if (i.which == 2) {
                for (int b = 0; b < 2; ++b)
                    addShape(i.name + QStringLiteral("_%1").arg(b), QStringLiteral("tangent"),
                             {{QStringLiteral("throughPoint"), r[0]}, {QStringLiteral("toCircle"), c}, {QStringLiteral("branch"), b}});
                return;
            }
            named(QStringLiteral("tangent"), {{QStringLiteral("throughPoint"), r[0]}, {QStringLiteral("toCircle"), c}, {QStringLiteral("branch"), i.which == 1 ? 1 : 0}});
            return;
        }
        if (k == u"angleBisector") {
            if (r.size() != 3)
                raise(QStringLiteral("angleBisector cần p1 + vertex + p2"));
            named(k, {{QStringLiteral("p1"), r[0]}, {QStringLiteral("vertex"), r[1]}, {QStringLiteral("p2"), r[2]}});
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
            const QStringList ab = r.size() == 1 ? splitPointNames(r[0]) : r;
            if (ab.size() != 2)
                raise(QStringLiteral("perpBisector cần p1 + p2"));
            named(k, {{QStringLiteral("p1"), ab[0]}, {QStringLiteral("p2"), ab[1]}});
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
            const QString dir = turned(centre, r[0], kSecantTurnDeg);
            const QString name = named(QStringLiteral("line"), {{QStringLiteral("p1"), r[0]}, {QStringLiteral("p2"), dir}});
            if (i.which == 1)
                hide(name);
            return;
        }
        if (k == u"euler") {
            if (r.size() != 3)
                raise(QStringLiteral("euler cần 3 đỉnh"));
            const QString o = helperName(), h = helperName();
            definePoint(makeEntry(o, QStringLiteral("circumcenter"), {{QStringLiteral("vertices"), nameList(r)}}));
            definePoint(makeEntry(h, QStringLiteral("orthocenter"), {{QStringLiteral("vertices"), nameList(r)}}));
            named(QStringLiteral("line"), {{QStringLiteral("p1"), o}, {QStringLiteral("p2"), h}});
            return;
        }
        raise(QStringLiteral("draw-line: kiểu %1 chưa hỗ trợ").arg(k));
    }
    int m_freeLines = 0;

    // A hidden point: `of` turned about `about` by the angle (counter-clockwise for a positive one).
    QString turned(const QString& of, const QString& about, double degrees)
    {
        const double a = degrees * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
        const QString helper = helperName();
        definePoint(E(helper, "affine", {{"points", nameList({of, about})}, {"weights", numbers({c, 1 - c})}, {"rot", numbers({s, -s})}}), 3);
        return helper;
    }

    // A hidden point on a line, away from `awayFrom`, so that a ray along the line can be named.
    QString pointOnLine(const QString& line, const QString& awayFrom)
    {
        const QString helper = helperName();
        definePoint(E(helper, "onLine", {{"lineId", line}, {"t", 1}}), 3);
        const Positions at = positions();
        if (at.points.contains(helper) && at.points.contains(awayFrom) && geo::dist(at.points.value(helper), at.points.value(awayFrom)) < 1e-9)
            rec().replacePoint(helper, E(helper, "onLine", {{"lineId", line}, {"t", 0}}));
        return helper;
    }

    void hide(const QString& shape)
    {
        for (JsonObject& e : rec().shapes)
            if (PlaneRecord::nameOf(e) == shape)
                e.set(QStringLiteral("visible"), false);
    }

    // --- add-point -------------------------------------------------------------------------

    void point(const Intent& i);
    void angleOnLine(const Intent& i);
    JsonObject viewingBranch(JsonObject e, const QStringList& ends, const QString& line, int which);
    void onPerpBisector(const Intent& i);
    void pointOnLine(const Intent& i);
    void circlePoint(const Intent& i);
    void transformed(const Intent& i);
    void placedFreely(const Intent& i);
};


void Builder::point(const Intent& i)
{
    const QString& n = i.name;
    const QStringList& r = i.refs;
    const QString& k = i.kind;
    const int firmness = strength(i);
    if (isPoint(n) && firmness <= m_firmness.value(n, 0))
        return;
    m_current = firmness;
    if (k == u"free") {
        if (i.explicitCoords.contains(n))
            return addFree(n, i.explicitCoords.value(n));
        return addFree(n, nextDefault());
    }
    if (k == u"midpoint") {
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
        const QStringList v = r.size() == 1 ? splitPointNames(r[0]) : r;
        return definePoint(makeEntry(n, k, {{"vertices", nameList(v)}}));
    }
    if (k == u"excenter") {
        const QStringList v = r.size() == 1 ? splitPointNames(r[0]) : r;
        return definePoint(E(n, "excenter", {{"vertices", nameList(v)}, {"opposite", v.value(0)}}));
    }
    if (k == u"intersection" || k == u"lineCircle") {
        if (r.size() < 2)
            raise(QStringLiteral("intersection cần of"));
        const QString a = out.aliases.contains(r[0]) ? out.aliases.value(r[0]) : lineRef(r[0]);
        const QString b = out.aliases.contains(r[1]) ? out.aliases.value(r[1]) : (k == u"lineCircle" ? circleRef(r[1]) : lineRef(r[1]));
        JsonObject e = E(n, "intersection", {{"ref1", a}, {"ref2", b}});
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
        const QStringList ab = splitPointNames(r.value(1));
        if (ab.size() != 2)
            raise(QStringLiteral("%1 cần from + onLine").arg(k));
        const QString side = lineRef(r[1]);
        QString bisector = addShape(QStringLiteral("pg_") + r[0], "angleBisector", {{"p1", ab[0]}, {"vertex", r[0]}, {"p2", ab[1]}});
        if (k == u"externalAngleBisectorFoot")
            bisector = addShape(QStringLiteral("pgn_") + r[0], "perpendicular", {{"throughPoint", r[0]}, {"toLine", bisector}});
        return definePoint(E(n, "intersection", {{"ref1", bisector}, {"ref2", side}}));
    }
    if (k == u"rightAngleViewing") {
        const QString a = r.value(0), b = r.value(1);
        const QString mid = helperName();
        definePoint(E(mid, "midpoint", {{"p1", a}, {"p2", b}, {"visible", false}}));
        const QString c = addShape(QStringLiteral("cd_") + a + b, "circleDiameter", {{"p1", a}, {"p2", b}, {"visible", false}});
        const QString line = lineRef(r.value(2));
        return definePoint(viewingBranch(E(n, "intersection", {{"ref1", c}, {"ref2", line}}), {a, b}, line, i.which));
    }
    if (k == u"pointAtDistance") {
        const QStringList unit = splitPointNames(r.value(2));
        JsonObject d = unit.size() == 2 ? JsonObject{{"kind", "segmentLength"}, {"p1", unit[0]}, {"p2", unit[1]}}
                                        : JsonObject{{"kind", "literal"}, {"value", i.number}};
        if (unit.size() == 2 && std::abs(i.number - 1) > 1e-12)
            d.append("scale", i.number);
        QString through = r.value(1);
        if (out.aliases.contains(through) && !isPoint(through))
            through = pointOnLine(out.aliases.value(through), r.value(0));
        if (i.which == 1)   // on the ray opposite to from→through, starting at `from`
            return definePoint(E(n, "pointAtDistance", {{"from", through}, {"through", r.value(0)}, {"distance", d}}));
        const JsonObject e = E(n, "pointAtDistance", {{"from", r.value(0)}, {"through", through}, {"distance", d}, {"origin", "from"}});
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
JsonObject Builder::viewingBranch(JsonObject e, const QStringList& ends, const QString& line, int which)
{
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
        for (const QString& end : ends)
            if (const auto q = at.point(end); q && geo::dist(*q, *p[b]) < 1e-9)
                return false;
        return true;
    };
    auto inside = [&](int b) {
        const auto l = at.lines.constFind(line);
        if (l == at.lines.constEnd() || l->role != Role::Segment || !p[b])
            return true;
        const double t = geo::parameter(*p[b], l->a, l->b);
        return t > 1e-6 && t < 1 - 1e-6;
    };
    int branch = which == 1 ? 1 : 0;
    if (!usable(branch) || (!inside(branch) && usable(1 - branch) && inside(1 - branch)))
        branch = 1 - branch;
    if (branch == 1)
        e.append("branch", 1);
    return e;
}

// A point of a line seen from a vertex at a given angle to an arm: the arm turned about the
// vertex by the angle, towards the far end of the line, meets the line there.
void Builder::angleOnLine(const Intent& i)
{
    const QString vertex = i.refs.value(0), arm = i.refs.value(1);
    const QString side = lineRef(i.refs.value(2));
    const Positions at = positions();
    const auto v = at.point(vertex), a = at.point(arm);
    const auto l = at.lines.constFind(side);
    if (!v || !a || l == at.lines.constEnd())
        raise(QStringLiteral("angleOnLine: thiếu điểm hoặc đường %1").arg(i.refs.value(2)));
    const QPointF far = geo::dist(l->a, *a) >= geo::dist(l->b, *a) ? l->a : l->b;
    const double sign = geo::cross(*a - *v, far - *v) >= 0 ? 1 : -1;
    const QString dir = turned(arm, vertex, sign * i.number);
    const QString ray = addShape(QStringLiteral("la_") + vertex, "line", {{"p1", vertex}, {"p2", dir}, {"visible", false}});
    definePoint(E(i.name, "intersection", {{"ref1", ray}, {"ref2", side}}));
}

// A point on the perpendicular bisector of a segment ("BC", with a point whose side it takes)
// or of two points: at the distance asked, else a tenth of the segment off its midpoint, so
// that a circle through both ends still meets the other sides of a triangle on them.
void Builder::onPerpBisector(const Intent& i)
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
    double t = i.number != 0 ? i.number : a && b ? 0.1 * geo::dist(*a, *b) : 3;
    if (a && b && s && geo::cross(*b - *a, *s - *a) < 0)
        t = -t;
    definePoint(E(i.name, "onPerpBisector", {{"p1", ab[0]}, {"p2", ab[1]}, {"t", t}}));
}

void Builder::pointOnLine(const Intent& i)
{
    const QString ref = i.refs.value(0);
    const QString line = lineRef(ref);
    const JsonObject* e = rec().find(line);
    const bool segmentLine = e && PlaneRecord::kindOf(*e) == u"segment" && !isNamedLine(ref);
    if (i.kind == u"onLine" || !segmentLine) {
        static const double cycle[] = {0.72, 0.35, 1.15, -0.35};
        const double t = i.kind == u"onLine" || i.number != 0 ? i.number : cycle[m_onLine % 4];
        ++m_onLine;
        return definePoint(E(i.name, "onLine", {{"lineId", line}, {"t", t}}));
    }
    static const double cycle[] = {0.4, 0.72, 0.22, 0.85};
    const double t = i.number > 0 && i.number < 1 ? i.number : cycle[m_onSegment % 4];
    ++m_onSegment;
    definePoint(E(i.name, "onSegment", {{"segmentId", line}, {"t", t}}));
}

void Builder::circlePoint(const Intent& i)
{
    const QString& n = i.name;
    const QStringList& r = i.refs;
    const QString& k = i.kind;
    if (k == u"onCircle")
        return definePoint(E(n, "onCircle", {{"circleId", circleRef(r.value(0))}, {"theta", i.number}}));
    if (k == u"tangentPoint")
        return definePoint(E(n, "tangentPointExt", {{"from", r.value(0)}, {"circle", circleRef(r.value(1))}, {"which", i.which == 1 ? 1 : 0}}));
    if (k == u"tangencyPoint")
        return definePoint(E(n, "tangencyPoint", {{"circle", circleRef(r.value(0))}, {"onLine", lineRef(r.value(1))}}));
    if (k == u"circleIntersection")
        return definePoint(E(n, "circleIntersection", {{"c1", circleRef(r.value(0))}, {"c2", circleRef(r.value(1))}, {"which", i.which == 1 ? 1 : 0}}));
    if (k == u"circleSecondIntersection")
        return definePoint(E(n, "circleSecondIntersection", {{"c1", circleRef(r.value(0))}, {"c2", circleRef(r.value(1))}, {"exclude", r.value(2)}}));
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
        const QString arcMode = aboutCentre ? (i.which ? QStringLiteral("major") : QStringLiteral("minor")) : QString();
        if (aboutCentre && k == u"onArc")
            ref.clear();
        JsonObject e = E(n, k == u"onArc" ? "onArc" : "arcMidpoint", {{"circle", circle}, {"a", r.value(1)}, {"b", r.value(2)}});
        if (k == u"onArc") {
            e.append("mode", !arcMode.isEmpty() ? arcMode
                             : ref.isEmpty()    ? QStringLiteral("minor")
                             : i.which          ? QStringLiteral("containing")
                                                : QStringLiteral("notContaining"));
            if (!ref.isEmpty())
                e.append("ref", ref);
            e.append("t", i.number > 0 && i.number < 1 ? i.number : 0.35);
        } else if (!ref.isEmpty()) {
            e.append(i.which ? "containing" : "notContaining", ref);
        }
        return definePoint(e);
    }
    if (k == u"commonTangentPoint") {
        const QString c1 = circleRef(r.value(0)), c2 = circleRef(r.value(1));
        definePoint(E(n, "commonTangentPoint", {{"circles", nameList({c1, c2})}, {"on", i.which & 1}, {"variant", (i.which & 4) ? "internal" : "external"},
                                               {"side", (i.which & 2) ? 1 : 0}}));
        if ((i.which & 1) && isPoint(r.value(2)))
            segment(r.value(2), n);
        return;
    }
    if (k == u"mixtilinearPoint") {
        JsonObject e = E(n, "mixtilinearPoint", {{"vertices", nameList(r.mid(0, 3))}, {"which", i.which == 1 || i.variant == u"touch" ? "touch" : "center"}});
        if (r.size() > 3)
            e.append("center", r[3]);
        return definePoint(e);
    }
    if (k == u"atRadiusMultiple") {
        const QString circle = circleRef(r.value(0));
        const QString rim = helperName();
        definePoint(E(rim, "onCircle", {{"circleId", circle}, {"theta", 0}}));
        return definePoint(E(n, "pointAtDistance", {{"from", centreOf(circle)}, {"through", rim},
                                                     {"distance", JsonObject{{"kind", "circleRadius"}, {"circle", circle}, {"scale", i.number}}},
                                                     {"origin", "from"}}));
    }
    raise(QStringLiteral("add-point: kiểu %1 chưa hỗ trợ").arg(k));
}

// Points made from others by a translation, a turn or a scaling: affine combinations, with the
// quarter-turn terms of a turn in `rot`.
void Builder::transformed(const Intent& i)
{
    const QStringList& r = i.refs;
    const QString& k = i.kind;
    if (k == u"affine")
        raise(QStringLiteral("affine: thiếu weights"));
    if (k == u"parallelogramVertex" || k == u"translate") {
        if (r.size() != 3)
            raise(QStringLiteral("%1 cần 3 điểm").arg(k));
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
    const double a = std::abs(i.number) * std::numbers::pi / 180 * (k == u"rotate" && i.number < 0 ? -1 : 1);
    const double c = std::cos(a), s = std::sin(a);
    JsonObject e = E(i.name, "affine", {{"points", nameList({p, o})}, {"weights", numbers({c, 1 - c})}, {"rot", numbers({s, -s})}});
    if (k == u"outwardRotate")
        e.append("awayFrom", r.value(2));
    definePoint(e);
}

// Points placed freely next to the figure: off a line, inside a shape, outside a circle, or on
// the bisector of an angle at distance 5 from its vertex.
void Builder::placedFreely(const Intent& i)
{
    const QString& n = i.name;
    const QStringList& r = i.refs;
    const QString& k = i.kind;
    const Positions at = positions();
    if (k == u"offLine")
        return addFree(n, nextDefault());
    if (k == u"bisectorPoint") {
        if (r.size() != 3)
            raise(QStringLiteral("bisectorPoint cần 3 điểm"));
        const QString bisector = addShape(QStringLiteral("pg_") + r[1], "angleBisector", {{"p1", r[0]}, {"vertex", r[1]}, {"p2", r[2]}});
        const QString along = helperName();
        definePoint(E(along, "onLine", {{"lineId", bisector}, {"t", 1}}));
        return definePoint(E(n, "pointAtDistance", {{"from", r[1]}, {"through", along},
                                                     {"distance", JsonObject{{"kind", "literal"}, {"value", 5}}}, {"origin", "from"}}));
    }
    if (k == u"externalToCircle") {
        const QString circle = circleRef(r.value(0));
        const auto c = at.circles.constFind(circle);
        if (c == at.circles.constEnd())
            raise(QStringLiteral("externalToCircle: circle %1 chưa định nghĩa").arg(r.value(0)));
        const JsonObject* ce = rec().find(circle);
        QPointF dir(1, 0);
        double a = i.which == 2 || m_twoTangentsFrom.contains(n) ? 2.15 : 2.0;
        if (PlaneRecord::kindOf(*ce) == u"circleDiameter") {
            const QPointF d = *geo::unit(at.points.value(ce->value(u"p2").toString()) - at.points.value(ce->value(u"p1").toString()));
            dir = *geo::unit(geo::turn(d) + d * 0.25);
            a = 1.65;
        }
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
    if (!where && figure.size() == 3) {
        // An angle xOy: between its rays, at distance 3 from the vertex.
        const QString x = figure.left(1), o = figure.mid(1, 1), y = figure.mid(2);
        if (at.points.contains(x) && at.points.contains(o) && at.points.contains(y)) {
            const auto ux = geo::unit(at.points.value(x) - at.points.value(o)), uy = geo::unit(at.points.value(y) - at.points.value(o));
            const auto w = ux && uy ? geo::unit(*ux * 0.6 + *uy * 0.4) : std::nullopt;
            if (w)
                where = at.points.value(o) + *w * 3;
        }
    }
    if (!where)
        raise(QStringLiteral("inside: hình %1 chưa có").arg(figure));
    addFree(n, *where);
}

Intent withRecordNames(Intent i)
{
    i.name = IntentRecordBuilder::recordName(i.name);
    for (QString& r : i.refs)
        r = IntentRecordBuilder::recordName(r);
    QHash<QString, QPointF> coords;
    for (auto it = i.explicitCoords.cbegin(); it != i.explicitCoords.cend(); ++it)
        coords.insert(IntentRecordBuilder::recordName(it.key()), it.value());
    i.explicitCoords = coords;
    return i;
}

// The points two tangents are drawn from to the same circle: placed a little farther out.
QSet<QString> twoTangentsFrom(const std::vector<Intent>& intents)
{
    QHash<QString, int> tangents;
    QSet<QString> out;
    for (const Intent& i : intents) {
        if (i.op == Intent::Op::AddPoint && i.kind == u"tangentPoint")
            tangents[i.refs.value(0)]++;
        else if (i.op == Intent::Op::DrawLine && i.kind == u"tangentFromExt")
            tangents[i.refs.value(0)] += i.which == 2 ? 2 : 1;
    }
    for (auto it = tangents.cbegin(); it != tangents.cend(); ++it)
        if (it.value() >= 2)
            out.insert(it.key());
    return out;
}

} // namespace

// The rules name hidden helpers of their own with a leading "_", which no record name may
// start with.
QString IntentRecordBuilder::recordName(const QString& name)
{
    if (name.startsWith(u'_'))
        return QStringLiteral("hlp") + name;
    if (name.startsWith(QLatin1String("(_")) && name.endsWith(u')'))
        return QStringLiteral("(hlp") + name.mid(1);
    return name;
}

RecordBuild IntentRecordBuilder::build(const std::vector<problem::Intent>& source, bool lenient)
{
    std::vector<Intent> intents;
    for (const Intent& i : source)
        intents.push_back(withRecordNames(i));
    Builder b;
    b.m_twoTangentsFrom = twoTangentsFrom(intents);
    for (const problem::Intent& i : intents) {
        try {
            b.intent(i);
        } catch (const BuildError& e) {
            if (b.out.error.isEmpty())
                b.out.error = e.message;
            if (!lenient)
                return std::move(b.out);
            if (i.op == problem::Intent::Op::AddPoint && !b.out.skipped.contains(i.name))
                b.out.skipped << i.name;
        }
    }
    RecordAdjustments::apply(b.out.record);
    b.out.ok = true;
    return std::move(b.out);
}

} // namespace brivo::figures::construction
