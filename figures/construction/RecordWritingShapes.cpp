// Circles and lines as the figure code names them (by the writers of their kinds, Kinds*.cpp),
// and the shapes drawn with them.
#include "figures/construction/RecordWriting.h"

#include "figures/construction/PlaneGeometry.h"

namespace brivo::figures::construction::writing {

// A point entry of `kind` over the same vertices, already written (the centre the problem
// names), so that the circle is drawn about it.
QString RecordWriting::writtenCentre(const char* kind, const QStringList& vertices) const
{
    for (const JsonObject& e : m_rec.points)
        if (PlaneRecord::kindOf(e) == QLatin1String(kind) && namesIn(e.value(u"vertices")) == vertices
            && written(PlaneRecord::nameOf(e)))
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
    const WriteCircle write = ConstructionKinds::find(PlaneRecord::kindOf(*e))->aspects.writeCircle;
    std::optional<CircleHandle> h = write ? write(*this, *e, g) : std::nullopt;
    if (!h) {
        // Inputs missing: the centre at its solved place and the radius as a number.
        const QString o = aux("c", {}, g.centre);
        h = CircleHandle{o, RecordCodeWriter::parameter(g.radius), RecordCodeWriter::parameter(g.radius)};
    }
    m_circles.insert(name, *h);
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
    const WriteLine write = ConstructionKinds::find(PlaneRecord::kindOf(*e))->aspects.writeLine;
    std::optional<LineHandle> h = write ? write(*this, *e, g) : std::nullopt;
    if (!h) // inputs missing: two points at their solved places
        h = LineHandle{aux("ln", {}, g.a), aux("ln", {}, g.b)};
    m_lines.insert(name, *h);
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
    const Stroke stroke = ConstructionKinds::find(PlaneRecord::kindOf(e))->aspects.stroke;
    const bool visible = e.value(u"visible").toBool(true);
    if (stroke == Stroke::Polygon) {
        QStringList v;
        for (const QString& n : namesIn(e.value(u"vertices")))
            v << S(n);
        for (int i = 0; i < v.size(); ++i)
            side(v[i], v[(i + 1) % v.size()]);
        m_shapes << QStringLiteral("dagiac ") + v.join(u' ');
        return;
    }
    if (stroke == Stroke::Segment) {
        const QString a = S(e.value(u"p1").toString()), b = S(e.value(u"p2").toString());
        if (a != b && !m_sides.contains(key(a, b)) && !m_polygonSides.contains(key(a, b)) && visible) {
            side(a, b);
            m_shapes << QStringLiteral("doan %1 %2").arg(a, b);
        }
        return;
    }
    if (stroke == Stroke::Circle) {
        const auto c = circle(name);
        if (c && visible)
            m_shapes << QStringLiteral("tron %1 %2").arg(c->centre, c->drawn.isEmpty() ? c->radius : c->drawn);
        return;
    }
    const auto l = line(name);
    if (!l || !visible)
        return;
    if (stroke == Stroke::Ray)
        m_shapes << QStringLiteral("tia %1 %2").arg(l->a, l->b);
    else if (stroke == Stroke::DashedLine)
        m_shapes << QStringLiteral("duong %1 %2 dut").arg(l->a, l->b);
    else
        m_shapes << QStringLiteral("duong %1 %2").arg(l->a, l->b);
}

} // namespace brivo::figures::construction::writing
