/*
 * Rewrites, in place, the intents read from a problem before the figure is built. Point intents
 * are grouped by name, and weaker placements are dropped when a stronger one exists. Second
 * intersections get the end of their chord that lies on the circle, and shape variants are
 * normalised from the problem text. A free triangle whose vertices are all defined becomes a mark
 * at the end of the list. Circles named like a point get kCircleSuffix, with a centre point intent
 * inserted before them. Circle membership is read from the intents themselves, with baseCircleName
 * making O, O_c and O_t one circle.
 */
#include "figures/problem/IntentPostProcess.h"

#include "figures/problem/PlaneRule.h"
#include "figures/problem/ShapeComparisons.h"
#include "figures/problem/TextRepairs.h"
#include "figures/problem/TriangleMetrics.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <optional>

namespace brivo::figures::problem {
namespace {

using Op = Intent::Op;

// --- point kinds ---------------------------------------------------------------------------

bool isPlacementKind(const QString& kind)
{
    // Placements that only put a point on some carrier. Any defining construction of the same
    // point overrides them.
    return kind == u"free" || kind == u"onCircle" || kind == u"onSegment" || kind == u"onArc";
}

// Placements of our own that only say roughly where a point goes (a default spot on a line,
// inside a figure, off a line, outside a circle). They neither define a point nor give way
// here; the builder's ordering keeps the strongest definition among them.
bool isLoosePlacement(const Intent& i)
{
    return (i.kind == u"onLine" && i.variant == u"default") || i.kind == u"inside" || i.kind == u"offLine"
           || i.kind == u"externalToCircle";
}

bool isDefining(const Intent& i)
{
    // Defining means any kind that is neither a placement nor loose, such as midpoint,
    // circumcenter or secondIntersection.
    return !isPlacementKind(i.kind) && !isLoosePlacement(i);
}

// Removes the point intents of `name` whose kind is in `kinds`.
void dropKinds(std::vector<Intent>& intents, const QString& name, std::initializer_list<const char16_t*> kinds)
{
    // Only AddPoint intents of this name are removed. Another op sharing the name, such as a
    // circle O, stays.
    intents.erase(std::remove_if(intents.begin(), intents.end(),
                                 [&](const Intent& i) {
                                     return i.op == Op::AddPoint && i.name == name
                                            && std::any_of(kinds.begin(), kinds.end(),
                                                           [&](const char16_t* k) { return i.kind == k; });
                                 }),
                  intents.end());
}

bool hasKind(const std::vector<Intent>& intents, const QString& name, const std::function<bool(const Intent&)>& test)
{
    return std::any_of(intents.begin(), intents.end(),
                       [&](const Intent& i) { return i.op == Op::AddPoint && i.name == name && test(i); });
}

// --- circles -------------------------------------------------------------------------------

// The refs of an intent that name a circle (some of them may also name a point: the `ref` of
// an arc, the figure a point lies inside).
QList<int> circleSlots(const Intent& i)
{
    // A tangent line carries its circle at ref 1 (tangentAt A,O).
    if (i.op == Op::DrawLine)
        return i.kind == u"tangentAt" ? QList<int>{1} : QList<int>{};
    if (i.op != Op::AddPoint)
        return {};
    const QString& k = i.kind;
    if (k == u"onCircle" || k == u"externalToCircle" || k == u"atRadiusMultiple" || k == u"tangencyPoint" || k == u"inside")
        return {0};
    // Arcs name their circle at both ref 0 and ref 3, so both slots are renamed together.
    if (k == u"arcMidpoint" || k == u"onArc")
        return {0, 3};
    if (k == u"commonTangentPoint" || k == u"circleIntersection" || k == u"intersection")
        return {0, 1};
    if (k == u"tangentPoint" || k == u"secondIntersection" || k == u"lineCircle")
        return {1};
    return {};
}

// The circle a point intent puts its point on, or empty.
QStringList circlesThrough(const Intent& i)
{
    if (i.op == Op::DrawCircle) {
        // Circles defined through points list those points. Other circle kinds give no points on
        // the circle here.
        if (i.kind == u"through3" || i.kind == u"diameter" || i.kind == u"centerThrough")
            return {i.name};
        return {};
    }
    if (i.op != Op::AddPoint)
        return {};
    const QString& k = i.kind;
    if (k == u"onCircle" || k == u"onArc" || k == u"arcMidpoint" || k == u"tangencyPoint")
        return {i.refs.value(0)};
    if (k == u"tangentPoint" || k == u"secondIntersection" || k == u"lineCircle")
        return {i.refs.value(1)};
    if (k == u"circleIntersection")
        return {i.refs.value(0), i.refs.value(1)};
    // The low bit of which picks the circle: even means ref 0, odd means ref 1.
    if (k == u"commonTangentPoint")
        return {i.refs.value(i.which & 1)};
    return {};
}

// Which points each circle (by its base name) is known to pass through.
QHash<QString, QSet<QString>> pointsOnCircles(const std::vector<Intent>& intents)
{
    QHash<QString, QSet<QString>> on;
    for (const Intent& i : intents) {
        const QStringList circles = circlesThrough(i);
        for (const QString& c : circles) {
            if (c.isEmpty())
                continue;
            // For a DrawCircle every ref is on it (through3's three points, a diameter's ends,
            // centerThrough's point). For a point intent, the point itself is on it.
            if (i.op == Op::DrawCircle)
                for (const QString& p : i.refs)
                    on[baseCircleName(c)].insert(p);
            else
                on[baseCircleName(c)].insert(i.name);
        }
    }
    return on;
}

bool isSinglePointName(const QString& name)
{
    // The name must come back unchanged as the only part. The unnamed circle "(ABC)" fails this,
    // so it is neither given a centre nor renamed.
    const QStringList parts = splitPointNames(name);
    return parts.size() == 1 && parts.front() == name;
}

// Names that some intent other than a circle's own centre defines as a point.
QSet<QString> definedPoints(const std::vector<Intent>& intents)
{
    // Vertices of drawn or marked shapes count as defined too, so a centre that is a shape vertex
    // gets no extra point.
    QSet<QString> defined;
    for (const Intent& i : intents) {
        if (i.op == Op::AddPoint)
            defined.insert(i.name);
        else if (i.op == Op::DrawShape || i.op == Op::MarkShape)
            for (const QString& v : i.refs)
                defined.insert(v);
    }
    return defined;
}

// The point a circle's centre is, or nothing when it has no kind of its own.
std::optional<Intent> centreOf(const Intent& circle)
{
    const QString& k = circle.kind;
    const QString& centre = circle.name;
    // Constructed centres keep the circle's refs.
    if (k == u"through3" && circle.refs.size() == 3)
        return pointIntent(centre, QStringLiteral("circumcenter"), circle.refs);
    if (k == u"inscribedIn" && circle.refs.size() == 3)
        return pointIntent(centre, QStringLiteral("incenter"), circle.refs);
    if (k == u"excircle" && circle.refs.size() == 3)
        return pointIntent(centre, QStringLiteral("excenter"), circle.refs);
    // A diameter's centre is the midpoint of the joined ends: B,C gives "BC".
    if (k == u"diameter" && circle.refs.size() == 2)
        return pointIntent(centre, QStringLiteral("midpoint"), {circle.refs.join(QString())});
    // A circle given by its centre gets a free point. Any other kind, or a wrong ref count, gives
    // no centre, and the circle keeps its name.
    if (k == u"centerRadius" || k == u"centerThrough" || k == u"centerSegment")
        return pointIntent(centre, QStringLiteral("free"), {});
    return std::nullopt;
}

// --- shapes --------------------------------------------------------------------------------

// The apex named by "cân tại X" (or "isosceles at X", "with apex X"), or empty.
QString isoscelesApex(const QString& problem)
{
    // The apex is a capital with an optional digit and primes, not followed by another letter,
    // digit or prime, so "AB" is not read as apex A.
    static const QRegularExpression apex =
        engineRegex(QStringLiteral("(?:(?i:cân)\\s+(?:tại|ở)|(?i:isosceles)\\s+(?:triangle\\s+)?(?:at|with apex)|(?i:with "
                                   "apex))\\s+([A-Z][0-9]?'*)(?![A-Za-z0-9'])"));
    const auto m = apex.match(problem);
    return m.hasMatch() ? m.captured(1) : QString();
}

// "tam giác ABC có AB = AC": two sides of the triangle from one vertex said to be equal make
// that vertex the apex. A side compared with a value ("AB = AC = 5 cm", already written as two
// lengths) or part of a longer chain is not read here.
QString equalSidesApex(const QString& problem, const QStringList& labels)
{
    // Two two-point sides joined by "=", with no letter before. The lookahead rejects the first
    // pair of a chain ("AB = AC = BC"), and "AB = 5" cannot match at all.
    static const QRegularExpression equal = engineRegex(QStringLiteral(
        "(?<![\\pL0-9'])([A-Z][0-9]?'*)([A-Z][0-9]?'*)\\s*=\\s*([A-Z][0-9]?'*)([A-Z][0-9]?'*)(?![\\pL0-9'])(?!\\s*=)"));
    for (auto it = equal.globalMatch(problem); it.hasNext();) {
        const auto m = it.next();
        const QString before = problem.left(m.capturedStart()).trimmed();
        // This skips the later pairs of a chain. In "AB = AC = BC", the match "AC = BC" follows an
        // "=".
        if (before.endsWith(u'='))
            continue;
        const QString a = m.captured(1), b = m.captured(2), c = m.captured(3), d = m.captured(4);
        const QStringList ends{a, b, c, d};
        // All four ends must be vertices of this triangle, so "MB = MC" or "AD = AB" are passed
        // over for ABC.
        if (!std::all_of(ends.begin(), ends.end(), [&](const QString& n) { return labels.contains(n); }))
            continue;
        // The vertex both sides share, the other two ends being the other two vertices.
        for (const QString& x : {a, b})
            if ((x == c || x == d) && QSet<QString>{a, b, c, d}.size() == 3)
                return x;
    }
    return {};
}

bool asksForUprightRectangle(const QString& problem)
{
    static const QRegularExpression upright = engineRegex(
        QStringLiteral("(?i:hình chữ nhật)\\s+[A-Z][^.;]{0,40}?(?i:thẳng đứng|dựng đứng|đặt đứng|nằm dọc|chiều dọc)"
                       "|(?i:upright|tall|portrait)\\s+(?i:rectangle)|(?i:rectangle)\\s+[A-Z]{4}\\s+(?i:standing upright)"));
    return upright.match(problem).hasMatch();
}

QString isoscelesVariant(int apexIndex)
{
    static const char16_t* variants[] = {u"isoceles-BC", u"isoceles-CA", u"isoceles-AB"};
    // The index is the apex's position in the triangle's refs, and the variant names the opposite
    // side: 0 gives isoceles-BC, 1 gives CA, 2 gives AB.
    return QString::fromUtf16(variants[apexIndex]);
}

QString labelKey(QStringList labels)
{
    // Sorted so that the same triangle counts once, whatever order its vertices come in.
    labels.sort();
    return labels.join(u',');
}

} // namespace

QString baseCircleName(const QString& name)
{
    // Only a trailing _c or _t is removed; any other name comes back unchanged.
    if (name.endsWith(u"_c") || name.endsWith(u"_t"))
        return name.chopped(2);
    return name;
}

void resolvePointKindConflicts(std::vector<Intent>& intents)
{
    // Names in first-appearance order, each handled once however many intents it has.
    QStringList names;
    for (const Intent& i : intents)
        if (i.op == Op::AddPoint && !names.contains(i.name))
            names << i.name;
    for (const QString& n : names) {
        // The three rules run in sequence on the same list. A point with onArc and midpoint first
        // loses free, onCircle and onSegment, then loses onArc, keeping only midpoint.
        if (hasKind(intents, n, [](const Intent& i) { return i.kind == u"onArc"; }))
            dropKinds(intents, n, {u"free", u"onCircle", u"onSegment"});
        if (hasKind(intents, n, isDefining))
            dropKinds(intents, n, {u"onArc", u"free", u"onCircle"});
        if (hasKind(intents, n, [](const Intent& i) { return i.kind == u"onCircle" || i.kind == u"onArc"; }))
            dropKinds(intents, n, {u"onSegment"});
    }
}

void settleSecondIntersections(std::vector<Intent>& intents)
{
    // Membership is taken once, from the list as it stands before any second intersection is
    // changed.
    const QHash<QString, QSet<QString>> on = pointsOnCircles(intents);
    for (Intent& i : intents) {
        if (i.op != Op::AddPoint || i.kind != u"secondIntersection")
            continue;
        // refs[0] is the chord as two point names (AM gives A and M), and refs[1] is the circle. A
        // chord that does not split into exactly two points is left alone.
        const QStringList ends = splitPointNames(i.refs.value(0));
        const QSet<QString> known = on.value(baseCircleName(i.refs.value(1)));
        if (ends.size() != 2)
            continue;
        // The intersection's own point never counts as a known point of the circle.
        auto onCircle = [&](const QString& p) { return p != i.name && known.contains(p); };
        if (i.refs.size() >= 3) {
            const QString other = i.refs[2];
            const int k = int(ends.indexOf(other));
            // A named other end is replaced only when it is off the circle and the opposite end is
            // on it. BA on a circle through B,C,E with other end A becomes B.
            if (k >= 0 && !onCircle(other) && onCircle(ends[1 - k]))
                i.refs[2] = ends[1 - k];
        } else if (onCircle(ends[0]) != onCircle(ends[1])) {
            i.refs << (onCircle(ends[0]) ? ends[0] : ends[1]);
        }
    }
}

void normaliseShapeVariants(std::vector<Intent>& intents, const QString& problem)
{
    QSet<QString> triangles;
    for (const Intent& i : intents)
        if ((i.op == Op::DrawShape || i.op == Op::MarkShape) && i.kind == u"triangle")
            triangles.insert(labelKey(i.refs));
    // The apex text is read only when the intents hold exactly one distinct triangle, drawn or
    // marked.
    const QString apex = triangles.size() == 1 ? isoscelesApex(problem) : QString();
    const bool upright = asksForUprightRectangle(problem);
    for (Intent& i : intents) {
        if (i.op != Op::DrawShape)
            continue;
        // Without a stated apex, two equal sides read on this triangle's own vertices can still
        // give one.
        const QString at =
            apex.isEmpty() && triangles.size() == 1 && i.kind == u"triangle" ? equalSidesApex(problem, i.refs) : apex;
        // Only an any triangle changes, and only when the apex is one of its vertices. Typed
        // triangles such as right-at-A keep their variant.
        if (i.kind == u"triangle" && i.variant == u"any" && !at.isEmpty() && i.refs.contains(at)) {
            i.variant = isoscelesVariant(int(i.refs.indexOf(at)));
            // Lengths and angles solved for a free triangle are solved again with the equal sides.
            if (!i.explicitCoords.isEmpty())
                i.explicitCoords = solveTriangleFacts(i.refs, i.variant, problem);
        } else if (i.kind == u"rectangle") {
            // Whatever variant a rectangle had is replaced: tall when the text asks for an upright
            // one, standard otherwise.
            i.variant = upright ? QStringLiteral("tall") : QStringLiteral("standard");
        } else if (i.kind == u"square" || i.kind == u"rhombus" || i.kind == u"parallelogram") {
            i.variant = QStringLiteral("standard");
        }
    }
}

void markDefinedTriangles(std::vector<Intent>& intents)
{
    QSet<QString> points;
    for (const Intent& i : intents) {
        // A circle whose name is a single point also defines that point, as a centre, for this
        // step.
        if (i.op == Op::AddPoint)
            points.insert(i.name);
        else if (i.op == Op::DrawCircle && isSinglePointName(i.name))
            points.insert(i.name);
    }
    // Vertices of shapes seen so far. A shape later in the list does not count.
    QSet<QString> earlierVertices;
    std::vector<Intent> kept, marked;
    for (const Intent& i : intents) {
        const bool freeTriangle = i.op == Op::DrawShape && i.kind == u"triangle" && i.variant == u"any" && i.refs.size() == 3;
        // An any triangle whose vertices are all defined is taken out of its place, and a
        // MarkShape on the same vertices is queued.
        if (freeTriangle && std::all_of(i.refs.begin(), i.refs.end(), [&](const QString& v) {
                return points.contains(v) || earlierVertices.contains(v);
            })) {
            Intent mark = shapeIntent(i.kind, i.refs, QString());
            mark.op = Op::MarkShape;
            marked.push_back(mark);
            continue;
        }
        if (i.op == Op::DrawShape || i.op == Op::MarkShape)
            for (const QString& v : i.refs)
                earlierVertices.insert(v);
        kept.push_back(i);
    }
    // Marks go after every other intent, keeping their relative order.
    kept.insert(kept.end(), marked.begin(), marked.end());
    intents = std::move(kept);
}

void separateCircleNames(std::vector<Intent>& intents)
{
    // Taken from the original list, so the centres added below do not count as defined here.
    const QSet<QString> defined = definedPoints(intents);
    QHash<QString, QString> renamed;
    std::vector<Intent> out;
    out.reserve(intents.size() + 4);
    for (Intent i : intents) {
        // A name is handled at its first single-point circle that has a centre kind. A later
        // circle of the same name is renamed but adds no second centre.
        if (i.op == Op::DrawCircle && isSinglePointName(i.name) && !renamed.contains(i.name)) {
            const std::optional<Intent> centre = centreOf(i);
            if (centre) {
                // The centre is inserted just before its circle, unless an AddPoint or a shape
                // vertex already defines that name.
                if (!defined.contains(i.name))
                    out.push_back(*centre);
                renamed.insert(i.name, i.name + QString::fromUtf16(kCircleSuffix));
            }
        }
        out.push_back(std::move(i));
    }
    for (Intent& i : out) {
        if (i.op == Op::DrawCircle) {
            // Every circle whose name was recorded takes the suffixed name, O becoming O_c.
            i.name = renamed.value(i.name, i.name);
            continue;
        }
        // Only the slots that name a circle are rewritten, so a connect between O and A still
        // joins the point O.
        for (const int k : circleSlots(i))
            if (k < i.refs.size() && renamed.contains(i.refs[k]))
                i.refs[k] = renamed.value(i.refs[k]);
    }
    intents = std::move(out);
}

void postProcessIntents(std::vector<Intent>& intents, const QString& problem)
{
    // Point conflicts are settled before circle membership is read, so a dropped onCircle no
    // longer puts its point on a circle.
    resolvePointKindConflicts(intents);
    settleSecondIntersections(intents);
    normaliseShapeVariants(intents, problem);
    markDefinedTriangles(intents);
    orderShapesBySideComparisons(intents, problem);
    // Renaming runs last, after every step that matches circle names or shape vertices.
    separateCircleNames(intents);
}

} // namespace brivo::figures::problem
