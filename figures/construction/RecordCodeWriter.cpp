#include "figures/construction/RecordCodeWriter.h"

#include "figures/construction/DependencyOrder.h"
#include "figures/construction/PlaneGeometry.h"
#include "figures/construction/PointNames.h"
#include "figures/construction/PositionEvaluator.h"

#include <QSet>

#include <optional>

namespace brivo::figures::construction {
namespace {

using std::optional;

QString trimmed(QString s)
{
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s == u"-0" ? QStringLiteral("0") : s;
}

struct CircleHandle {
    QString centre;
    QString radius;     // as a function argument: a number, a rim point or khoangcach(…)
    QString drawn;      // what follows "tron centre"
};

struct LineHandle {
    QString a, b;
};

constexpr int kMaxMarks = 4;

class Writer {
public:
    Writer(const PlaneRecord& record, const std::vector<problem::Intent>& intents)
        : m_rec(record), m_intents(intents)
    {
        m_order = DependencyOrder::of(record);
        m_at = PositionEvaluator::evaluate(record, m_order.names);
    }

    WrittenFigure run()
    {
        nameEverything();
        for (const QString& n : m_order.names)
            if (m_at.points.contains(n) && isPointEntry(n))
                point(*m_rec.find(n));
        for (const QString& n : m_order.names)
            if (polygonComputes(n))
                polygonSides(*m_rec.find(n));
        for (const QString& n : m_order.names)
            if (!isPointEntry(n) && (m_at.computes(n) || polygonComputes(n)))
                shape(*m_rec.find(n));
        extensions();
        marks();
        QStringList lines = m_points + m_shapes + m_extensions + m_marks;
        if (!m_hidden.isEmpty())
            lines << QStringLiteral("an ") + m_hidden.join(u' ');
        WrittenFigure f;
        f.code = lines.join(u'\n');
        f.names = m_safe;
        f.hidden = m_hidden;
        for (const JsonObject& e : m_rec.points)
            if (written(PlaneRecord::nameOf(e)))
                f.drawn << PlaneRecord::nameOf(e);
        return f;
    }

private:
    const PlaneRecord& m_rec;
    const std::vector<problem::Intent>& m_intents;
    EntryOrder m_order;
    Positions m_at;
    QHash<QString, QString> m_safe;         // entry → code name
    QSet<QString> m_taken;
    QSet<QString> m_written;                // code names written so far
    QHash<QString, QPointF> m_pos;          // code name → position
    QHash<QString, int> m_tags;
    QHash<QString, CircleHandle> m_circles;
    QHash<QString, LineHandle> m_lines;
    QSet<QString> m_sides;                  // "a|b" of written segments and polygon sides
    QSet<QString> m_polygonSides;           // "a|b" of the sides of every polygon drawn
    std::vector<std::pair<QString, QString>> m_segments;
    QStringList m_points, m_shapes, m_extensions, m_marks, m_hidden;
    struct Mark {
        QPointF v, d1, d2;
    };
    std::vector<Mark> m_markList;
    int m_asked = 0;    // right angles the figure asked a mark for, with those one mark already shows

    bool isPointEntry(const QString& n) const
    {
        const JsonObject* e = m_rec.find(n);
        const KindInfo* k = e ? ConstructionKinds::find(PlaneRecord::kindOf(*e)) : nullptr;
        return k && k->point;
    }
    bool polygonComputes(const QString& n) const
    {
        const JsonObject* e = m_rec.find(n);
        if (!e || PlaneRecord::kindOf(*e) != u"polygon")
            return false;
        const QStringList v = namesIn(e->value(u"vertices"));
        return std::all_of(v.begin(), v.end(), [&](const QString& p) { return m_at.points.contains(p); });
    }

    void nameEverything()
    {
        // Named points first, so that helpers never take a name the problem uses.
        for (const JsonObject& e : m_rec.points) {
            if (isHelper(PlaneRecord::nameOf(e)))
                continue;
            const QString s = PointNames::safe(PlaneRecord::nameOf(e), m_taken);
            m_taken.insert(s);
            m_safe.insert(PlaneRecord::nameOf(e), s);
        }
        for (const JsonObject& e : m_rec.points)
            if (isHelper(PlaneRecord::nameOf(e)))
                m_safe.insert(PlaneRecord::nameOf(e), helperCodeName(e));
    }

    QString S(const QString& entry) const { return m_safe.value(entry); }
    static bool isHelper(const QString& entry) { return entry.startsWith(QLatin1String("hlp")); }
    bool written(const QString& entry) const { return m_written.contains(S(entry)); }
    static QString key(const QString& a, const QString& b) { return a < b ? a + u'|' + b : b + u'|' + a; }

    QString xy(QPointF p) const
    {
        return QStringLiteral("(%1, %2)").arg(RecordCodeWriter::coordinate(p.x()), RecordCodeWriter::coordinate(p.y()));
    }

    void define(const QString& name, const QString& expr, QPointF at, bool hidden)
    {
        m_points << QStringLiteral("%1 = %2").arg(name, expr);
        m_written.insert(name);
        m_pos.insert(name, at);
        if (hidden && !m_hidden.contains(name))
            m_hidden << name;
    }

    // The next free auxiliary name "_tag1", "_tag2", …, taken.
    QString auxName(const QString& tag)
    {
        QString name;
        do
            name = QStringLiteral("_%1%2").arg(tag).arg(++m_tags[tag]);
        while (m_taken.contains(name));
        m_taken.insert(name);
        return name;
    }

    // An auxiliary point: "_tag1", always hidden; at its solved place when `expr` is empty.
    QString aux(const QString& tag, const QString& expr, QPointF at)
    {
        const QString name = auxName(tag);
        define(name, expr.isEmpty() ? xy(at) : expr, at, true);
        return name;
    }

    // The code name of a helper entry of the record: the rules' own helper name ("hlp_oBC" is
    // written "_oBC"), else an auxiliary name tagged by what the helper is.
    QString helperCodeName(const JsonObject& e)
    {
        const QString name = PlaneRecord::nameOf(e);
        if (name.startsWith(QLatin1String("hlp_"))) {
            const QString own = PointNames::safe(name.mid(3), m_taken);
            m_taken.insert(own);
            return own;
        }
        static const QHash<QString, QString> tags{{"onCircle", "r"},     {"perpFoot", "h"},  {"tangencyPoint", "h"},
                                                  {"circumcenter", "c"}, {"incenter", "c"},  {"excenter", "c"},
                                                  {"affine", "v"},       {"onLine", "ln"},   {"onSegment", "ln"}};
        return auxName(tags.value(PlaneRecord::kindOf(e), QStringLiteral("p")));
    }

    // --- handles of circles and lines ------------------------------------------------------

    // A point entry of `kind` over the same vertices, already written (the centre the problem
    // names), so that the circle is drawn about it.
    QString writtenCentre(const char* kind, const QStringList& vertices) const
    {
        for (const JsonObject& e : m_rec.points)
            if (PlaneRecord::kindOf(e) == QLatin1String(kind) && namesIn(e.value(u"vertices")) == vertices && written(PlaneRecord::nameOf(e)))
                return S(PlaneRecord::nameOf(e));
        return {};
    }

    optional<CircleHandle> circle(const QString& name)
    {
        if (m_circles.contains(name))
            return m_circles.value(name);
        const JsonObject* e = m_rec.find(name);
        if (!e || !m_at.circles.contains(name))
            return std::nullopt;
        const CircleGeometry g = m_at.circles.value(name);
        const QString k = PlaneRecord::kindOf(*e);
        auto all = [&](const QStringList& names) {
            return std::all_of(names.begin(), names.end(), [&](const QString& n) { return written(n); });
        };
        CircleHandle h;
        const QString c = e->value(u"center").toString();
        if (k == u"circleCR" && written(c)) {
            h = {S(c), RecordCodeWriter::parameter(e->value(u"radius").toDouble()), {}};
            h.drawn = h.radius;
        } else if (k == u"circleCP" && written(c) && written(e->value(u"surfacePoint").toString())) {
            const QString p = S(e->value(u"surfacePoint").toString());
            h = {S(c), QStringLiteral("khoangcach(%1, %2)").arg(S(c), p), p};
        } else if (k == u"circleDiameter" && all({e->value(u"p1").toString(), e->value(u"p2").toString()})) {
            const QString a = S(e->value(u"p1").toString()), b = S(e->value(u"p2").toString());
            const QString o = aux("c", QStringLiteral("trungdiem(%1, %2)").arg(a, b), g.centre);
            h = {o, a, a};
        } else if (k == u"circle3" && all({e->value(u"p1").toString(), e->value(u"p2").toString(), e->value(u"p3").toString()})) {
            const QStringList p{S(e->value(u"p1").toString()), S(e->value(u"p2").toString()), S(e->value(u"p3").toString())};
            QString o = writtenCentre("circumcenter", {e->value(u"p1").toString(), e->value(u"p2").toString(), e->value(u"p3").toString()});
            if (o.isEmpty())
                o = aux("c", QStringLiteral("tamngoai(%1, %2, %3)").arg(p[0], p[1], p[2]), g.centre);
            h = {o, p[0], p[0]};
        } else if ((k == u"incircle" || k == u"excircle") && all(namesIn(e->value(u"vertices")))) {
            QStringList v = namesIn(e->value(u"vertices"));
            const bool in = k == u"incircle";
            if (!in) {
                const QString opp = v.contains(e->value(u"opposite").toString()) ? e->value(u"opposite").toString() : v[0];
                v.removeAll(opp);
                v.prepend(opp);
            }
            QString o = in ? writtenCentre("incenter", namesIn(e->value(u"vertices"))) : QString();
            if (o.isEmpty())
                o = aux("c", QStringLiteral("%1(%2, %3, %4)").arg(in ? "tamnoi" : "tambangtiep", S(v[0]), S(v[1]), S(v[2])), g.centre);
            const QPointF touch = geo::foot(g.centre, m_at.points.value(v[1]), m_at.points.value(v[2]));
            const QString r = aux("r", QStringLiteral("hinhchieu(%1, %2, %3)").arg(o, S(v[1]), S(v[2])), touch);
            h = {o, r, r};
        } else {
            // Inputs missing: the centre at its solved place and the radius as a number.
            const QString o = aux("c", {}, g.centre);
            h = {o, RecordCodeWriter::parameter(g.radius), RecordCodeWriter::parameter(g.radius)};
        }
        m_circles.insert(name, h);
        return h;
    }

    optional<LineHandle> line(const QString& name)
    {
        if (m_lines.contains(name))
            return m_lines.value(name);
        const JsonObject* e = m_rec.find(name);
        if (!e || !m_at.lines.contains(name))
            return std::nullopt;
        const LineGeometry g = m_at.lines.value(name);
        const QString k = PlaneRecord::kindOf(*e);
        auto P = [&](const char* f) { return e->value(QString::fromLatin1(f)).toString(); };
        auto fallback = [&] { return LineHandle{aux("ln", {}, g.a), aux("ln", {}, g.b)}; };
        LineHandle h;
        if (k == u"segment" || k == u"line") {
            h = written(P("p1")) && written(P("p2")) ? LineHandle{S(P("p1")), S(P("p2"))} : fallback();
        } else if (k == u"ray") {
            h = written(P("origin")) && written(P("through")) ? LineHandle{S(P("origin")), S(P("through"))} : fallback();
        } else if (k == u"perpendicular" || k == u"parallel") {
            const auto to = line(P("toLine"));
            if (!written(P("throughPoint")) || !to)
                h = fallback();
            else {
                const bool perp = k == u"perpendicular";
                const QString p = S(P("throughPoint"));
                h = {p, aux(perp ? "vg" : "ss", QStringLiteral("%1(%2, %3, %4)").arg(perp ? "vuonggoc" : "songsong", p, to->a, to->b), g.b)};
            }
        } else if (k == u"perpBisector") {
            if (!written(P("p1")) || !written(P("p2")))
                h = fallback();
            else {
                const QString a = S(P("p1")), b = S(P("p2"));
                const QString m = aux("tt", QStringLiteral("trungdiem(%1, %2)").arg(a, b), g.a);
                h = {m, aux("tt", QStringLiteral("vuonggoc(%1, %2, %3)").arg(m, a, b), g.b)};
            }
        } else if (k == u"angleBisector") {
            if (!written(P("p1")) || !written(P("vertex")) || !written(P("p2")))
                h = fallback();
            else {
                const QString v = S(P("vertex")), a = S(P("p1")), b = S(P("p2"));
                const bool straight = geo::collinear(m_at.points.value(P("p1")), m_at.points.value(P("vertex")), m_at.points.value(P("p2")))
                                      && geo::dot(m_at.points.value(P("p1")) - g.a, m_at.points.value(P("p2")) - g.a) < 0;
                h = {v, aux("pg", QStringLiteral("%1(%2, %3, %4)").arg(straight ? "vuonggoc" : "chan_phangiac", v, a, b), g.b)};
            }
        } else if (k == u"lineThrough") {
            QString a, b;
            for (const QString& n : namesIn(e->value(u"points")))
                if (m_at.points.value(n) == g.a && a.isEmpty())
                    a = n;
                else if (m_at.points.value(n) == g.b && b.isEmpty())
                    b = n;
            h = written(a) && written(b) ? LineHandle{S(a), S(b)} : fallback();
        } else if (k == u"radicalAxis") {
            const auto c1 = circle(P("circle1")), c2 = circle(P("circle2"));
            if (!c1 || !c2)
                h = fallback();
            else {
                const QString d = QStringLiteral("khoangcach(%1, %2)").arg(c1->centre, c2->centre);
                const QString k2 = QStringLiteral("(%1 * %1 + (%2) * (%2) - (%3) * (%3)) / (2 * %1 * %1)")
                                       .arg(d, radiusValue(*c1), radiusValue(*c2));
                const QString base = aux("dp", QStringLiteral("chia(%1, %2, %3)").arg(c1->centre, c2->centre, k2), g.a);
                h = {base, aux("dp", QStringLiteral("vuonggoc(%1, %2, %3)").arg(base, c1->centre, c2->centre), g.b)};
            }
        } else if (k == u"tangent") {
            const auto c = circle(P("toCircle"));
            if (!written(P("throughPoint")) || !c)
                h = fallback();
            else {
                const QString p = S(P("throughPoint"));
                const JsonValue branch = e->value(u"branch");
                const bool on = branch.toString() == u"on" || geo::dist(g.b - g.a, geo::turn(g.a - m_at.circles.value(P("toCircle")).centre)) < 1e-9;
                const QString expr = on ? QStringLiteral("vuonggoc(%1, %2, %1)").arg(p, c->centre)
                                        : QStringLiteral("tieptuyen(%1, %2, %3, %4)").arg(p, c->centre, c->radius).arg(1 - int(branch.toDouble()));
                h = {p, aux("tp", expr, g.b)};
            }
        } else {
            h = fallback();
        }
        m_lines.insert(name, h);
        return h;
    }

    // The radius of a circle handle as a number expression.
    static QString radiusValue(const CircleHandle& c)
    {
        bool number = false;
        c.radius.toDouble(&number);
        if (number || c.radius.startsWith(QLatin1String("khoangcach")))
            return c.radius;
        return QStringLiteral("khoangcach(%1, %2)").arg(c.centre, c.radius);
    }

    // --- points ----------------------------------------------------------------------------

    void point(const JsonObject& e)
    {
        const QString name = PlaneRecord::nameOf(e);
        const QPointF at = m_at.points.value(name);
        const QString k = PlaneRecord::kindOf(e);
        const JsonValue visible = e.value(u"visible");
        const bool hidden = visible.isBool() ? !visible.toBool() : PointNames::looksInternal(name);
        QString expr;
        if (k == u"free")
            expr = xy(at);
        else
            expr = construction(e, at);
        define(S(name), expr.isEmpty() ? xy(at) : expr, at, hidden);
    }

    bool ready(const JsonObject& e, std::initializer_list<const char*> fields) const
    {
        for (const char* f : fields)
            if (!written(e.value(QString::fromLatin1(f)).toString()))
                return false;
        return true;
    }

    int indexAmong(const optional<std::array<QPointF, 2>>& both, QPointF at) const
    {
        if (!both)
            return -1;
        return geo::dist((*both)[0], at) <= geo::dist((*both)[1], at) ? 0 : 1;
    }

    QString construction(const JsonObject& e, QPointF at)
    {
        const QString k = PlaneRecord::kindOf(e);
        auto F = [&](const char* f) { return e.value(QString::fromLatin1(f)).toString(); };
        auto N = [&](const char* f) { return S(F(f)); };
        if (k == u"midpoint")
            return ready(e, {"p1", "p2"}) ? QStringLiteral("trungdiem(%1, %2)").arg(N("p1"), N("p2")) : QString();
        if (k == u"onPerpBisector") {
            if (!ready(e, {"p1", "p2"}))
                return {};
            const QPointF a = m_at.points.value(F("p1")), b = m_at.points.value(F("p2"));
            const QString m = aux("tt", QStringLiteral("trungdiem(%1, %2)").arg(N("p1"), N("p2")), (a + b) / 2);
            const QString up = aux("tt", QStringLiteral("vuonggoc(%1, %2, %3)").arg(m, N("p1"), N("p2")), (a + b) / 2 + geo::turn(b - a));
            return QStringLiteral("cach_tu(%1, %2, %3)").arg(m, up, RecordCodeWriter::parameter(e.value(u"t").toDouble(3)));
        }
        if (k == u"onSegment") {
            const JsonObject* s = m_rec.find(F("segmentId"));
            if (!s || !ready(*s, {"p1", "p2"}))
                return {};
            const QString a = S(s->value(u"p1").toString()), b = S(s->value(u"p2").toString());
            const double t = e.value(u"t").toDouble();
            return t == 0.5 ? QStringLiteral("trungdiem(%1, %2)").arg(a, b)
                            : QStringLiteral("chia(%1, %2, %3)").arg(a, b, RecordCodeWriter::parameter(t));
        }
        if (k == u"onLine") {
            const auto l = line(F("lineId"));
            if (!l)
                return {};
            const QPointF a = m_pos.value(l->a), b = m_pos.value(l->b);
            const double t = geo::parameter(at, a, b);
            if (geo::dist(a + (b - a) * t, at) > 0.001 * geo::dist(a, b))
                return {};
            return QStringLiteral("chia(%1, %2, %3)").arg(l->a, l->b, RecordCodeWriter::parameter(t));
        }
        if (k == u"onCircle") {
            const auto c = circle(F("circleId"));
            return c ? QStringLiteral("tren_tron(%1, %2, %3)").arg(c->centre, c->radius, RecordCodeWriter::parameter(e.value(u"theta").toDouble()))
                     : QString();
        }
        if (k == u"perpFoot" || k == u"tangencyPoint") {
            const auto l = line(F("onLine"));
            QString from;
            if (k == u"perpFoot")
                from = written(F("from")) ? N("from") : QString();
            else if (const auto c = circle(F("circle")))
                from = c->centre;
            return l && !from.isEmpty() ? QStringLiteral("hinhchieu(%1, %2, %3)").arg(from, l->a, l->b) : QString();
        }
        static const QHash<QString, QString> centres{{"circumcenter", "tamngoai"}, {"incenter", "tamnoi"},
                                                     {"centroid", "trongtam"}, {"orthocenter", "tructam"}};
        if (centres.contains(k) || k == u"excenter") {
            QStringList v = namesIn(e.value(u"vertices"));
            for (const QString& n : v)
                if (!written(n))
                    return {};
            if (k == u"excenter") {
                const QString opp = v.contains(F("opposite")) ? F("opposite") : v[0];
                v.removeAll(opp);
                v.prepend(opp);
            }
            return QStringLiteral("%1(%2, %3, %4)").arg(k == u"excenter" ? QStringLiteral("tambangtiep") : centres.value(k), S(v[0]), S(v[1]), S(v[2]));
        }
        if (k == u"reflectPoint")
            return ready(e, {"of", "through"}) ? QStringLiteral("doixung(%1, %2)").arg(N("of"), N("through")) : QString();
        if (k == u"reflectLine") {
            const auto l = line(F("through"));
            return l && ready(e, {"of"}) ? QStringLiteral("doixung_duong(%1, %2, %3)").arg(N("of"), l->a, l->b) : QString();
        }
        if (k == u"pointAtDistance")
            return atDistance(e);
        if (k == u"intersection")
            return intersection(e, at);
        if (k == u"secondIntersection") {
            const auto l = line(F("line"));
            const auto c = circle(F("circle"));
            if (!l || !c || !ready(e, {"other"}))
                return {};
            const CircleGeometry g = m_at.circles.value(F("circle"));
            if (std::abs(geo::dist(m_at.points.value(F("other")), g.centre) - g.radius) < 1e-6)
                return QStringLiteral("giao_dt_tron2(%1, %2, %3, %4, %5)").arg(l->a, l->b, c->centre, c->radius, N("other"));
            const int i = indexAmong(geo::lineCircle(m_pos.value(l->a), m_pos.value(l->b), g.centre, g.radius), at);
            return QStringLiteral("giao_dt_tron(%1, %2, %3, %4, %5)").arg(l->a, l->b, c->centre, c->radius).arg(i);
        }
        if (k == u"circleIntersection" || k == u"circleSecondIntersection") {
            const auto c1 = circle(F("c1")), c2 = circle(F("c2"));
            if (!c1 || !c2)
                return {};
            if (k == u"circleIntersection")
                return QStringLiteral("giao_2_tron(%1, %2, %3, %4, %5)").arg(c1->centre, c1->radius, c2->centre, c2->radius).arg(int(e.value(u"which").toDouble()));
            return ready(e, {"exclude"}) ? QStringLiteral("giao_2_tron2(%1, %2, %3, %4, %5)").arg(c1->centre, c1->radius, c2->centre, c2->radius, N("exclude")) : QString();
        }
        if (k == u"tangentPointExt") {
            const auto c = circle(F("circle"));
            return c && ready(e, {"from"}) ? QStringLiteral("tieptuyen(%1, %2, %3, %4)").arg(N("from"), c->centre, c->radius).arg(1 - int(e.value(u"which").toDouble()))
                                           : QString();
        }
        if (k == u"arcMidpoint") {
            const auto c = circle(F("circle"));
            if (!c || !ready(e, {"a", "b"}))
                return {};
            const bool containing = e.contains(u"containing");
            const QString ref = containing ? F("containing") : F("notContaining");
            if (ref.isEmpty())
                return QStringLiteral("trungdiem_cung(%1, %2, %3)").arg(c->centre, N("a"), N("b"));
            return written(ref) ? QStringLiteral("trungdiem_cung(%1, %2, %3, %4, %5)").arg(c->centre, N("a"), N("b"), S(ref)).arg(containing ? 1 : 0)
                                : QString();
        }
        if (k == u"affine")
            return affine(e, at);
        if (k == u"onArc") {
            // On its circle at the solved angle: the point stays on the circle when it moves.
            const auto c = circle(F("circle"));
            const CircleGeometry g = m_at.circles.value(F("circle"));
            return c ? QStringLiteral("tren_tron(%1, %2, %3)").arg(c->centre, c->radius, RecordCodeWriter::parameter(std::atan2(at.y() - g.centre.y(), at.x() - g.centre.x())))
                     : QString();
        }
        if (k == u"mixtilinearPoint")
            return mixtilinear(e);
        if (k == u"commonTangentPoint") {
            const QStringList names = namesIn(e.value(u"circles"));
            const auto c1 = circle(names.value(0)), c2 = circle(names.value(1));
            if (!c1 || !c2)
                return {};
            const int bits = int(e.value(u"on").toDouble()) | (e.value(u"side").toDouble() == 1 ? 2 : 0) | (F("variant") == u"internal" ? 4 : 0);
            return QStringLiteral("tiepdiem_chung(%1, %2, %3, %4, %5)").arg(c1->centre, c1->radius, c2->centre, c2->radius).arg(bits);
        }
        return {};
    }

    // The circle in the angle at A tangent to AB, AC and inside the circumcircle: its points
    // of contact with AB and AC have the incentre I as midpoint, so the contact on AB is where
    // the perpendicular to AI at I meets AB, and the centre lies on AI above it. The point of
    // contact with the circumcircle is on the ray from the circumcentre through that centre.
    // Only about the circumcircle of the same vertices; any other circle is solved numerically.
    QString mixtilinear(const JsonObject& e)
    {
        const QStringList v = namesIn(e.value(u"vertices"));
        for (const QString& n : v)
            if (!written(n))
                return {};
        QString circumcentre = e.value(u"center").toString();
        if (!circumcentre.isEmpty()) {
            const JsonObject* c = m_rec.find(circumcentre);
            QStringList cv = c ? namesIn(c->value(u"vertices")) : QStringList(), sorted = v;
            cv.sort();
            sorted.sort();
            if (!c || PlaneRecord::kindOf(*c) != u"circumcenter" || cv != sorted || !written(circumcentre))
                return {};
        }
        const QPointF pa = m_pos.value(S(v[0])), pb = m_pos.value(S(v[1])), pc = m_pos.value(S(v[2]));
        const double la = geo::dist(pb, pc), lb = geo::dist(pa, pc), lc = geo::dist(pa, pb);
        if (la + lb + lc < 1e-12)
            return {};
        const QPointF pi = (pa * la + pb * lb + pc * lc) / (la + lb + lc);
        const auto ph = geo::lineLine(pi, pi + geo::turn(pi - pa), pa, pb);
        const auto pk = ph ? geo::lineLine(pa, pi, *ph, *ph + geo::turn(pb - pa)) : std::nullopt;
        const auto po = geo::circumcentre(pa, pb, pc);
        if (!pk || !po)
            return {};
        const QString a = S(v[0]), b = S(v[1]), c = S(v[2]);
        const QString in = aux("c", QStringLiteral("tamnoi(%1, %2, %3)").arg(a, b, c), pi);
        const QString touchAB = aux("h", QStringLiteral("giaodiem(%1, vuonggoc(%1, %2, %1), %2, %3)").arg(in, a, b), *ph);
        const QString centre = QStringLiteral("giaodiem(%1, %2, %3, vuonggoc(%3, %1, %4))").arg(a, in, touchAB, b);
        if (e.value(u"which").toString() != u"touch")
            return centre;
        const QString o = circumcentre.isEmpty() ? aux("c", QStringLiteral("tamngoai(%1, %2, %3)").arg(a, b, c), *po) : S(circumcentre);
        const QString k = aux("c", centre, *pk);
        return QStringLiteral("giao_dt_tron(%1, %2, %1, %3, 1)").arg(o, k, a);
    }

    QString atDistance(const JsonObject& e)
    {
        if (!ready(e, {"from", "through"}))
            return {};
        const JsonObject d = e.value(u"distance").object();
        const QString dk = d.value(u"kind").toString();
        QString base;
        if (dk == u"literal")
            base = RecordCodeWriter::parameter(d.value(u"value").toDouble());
        else if (dk == u"segmentLength" && written(d.value(u"p1").toString()) && written(d.value(u"p2").toString()))
            base = QStringLiteral("khoangcach(%1, %2)").arg(S(d.value(u"p1").toString()), S(d.value(u"p2").toString()));
        else if (dk == u"circleRadius") {
            const auto c = circle(d.value(u"circle").toString());
            if (!c)
                return {};
            base = radiusValue(*c);
        } else
            return {};
        const double scale = d.value(u"scale").toDouble(1), offset = d.value(u"offset").toDouble(0);
        if (scale != 1)
            base = QStringLiteral("%1 * %2").arg(RecordCodeWriter::parameter(scale), base);
        if (offset != 0)
            base += (offset < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ")) + RecordCodeWriter::parameter(std::abs(offset));
        const bool fromOrigin = e.value(u"origin").toString() == u"from";
        return QStringLiteral("%1(%2, %3, %4)").arg(fromOrigin ? "cach_tu" : "cach", S(e.value(u"from").toString()), S(e.value(u"through").toString()), base);
    }

    QString intersection(const JsonObject& e, QPointF at)
    {
        const QString r1 = e.value(u"ref1").toString(), r2 = e.value(u"ref2").toString();
        const bool line1 = m_at.lines.contains(r1), line2 = m_at.lines.contains(r2);
        if (line1 && line2) {
            const auto a = line(r1), b = line(r2);
            const QPointF u = m_pos.value(a->b) - m_pos.value(a->a), v = m_pos.value(b->b) - m_pos.value(b->a);
            if (geo::cross(u, v) * geo::cross(u, v) <= 1e-9 * geo::dot(u, u) * geo::dot(v, v))
                return {};
            return QStringLiteral("giaodiem(%1, %2, %3, %4)").arg(a->a, a->b, b->a, b->b);
        }
        if (line1 != line2) {
            const auto l = line(line1 ? r1 : r2);
            const auto c = circle(line1 ? r2 : r1);
            const CircleGeometry g = m_at.circles.value(line1 ? r2 : r1);
            const int i = indexAmong(geo::lineCircle(m_pos.value(l->a), m_pos.value(l->b), g.centre, g.radius), at);
            return i < 0 ? QString() : QStringLiteral("giao_dt_tron(%1, %2, %3, %4, %5)").arg(l->a, l->b, c->centre, c->radius).arg(i);
        }
        const auto c1 = circle(r1), c2 = circle(r2);
        return QStringLiteral("giao_2_tron(%1, %2, %3, %4, %5)").arg(c1->centre, c1->radius, c2->centre, c2->radius).arg(int(e.value(u"branch").toDouble()));
    }

    // Σ wᵢ·Pᵢ, and the quarter-turn terms Σ rotᵢ·turn(Pᵢ − P₁) with the sign the solved point took.
    QString affine(const JsonObject& e, QPointF at)
    {
        const QStringList p = namesIn(e.value(u"points"));
        for (const QString& n : p)
            if (!written(n))
                return {};
        const JsonArray& w = e.value(u"weights").array();
        const JsonArray& rot = e.value(u"rot").array();
        QString out;
        auto term = [&](double k, const QString& what) {
            if (std::abs(k) < 1e-12)
                return;
            const QString body = std::abs(std::abs(k) - 1) < 1e-12 ? what : QStringLiteral("%1 * %2").arg(RecordCodeWriter::parameter(std::abs(k)), what);
            out += out.isEmpty() ? (k < 0 ? QStringLiteral("-") + body : body) : (k < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ")) + body;
        };
        QPointF sum;
        for (int i = 0; i < p.size(); ++i) {
            term(w[size_t(i)].toDouble(), S(p[i]));
            sum += m_at.points.value(p[i]) * w[size_t(i)].toDouble();
        }
        if (!rot.empty()) {
            QPointF turned;
            for (int i = 0; i < p.size(); ++i)
                turned += geo::turn(m_at.points.value(p[i]) - m_at.points.value(p[0])) * rot[size_t(i)].toDouble();
            const double sign = geo::dist(sum - turned, at) < geo::dist(sum + turned, at) ? -1 : 1;
            for (int i = 1; i < p.size(); ++i)
                term(sign * rot[size_t(i)].toDouble(), QStringLiteral("(vuonggoc(%1, %1, %2) - %1)").arg(S(p[0]), S(p[i])));
        }
        return out.isEmpty() ? QString() : out;
    }

    // --- shapes ----------------------------------------------------------------------------

    // A segment that is a side of a polygon is drawn by the polygon, whichever comes first.
    void polygonSides(const JsonObject& e)
    {
        const QStringList v = namesIn(e.value(u"vertices"));
        for (int i = 0; i < v.size(); ++i)
            m_polygonSides.insert(key(S(v[i]), S(v[(i + 1) % v.size()])));
    }

    void side(const QString& a, const QString& b)
    {
        m_sides.insert(key(a, b));
        m_segments.push_back({a, b});
    }

    void shape(const JsonObject& e)
    {
        const QString name = PlaneRecord::nameOf(e);
        const QString k = PlaneRecord::kindOf(e);
        const bool visible = e.value(u"visible").toBool(true);
        if (k == u"polygon") {
            QStringList v;
            for (const QString& n : namesIn(e.value(u"vertices")))
                v << S(n);
            for (int i = 0; i < v.size(); ++i)
                side(v[i], v[(i + 1) % v.size()]);
            m_shapes << QStringLiteral("dagiac ") + v.join(u' ');
            return;
        }
        if (k == u"segment") {
            const QString a = S(e.value(u"p1").toString()), b = S(e.value(u"p2").toString());
            if (a != b && !m_sides.contains(key(a, b)) && !m_polygonSides.contains(key(a, b)) && visible) {
                side(a, b);
                m_shapes << QStringLiteral("doan %1 %2").arg(a, b);
            }
            return;
        }
        if (ConstructionKinds::find(k)->role == Role::Circle) {
            const auto c = circle(name);
            if (c && visible)
                m_shapes << QStringLiteral("tron %1 %2").arg(c->centre, c->drawn.isEmpty() ? c->radius : c->drawn);
            return;
        }
        const auto l = line(name);
        if (!l || !visible)
            return;
        if (k == u"ray" || k == u"angleBisector")
            m_shapes << QStringLiteral("tia %1 %2").arg(l->a, l->b);
        else if (k == u"perpBisector")
            m_shapes << QStringLiteral("duong %1 %2 dut").arg(l->a, l->b);
        else
            m_shapes << QStringLiteral("duong %1 %2").arg(l->a, l->b);
    }

    // --- extensions and marks --------------------------------------------------------------

    void extensions()
    {
        const auto segments = m_segments;
        for (const JsonObject& e : m_rec.points) {
            const QString k = PlaneRecord::kindOf(e);
            const QString n = S(PlaneRecord::nameOf(e));
            if ((k != u"perpFoot" && k != u"intersection" && k != u"secondIntersection") || !m_written.contains(n))
                continue;
            const QPointF p = m_pos.value(n);
            for (const auto& [a, b] : segments) {
                const QPointF pa = m_pos.value(a), pb = m_pos.value(b);
                if (a == n || b == n || geo::dist(pa, pb) < 1e-9 || geo::lineDistance(p, pa, pb) > 0.01)
                    continue;
                const double t = geo::parameter(p, pa, pb);
                if (t >= -0.001 && t <= 1.001)
                    continue;
                const QString end = t < 0 ? a : b;
                if (m_sides.contains(key(end, n)))
                    continue;
                m_sides.insert(key(end, n));
                m_extensions << QStringLiteral("doan %1 %2 dut").arg(end, n);
            }
        }
    }

    bool mark(const QString& a, const QString& v, const QString& b, double tolerance = 0.02)
    {
        if (m_marks.size() >= kMaxMarks || !m_written.contains(a) || !m_written.contains(v) || !m_written.contains(b))
            return false;
        if (m_hidden.contains(a) || m_hidden.contains(v) || m_hidden.contains(b))
            return false;
        const auto d1 = geo::unit(m_pos.value(a) - m_pos.value(v)), d2 = geo::unit(m_pos.value(b) - m_pos.value(v));
        if (!d1 || !d2 || std::abs(geo::dot(*d1, *d2)) > tolerance)
            return false;
        ++m_asked;
        for (const Mark& m : m_markList) {
            if (geo::dist(m.v, m_pos.value(v)) > 1e-9)
                continue;
            const bool same = (geo::dot(m.d1, *d1) > 0.985 && geo::dot(m.d2, *d2) > 0.985) || (geo::dot(m.d1, *d2) > 0.985 && geo::dot(m.d2, *d1) > 0.985);
            if (same)
                return false;
        }
        m_markList.push_back({m_pos.value(v), *d1, *d2});
        m_marks << QStringLiteral("vuong %1 %2 %3").arg(a, v, b);
        return true;
    }

    // The written contact point of the same common tangent on the other circle.
    QString tangentPartner(const JsonObject& e) const
    {
        for (const JsonObject& o : m_rec.points)
            if (PlaneRecord::kindOf(o) == u"commonTangentPoint" && namesIn(o.value(u"circles")) == namesIn(e.value(u"circles"))
                && o.value(u"variant").toString() == e.value(u"variant").toString() && o.value(u"side").toDouble() == e.value(u"side").toDouble()
                && o.value(u"on").toDouble() != e.value(u"on").toDouble() && written(PlaneRecord::nameOf(o)))
                return S(PlaneRecord::nameOf(o));
        return {};
    }

    // The written end of a line handle farther from `from`, preferring visible ends.
    QString fartherEnd(const LineHandle& l, const QString& from) const
    {
        const QPointF p = m_pos.value(from);
        return geo::dist(m_pos.value(l.a), p) >= geo::dist(m_pos.value(l.b), p) ? l.a : l.b;
    }

    void marks()
    {
        for (const JsonObject& e : m_rec.points) {
            const QString k = PlaneRecord::kindOf(e);
            const QString n = S(PlaneRecord::nameOf(e));
            if (!m_written.contains(n))
                continue;
            if (k == u"perpFoot" || k == u"tangencyPoint") {
                const auto l = m_lines.constFind(e.value(u"onLine").toString());
                const QString from = k == u"perpFoot" ? S(e.value(u"from").toString()) : m_circles.value(e.value(u"circle").toString()).centre;
                if (l != m_lines.constEnd())
                    mark(from, n, fartherEnd(*l, n));
            } else if (k == u"tangentPointExt") {
                mark(S(e.value(u"from").toString()), n, m_circles.value(e.value(u"circle").toString()).centre);
            } else if (k == u"commonTangentPoint") {
                const QString other = tangentPartner(e);
                const QString circle = namesIn(e.value(u"circles")).value(int(e.value(u"on").toDouble()));
                if (!other.isEmpty() && m_circles.contains(circle))
                    mark(m_circles.value(circle).centre, n, other);
            }
        }
        for (const problem::Intent& i : m_intents) {
            if (i.op != problem::Intent::Op::DrawShape || !m_safe.contains(i.refs.value(0)))
                continue;
            QStringList v;
            for (const QString& r : i.refs)
                v << S(r);
            if (i.kind == u"triangle" && i.variant.startsWith(u"right-at-") && v.size() == 3) {
                const int at = int(QStringLiteral("ABC").indexOf(i.variant.back()));
                if (at >= 0)
                    mark(v[(at + 1) % 3], v[at], v[(at + 2) % 3]);
            } else if ((i.kind == u"square" || i.kind == u"rectangle") && v.size() == 4) {
                mark(v[3], v[0], v[1]);
            } else if (i.kind == u"trapezoid" && i.variant == u"right" && v.size() == 4) {
                for (int k = 0; k < 4; ++k)
                    mark(v[(k + 3) % 4], v[k], v[(k + 1) % 4]);
            }
        }
        // A rectangle or square completed from three vertices: at the corner facing the new one.
        for (const problem::Intent& i : m_intents)
            if (i.op == problem::Intent::Op::AddPoint && i.kind == u"parallelogramVertex" && i.refs.size() == 3
                && (i.variant == u"rectangle" || i.variant == u"square"))
                mark(S(i.refs[0]), S(i.refs[1]), S(i.refs[2]));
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
};

} // namespace

QString RecordCodeWriter::coordinate(double value)
{
    if (!std::isfinite(value) || std::abs(value) < 5e-5)
        return QStringLiteral("0");
    return trimmed(QString::number(value, 'f', 4));
}

QString RecordCodeWriter::parameter(double value)
{
    if (!std::isfinite(value) || std::abs(value) < 1e-12)
        return QStringLiteral("0");
    return trimmed(QString::number(value, 'f', 12));
}

WrittenFigure RecordCodeWriter::write(const PlaneRecord& record, const std::vector<problem::Intent>& intents)
{
    return Writer(record, intents).run();
}

} // namespace brivo::figures::construction
