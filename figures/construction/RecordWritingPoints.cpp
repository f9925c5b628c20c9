// Derived points written as constructions of the points already written.
#include "figures/construction/RecordWriting.h"

#include "figures/construction/PlaneGeometry.h"
#include "figures/construction/PointNames.h"

namespace brivo::figures::construction::writing {

void RecordWriting::point(const JsonObject& e)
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

bool RecordWriting::ready(const JsonObject& e, std::initializer_list<const char*> fields) const
{
    for (const char* f : fields)
        if (!written(e.value(QString::fromLatin1(f)).toString()))
            return false;
    return true;
}

int RecordWriting::indexAmong(const std::optional<std::array<QPointF, 2>>& both, QPointF at) const
{
    if (!both)
        return -1;
    return geo::dist((*both)[0], at) <= geo::dist((*both)[1], at) ? 0 : 1;
}

QString RecordWriting::construction(const JsonObject& e, QPointF at)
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
QString RecordWriting::mixtilinear(const JsonObject& e)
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

QString RecordWriting::atDistance(const JsonObject& e)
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

QString RecordWriting::intersection(const JsonObject& e, QPointF at)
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
QString RecordWriting::affine(const JsonObject& e, QPointF at)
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

} // namespace brivo::figures::construction::writing
