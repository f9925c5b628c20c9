#include "figures/construction/IntentRecordBuilder.h"

#include "figures/construction/PlaneGeometry.h"
#include "figures/construction/RecordAdjustments.h"
#include "figures/construction/RecordBuilding.h"

#include <QRegularExpression>

#include <numbers>

namespace brivo::figures::construction {
namespace building {

JsonValue numberList(const std::vector<double>& values)
{
    JsonArray a;
    for (double v : values)
        a.push_back(std::abs(v) < 1e-15 ? 0.0 : v);
    return JsonValue(std::move(a));
}

void RecordBuilding::intent(const Intent& i)
{
    m_current = 3;
    switch (i.op) {
    case Intent::Op::DrawShape:
        return shape(i);
    case Intent::Op::AddPoint:
        return point(i);
    case Intent::Op::Connect:
        return connect(i);
    case Intent::Op::DrawCircle:
        return circle(i);
    case Intent::Op::DrawLine:
        return line(i);
    case Intent::Op::MarkShape:
        return mark(i);
    }
}

bool RecordBuilding::isPoint(const QString& name) const
{
    for (const JsonObject& e : out.record.points)
        if (PlaneRecord::nameOf(e) == name)
            return true;
    return false;
}

// How firmly an intent places its point: a free placement, a point put outside a circle,
// a point put somewhere on a line or circle, a construction.
int RecordBuilding::strength(const Intent& i)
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
void RecordBuilding::definePoint(JsonObject entry, int firmness)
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

// Whether the point, as it stands, is where `definition` would put it (a vertex of a
// triangle said to lie on the triangle's own circumcircle).
bool RecordBuilding::alreadyHolds(const QString& name, JsonObject definition)
{
    const QString probe = QStringLiteral("probe%1").arg(m_helpers + 1);
    definition.set(QStringLiteral("name"), probe);
    PlaneRecord copy = out.record;
    copy.points.push_back(definition);
    const Positions at = PositionEvaluator::evaluate(copy, DependencyOrder::of(copy).names);
    if (PlaneRecord::kindOf(definition) == u"onCircle") { // on the circle, wherever
        const auto c = at.circles.constFind(definition.value(u"circleId").toString());
        return c != at.circles.constEnd() && at.points.contains(name)
               && std::abs(geo::dist(at.points.value(name), c->centre) - c->radius) < 1e-9;
    }
    return at.points.contains(probe) && at.points.contains(name)
           && geo::dist(at.points.value(probe), at.points.value(name)) < 1e-9;
}

// Where `definition` would put its point, without adding it.
std::optional<QPointF> RecordBuilding::probe(JsonObject definition)
{
    const QString name = QStringLiteral("probe%1").arg(m_helpers + 1);
    definition.set(QStringLiteral("name"), name);
    PlaneRecord copy = out.record;
    copy.points.push_back(definition);
    return PositionEvaluator::evaluate(copy, DependencyOrder::of(copy).names).point(name);
}

// Whether the point `definition` makes lies on the segment ab (a point put on a side).
bool RecordBuilding::withinSegment(const JsonObject& definition, const QString& a, const QString& b)
{
    const Positions at = positions();
    const auto p = probe(definition), pa = at.point(a), pb = at.point(b);
    if (!p || !pa || !pb || geo::dist(*pa, *pb) < 1e-12)
        return false;
    const double t = geo::parameter(*p, *pa, *pb);
    return t >= -1e-9 && t <= 1 + 1e-9;
}

void RecordBuilding::addFree(const QString& name, QPointF at, int firmness)
{
    definePoint(makeEntry(name, QStringLiteral("free"), {{QStringLiteral("x"), num(at.x())}, {QStringLiteral("y"), num(at.y())}}),
                firmness);
}

QPointF RecordBuilding::nextDefault()
{
    static const QPointF cycle[] = {{3, 3}, {-3, 3}, {3, -3}, {-3, -3}, {4, 0}, {-4, 0}, {0, 4}, {0, -4}};
    return cycle[m_free++ % 8];
}

QString RecordBuilding::shapeName(const QString& wanted)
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

QString RecordBuilding::addShape(const QString& wanted, const QString& kind, std::initializer_list<JsonObject::Member> fields)
{
    const QString name = shapeName(wanted);
    rec().shapes.push_back(makeEntry(name, kind, fields));
    return name;
}

const JsonObject* RecordBuilding::segmentBetween(const QString& a, const QString& b) const
{
    for (const JsonObject& e : out.record.shapes)
        if (PlaneRecord::kindOf(e) == u"segment") {
            const QString p = e.value(u"p1").toString(), q = e.value(u"p2").toString();
            if ((p == a && q == b) || (p == b && q == a))
                return &e;
        }
    return nullptr;
}

QString RecordBuilding::segment(const QString& a, const QString& b)
{
    if (const JsonObject* e = segmentBetween(a, b))
        return PlaneRecord::nameOf(*e);
    return addShape(QStringLiteral("s_") + a + b, QStringLiteral("segment"),
                    {{QStringLiteral("p1"), a}, {QStringLiteral("p2"), b}});
}

bool RecordBuilding::isNamedLine(const QString& ref)
{
    static const QRegularExpression named(QStringLiteral("^(?:[a-z][0-9]?'?|[A-Z][a-z]'?)$"));
    return named.match(ref).hasMatch();
}

// A line reference: a line or circle made by an intent, or two point names (their segment,
// made when missing). An unknown name is kept, for the validator to report.
QString RecordBuilding::lineRef(const QString& ref, bool sorted)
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

QString RecordBuilding::circleRef(const QString& ref)
{
    QString r = ref;
    if (r.startsWith(u'(') && r.endsWith(u')'))
        r = r.mid(1, r.size() - 2);
    return out.aliases.value(ref, out.aliases.value(r, r));
}

// The centre of a circle entry, when it has one.
QString RecordBuilding::centreOf(const QString& circle) const
{
    const JsonObject* e = out.record.find(circle);
    return e ? e->value(u"center").toString() : QString();
}

// The two named ends of a line entry, when it has them.
QStringList RecordBuilding::endsOf(const QString& line) const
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

// A hidden point: `of` turned about `about` by the angle (counter-clockwise for a positive one).
QString RecordBuilding::turned(const QString& of, const QString& about, double degrees)
{
    const double a = degrees * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    const QString helper = helperName();
    definePoint(
        E(helper, "affine", {{"points", nameList({of, about})}, {"weights", numbers({c, 1 - c})}, {"rot", numbers({s, -s})}}), 3);
    return helper;
}

// A hidden point on a line, away from `awayFrom`, so that a ray along the line can be named.
QString RecordBuilding::pointOnLine(const QString& line, const QString& awayFrom)
{
    const QString helper = helperName();
    definePoint(E(helper, "onLine", {{"lineId", line}, {"t", 1}}), 3);
    const Positions at = positions();
    if (at.points.contains(helper) && at.points.contains(awayFrom)
        && geo::dist(at.points.value(helper), at.points.value(awayFrom)) < 1e-9)
        rec().replacePoint(helper, E(helper, "onLine", {{"lineId", line}, {"t", 0}}));
    return helper;
}

void RecordBuilding::hide(const QString& shape)
{
    for (JsonObject& e : rec().shapes)
        if (PlaneRecord::nameOf(e) == shape)
            e.set(QStringLiteral("visible"), false);
}

} // namespace building

namespace {

using building::BuildError;
using building::RecordBuilding;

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
QSet<QString> pointsWithTwoTangents(const std::vector<Intent>& intents)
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

RecordBuild IntentRecordBuilder::build(const std::vector<Intent>& source, bool lenient)
{
    std::vector<Intent> intents;
    for (const Intent& i : source)
        intents.push_back(withRecordNames(i));
    RecordBuilding b;
    b.twoTangentsFrom = pointsWithTwoTangents(intents);
    for (const Intent& i : intents) {
        try {
            b.intent(i);
        } catch (const BuildError& e) {
            if (b.out.error.isEmpty())
                b.out.error = e.message;
            if (!lenient)
                return std::move(b.out);
            if (i.op == Intent::Op::AddPoint && !b.out.skipped.contains(i.name))
                b.out.skipped << i.name;
        }
    }
    RecordAdjustments::apply(b.out.record);
    b.out.ok = true;
    return std::move(b.out);
}

} // namespace brivo::figures::construction
