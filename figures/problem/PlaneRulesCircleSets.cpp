// Circles given with their figure: circles on the sides or vertices of a shape, named and
// concentric circles, and shapes inscribed in a circle.
#include "figures/problem/PlaneRule.h"
#include "figures/problem/PointConditions.h"
#include "figures/problem/TextRepairs.h"

#include <cmath>
#include <numbers>

namespace brivo::figures::problem {
namespace {

// Converts degrees to radians; every onCircle angle here is multiplied by it, while rotate intents
// take their angle in plain degrees.
constexpr double kDegree = std::numbers::pi / 180;

// "tâm B và tâm C cùng đi qua A": circles centred at vertices through a common vertex.
void centresThroughPoint(const QStringList& centres, const QString& through, RuleContext& ctx, std::vector<Intent>& out)
{
    // Only the first two centres are compared, so a list such as {B, B} is dropped, and so is a
    // through point that is itself one of the centres.
    if (centres.contains(through) || centres.size() < 2 || centres[0] == centres[1])
        return;
    // Each centre gets its own circle, named by the centre, that passes through the shared point,
    // for example (B) and (C) both through A.
    for (const QString& c : centres) {
        out.push_back(circleIntent(c, QStringLiteral("centerThrough"), {through}));
        noteCircle(c, ctx);
    }
}

// "đường tròn tâm A, bán kính bằng BC".
void centreRadiusSegment(const QString& circle, const QString& centre, const QString& segment, RuleContext& ctx,
                         std::vector<Intent>& out)
{
    // An empty circle name is accepted as an unnamed circle; a name that differs from the centre,
    // such as "(O)" with centre A, is rejected.
    if (!circle.isEmpty() && circle != centre)
        return;
    // The radius segment must split into exactly two distinct point names.
    const QStringList s = splitPointNames(segment);
    if (s.size() != 2 || s[0] == s[1])
        return;
    // When the centre is one end of the segment, the radius is the distance to the other end. For
    // centre A and segment AB this gives a circle through B; for segment BC it gives centerSegment
    // with B and C.
    if (s.contains(centre))
        out.push_back(circleIntent(centre, QStringLiteral("centerThrough"), {s[0] == centre ? s[1] : s[0]}));
    else
        out.push_back(circleIntent(centre, QStringLiteral("centerSegment"), s));
    noteCircle(centre, ctx);
}

// "(O) là đường tròn đi qua ba điểm A, B, C", "đường tròn (O) đi qua ba đỉnh của tam giác ABC".
void namedThroughThree(const QString& circle, QStringList points, RuleContext& ctx, std::vector<Intent>& out)
{
    // A single entry is a triangle name, as the triangle alternative of givenNamedCircle passes
    // it, and is split into its three vertices.
    if (points.size() == 1)
        points = splitPointNames(points.front());
    // The QSet rejects repeated names, so "A, A, B" yields nothing; the circle's own name may not
    // be among the points either.
    if (points.size() != 3 || points.contains(circle) || QSet<QString>(points.begin(), points.end()).size() != 3)
        return;
    out.push_back(circleIntent(circle, QStringLiteral("through3"), points));
    noteCircle(circle, ctx);
    // Unlike the centre-based circles, this one also adds its name to ctx.defined.
    ctx.defined.insert(circle);
}

// The radius written for a circle: "(O; 3 cm)", "(O; R)", "tâm O bán kính 3 cm"; empty when none.
QString writtenRadius(const QString& centre, const RuleContext& ctx)
{
    // The centre is escaped so that its name is matched literally inside the pattern.
    const QString c = QRegularExpression::escape(centre);
    // The first alternative takes everything up to the closing parenthesis of "(O; …)". The second
    // takes a number with an optional unit, or a single letter, and must not be followed by a
    // letter or digit.
    const QRegularExpression written =
        engineRegex(QStringLiteral("\\(%1\\s*;\\s*(?<bracketed>[^)]+)\\)|tâm\\s+%1\\s*,?\\s*bán "
                                   "kính\\s+(?<stated>\\d+(?:[.,]\\d+)?\\s*(?:cm|mm|dm|m)?|[A-Za-z])(?![\\pL0-9])")
                        .arg(c));
    // Only the first match in the whole problem text counts, so a radius written for this centre
    // twice resolves to its first mention.
    const auto m = written.match(ctx.problem);
    if (!m.hasMatch())
        return QString();
    // The bracketed form wins when present; "(O; 3 cm)" gives "3 cm" and "(O; R)" gives "R".
    return (m.captured(u"bracketed").isEmpty() ? m.captured(u"stated") : m.captured(u"bracketed")).trimmed();
}

// "điểm A cách O một khoảng bằng 2R", "… cách O 5 cm" for the circle (O; 3 cm): a point at a
// multiple of the radius from the centre.
void atDistanceFromCentre(const QString& p, const QString& centre, const QString& distance, RuleContext& ctx,
                          std::vector<Intent>& out)
{
    // The centre must already be a known circle, and freshPoints must accept the point.
    if (p == centre || !ctx.circles.contains(centre) || !freshPoints({p}, ctx))
        return;
    // Matches an optional number followed by one letter: "2R" gives multiple 2 and radius R, while
    // a bare "R" leaves the multiple empty.
    static const QRegularExpression multiple =
        engineRegex(QStringLiteral("^(?<multiple>\\d+(?:[.,]\\d+)?)?\\s*(?<radius>[A-Za-z])$"));
    const QString radius = writtenRadius(centre, ctx), d = distance.trimmed();
    double k = -1;
    if (const auto m = multiple.match(d); m.hasMatch()) {
        // The letter must be the radius written for this circle, so "2R" is refused for a circle
        // written as (O; 3 cm).
        if (m.captured(u"radius") != radius)
            return;
        // A missing multiple means 1, and a decimal comma is read as a point, so "1,5R" gives k =
        // 1.5.
        k = m.captured(u"multiple").isEmpty() ? 1 : QString(m.captured(u"multiple")).replace(u',', u'.').toDouble();
    } else {
        // For two literal lengths the factor is their ratio: if literalLength reads "5 cm" as 5
        // and "3 cm" as 3, then k = 5/3. A zero or negative reading leaves k at -1.
        const double a = literalLength(d), r = literalLength(radius);
        if (a > 0 && r > 0)
            k = a / r;
    }
    if (!(k > 0))
        return;
    define(pointIntent(p, QStringLiteral("atRadiusMultiple"), {centre}, 0, k), ctx, out);
}

// Two circles about one centre: the larger keeps the centre's name, the smaller is "O_t".
void concentric(const QString& centre, const QString& first, const QString& second, RuleContext& ctx, std::vector<Intent>& out)
{
    // The smaller circle takes the centre's name plus "_t"; if it already exists, the pair was
    // built by an earlier match, and nothing is added again.
    const QString small = centre + QStringLiteral("_t");
    if (ctx.circles.contains(small))
        return;
    // The two radii may come in either order; the swap puts the larger in big, so "5 cm" then "3
    // cm" and "3 cm" then "5 cm" give the same pair.
    double big = literalLength(first), little = literalLength(second);
    if (big > 0 && little > 0 && little > big)
        std::swap(big, little);
    // Missing, non-positive or equal radii fall back to 3 and 1.8, the same fallback the bare "tâm
    // O" alternative always takes.
    if (!(big > 0 && little > 0 && little < big)) {
        big = 3;
        little = 1.8;
    }
    // Large radii are scaled so the larger one becomes 4 while keeping the ratio: 8 and 5 give 4
    // and 2.5. A larger radius of 6 or less is kept as written.
    const double scale = big > 6 ? 4.0 / big : 1;
    out.push_back(circleIntent(centre, QStringLiteral("centerRadius"), {}, big * scale));
    out.push_back(circleIntent(small, QStringLiteral("centerRadius"), {}, little * scale));
    noteCircle(centre, ctx);
    noteCircle(small, ctx);
}

// "Dây AB của đường tròn lớn tiếp xúc với đường tròn nhỏ tại C": C on the small circle, the
// chord along the tangent there, its ends where the tangent meets the large circle.
void chordTouchingInner(const QString& chord, const QString& touch, RuleContext& ctx, std::vector<Intent>& out)
{
    // The centre is recovered from whichever circle name ends in "_t"; if several exist, the last
    // one in iteration order wins. Without a prior concentric pair, the chord is skipped.
    QString centre;
    for (const QString& c : ctx.circles)
        if (c.endsWith(QStringLiteral("_t")))
            centre = c.chopped(2);
    const QStringList ab = splitPointNames(chord);
    // All three points must be fresh, and the touch point may not be one of the chord's ends.
    if (centre.isEmpty() || ab.size() != 2 || !freshPoints({ab[0], ab[1], touch}, ctx) || ab.contains(touch))
        return;
    // The tangent line is named from the touch point, for example "t_C".
    const QString small = centre + QStringLiteral("_t"), tangent = QStringLiteral("t_") + touch;
    // The touch point is fixed at -90 degrees on the small circle, with the angle converted to
    // radians.
    define(pointIntent(touch, QStringLiteral("onCircle"), {small}, 0, -90 * kDegree), ctx, out);
    Intent line = lineIntent(tangent, QStringLiteral("tangentAt"), {touch, small});
    line.which = 1;
    out.push_back(line);
    // Indices 0 and 1 pick the two meetings of the tangent with the large circle, which keeps the
    // bare centre name; these become the chord's ends.
    define(pointIntent(ab[0], QStringLiteral("lineCircle"), {tangent, centre}, 0), ctx, out);
    define(pointIntent(ab[1], QStringLiteral("lineCircle"), {tangent, centre}, 1), ctx, out);
    // Draws the chord between its two ends.
    out.push_back(connectIntent(ab[0], ab[1]));
}

// "(I), (K) lần lượt là các đường tròn đường kính BH, CH".
void namedDiameterCircles(const QString& circles, const QString& diameters, RuleContext& ctx, std::vector<Intent>& out)
{
    // Collects each parenthesised circle name, a capital letter with an optional digit and primes,
    // such as "(I)" or "(K1')".
    static const QRegularExpression name = engineRegex(QStringLiteral("\\(([A-Z][0-9]?'*)\\)"));
    QStringList names;
    for (auto it = name.globalMatch(circles); it.hasNext();)
        names << it.next().captured(1);
    const QStringList segments = splitNameList(diameters);
    if (names.isEmpty() || names.size() != segments.size())
        return;
    // Every pair is checked before any intent is emitted, so one bad diameter rejects the whole
    // list.
    for (int k = 0; k < names.size(); ++k) {
        const QStringList e = splitPointNames(segments[k]);
        if (e.size() != 2 || e.contains(names[k]))
            return;
    }
    for (int k = 0; k < names.size(); ++k) {
        // Each circle keeps its written name, with the two diameter ends as references.
        out.push_back(circleIntent(names[k], QStringLiteral("diameter"), splitPointNames(segments[k])));
        noteCircle(names[k], ctx);
        ctx.defined.insert(names[k]);
    }
}

// The end a line shares with a diameter, the second meeting being the other point.
QString commonEnd(const QString& a, const QString& b)
{
    // Returns the first point of a that also lies in b: for line "AB" and diameter "BH" this is
    // "B". It returns an empty string when they share no point.
    for (const QString& p : splitPointNames(a))
        if (splitPointNames(b).contains(p))
            return p;
    return {};
}

// "Các đường tròn đường kính BH, CH lần lượt cắt AB, AC tại D, E".
void diameterCirclesCutPairwise(const QStringList& diameters, const QStringList& lines, const QStringList& points,
                                RuleContext& ctx, std::vector<Intent>& out)
{
    // Exactly two diameters, two lines and two distinct fresh points are required.
    if (diameters.size() != 2 || lines.size() != 2 || points.size() != 2 || !freshPoints(points, ctx) || points[0] == points[1])
        return;
    // Intents are gathered locally so that a failure on the second pair leaves out unchanged.
    std::vector<Intent> local;
    for (int k = 0; k < 2; ++k) {
        const QStringList e = splitPointNames(diameters[k]);
        if (e.size() != 2 || e.contains(points[k]) || splitPointNames(lines[k]).contains(points[k]))
            return;
        // The circle is named from its diameter text, for example "(BH)", and is only created here
        // when no circle of that name is known yet.
        const QString circle = QStringLiteral("(%1)").arg(diameters[k]);
        if (!ctx.circles.contains(circle))
            local.push_back(circleIntent(circle, QStringLiteral("diameter"), e));
        // A line that shares an end with the diameter already meets the circle at that end, so the
        // new point is the second meeting. For circle BH and line AB this is the second meeting
        // besides B. Otherwise the first meeting, index 0, is used.
        const QString other = commonEnd(lines[k], diameters[k]);
        local.push_back(other.isEmpty()
                            ? pointIntent(points[k], QStringLiteral("lineCircle"), {lines[k], circle}, 0)
                            : pointIntent(points[k], QStringLiteral("secondIntersection"), {lines[k], circle, other}));
    }
    // The points are marked defined directly, alongside the intents appended below.
    for (const QString& p : points)
        ctx.defined.insert(p);
    out.insert(out.end(), local.begin(), local.end());
}

// "Đường tròn đường kính AB cắt đường thẳng d tại hai điểm M và N".
void diameterCircleMeetsLine(const QString& named, const QString& diameter, const QString& line, const QStringList& points,
                             RuleContext& ctx, std::vector<Intent>& out)
{
    // The diameter must be two points, and the two new points must be distinct and fresh.
    const QStringList e = splitPointNames(diameter);
    if (e.size() != 2 || points.size() != 2 || points[0] == points[1] || !freshPoints(points, ctx))
        return;
    // A lowercase first letter means a named line such as "d", which must already be in
    // ctx.namedLines; anything else must be a two-point line.
    const bool lower = !line.isEmpty() && line[0].isLower();
    if (lower ? !ctx.namedLines.contains(line) : splitPointNames(line).size() != 2)
        return;
    // A new point may not be a diameter end or a point of the line.
    for (const QString& p : points)
        if (e.contains(p) || splitPointNames(line).contains(p))
            return;
    // An unnamed circle is named from its diameter, for example "(AB)" for diameter AB.
    const QString circle = named.isEmpty() ? QStringLiteral("(%1)").arg(diameter) : named;
    if (!ctx.circles.contains(circle)) // drawn by the reading of the circle itself
        out.push_back(circleIntent(circle, QStringLiteral("diameter"), e));
    // Only a written circle name is passed to noteCircle.
    if (!named.isEmpty())
        noteCircle(named, ctx);
    // Indices 0 and 1 give the two meetings of the line with the circle, assigned in the written
    // order of the points.
    for (int k = 0; k < 2; ++k)
        define(pointIntent(points[k], QStringLiteral("lineCircle"), {line, circle}, k), ctx, out);
}

// "AD cắt cung nhỏ BC tại M": the line from a point of the circle meets it again on the arc.
void lineCutsArc(const QString& line, const QString& named, const QString& p, RuleContext& ctx, std::vector<Intent>& out)
{
    // An unknown circle name resolves to an empty string and the rule is dropped; the new point
    // must also be off the line.
    const QString circle = ctx.circleNamed(named);
    if (circle.isEmpty() || splitPointNames(line).size() != 2 || splitPointNames(line).contains(p) || !freshPoints({p}, ctx))
        return;
    // Only the line and the circle are referenced; the arc's ends from the text are not used.
    define(pointIntent(p, QStringLiteral("secondIntersection"), {line, circle}), ctx, out);
}

// "Tia phân giác góc BAC cắt cung nhỏ BC tại D": the bisector from a point of the circle meets
// it again at the midpoint of the arc the angle spans.
void bisectorCutsArc(const QString& angle, const QString& size, const QString& arc, const QString& notContaining,
                     const QString& named, const QString& p, RuleContext& ctx, std::vector<Intent>& out)
{
    // An arc described as "lớn" is refused, so only the small or unqualified arc is built.
    const QString circle = ctx.circleNamed(named);
    const QStringList v = splitPointNames(angle), ends = splitPointNames(arc);
    if (circle.isEmpty() || v.size() != 3 || ends.size() != 2 || !freshPoints({p}, ctx) || v.contains(p)
        || size.trimmed() == u"lớn")
        return;
    // The arc's ends must be the angle's outer points: angle BAC needs arc BC. An excluded point,
    // when written, must be the vertex A.
    if (QSet<QString>{v[0], v[2]} != QSet<QString>(ends.begin(), ends.end())
        || (!notContaining.isEmpty() && notContaining != v[1]))
        return;
    // The point is placed as the arc midpoint between the two ends, with the vertex passed as
    // well.
    define(pointIntent(p, QStringLiteral("arcMidpoint"), {circle, ends[0], ends[1], v[1]}, 0), ctx, out);
    // Draws the segment from the angle's vertex to the new point.
    out.push_back(connectIntent(v[1], p));
}

// "Qua A kẻ đường thẳng cắt (O), (O') lần lượt tại C, D" (A common to both circles), or
// "AB cắt (O), (O') lần lượt tại C, D".
void lineCutsTwoCircles(const QString& through, const QString& line, const QStringList& circles, const QStringList& points,
                        RuleContext& ctx, std::vector<Intent>& out)
{
    // Both circles must be distinct and already known, and the two new points distinct and fresh.
    if (circles.size() != 2 || circles[0] == circles[1] || points.size() != 2 || points[0] == points[1]
        || !freshPoints(points, ctx))
        return;
    for (const QString& c : circles)
        if (!ctx.circles.contains(c))
            return;
    std::vector<Intent> local;
    QString l = line;
    // In the "qua A" form, the through point must already be defined. A secant named "s_A" is
    // built through it and the first circle.
    if (!through.isEmpty()) {
        if (!ctx.defined.contains(through) || points.contains(through))
            return;
        l = QStringLiteral("s_") + through;
        Intent secant = lineIntent(l, QStringLiteral("secantThrough"), {through, circles[0]});
        secant.which = 1;
        local.push_back(secant);
    } else if (splitPointNames(line).size() != 2) {
        return;
    }
    // Each point is the second meeting of the line with its own circle, in order; the through
    // point, when present, is added as a third reference.
    for (int k = 0; k < 2; ++k) {
        QStringList refs{l, circles[k]};
        if (!through.isEmpty())
            refs << through;
        local.push_back(pointIntent(points[k], QStringLiteral("secondIntersection"), refs));
    }
    // Draws the segment between the two new points.
    local.push_back(connectIntent(points[0], points[1]));
    for (const QString& p : points)
        ctx.defined.insert(p);
    out.insert(out.end(), local.begin(), local.end());
}

// "Gọi O, I, H lần lượt là tâm đường tròn ngoại tiếp, tâm đường tròn nội tiếp, trực tâm của tam giác ABC".
void centresInTurn(const QString& names, const QString& words, const QString& triangle, RuleContext& ctx,
                   std::vector<Intent>& out)
{
    // Maps each written centre phrase to its construction kind; the lookup trims and lowercases
    // the phrase first.
    static const QHash<QString, QString> kinds = {
        {QStringLiteral("trọng tâm"), QStringLiteral("centroid")},
        {QStringLiteral("trực tâm"), QStringLiteral("orthocenter")},
        {QStringLiteral("tâm đường tròn ngoại tiếp"), QStringLiteral("circumcenter")},
        {QStringLiteral("tâm ngoại tiếp"), QStringLiteral("circumcenter")},
        {QStringLiteral("tâm đường tròn nội tiếp"), QStringLiteral("incenter")},
        {QStringLiteral("tâm nội tiếp"), QStringLiteral("incenter")},
    };
    // Centre phrases are separated by commas or by the word "và".
    static const QRegularExpression separator = engineRegex(QStringLiteral("\\s*(?:,|\\bvà\\b)\\s*"));
    const QStringList points = splitNameList(names), centres = words.split(separator, Qt::SkipEmptyParts);
    // When no triangle is written and exactly one triangle is known, that triangle is used.
    QString t = triangle.isEmpty() && ctx.triangles.size() == 1 ? ctx.triangles.front() : triangle;
    const QStringList v = splitPointNames(t);
    // Names and phrases are paired by position, so "O, I" with two phrases works, while a count
    // mismatch or a single name is refused.
    if (v.size() != 3 || points.size() != centres.size() || points.size() < 2 || !freshPoints(points, ctx))
        return;
    std::vector<Intent> local;
    for (int k = 0; k < points.size(); ++k) {
        const QString kind = kinds.value(centres[k].trimmed().toLower());
        // An unknown phrase, or a name equal to a vertex, drops the whole list, because nothing
        // has been defined yet.
        if (kind.isEmpty() || v.contains(points[k]))
            return;
        local.push_back(pointIntent(points[k], kind, v));
    }
    for (const Intent& i : local)
        define(i, ctx, out);
}

// A square, rectangle, isosceles trapezoid or hexagon inscribed in a circle keeps its kind: its
// first vertex is free on the circle, the others are constructed from it.
void inscribedPolygon(const QString& kind, const QString& vertices, const QString& named, const QString& centreWord,
                      RuleContext& ctx, std::vector<Intent>& out)
{
    // The circle comes either from its written name or from the point after "tâm".
    const QString o = named.isEmpty() ? centreWord : named;
    const QStringList v = splitPointNames(vertices);
    const QString k = kind.toLower();
    const bool square = k == u"hình vuông", rectangle = k == u"hình chữ nhật", trapezoid = k == u"hình thang cân";
    const bool regularHexagon = k == u"lục giác đều", hexagon = k == u"lục giác";
    // A hexagon's vertices are placed by the hexagon's own reading first; these replace them.
    if (o.isEmpty() || v.contains(o) || QSet<QString>(v.begin(), v.end()).size() != v.size()
        || (!regularHexagon && !hexagon && !freshPoints(v, ctx)))
        return;
    // Squares, rectangles and isosceles trapezoids need four vertices; both hexagon kinds need
    // six.
    if ((square || rectangle || trapezoid) ? v.size() != 4 : v.size() != 6)
        return;
    std::vector<Intent> local;
    // A circle not yet known is created with radius 3.
    if (!ctx.circles.contains(o))
        local.push_back(circleIntent(o, QStringLiteral("centerRadius"), {}, 3));
    // Places vertex i freely on the circle at the given angle in degrees.
    auto on = [&](int i, double degrees) {
        local.push_back(pointIntent(v[i], QStringLiteral("onCircle"), {o}, 0, degrees * kDegree));
    };
    // The square's first vertex sits at 225 degrees, the second is that vertex turned 90 degrees
    // about the centre, and the last two are reflections through the centre.
    if (square) {
        on(0, 225);
        local.push_back(pointIntent(v[1], QStringLiteral("rotate"), {v[0], o}, 0, 90));
        local.push_back(pointIntent(v[2], QStringLiteral("reflectPoint"), {v[0], o}));
        local.push_back(pointIntent(v[3], QStringLiteral("reflectPoint"), {v[1], o}));
    } else if (rectangle) {
        // The points at 200 and 340 degrees mirror each other across the vertical axis, so AB is
        // horizontal. Reflecting both through the centre makes both diagonals diameters, which
        // gives a rectangle.
        on(0, 200);
        on(1, 340);
        local.push_back(pointIntent(v[2], QStringLiteral("reflectPoint"), {v[0], o}));
        local.push_back(pointIntent(v[3], QStringLiteral("reflectPoint"), {v[1], o}));
    } else if (trapezoid) {
        // AB ∥ CD: D is where the parallel to AB through C meets the circle again.
        on(0, 200);
        // The trapezoid uses the same A and B as the rectangle, then C at 50 degrees.
        on(1, 340);
        on(2, 50);
        // The parallel to AB through C is named "d_" plus C.
        Intent parallel = lineIntent(QStringLiteral("d_") + v[2], QStringLiteral("parallelThrough"), {v[2], v[0] + v[1]});
        parallel.which = 1;
        local.push_back(parallel);
        // C is passed as the third reference, and D is the other meeting of the parallel with the
        // circle.
        local.push_back(pointIntent(v[3], QStringLiteral("secondIntersection"), {parallel.name, o, v[2]}));
    } else if (regularHexagon) {
        // The hexagon's other vertices are turned from these two by the hexagon's own reading.
        on(0, 180);
        // The second vertex is the first turned 60 degrees about the centre.
        local.push_back(pointIntent(v[1], QStringLiteral("rotate"), {v[0], o}, 0, 60));
    } else if (hexagon) {
        // The fixed angles increase going round the circle (55 stands for 415), so the six
        // vertices stay in written order without being regular.
        static const double kAngles[] = {180, 235, 290, 355, 55, 125};
        for (int i = 0; i < 6; ++i)
            on(i, kAngles[i]);
    } else {
        return;
    }
    if (square || rectangle || trapezoid) {
        // The quadrilateral is marked with MarkShape rather than added as a new shape.
        Intent mark = shapeIntent(QStringLiteral("quadrilateral"), v, QStringLiteral("any"));
        mark.op = Intent::Op::MarkShape;
        local.push_back(mark);
        // The vertex string, such as "ABCD", is recorded in ctx.quads once, and trapezoids are
        // also recorded in ctx.trapezoids.
        if (!ctx.quads.contains(v.join(QString())))
            ctx.quads << v.join(QString());
        if (trapezoid)
            ctx.trapezoids << v.join(QString());
    }
    // Only point intents mark their names as defined; circle, line and shape intents do not.
    for (const Intent& i : local)
        if (i.op == Intent::Op::AddPoint)
            ctx.defined.insert(i.name);
    noteCircle(o, ctx);
    out.insert(out.end(), local.begin(), local.end());
}

// Matches a circle either by name or as "tâm" followed by a point, binding the two given capture
// names that the actions read back.
#define CIRCLE(circle, centre) u"(?:đường tròn\\s*)?(?:{C:" #circle u"}|tâm\\s+{P:" #centre u"})"
// Lists the same centre phrases that centresInTurn's kinds table maps to constructions.
#define CENTRES u"(?:trọng tâm|trực tâm|tâm đường tròn ngoại tiếp|tâm ngoại tiếp|tâm đường tròn nội tiếp|tâm nội tiếp)"

} // namespace

namespace {

// Circles given by their centre and size, or through given points.
std::vector<PlaneRuleSource> givenCircleRules()
{
    using enum RuleBand;
    // Each entry gives a rule name, a band with a number, a flag, a short word list, the pattern,
    // and the action run on a match.
    return {
        {"centersDistrib",
         {Frames, 0},
         false,
         u"tâm",
         u"{L:points}\\s+(?:lần lượt|theo thứ tự)\\s+là\\s+(?<centres>" CENTRES u"(?:\\s*(?:,|và)\\s*" CENTRES u")+)"
         u"(?:\\s+(?:của\\s+)?(?:tam giác\\s+)?{T:triangle})?",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // An empty triangle capture lets centresInTurn fall back to the only known triangle.
             centresInTurn(m.captured(u"points"), m.captured(u"centres"), m.captured(u"triangle"), ctx, out);
         }},
        {"inscribedSquare",
         {Constructions, 6},
         false,
         u"nội tiếp",
         u"(?<shape>hình vuông)\\s+{Q:quad}[^.;]{0,30}?nội tiếp\\s+(?:trong\\s+)?" CIRCLE(circle, centre),
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // Only squares use this rule; the other inscribed shapes go through
             // polygonInscribedCircle.
             inscribedPolygon(m.captured(u"shape"), m.captured(u"quad"), m.captured(u"circle"), m.captured(u"centre"), ctx, out);
         }},
        {"rightAngleVertexCircles",
         {Circles, 0},
         false,
         u"tâm",
         u"(?:các\\s+|hai\\s+)?đường tròn\\s+tâm\\s+{P:first}\\s*(?:,|và)\\s*(?:đường "
         u"tròn\\s+)?tâm\\s+{P:second}\\s+(?:cùng\\s+)?(?:đi\\s+)?qua\\s+"
         u"(?:điểm\\s+|đỉnh\\s+)?{P:through}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // The two centres are passed in their written order.
             centresThroughPoint({m.captured(u"first"), m.captured(u"second")}, m.captured(u"through"), ctx, out);
         }},
        {"circleCenterRadiusSegment",
         {Circles, 0},
         false,
         u"bán kính bằng",
         u"đường tròn\\s+(?:{C:circle}\\s*,?\\s*)?(?:có\\s+)?tâm\\s+(?:là\\s+)?{P:centre}\\s*,?\\s*(?:có\\s+)?bán "
         u"kính\\s+bằng\\s+(?:độ dài\\s+)?"
         u"(?:của\\s+)?(?:đoạn thẳng\\s+|đoạn\\s+|cạnh\\s+)?{S:radius}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // The optional circle name is passed so that centreRadiusSegment can reject one that
             // differs from the centre.
             centreRadiusSegment(m.captured(u"circle"), m.captured(u"centre"), m.captured(u"radius"), ctx, out);
         }},
        {"givenNamedCircle",
         {Circles, 2},
         false,
         u"qua",
         u"(?:đường tròn\\s*)?{C:circle}\\s+(?:là\\s+(?:một\\s+)?đường "
         u"tròn\\s+)?(?:đi\\s+)?qua\\s+(?:ba\\s+)?(?:điểm\\s+)?{P:first}\\s*,\\s*{P:second}\\s*(?:,|và)\\s*{P:third}"
         u"|(?:đường tròn\\s*)?{C:triangleCircle}\\s+(?:là\\s+(?:một\\s+)?đường "
         u"tròn\\s+)?(?:đi\\s+)?qua\\s+ba\\s+đỉnh\\s+(?:của\\s+)?tam giác\\s+{T:triangle}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // The three-point alternative and the triangle alternative are told apart by which
             // circle capture is filled.
             if (!m.captured(u"circle").isEmpty())
                 namedThroughThree(m.captured(u"circle"), {m.captured(u"first"), m.captured(u"second"), m.captured(u"third")},
                                   ctx, out);
             else
                 namedThroughThree(m.captured(u"triangleCircle"), {m.captured(u"triangle")}, ctx, out);
         }},
        {"concentricTangents",
         {Circles, 4},
         false,
         u"đồng tâm|dong tâm|đường tròn nhỏ|đường tròn nho",
         u"hai\\s+đường "
         u"tròn\\s+(?:đồng|dong)\\s+tâm\\s+(?:\\((?<centre>[A-Z][0-9]?'*)\\s*;\\s*(?<radius>[^)]*)\\)\\s*(?:,|và)\\s*\\(\\k<"
         u"centre>\\s*;\\s*(?<otherRadius>[^)]*)\\)|(?:tâm\\s+)?{P:namedCentre})"
         u"|dây\\s+(?:cung\\s+)?{S:chord}\\s+(?:của\\s+)?(?:(?:đường "
         u"tròn\\s+)?(?:lớn|lon)(?![\\pL])|\\([A-Z][0-9]?'*\\s*;\\s*[^)]*\\))\\s*,?\\s*tiếp xúc\\s+với\\s+"
         u"(?:(?:đường tròn\\s+)?(?:nhỏ|nho)(?![\\pL])|\\([A-Z][0-9]?'*\\s*;\\s*[^)]*\\))\\s+(?:tại|ở)\\s+(?:điểm\\s+)?{P:touch}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // A bracketed pair carries both radii, a bare centre takes the default radii, and the
             // chord alternative uses the pair built earlier.
             if (!m.captured(u"centre").isEmpty())
                 concentric(m.captured(u"centre"), m.captured(u"radius"), m.captured(u"otherRadius"), ctx, out);
             else if (!m.captured(u"namedCentre").isEmpty())
                 concentric(m.captured(u"namedCentre"), QString(), QString(), ctx, out);
             else
                 chordTouchingInner(m.captured(u"chord"), m.captured(u"touch"), ctx, out);
         }},
    };
}

// Points at a distance from a centre, circles on diameters, lines cutting arcs and circles.
std::vector<PlaneRuleSource> diameterCircleRules()
{
    using enum RuleBand;
    return {
        {"circleExternalPoint",
         {Circles, 6},
         false,
         u"cách",
         u"(?:điểm\\s+)?{P:point}\\s+(?:cố định\\s+)?(?:nằm\\s+)?(?:ở\\s+)?(?:bên\\s+)?(?:ngoài\\s+(?:đường "
         u"tròn\\s*)?(?:\\([^)]*\\))?\\s*,?\\s*)?(?:sao cho\\s+{P:restated}\\s+)?"
         u"cách\\s+(?:tâm\\s+)?{P:centre}\\s+(?:một\\s+(?:khoảng|đoạn)\\s+)?(?:bằng\\s+)?(?<distance>\\d+(?:[.,]\\d+)?\\s*(?:cm|"
         u"mm|dm|m)?|(?:\\d+(?:[.,]\\d+)?\\s*)?[A-Za-z])(?![\\pL0-9'])",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // A restated point, as in "sao cho A cách O", must be the same point, or the match is
             // ignored.
             if (m.captured(u"restated").isEmpty() || m.captured(u"restated") == m.captured(u"point"))
                 atDistanceFromCentre(m.captured(u"point"), m.captured(u"centre"), m.captured(u"distance"), ctx, out);
         }},
        {"altitudeDiameterCircles",
         {Constructions, 2},
         false,
         u"đường kính",
         u"(?<circles>(?:\\([A-Z][0-9]?'*\\))(?:\\s*(?:,|và)\\s*\\([A-Z][0-9]?'*\\))*)\\s+(?:lần lượt\\s+|theo thứ "
         u"tự\\s+)?là\\s+(?:các\\s+|hai\\s+)?"
         u"đường tròn\\s+(?:có\\s+)?đường kính\\s+{LS:diameters}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // Both captures are raw lists, which namedDiameterCircles splits and pairs by
             // position.
             namedDiameterCircles(m.captured(u"circles"), m.captured(u"diameters"), ctx, out);
         }},
        {"diameterCirclePairwise",
         {Constructions, 3},
         false,
         u"đường kính",
         u"(?:các\\s+|hai\\s+)?đường tròn\\s+(?:có\\s+)?đường kính\\s+{S:first}\\s*(?:,|và)\\s*{S:second}\\s+(?:lần "
         u"lượt\\s+|theo thứ tự\\s+)?cắt\\s+"
         u"(?:các\\s+cạnh\\s+|cạnh\\s+|các\\s+đường thẳng\\s+)?{S:firstLine}\\s*(?:,|và)\\s*{S:secondLine}\\s+(?:lần "
         u"lượt\\s+|theo thứ tự\\s+)?(?:tại|ở)\\s+"
         u"(?:các\\s+điểm\\s+)?{P:firstPoint}\\s*(?:,|và)\\s*{P:secondPoint}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // The captures are paired in order: the first diameter with the first line and the
             // first point.
             diameterCirclesCutPairwise({m.captured(u"first"), m.captured(u"second")},
                                        {m.captured(u"firstLine"), m.captured(u"secondLine")},
                                        {m.captured(u"firstPoint"), m.captured(u"secondPoint")}, ctx, out);
         }},
        {"polygonInscribedCircle",
         {Constructions, 3},
         false,
         u"nội tiếp",
         u"(?<shape>hình chữ nhật|hình thang cân|lục giác đều|lục "
         u"giác)\\s+(?<vertices>(?:[A-Z][0-9]?'?){4,6})(?![\\pL0-9'])[^.;]{0,30}?nội tiếp\\s+(?:trong\\s+)?" CIRCLE(circle,
                                                                                                                    centre),
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // The pattern allows four to six vertices; inscribedPolygon checks the exact count
             // for each kind.
             inscribedPolygon(m.captured(u"shape"), m.captured(u"vertices"), m.captured(u"circle"), m.captured(u"centre"), ctx,
                              out);
         }},
        {"diameterCircleSecant",
         {Meets, 6},
         false,
         u"đường kính",
         u"đường tròn\\s+(?:{C:circle}\\s*,?\\s*)?(?:có\\s+)?đường kính\\s+{S:diameter}\\s+cắt\\s+(?:đường "
         u"thẳng\\s+|tia\\s+)?(?:{S:line}|(?<namedLine>[a-z][0-9]?'?))(?![\\pL0-9'])\\s+"
         u"(?:tại|ở)\\s+(?:hai\\s+điểm\\s+(?:phân biệt\\s+)?)?{P:point}\\s*(?:,|và)\\s*{P:secondPoint}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // Either a two-point line or a lowercase named line is captured;
             // diameterCircleMeetsLine tells them apart by case.
             const QString line = m.captured(u"line").isEmpty() ? m.captured(u"namedLine") : m.captured(u"line");
             diameterCircleMeetsLine(m.captured(u"circle"), m.captured(u"diameter"), line,
                                     {m.captured(u"point"), m.captured(u"secondPoint")}, ctx, out);
         }},
        {"lineCutsArc",
         {Meets, 7},
         false,
         u"cung",
         u"(?:tia\\s+|đường thẳng\\s+)?{S:line}\\s+(?:kéo dài\\s+)?cắt\\s+cung\\s+(?:nhỏ\\s+|lớn\\s+)?[A-Z][0-9]?'*[A-Z][0-9]?'*"
         u"(?:\\s*\\(?\\s*(?:không\\s+)?chứa\\s+(?:điểm\\s+)?[A-Z][0-9]?'*\\s*\\)?)?(?:\\s+(?:của\\s+)?(?:đường "
         u"tròn\\s*)?{C:circle})?\\s+(?:tại|ở)\\s+"
         u"(?:điểm\\s+)?(?:thứ hai\\s+)?{P:point}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // The arc's ends and any excluded point are matched but not captured, so only the
             // line, the circle and the point reach lineCutsArc.
             lineCutsArc(m.captured(u"line"), m.captured(u"circle"), m.captured(u"point"), ctx, out);
         }},
        {"bisectorCutsArc",
         {Meets, 7},
         false,
         u"cung",
         u"(?i:tia phân giác|phân giác)\\s+(?:của\\s+)?góc\\s+{T:angle}\\s+cắt\\s+cung\\s+(?<arcSide>nhỏ\\s+|lớn\\s+)?{S:arc}"
         u"(?:\\s*\\(?\\s*không\\s+chứa\\s+(?:điểm\\s+)?{P:excluded}\\s*\\)?)?(?:\\s+(?:của\\s+)?(?:đường "
         u"tròn\\s*)?{C:circle})?\\s+(?:tại|ở)\\s+"
         u"(?:điểm\\s+)?(?:thứ hai\\s+)?{P:point}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // arcSide keeps its trailing space, for example "lớn ", which bisectorCutsArc trims
             // before comparing.
             bisectorCutsArc(m.captured(u"angle"), m.captured(u"arcSide"), m.captured(u"arc"), m.captured(u"excluded"),
                             m.captured(u"circle"), m.captured(u"point"), ctx, out);
         }},
        {"cutCirclesDistrib",
         {Meets, 7},
         false,
         u"lần lượt|theo thứ tự",
         u"(?:(?i:qua)\\s+(?:điểm\\s+)?{P:through}\\s*,?\\s*(?:kẻ|vẽ)\\s+(?:một\\s+)?(?:đường thẳng|cát "
         u"tuyến)(?:\\s+[a-z][0-9]?)?\\s*,?\\s*|"
         u"(?:đường thẳng\\s+|tia\\s+)?{S:line}\\s+)cắt\\s+(?:các\\s+đường tròn\\s+|hai\\s+đường "
         u"tròn\\s+)?{C:first}\\s*(?:,|và)\\s*{C:second}\\s+"
         u"(?:lần lượt|theo thứ tự)\\s+(?:tại|ở)\\s+(?:các\\s+điểm\\s+)?(?:thứ "
         u"hai\\s+)?{P:firstPoint}\\s*(?:,|và)\\s*{P:secondPoint}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // The through capture is empty in the "AB cắt" form, which selects the two-point line
             // branch.
             lineCutsTwoCircles(m.captured(u"through"), m.captured(u"line"), {m.captured(u"first"), m.captured(u"second")},
                                {m.captured(u"firstPoint"), m.captured(u"secondPoint")}, ctx, out);
         }},
    };
}

} // namespace

// Exposes the circle rules of both tables as one list.
std::vector<PlaneRuleSource> circleSetRuleSources()
{
    // The given-circle rules come first, followed by the diameter, arc and secant rules.
    return joinRuleTables({givenCircleRules(), diameterCircleRules()});
}

#undef CIRCLE
#undef CENTRES

} // namespace brivo::figures::problem
