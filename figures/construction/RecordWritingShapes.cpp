// Circles and lines as the figure code names them, and the shapes drawn with them.
#include "figures/construction/RecordWriting.h"

#include "figures/construction/PlaneGeometry.h"

namespace brivo::figures::construction::writing {

// A point entry of `kind` over the same vertices, already written (the centre the problem
// names), so that the circle is drawn about it.
QString RecordWriting::writtenCentre(const char* kind, const QStringList& vertices) const
{
    for (const JsonObject& e : m_rec.points)
        if (PlaneRecord::kindOf(e) == QLatin1String(kind) && namesIn(e.value(u"vertices")) == vertices && written(PlaneRecord::nameOf(e)))
            return S(PlaneRecord::nameOf(e));
    return {};
}

std::optional<CircleHandle> RecordWriting::circle(const QString& name)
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

std::optional<LineHandle> RecordWriting::line(const QString& name)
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
QString RecordWriting::radiusValue(const CircleHandle& c)
{
    bool number = false;
    c.radius.toDouble(&number);
    if (number || c.radius.startsWith(QLatin1String("khoangcach")))
        return c.radius;
    return QStringLiteral("khoangcach(%1, %2)").arg(c.centre, c.radius);
}

// A segment that is a side of a polygon is drawn by the polygon, whichever comes first.
void RecordWriting::polygonSides(const JsonObject& e)
{
    const QStringList v = namesIn(e.value(u"vertices"));
    for (int i = 0; i < v.size(); ++i)
        m_polygonSides.insert(key(S(v[i]), S(v[(i + 1) % v.size()])));
}

void RecordWriting::side(const QString& a, const QString& b)
{
    m_sides.insert(key(a, b));
    m_segments.push_back({a, b});
}

void RecordWriting::shape(const JsonObject& e)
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

} // namespace brivo::figures::construction::writing
