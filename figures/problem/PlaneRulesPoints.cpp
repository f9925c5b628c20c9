// Notable points of a triangle, points on sides, reflections and line intersections.
#include "figures/problem/PlaneRule.h"
#include "figures/problem/TextRepairs.h"

namespace brivo::figures::problem {
namespace {

// The side opposite `vertex` in the triangle that has it (or the other base of the
// trapezoid that has it), as a two-point name.
QString oppositeSide(const QString& vertex, const RuleContext& ctx)
{
    // Trapezoids are checked before any triangle, so a vertex of a trapezoid always gets the other
    // base: in ABCD, B (index 1) gives "CD" and D (index 3) gives "AB". The size check skips names
    // that don't split into exactly four points.
    for (const QString& q : ctx.trapezoids) {
        const QStringList v = splitPointNames(q);
        const int k = int(v.indexOf(vertex));
        if (v.size() == 4 && k >= 0)
            return k < 2 ? v[2] + v[3] : v[0] + v[1];
    }
    // When no trapezoid holds the vertex, the fallback is the triangle ctx reports for it. An
    // empty string comes back if that name is not three points or lacks the vertex.
    QStringList t = splitPointNames(ctx.triangleWith(vertex));
    if (t.size() != 3 || !t.contains(vertex))
        return {};
    // Removing the vertex leaves the other two in their order, so vertex B of "ABC" gives "AC".
    t.removeAll(vertex);
    return t.join(QString());
}

void midpoints(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    // Names and segments are paired by position, as in "lần lượt". If there are more names than
    // segments, only the last ones are kept, so names "C, E" with segment "AC" keep just "E".
    QStringList names = splitNameList(m.captured(u"points"));
    const QStringList segments = splitNameList(m.captured(u"segments"));
    // "qua C, E là trung điểm của AC": the list may begin with the end of another phrase.
    if (names.size() > segments.size())
        names = names.mid(names.size() - segments.size());
    if (names.size() != segments.size())
        return;
    // Every pair is checked before anything is emitted, so one malformed pair drops the whole
    // sentence rather than part of it.
    for (int i = 0; i < names.size(); ++i) {
        if (splitPointNames(segments[i]).size() != 2 || splitPointNames(names[i]).size() != 1)
            return;
    }
    for (int i = 0; i < names.size(); ++i) {
        out.push_back(pointIntent(names[i], QStringLiteral("midpoint"), {segments[i]}));
        ctx.defined.insert(names[i]);
    }
}

void midpointNamed(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    // No check is made here: the captured point and segment are emitted as they stand and the
    // point is marked defined.
    out.push_back(pointIntent(m.captured(u"point"), QStringLiteral("midpoint"), {m.captured(u"segment")}));
    ctx.defined.insert(m.captured(u"point"));
}

// Shared by every perpendicular-foot rule. It emits the foot, then a segment from the source point
// to the foot, and records the foot in ctx.defined so later rules treat it as known.
void addFoot(const QString& from, const QString& foot, const QString& line, RuleContext& ctx, std::vector<Intent>& out)
{
    // The line must name exactly two points. The foot may not be one of them and may not coincide
    // with the source point; otherwise nothing is emitted.
    if (splitPointNames(line).size() != 2 || splitPointNames(line).contains(foot) || from == foot)
        return;
    out.push_back(pointIntent(foot, QStringLiteral("perpFoot"), {from, line}));
    out.push_back(connectIntent(from, foot));
    ctx.defined.insert(foot);
}

// "Kẻ AH vuông góc với BC (tại H)", "AH ⊥ BC".
void perpSegment(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    // The second letter of the segment is taken as the foot. An explicit "tại" point must agree
    // with it, so "AH ⊥ BC tại K" is rejected.
    const QStringList first = splitPointNames(m.captured(u"segment"));
    const QString at = m.captured(u"at");
    if (first.size() != 2 || (!at.isEmpty() && at != first[1]))
        return;
    // A known foot with no "tại" means the sentence states a property of points already built.
    // Rebuilding it would redefine the point.
    if (ctx.defined.contains(first[1]) && at.isEmpty())
        return; // a fact about known points, not a construction
    // "Kẻ DE ⊥ AB (E ∈ BC)": the second point is on another line, not the foot on AB.
    static const QRegularExpression note =
        engineRegex(QStringLiteral("\\(\\s*(?<point>[A-Z][0-9]?'*)\\s*(?:∈|thuộc|nằm trên|trên)\\s*(?:cạnh\\s+|đường "
                                   "thẳng\\s+|đoạn thẳng\\s+|đoạn\\s+)?(?<on>[A-Z][0-9]?'*[A-Z][0-9]?'*)\\s*\\)"));
    // The whole match is searched because the rule's pattern may swallow a parenthetical note
    // after the line. Only a note about the foot itself matters.
    if (const auto n = note.match(m.captured()); n.hasMatch() && n.captured(u"point") == first[1]) {
        const QStringList on = splitPointNames(n.captured(u"on")), to = splitPointNames(m.captured(u"line"));
        // The lines are compared as point sets, so "(E ∈ CB)" agrees with "⊥ BC". A note placing
        // the foot on any other line cancels the construction.
        if (QSet<QString>(on.begin(), on.end()) != QSet<QString>(to.begin(), to.end()))
            return;
    }
    addFoot(first[0], first[1], m.captured(u"line"), ctx, out);
}

void projection(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    // Each foot is projected from the same point onto the line at the same position; "D, E lần
    // lượt là hình chiếu của A trên BC, CA" yields D on BC and E on CA.
    const QStringList feet = splitNameList(m.captured(u"feet"));
    const QStringList lines = splitNameList(m.captured(u"lines"));
    // Lists of unequal length cannot be paired, so nothing is emitted. Individual bad pairs are
    // left to addFoot, which skips only that pair.
    if (feet.size() != lines.size())
        return;
    for (int k = 0; k < feet.size(); ++k)
        addFoot(m.captured(u"from"), feet[k], lines[k], ctx, out);
}

// "các đường cao AD, BE, CF" and "đường cao AH": the foot is the second letter.
void altitudes(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    // Entries are handled one at a time, so a bad entry stops the loop but keeps the feet already
    // emitted for earlier ones.
    for (const QString& seg : splitNameList(m.captured(u"altitudes"))) {
        const QStringList p = splitPointNames(seg);
        if (p.size() != 2)
            return;
        const QString side = oppositeSide(p[0], ctx);
        // An altitude ending at a vertex already defined on the opposite side stops the loop. In
        // triangle ABC, "đường cao AB" gives side "BC", which holds the defined B.
        if (side.isEmpty() || (splitPointNames(side).contains(p[1]) && ctx.defined.contains(p[1])))
            return;
        addFoot(p[0], p[1], side, ctx, out);
    }
}

void altitudeFootFrom(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    // Without an explicit side, the foot lands on the side opposite the source vertex.
    const QString side = m.captured(u"side").isEmpty() ? oppositeSide(m.captured(u"from"), ctx) : m.captured(u"side");
    addFoot(m.captured(u"from"), m.captured(u"foot"), side, ctx, out);
}

void medians(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    for (const QString& seg : splitNameList(m.captured(u"medians"))) {
        const QStringList p = splitPointNames(seg);
        // A median needs two letters and a vertex with a known opposite side. Its second letter
        // becomes the midpoint of that side, joined to the vertex.
        const QString side = p.size() == 2 ? oppositeSide(p[0], ctx) : QString();
        // Failing entries end the loop. Medians before it stay emitted, and the foot is not
        // checked for being fresh.
        if (side.isEmpty())
            return;
        out.push_back(pointIntent(p[1], QStringLiteral("midpoint"), {side}));
        out.push_back(connectIntent(p[0], p[1]));
        ctx.defined.insert(p[1]);
    }
}

void bisectorFeet(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    for (const QString& seg : splitNameList(m.captured(u"bisectors"))) {
        const QStringList p = splitPointNames(seg);
        // Same shape as medians, but the second letter becomes the foot of the bisector from the
        // first letter onto the opposite side.
        const QString side = p.size() == 2 ? oppositeSide(p[0], ctx) : QString();
        if (side.isEmpty())
            return;
        out.push_back(pointIntent(p[1], QStringLiteral("angleBisectorFoot"), {p[0], side}));
        out.push_back(connectIntent(p[0], p[1]));
        ctx.defined.insert(p[1]);
    }
}

// "Tia phân giác của góc BAC cắt BC tại D", "phân giác góc A cắt BC tại D".
void bisectorOfAngle(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    // "Tia phân giác của góc xOy cắt AB tại C": the bisector ray meets the segment.
    if (m.captured(u"angle").size() >= 3 && m.captured(u"angle")[0].isLower()) {
        // Splits a ray-named angle such as "xOy" into its rays x and y and its capital vertex O.
        // Each ray name may carry one prime.
        static const QRegularExpression rays = engineRegex(QStringLiteral("^(?<x>[a-z]'?)(?<vertex>[A-Z])(?<y>[a-z]'?)$"));
        const auto r = rays.match(m.captured(u"angle"));
        const QString p = m.captured(u"point");
        // The point must be new and must not be an end of the line being cut.
        if (!r.hasMatch() || !ctx.fresh(p) || splitPointNames(m.captured(u"line")).contains(p))
            return;
        // The bisector is emitted as its own line named from the vertex ("xOy" gives "pg_O"). The
        // point is then built as where that line meets the cut line.
        const QString line = QStringLiteral("pg_") + r.captured(u"vertex");
        out.push_back(
            lineIntent(line, QStringLiteral("angleBisector"), {r.captured(u"x"), r.captured(u"vertex"), r.captured(u"y")}));
        out.push_back(pointIntent(p, QStringLiteral("intersection"), {line, m.captured(u"line")}));
        ctx.defined.insert(p);
        return;
    }
    const QStringList angle = splitPointNames(m.captured(u"angle"));
    // "BAC" takes its middle letter A as the vertex. A single-letter angle "A" is the vertex
    // itself, and an empty list gives an empty vertex.
    const QString vertex = angle.size() == 3 ? angle[1] : angle.value(0);
    QStringList side = splitPointNames(m.captured(u"line"));
    // With a three-letter angle the cut line must join exactly the two arm ends: "BAC" may cut
    // "BC" or "CB" but not "AB". A single-letter angle skips this check.
    if (angle.size() == 3 && (side.size() != 2 || !side.contains(angle[0]) || !side.contains(angle[2])))
        return;
    out.push_back(pointIntent(m.captured(u"point"), QStringLiteral("angleBisectorFoot"), {vertex, m.captured(u"line")}));
    out.push_back(connectIntent(vertex, m.captured(u"point")));
    ctx.defined.insert(m.captured(u"point"));
}

// Pairs a centre phrase, compared against the lower-cased captured word, with the kind name given
// to the emitted point.
struct CentreWord {
    const char16_t* word;
    const char* kind;
};

// Vietnamese phrases and English spellings, both American and British, map onto the same four
// kinds.
constexpr CentreWord kCentres[] = {
    {u"trọng tâm", "centroid"},
    {u"trực tâm", "orthocenter"},
    {u"tâm đường tròn ngoại tiếp", "circumcenter"},
    {u"tâm ngoại tiếp", "circumcenter"},
    {u"tâm đường tròn nội tiếp", "incenter"},
    {u"tâm nội tiếp", "incenter"},
    {u"centroid", "centroid"},
    {u"orthocenter", "orthocenter"},
    {u"orthocentre", "orthocenter"},
    {u"circumcenter", "circumcenter"},
    {u"circumcentre", "circumcenter"},
    {u"incenter", "incenter"},
    {u"incentre", "incenter"},
};

void centre(const QString& name, const QString& word, QString triangle, RuleContext& ctx, std::vector<Intent>& out)
{
    // Without a named triangle, the sole triangle in ctx is used. With none or several, the name
    // stays empty and the size check below rejects it.
    if (triangle.isEmpty())
        triangle = ctx.triangles.size() == 1 ? ctx.triangles.front() : QString();
    const QStringList v = splitPointNames(triangle);
    // The centre must not be a vertex of its triangle and must still be fresh.
    if (v.size() != 3 || v.contains(name) || !ctx.fresh(name))
        return;
    for (const CentreWord& c : kCentres)
        if (word.toLower() == QString::fromUtf16(c.word)) {
            out.push_back(pointIntent(name, QString::fromLatin1(c.kind), v));
            ctx.defined.insert(name);
        }
}

// Forwards to centre() for "H là trực tâm" and the English form.
void centreIs(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    centre(m.captured(u"point"), m.captured(u"kind"), m.captured(u"triangle"), ctx, out);
}

// Forwards to centre() for the phrase-first order "trọng tâm G của tam giác ABC".
void centreNamed(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    centre(m.captured(u"point"), m.captured(u"kind"), m.captured(u"triangle"), ctx, out);
}

void reflection(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString through = m.captured(u"mirror");
    // One letter after "qua" is a point mirror and two letters a line mirror, as in "qua M" versus
    // "qua BC". Any other count emits nothing and leaves the image undefined.
    const int n = int(splitPointNames(through).size());
    if (n == 1)
        out.push_back(pointIntent(m.captured(u"image"), QStringLiteral("reflectPoint"), {m.captured(u"point"), through}));
    else if (n == 2)
        out.push_back(pointIntent(m.captured(u"image"), QStringLiteral("reflectLine"), {m.captured(u"point"), through}));
    else
        return;
    ctx.defined.insert(m.captured(u"image"));
}

void lineIntersection(const QString& l1, const QString& l2, const QString& name, RuleContext& ctx, std::vector<Intent>& out)
{
    // Both names must be two-point lines. Identical spellings are rejected, but "AB" and "BA" pass
    // this check.
    if (splitPointNames(l1).size() != 2 || splitPointNames(l2).size() != 2 || l1 == l2)
        return;
    // When the name is an end of both lines, as with AB and AC meeting at A, the point already
    // exists.
    if (splitPointNames(l1).contains(name) && splitPointNames(l2).contains(name))
        return; // the lines meet at a named end: nothing to construct
    // A name already defined is skipped unless ctx.carriers lists it.
    if (!ctx.fresh(name) && !ctx.carriers.contains(name))
        return; // constructed by a stronger reading of the same words
    out.push_back(pointIntent(name, QStringLiteral("intersection"), {l1, l2}));
    ctx.defined.insert(name);
}

void intersectionIs(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    lineIntersection(m.captured(u"first"), m.captured(u"second"), m.captured(u"point"), ctx, out);
}

// "các đường cao AD, BE, CF cắt nhau tại H": the common point is the matching centre.
void concurrency(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    // Maps the lower-cased cevian word to the centre where such cevians meet. The pattern's
    // case-insensitive group means "Đường cao" also finds "đường cao".
    static const QHash<QString, QString> kinds = {{QStringLiteral("đường cao"), QStringLiteral("orthocenter")},
                                                  {QStringLiteral("trung tuyến"), QStringLiteral("centroid")},
                                                  {QStringLiteral("phân giác"), QStringLiteral("incenter")}};
    const QStringList segments = splitNameList(m.captured(u"cevians"));
    // The triangle is found from the first letter of the first cevian: "AD, BE, CF" gives A and
    // the triangle holding A.
    const QString vertex = splitPointNames(segments.value(0)).value(0);
    const QStringList v = splitPointNames(ctx.triangleWith(vertex));
    // At least two cevians are needed for a common point. The point is not checked for being
    // fresh.
    if (v.size() != 3 || segments.size() < 2)
        return;
    out.push_back(pointIntent(m.captured(u"point"), kinds.value(m.captured(u"kind").toLower()), v));
    ctx.defined.insert(m.captured(u"point"));
}

void englishMidpoint(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    // An empty "point" group means the second alternative, "midpoint M of AB", matched, so its own
    // groups are read instead.
    const QString name = m.captured(u"point").isEmpty() ? m.captured(u"namedPoint") : m.captured(u"point");
    const QString seg = m.captured(u"point").isEmpty() ? m.captured(u"namedSegment") : m.captured(u"segment");
    out.push_back(pointIntent(name, QStringLiteral("midpoint"), {seg}));
    ctx.defined.insert(name);
}

} // namespace

namespace {

// Centres of a triangle, points of concurrency, reflections.
std::vector<PlaneRuleSource> centreRules()
{
    using enum RuleBand;
    // Each source gives a rule name, a band and rank, a flag that is true here only for the
    // English patterns, a word the pattern contains, the pattern, and its handler. Placeholders
    // such as {P:point} supply the groups the handlers read.
    return {
        {"centers",
         {Circles, 6},
         false,
         u"tâm",
         u"{P:point}\\s+(?:lần lượt\\s+)?là\\s+(?i:(?<kind>trọng tâm|trực tâm|tâm đường tròn ngoại tiếp|tâm ngoại tiếp|"
         u"tâm đường tròn nội tiếp|tâm nội tiếp))(?:\\s+(?:của\\s+)?(?:tam giác\\s+)?{T:triangle})?",
         centreIs},
        {"centersNamed",
         {Circles, 6},
         false,
         u"tâm",
         u"(?i:(?<kind>trọng tâm|trực tâm|tâm đường tròn ngoại tiếp|tâm ngoại tiếp|tâm đường tròn nội tiếp|tâm nội tiếp))"
         u"\\s+{P:point}(?:\\s+(?:của\\s+)?(?:tam giác\\s+)?{T:triangle})?",
         centreNamed},
        {"centersEn",
         {Circles, 6},
         true,
         u"cent",
         u"{P:point}\\s+(?:is\\s+|be\\s+)?the\\s+(?<kind>centroid|orthocenter|orthocentre|circumcenter|circumcentre|incenter|"
         u"incentre)"
         u"(?:\\s+of\\s+(?:triangle\\s+)?{T:triangle})?",
         centreIs},
        // "I là giao điểm (của) ba đường phân giác (của tam giác ABC)".
        {"concurrencyCenter",
         {Constructions, 3},
         false,
         u"giao điểm",
         u"{P:point}\\s+là\\s+giao điểm\\s+(?:của\\s+)?(?:ba|các|hai)\\s+đường\\s+(?<lines>phân giác|trung tuyến|cao|trung trực)"
         u"(?:\\s+(?:trong\\s+)?(?:của\\s+)?(?:tam giác\\s+)?{T:triangle})?",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // Turns the kind of concurrent lines into the centre phrase that kCentres knows; for
             // example "trung trực" becomes "tâm ngoại tiếp", which gives a circumcenter.
             static const QHash<QString, QString> words = {{QStringLiteral("phân giác"), QStringLiteral("tâm nội tiếp")},
                                                           {QStringLiteral("trung tuyến"), QStringLiteral("trọng tâm")},
                                                           {QStringLiteral("cao"), QStringLiteral("trực tâm")},
                                                           {QStringLiteral("trung trực"), QStringLiteral("tâm ngoại tiếp")}};
             centre(m.captured(u"point"), words.value(m.captured(u"lines")), m.captured(u"triangle"), ctx, out);
         }},
        {"cevianConcurrency",
         {Constructions, 3},
         false,
         u"cắt nhau|đồng quy",
         u"(?i:(?<kind>đường cao|trung tuyến|phân giác))\\s+{LS:cevians}\\s+(?:cắt nhau|đồng quy)\\s+(?:tại|ở)\\s+{P:point}",
         concurrency},
        {"midpointCondition",
         {Constructions, 2},
         false,
         u"đối xứng",
         u"{P:image}\\s+(?:là\\s+(?:điểm\\s+)?)?đối xứng\\s+(?:với\\s+|của\\s+)?{P:point}\\s+qua\\s+(?:điểm\\s+|đường "
         u"thẳng\\s+|cạnh\\s+)?"
         u"(?<mirror>[A-Z][0-9]?'*(?:[A-Z][0-9]?'*)?)(?![A-Za-z0-9'])",
         reflection},
    };
}

// Feet of perpendiculars, altitudes, medians and bisectors.
std::vector<PlaneRuleSource> footRules()
{
    using enum RuleBand;
    // In "perpFoot" the look-behinds keep chords, arcs, diameters and radii out. They also keep
    // out the second segment of "Kẻ BH và CK", so it is not read alone.
    return {
        {"perpFoot",
         {Constructions, 4},
         false,
         u"vuông góc|⊥",
         // "Kẻ BH và CK vuông góc với AM": two feet on one line, read together.
         u"(?<!dây )(?<!cung )(?<!đường kính )(?<!bán kính )(?<!(?i:kẻ|hạ|vẽ) [A-Z][A-Z] và ){S:segment}\\s*(?:vuông "
         u"góc\\s+với|⊥)\\s*(?:cạnh\\s+|đường thẳng\\s+|đoạn thẳng\\s+|đoạn\\s+)?{S:line}"
         u"(?:\\s*\\([^)]*\\))?(?:\\s*(?:tại|ở)\\s*{P:at})?",
         perpSegment},
        {"perpFootProjection",
         {Constructions, 4},
         false,
         u"hình chiếu",
         u"{L:feet}\\s+(?:lần lượt\\s+)?là\\s+(?:các\\s+)?hình chiếu\\s+(?:vuông góc\\s+)?(?:của\\s+)?(?:điểm\\s+)?{P:from}\\s+"
         u"(?:trên|lên|xuống)\\s+(?:các\\s+)?(?:cạnh\\s+|đường thẳng\\s+|đoạn thẳng\\s+)?{LS:lines}",
         projection},
        {"footsExtra",
         {Constructions, 4},
         false,
         u"chân đường cao",
         u"{P:foot}\\s+là\\s+chân\\s+đường "
         u"cao\\s+(?:kẻ\\s+|hạ\\s+)?(?:từ|của)\\s+(?:đỉnh\\s+)?{P:from}(?:\\s+(?:xuống|lên|trên)\\s+"
         u"(?:cạnh\\s+)?{S:side})?",
         altitudeFootFrom},
        {"perpFootEn",
         {Constructions, 4},
         true,
         u"perpendicular",
         u"{S:segment}\\s+(?:is\\s+)?perpendicular\\s+to\\s+(?:side\\s+|line\\s+|segment\\s+)?{S:line}(?:\\s+at\\s+{P:at})?",
         perpSegment},
        {"footsExtraEn",
         {Constructions, 4},
         true,
         u"foot",
         u"{P:foot}\\s+(?:is|be)\\s+the\\s+foot\\s+of\\s+the\\s+(?:perpendicular|altitude)\\s+(?:from|through)\\s+(?:vertex\\s+)?"
         u"{P:from}"
         u"(?:\\s+(?:to|on|onto)\\s+(?:side\\s+|line\\s+)?{S:side})?",
         altitudeFootFrom},
        {"altitudesEn", {Constructions, 3}, true, u"altitude", u"(?i:altitudes?)\\s+{LS:altitudes}", altitudes},
        {"cevianEn", {Constructions, 9}, true, u"median", u"(?i:medians?)\\s+{LS:medians}", medians},
        {"altitudesOfNamedTriangles", {Constructions, 3}, false, u"đường cao", u"(?i:đường cao)\\s+{LS:altitudes}", altitudes},
        {"cevian", {Constructions, 9}, false, u"trung tuyến", u"(?i:trung tuyến)\\s+{LS:medians}", medians},
        {"angleBisectorFeet",
         {Constructions, 6},
         false,
         u"phân giác",
         u"(?i:phân giác)\\s+(?:trong\\s+)?{LS:bisectors}(?!\\s*(?:của\\s+)?(?:góc|cắt))",
         bisectorFeet},
        {"bisectorCutsLines",
         {Constructions, 8},
         false,
         u"phân giác",
         u"(?i:phân "
         u"giác)\\s+(?:trong\\s+)?(?:của\\s+)?(?:góc\\s+)?(?<![A-Za-z])(?<angle>[A-Z]{3}|[A-Z]|[a-z]'?[A-Z][a-z]'?)(?![A-Za-z'])"
         u"\\s+cắt\\s+(?:cạnh\\s+|đoạn\\s+|đoạn thẳng\\s+)?{S:line}\\s+(?:tại|ở)\\s+{P:point}",
         bisectorOfAngle},
        // "Kẻ phân giác BD của góc B (D ∈ AC)": the foot on the opposite side, or on the line the note names.
        {"angleBisectorFoot",
         {Constructions, 6},
         false,
         u"phân giác",
         u"(?i:phân giác)\\s+(?:trong\\s+)?{S:bisector}\\s+(?:của\\s+)?(?:góc\\s+)?(?<![A-Za-z])(?:[A-Z]{3}|[A-Z])(?![A-Za-z])"
         u"(?:\\s+(?:của\\s+)?tam giác\\s+{T:triangle})?(?:\\s*\\(\\s*{P:foot}\\s*(?:∈|thuộc|nằm "
         u"trên|trên)\\s*(?:cạnh\\s+)?{S:side}\\s*\\))?",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // The foot is the bisector's second letter. It must be fresh and, if a note names a
             // foot, must be that same point.
             const QStringList p = splitPointNames(m.captured(u"bisector"));
             if (p.size() != 2 || !ctx.fresh(p[1]) || (!m.captured(u"foot").isEmpty() && m.captured(u"foot") != p[1]))
                 return;
             // A note such as "(D ∈ AC)" supplies the side. Otherwise the side opposite the vertex
             // is used.
             const QString side = m.captured(u"side").isEmpty() ? oppositeSide(p[0], ctx) : m.captured(u"side");
             // The side must be two points and contain neither the vertex nor the foot, so a
             // bisector cannot land on an end of its own line.
             if (splitPointNames(side).size() != 2 || splitPointNames(side).contains(p[1])
                 || splitPointNames(side).contains(p[0]))
                 return;
             out.push_back(pointIntent(p[1], QStringLiteral("angleBisectorFoot"), {p[0], side}));
             out.push_back(connectIntent(p[0], p[1]));
             ctx.defined.insert(p[1]);
         }},
    };
}

// Midpoints and intersections of two lines.
std::vector<PlaneRuleSource> midpointRules()
{
    using enum RuleBand;
    // In "intersection" the look-behinds skip lines named after "của", "trực", "kính" or "giác".
    // The two alternatives cover "X cắt Y tại P" and "X và Y cắt nhau tại P".
    return {
        {"midpoint",
         {Meets, 2},
         false,
         u"trung điểm",
         u"{L:points}\\s+(?:lần lượt\\s+|theo thứ tự\\s+)?là\\s+(?:các\\s+)?trung điểm\\s+(?:của\\s+)?(?:các\\s+)?"
         u"(?:cạnh\\s+|đoạn thẳng\\s+|đoạn\\s+)?{LS:segments}",
         midpoints},
        {"midpointNamed",
         {Meets, 2},
         false,
         u"trung điểm",
         u"trung điểm\\s+{P:point}\\s+(?:của\\s+)?(?:cạnh\\s+|đoạn thẳng\\s+|đoạn\\s+)?{S:segment}",
         midpointNamed},
        {"midpointEn",
         {Meets, 2},
         true,
         u"midpoint",
         u"{P:point}\\s+(?:(?:is|be)\\s+)?the\\s+midpoint\\s+of\\s+(?:side\\s+|segment\\s+)?{S:segment}|midpoint\\s+{P:"
         u"namedPoint}\\s+of\\s+{S:namedSegment}",
         englishMidpoint},
        {"intersection",
         {Meets, 7},
         false,
         u"cắt",
         // "trung trực của AB cắt BC tại D" is a line through AB's midpoint, not line AB.
         u"(?<!của )(?<!trực )(?<!kính )(?<!giác )(?:đường thẳng\\s+|tia\\s+|đoạn\\s+|đoạn "
         u"thẳng\\s+)?{S:first}\\s+(?:cắt\\s+(?:đường thẳng\\s+|tia\\s+|cạnh\\s+|đoạn\\s+)?{S:second}|"
         u"và\\s+{S:secondMeeting}\\s+cắt\\s+nhau)\\s+(?:tại|ở)\\s+(?:điểm\\s+)?{P:point}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // Only one of the two groups is filled, depending on which alternative matched.
             const QString second = m.captured(u"second").isEmpty() ? m.captured(u"secondMeeting") : m.captured(u"second");
             lineIntersection(m.captured(u"first"), second, m.captured(u"point"), ctx, out);
         }},
        {"namedLinesMeet",
         {Meets, 6},
         false,
         u"giao điểm",
         u"{P:point}\\s+là\\s+giao điểm\\s+(?:của\\s+)?(?:hai\\s+)?(?:đường thẳng\\s+|đường chéo\\s+|tia\\s+)?{S:first}\\s+và\\s+"
         u"(?:đường thẳng\\s+|tia\\s+)?{S:second}",
         intersectionIs},
    };
}

} // namespace

std::vector<PlaneRuleSource> pointRuleSources()
{
    // The centre, foot and midpoint tables are handed to joinRuleTables together, to be returned
    // as one list of sources.
    return joinRuleTables({centreRules(), footRules(), midpointRules()});
}

} // namespace brivo::figures::problem
