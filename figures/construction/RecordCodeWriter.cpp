/*
 * Turns a plane figure record into lines of figure code and formats the numbers written into it.
 * RecordCodeWriter::write builds a fresh writing::RecordWriting for each call, so no naming or
 * written state is shared between calls. The constructor orders the entries by dependency and
 * solves their positions once. run() then gives every point entry a code name before writing
 * anything, and writes point definitions, polygon sides, shapes, extensions and right-angle marks
 * in that order. It joins their lines, ending with the hidden names.
 */
#include "figures/construction/RecordCodeWriter.h"

#include "figures/construction/PointNames.h"
#include "figures/construction/RecordWriting.h"

namespace brivo::figures::construction {
namespace {

// Drops trailing zeros only after a decimal point, so "2.5000" becomes "2.5" and "100" stays
// "100"; a leftover "-0" from "-0.0000" is written as "0".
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

} // namespace

namespace writing {

RecordWriting::RecordWriting(const PlaneRecord& record, const std::vector<Intent>& intents) : m_rec(record), m_intents(intents)
{
    // The dependency order is needed first: the evaluator solves entries in this order, and run()
    // writes them in it.
    m_order = DependencyOrder::of(record);
    m_at = PositionEvaluator::evaluate(record, m_order.names);
}

WrittenFigure RecordWriting::run()
{
    // Names are fixed before any line is written, because S() and written() look up m_safe while
    // points and shapes are emitted.
    nameEverything();
    // Only point entries the evaluator solved are defined, in dependency order, so each definition
    // follows the points it uses.
    for (const QString& n : m_order.names)
        if (m_at.points.contains(n) && isPointEntry(n))
            point(*m_rec.find(n));
    // Polygon sides come after all points, and only for polygons whose every vertex was solved.
    for (const QString& n : m_order.names)
        if (polygonComputes(n))
            polygonSides(*m_rec.find(n));
    for (const QString& n : m_order.names)
        if (!isPointEntry(n) && (m_at.computes(n) || polygonComputes(n)))
            shape(*m_rec.find(n));
    extensions();
    marks();
    // Point definitions come first so that shapes, extensions and marks only name points already
    // defined; the hidden list is one final "an" line and is left out when empty.
    QStringList lines = m_points + m_shapes + m_extensions + m_marks;
    if (!m_hidden.isEmpty())
        lines << QStringLiteral("an ") + m_hidden.join(u' ');
    WrittenFigure f;
    f.code = lines.join(u'\n');
    f.names = m_safe;
    f.hidden = m_hidden;
    // Drawn names follow the order of the record's points list and keep only entries whose code
    // name was written.
    for (const JsonObject& e : m_rec.points)
        if (written(PlaneRecord::nameOf(e)))
            f.drawn << PlaneRecord::nameOf(e);
    return f;
}

// False for a missing entry or an unknown kind as well as for a non-point kind.
bool RecordWriting::isPointEntry(const QString& n) const
{
    const JsonObject* e = m_rec.find(n);
    const KindInfo* k = e ? ConstructionKinds::find(PlaneRecord::kindOf(*e)) : nullptr;
    return k && k->point;
}

bool RecordWriting::polygonComputes(const QString& n) const
{
    const JsonObject* e = m_rec.find(n);
    if (!e || PlaneRecord::kindOf(*e) != u"polygon")
        return false;
    const QStringList v = namesIn(e->value(u"vertices"));
    // A polygon with an empty vertex list counts as computable, since std::all_of holds on an
    // empty range.
    return std::all_of(v.begin(), v.end(), [&](const QString& p) { return m_at.points.contains(p); });
}

void RecordWriting::nameEverything()
{
    // Named points first, so that helpers never take a name the problem uses.
    for (const JsonObject& e : m_rec.points) {
        if (isHelper(PlaneRecord::nameOf(e)))
            continue;
        const QString s = PointNames::safe(PlaneRecord::nameOf(e), m_taken);
        m_taken.insert(s);
        m_safe.insert(PlaneRecord::nameOf(e), s);
    }
    // Helpers are named in a second pass, after every named point has claimed its safe name in
    // m_taken.
    for (const JsonObject& e : m_rec.points)
        if (isHelper(PlaneRecord::nameOf(e)))
            m_safe.insert(PlaneRecord::nameOf(e), helperCodeName(e));
}

QString RecordWriting::xy(QPointF p) const
{
    return QStringLiteral("(%1, %2)").arg(RecordCodeWriter::coordinate(p.x()), RecordCodeWriter::coordinate(p.y()));
}

void RecordWriting::define(const QString& name, const QString& expr, QPointF at, bool hidden)
{
    // Besides adding the line, records the code name as written and its place, so placeOf() and
    // written() see it; a name is hidden at most once, in the order first hidden.
    m_points << QStringLiteral("%1 = %2").arg(name, expr);
    m_written.insert(name);
    m_pos.insert(name, at);
    if (hidden && !m_hidden.contains(name))
        m_hidden << name;
}

// The next free auxiliary name "_tag1", "_tag2", …, taken.
QString RecordWriting::auxName(const QString& tag)
{
    // The per-tag counter only grows, so names are never reused: if "_m1" is already taken, the
    // next try is "_m2", and the call after that starts at "_m3".
    QString name;
    do
        name = QStringLiteral("_%1%2").arg(tag).arg(++m_tags[tag]);
    while (m_taken.contains(name));
    m_taken.insert(name);
    return name;
}

// An auxiliary point: "_tag1", always hidden; at its solved place when `expr` is empty.
QString RecordWriting::aux(const QString& tag, const QString& expr, QPointF at)
{
    const QString name = auxName(tag);
    define(name, expr.isEmpty() ? xy(at) : expr, at, true);
    return name;
}

// The code name of a helper entry of the record: the rules' own helper name ("hlp_oBC" is
// written "_oBC"), else an auxiliary name tagged by its kind.
QString RecordWriting::helperCodeName(const JsonObject& e)
{
    const QString name = PlaneRecord::nameOf(e);
    if (name.startsWith(QLatin1String("hlp_"))) {
        // mid(3) keeps the underscore, so "hlp_oBC" becomes "_oBC" unless PointNames::safe must
        // change it to avoid a taken name.
        const QString own = PointNames::safe(name.mid(3), m_taken);
        m_taken.insert(own);
        return own;
    }
    const KindInfo* info = ConstructionKinds::find(PlaneRecord::kindOf(e));
    // An entry whose kind is unknown gets the tag "p", as in "_p1".
    return auxName(QString::fromLatin1(info ? info->aspects.helperTag : "p"));
}

} // namespace writing

QString RecordCodeWriter::coordinate(double value)
{
    // Values below 5e-5 would round to zero at 4 decimals anyway; NaN and infinities are written
    // as "0" instead of as text the code could not read.
    if (!std::isfinite(value) || std::abs(value) < 5e-5)
        return QStringLiteral("0");
    return trimmed(QString::number(value, 'f', 4));
}

QString RecordCodeWriter::parameter(double value)
{
    if (!std::isfinite(value) || std::abs(value) < 1e-12)
        return QStringLiteral("0");
    // For example 1/3 is written "0.333333333333" and 0.25 is written "0.25".
    return trimmed(QString::number(value, 'f', 12));
}

WrittenFigure RecordCodeWriter::write(const PlaneRecord& record, const std::vector<Intent>& intents)
{
    // The record and intents are held by reference, and the temporary writer lives only for the
    // run() call.
    return writing::RecordWriting(record, intents).run();
}

} // namespace brivo::figures::construction
