// Notable points of a triangle, points on sides, reflections and line intersections.
#include "figures/problem/PlaneRule.h"
#include "figures/problem/TextRepairs.h"

namespace brivo::figures::problem {
namespace {

// The side opposite `vertex` in the triangle that has it (or the other base of the
// trapezoid that has it), as a two-point name.
QString oppositeSide(const QString& vertex, const RuleContext& ctx)
{
    for (const QString& q : ctx.trapezoids) {
        const QStringList v = splitPointNames(q);
        const int k = int(v.indexOf(vertex));
        if (v.size() == 4 && k >= 0)
            return k < 2 ? v[2] + v[3] : v[0] + v[1];
    }
    QStringList t = splitPointNames(ctx.triangleWith(vertex));
    if (t.size() != 3 || !t.contains(vertex))
        return {};
    t.removeAll(vertex);
    return t.join(QString());
}

void midpoints(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    QStringList names = splitNameList(m.captured(1));
    const QStringList segments = splitNameList(m.captured(2));
    // "qua C, E là trung điểm của AC": the list may begin with the end of another phrase.
    if (names.size() > segments.size())
        names = names.mid(names.size() - segments.size());
    if (names.size() != segments.size())
        return;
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
    out.push_back(pointIntent(m.captured(1), QStringLiteral("midpoint"), {m.captured(2)}));
    ctx.defined.insert(m.captured(1));
}

void addFoot(const QString& from, const QString& foot, const QString& line, RuleContext& ctx, std::vector<Intent>& out)
{
    if (splitPointNames(line).size() != 2 || splitPointNames(line).contains(foot) || from == foot)
        return;
    out.push_back(pointIntent(foot, QStringLiteral("perpFoot"), {from, line}));
    out.push_back(connectIntent(from, foot));
    ctx.defined.insert(foot);
}

// "Kẻ AH vuông góc với BC (tại H)", "AH ⊥ BC".
void perpSegment(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList first = splitPointNames(m.captured(1));
    const QString at = m.captured(3);
    if (first.size() != 2 || (!at.isEmpty() && at != first[1]))
        return;
    if (ctx.defined.contains(first[1]) && at.isEmpty())
        return;     // a fact about known points, not a construction
    // "Kẻ DE ⊥ AB (E ∈ BC)": the second point is on another line, not the foot on AB.
    static const QRegularExpression note = engineRegex(QStringLiteral(
        "\\(\\s*([A-Z][0-9]?'*)\\s*(?:∈|thuộc|nằm trên|trên)\\s*(?:cạnh\\s+|đường thẳng\\s+|đoạn thẳng\\s+|đoạn\\s+)?([A-Z][0-9]?'*[A-Z][0-9]?'*)\\s*\\)"));
    if (const auto n = note.match(m.captured(0)); n.hasMatch() && n.captured(1) == first[1]) {
        const QStringList on = splitPointNames(n.captured(2)), to = splitPointNames(m.captured(2));
        if (QSet<QString>(on.begin(), on.end()) != QSet<QString>(to.begin(), to.end()))
            return;
    }
    addFoot(first[0], first[1], m.captured(2), ctx, out);
}

void projection(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList feet = splitNameList(m.captured(1));
    const QStringList lines = splitNameList(m.captured(3));
    if (feet.size() != lines.size())
        return;
    for (int k = 0; k < feet.size(); ++k)
        addFoot(m.captured(2), feet[k], lines[k], ctx, out);
}

// "các đường cao AD, BE, CF" and "đường cao AH": the foot is the second letter.
void altitudes(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    for (const QString& seg : splitNameList(m.captured(1))) {
        const QStringList p = splitPointNames(seg);
        if (p.size() != 2)
            return;
        const QString side = oppositeSide(p[0], ctx);
        if (side.isEmpty() || (splitPointNames(side).contains(p[1]) && ctx.defined.contains(p[1])))
            return;
        addFoot(p[0], p[1], side, ctx, out);
    }
}

void altitudeFootFrom(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString side = m.captured(3).isEmpty() ? oppositeSide(m.captured(2), ctx) : m.captured(3);
    addFoot(m.captured(2), m.captured(1), side, ctx, out);
}

void medians(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    for (const QString& seg : splitNameList(m.captured(1))) {
        const QStringList p = splitPointNames(seg);
        const QString side = p.size() == 2 ? oppositeSide(p[0], ctx) : QString();
        if (side.isEmpty())
            return;
        out.push_back(pointIntent(p[1], QStringLiteral("midpoint"), {side}));
        out.push_back(connectIntent(p[0], p[1]));
        ctx.defined.insert(p[1]);
    }
}

void bisectorFeet(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    for (const QString& seg : splitNameList(m.captured(1))) {
        const QStringList p = splitPointNames(seg);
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
    if (m.captured(1).size() >= 3 && m.captured(1)[0].isLower()) {
        static const QRegularExpression rays = engineRegex(QStringLiteral("^([a-z]'?)([A-Z])([a-z]'?)$"));
        const auto r = rays.match(m.captured(1));
        const QString p = m.captured(3);
        if (!r.hasMatch() || !ctx.fresh(p) || splitPointNames(m.captured(2)).contains(p))
            return;
        const QString line = QStringLiteral("pg_") + r.captured(2);
        out.push_back(lineIntent(line, QStringLiteral("angleBisector"), {r.captured(1), r.captured(2), r.captured(3)}));
        out.push_back(pointIntent(p, QStringLiteral("intersection"), {line, m.captured(2)}));
        ctx.defined.insert(p);
        return;
    }
    const QStringList angle = splitPointNames(m.captured(1));
    const QString vertex = angle.size() == 3 ? angle[1] : angle.value(0);
    QStringList side = splitPointNames(m.captured(2));
    if (angle.size() == 3 && (side.size() != 2 || !side.contains(angle[0]) || !side.contains(angle[2])))
        return;
    out.push_back(pointIntent(m.captured(3), QStringLiteral("angleBisectorFoot"), {vertex, m.captured(2)}));
    out.push_back(connectIntent(vertex, m.captured(3)));
    ctx.defined.insert(m.captured(3));
}

struct CentreWord {
    const char16_t* word;
    const char* kind;
};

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
    if (triangle.isEmpty())
        triangle = ctx.triangles.size() == 1 ? ctx.triangles.front() : QString();
    const QStringList v = splitPointNames(triangle);
    if (v.size() != 3 || v.contains(name) || !ctx.fresh(name))
        return;
    for (const CentreWord& c : kCentres)
        if (word.toLower() == QString::fromUtf16(c.word)) {
            out.push_back(pointIntent(name, QString::fromLatin1(c.kind), v));
            ctx.defined.insert(name);
        }
}

void centreIs(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    centre(m.captured(1), m.captured(2), m.captured(3), ctx, out);
}

void centreNamed(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    centre(m.captured(2), m.captured(1), m.captured(3), ctx, out);
}

void reflection(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString through = m.captured(3);
    const int n = int(splitPointNames(through).size());
    if (n == 1)
        out.push_back(pointIntent(m.captured(1), QStringLiteral("reflectPoint"), {m.captured(2), through}));
    else if (n == 2)
        out.push_back(pointIntent(m.captured(1), QStringLiteral("reflectLine"), {m.captured(2), through}));
    else
        return;
    ctx.defined.insert(m.captured(1));
}




void lineIntersection(const QString& l1, const QString& l2, const QString& name, RuleContext& ctx,
                      std::vector<Intent>& out)
{
    if (splitPointNames(l1).size() != 2 || splitPointNames(l2).size() != 2 || l1 == l2)
        return;
    if (splitPointNames(l1).contains(name) && splitPointNames(l2).contains(name))
        return;     // the lines meet at a named end: nothing to construct
    if (!ctx.fresh(name) && !ctx.carriers.contains(name))
        return;     // constructed by a stronger reading of the same words
    out.push_back(pointIntent(name, QStringLiteral("intersection"), {l1, l2}));
    ctx.defined.insert(name);
}

void intersectionIs(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    lineIntersection(m.captured(2), m.captured(3), m.captured(1), ctx, out);
}

// "các đường cao AD, BE, CF cắt nhau tại H": the common point is the matching centre.
void concurrency(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    static const QHash<QString, QString> kinds = {{QStringLiteral("đường cao"), QStringLiteral("orthocenter")},
                                                  {QStringLiteral("trung tuyến"), QStringLiteral("centroid")},
                                                  {QStringLiteral("phân giác"), QStringLiteral("incenter")}};
    const QStringList segments = splitNameList(m.captured(2));
    const QString vertex = splitPointNames(segments.value(0)).value(0);
    const QStringList v = splitPointNames(ctx.triangleWith(vertex));
    if (v.size() != 3 || segments.size() < 2)
        return;
    out.push_back(pointIntent(m.captured(3), kinds.value(m.captured(1).toLower()), v));
    ctx.defined.insert(m.captured(3));
}

void englishMidpoint(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString name = m.captured(1).isEmpty() ? m.captured(3) : m.captured(1);
    const QString seg = m.captured(1).isEmpty() ? m.captured(4) : m.captured(2);
    out.push_back(pointIntent(name, QStringLiteral("midpoint"), {seg}));
    ctx.defined.insert(name);
}

} // namespace

namespace {

// Centres of a triangle, points of concurrency, reflections.
std::vector<PlaneRuleSource> centreRules()
{
    using enum RuleBand;
    return {
        {"centers", {Circles, 6}, false, u"tâm",
         u"{P}\\s+(?:lần lượt\\s+)?là\\s+(?i:(trọng tâm|trực tâm|tâm đường tròn ngoại tiếp|tâm ngoại tiếp|"
         u"tâm đường tròn nội tiếp|tâm nội tiếp))(?:\\s+(?:của\\s+)?(?:tam giác\\s+)?{T})?",
         centreIs},
        {"centersNamed", {Circles, 6}, false, u"tâm",
         u"(?i:(trọng tâm|trực tâm|tâm đường tròn ngoại tiếp|tâm ngoại tiếp|tâm đường tròn nội tiếp|tâm nội tiếp))"
         u"\\s+{P}(?:\\s+(?:của\\s+)?(?:tam giác\\s+)?{T})?",
         centreNamed},
        {"centersEn", {Circles, 6}, true, u"cent",
         u"{P}\\s+(?:is\\s+|be\\s+)?the\\s+(centroid|orthocenter|orthocentre|circumcenter|circumcentre|incenter|incentre)"
         u"(?:\\s+of\\s+(?:triangle\\s+)?{T})?",
         centreIs},
        // "I là giao điểm (của) ba đường phân giác (của tam giác ABC)".
        {"concurrencyCenter", {Constructions, 3}, false, u"giao điểm",
         u"{P}\\s+là\\s+giao điểm\\s+(?:của\\s+)?(?:ba|các|hai)\\s+đường\\s+(phân giác|trung tuyến|cao|trung trực)"
         u"(?:\\s+(?:trong\\s+)?(?:của\\s+)?(?:tam giác\\s+)?{T})?",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             static const QHash<QString, QString> words = {{QStringLiteral("phân giác"), QStringLiteral("tâm nội tiếp")},
                                                           {QStringLiteral("trung tuyến"), QStringLiteral("trọng tâm")},
                                                           {QStringLiteral("cao"), QStringLiteral("trực tâm")},
                                                           {QStringLiteral("trung trực"), QStringLiteral("tâm ngoại tiếp")}};
             centre(m.captured(1), words.value(m.captured(2)), m.captured(3), ctx, out);
         }},
        {"cevianConcurrency", {Constructions, 3}, false, u"cắt nhau|đồng quy",
         u"(?i:(đường cao|trung tuyến|phân giác))\\s+{LS}\\s+(?:cắt nhau|đồng quy)\\s+(?:tại|ở)\\s+{P}",
         concurrency},
        {"midpointCondition", {Constructions, 2}, false, u"đối xứng",
         u"{P}\\s+(?:là\\s+(?:điểm\\s+)?)?đối xứng\\s+(?:với\\s+|của\\s+)?{P}\\s+qua\\s+(?:điểm\\s+|đường thẳng\\s+|cạnh\\s+)?"
         u"([A-Z][0-9]?'*(?:[A-Z][0-9]?'*)?)(?![A-Za-z0-9'])",
         reflection},
    };
}

// Feet of perpendiculars, altitudes, medians and bisectors.
std::vector<PlaneRuleSource> footRules()
{
    using enum RuleBand;
    return {
        {"perpFoot", {Constructions, 4}, false, u"vuông góc|⊥",
         // "Kẻ BH và CK vuông góc với AM": two feet on one line, read together.
         u"(?<!dây )(?<!cung )(?<!đường kính )(?<!bán kính )(?<!(?i:kẻ|hạ|vẽ) [A-Z][A-Z] và ){S}\\s*(?:vuông góc\\s+với|⊥)\\s*(?:cạnh\\s+|đường thẳng\\s+|đoạn thẳng\\s+|đoạn\\s+)?{S}"
         u"(?:\\s*\\([^)]*\\))?(?:\\s*(?:tại|ở)\\s*{P})?",
         perpSegment},
        {"perpFootProjection", {Constructions, 4}, false, u"hình chiếu",
         u"{L}\\s+(?:lần lượt\\s+)?là\\s+(?:các\\s+)?hình chiếu\\s+(?:vuông góc\\s+)?(?:của\\s+)?(?:điểm\\s+)?{P}\\s+"
         u"(?:trên|lên|xuống)\\s+(?:các\\s+)?(?:cạnh\\s+|đường thẳng\\s+|đoạn thẳng\\s+)?{LS}",
         projection},
        {"footsExtra", {Constructions, 4}, false, u"chân đường cao",
         u"{P}\\s+là\\s+chân\\s+đường cao\\s+(?:kẻ\\s+|hạ\\s+)?(?:từ|của)\\s+(?:đỉnh\\s+)?{P}(?:\\s+(?:xuống|lên|trên)\\s+"
         u"(?:cạnh\\s+)?{S})?",
         altitudeFootFrom},
        {"perpFootEn", {Constructions, 4}, true, u"perpendicular",
         u"{S}\\s+(?:is\\s+)?perpendicular\\s+to\\s+(?:side\\s+|line\\s+|segment\\s+)?{S}(?:\\s+at\\s+{P})?",
         perpSegment},
        {"footsExtraEn", {Constructions, 4}, true, u"foot",
         u"{P}\\s+(?:is|be)\\s+the\\s+foot\\s+of\\s+the\\s+(?:perpendicular|altitude)\\s+(?:from|through)\\s+(?:vertex\\s+)?{P}"
         u"(?:\\s+(?:to|on|onto)\\s+(?:side\\s+|line\\s+)?{S})?",
         altitudeFootFrom},
        {"altitudesEn", {Constructions, 3}, true, u"altitude",
         u"(?i:altitudes?)\\s+{LS}",
         altitudes},
        {"cevianEn", {Constructions, 9}, true, u"median",
         u"(?i:medians?)\\s+{LS}",
         medians},
        {"altitudesOfNamedTriangles", {Constructions, 3}, false, u"đường cao",
         u"(?i:đường cao)\\s+{LS}",
         altitudes},
        {"cevian", {Constructions, 9}, false, u"trung tuyến",
         u"(?i:trung tuyến)\\s+{LS}",
         medians},
        {"angleBisectorFeet", {Constructions, 6}, false, u"phân giác",
         u"(?i:phân giác)\\s+(?:trong\\s+)?{LS}(?!\\s*(?:của\\s+)?(?:góc|cắt))",
         bisectorFeet},
        {"bisectorCutsLines", {Constructions, 8}, false, u"phân giác",
         u"(?i:phân giác)\\s+(?:trong\\s+)?(?:của\\s+)?(?:góc\\s+)?(?<![A-Za-z])([A-Z]{3}|[A-Z]|[a-z]'?[A-Z][a-z]'?)(?![A-Za-z'])"
         u"\\s+cắt\\s+(?:cạnh\\s+|đoạn\\s+|đoạn thẳng\\s+)?{S}\\s+(?:tại|ở)\\s+{P}",
         bisectorOfAngle},
        // "Kẻ phân giác BD của góc B (D ∈ AC)": the foot on the opposite side, or on the line the note names.
        {"angleBisectorFoot", {Constructions, 6}, false, u"phân giác",
         u"(?i:phân giác)\\s+(?:trong\\s+)?{S}\\s+(?:của\\s+)?(?:góc\\s+)?(?<![A-Za-z])(?:[A-Z]{3}|[A-Z])(?![A-Za-z])"
         u"(?:\\s+(?:của\\s+)?tam giác\\s+{T})?(?:\\s*\\(\\s*{P}\\s*(?:∈|thuộc|nằm trên|trên)\\s*(?:cạnh\\s+)?{S}\\s*\\))?",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             const QStringList p = splitPointNames(m.captured(1));
             if (p.size() != 2 || !ctx.fresh(p[1]) || (!m.captured(3).isEmpty() && m.captured(3) != p[1]))
                 return;
             const QString side = m.captured(4).isEmpty() ? oppositeSide(p[0], ctx) : m.captured(4);
             if (splitPointNames(side).size() != 2 || splitPointNames(side).contains(p[1]) || splitPointNames(side).contains(p[0]))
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
    return {
        {"midpoint", {Meets, 2}, false, u"trung điểm",
         u"{L}\\s+(?:lần lượt\\s+|theo thứ tự\\s+)?là\\s+(?:các\\s+)?trung điểm\\s+(?:của\\s+)?(?:các\\s+)?"
         u"(?:cạnh\\s+|đoạn thẳng\\s+|đoạn\\s+)?{LS}",
         midpoints},
        {"midpointNamed", {Meets, 2}, false, u"trung điểm",
         u"trung điểm\\s+{P}\\s+(?:của\\s+)?(?:cạnh\\s+|đoạn thẳng\\s+|đoạn\\s+)?{S}",
         midpointNamed},
        {"midpointEn", {Meets, 2}, true, u"midpoint",
         u"{P}\\s+(?:(?:is|be)\\s+)?the\\s+midpoint\\s+of\\s+(?:side\\s+|segment\\s+)?{S}|midpoint\\s+{P}\\s+of\\s+{S}",
         englishMidpoint},
        {"intersection", {Meets, 7}, false, u"cắt",
         // "trung trực của AB cắt BC tại D" is a line through AB's midpoint, not line AB.
         u"(?<!của )(?<!trực )(?<!kính )(?<!giác )(?:đường thẳng\\s+|tia\\s+|đoạn\\s+|đoạn thẳng\\s+)?{S}\\s+(?:cắt\\s+(?:đường thẳng\\s+|tia\\s+|cạnh\\s+|đoạn\\s+)?{S}|"
         u"và\\s+{S}\\s+cắt\\s+nhau)\\s+(?:tại|ở)\\s+(?:điểm\\s+)?{P}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             const QString second = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
             lineIntersection(m.captured(1), second, m.captured(4), ctx, out);
         }},
        {"namedLinesMeet", {Meets, 6}, false, u"giao điểm",
         u"{P}\\s+là\\s+giao điểm\\s+(?:của\\s+)?(?:hai\\s+)?(?:đường thẳng\\s+|đường chéo\\s+|tia\\s+)?{S}\\s+và\\s+"
         u"(?:đường thẳng\\s+|tia\\s+)?{S}",
         intersectionIs},
    };
}

} // namespace

std::vector<PlaneRuleSource> pointRuleSources()
{
    return joinRuleTables({centreRules(), footRules(), midpointRules()});
}

} // namespace brivo::figures::problem
