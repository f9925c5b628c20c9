// Lines that meet other lines: perpendiculars at a point, parallels and lines through a point
// that cut two sides, two constructed lines that meet, points taken on a perpendicular,
// diagonals, rays named like Ax, and lines cut by several lines in turn.
#include "figures/problem/PlaneRule.h"

namespace brivo::figures::problem {
namespace {

// Points where the line `line` meets the lines `cut` (each two-letter or a named line).
bool cuts(const QString& line, const QStringList& cut, const QStringList& points, RuleContext& ctx, std::vector<Intent>& out)
{
    if (cut.size() != points.size() || cut.isEmpty())
        return false;
    for (int k = 0; k < cut.size(); ++k) {
        if (splitPointNames(cut[k]).contains(points[k]) || splitPointNames(line).contains(points[k]) || !ctx.fresh(points[k]))
            return false;
        out.push_back(pointIntent(points[k], QStringLiteral("intersection"), {line, cut[k]}));
        ctx.defined.insert(points[k]);
    }
    return true;
}

void perpOrParallel(const QString& line, const QString& through, const QString& how, const QString& to, std::vector<Intent>& out)
{
    const bool parallel = how.startsWith(u"song") || how == u"//";
    out.push_back(lineIntent(line, parallel ? QStringLiteral("parallelThrough") : QStringLiteral("perpThrough"), {through, to}));
}

// "Đường thẳng vuông góc với AB tại A cắt BC tại D (và cắt AC tại E)",
// "Đường thẳng qua M song song với BC cắt AB tại D".
void lineAtPointCuts(const QString& through, const QString& how, const QString& to, const QStringList& cut,
                     const QStringList& points, RuleContext& ctx, std::vector<Intent>& out)
{
    if (splitPointNames(to).size() != 2)
        return;
    const QString line = QStringLiteral("d_") + through;
    std::vector<Intent> local;
    perpOrParallel(line, through, how, to, local);
    if (!cuts(line, cut, points, ctx, local))
        return;
    out.insert(out.end(), local.begin(), local.end());
}

// "Một đường thẳng song song với BC cắt AB, AC lần lượt tại M, N".
void parallelCutsSides(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString to = m.captured(u"to");
    const QStringList sides = splitNameList(m.captured(u"cut")), points = splitNameList(m.captured(u"points"));
    if (sides.size() != 2 || points.size() != 2 || !ctx.fresh(points[0]))
        return;
    std::vector<Intent> local{pointIntent(points[0], QStringLiteral("onSegment"), {sides[0]}, ctx.pointsOnLine[sides[0]]++)};
    ctx.defined.insert(points[0]);
    lineAtPointCuts(points[0], m.captured(u"how"), to, {sides[1]}, {points[1]}, ctx, local);
    if (local.size() < 3)
        return (void)ctx.defined.remove(points[0]);
    local.back().which = 0;
    local[1].which = 1; // only the segment between the two points is drawn
    local.push_back(connectIntent(points[0], points[1]));
    out.insert(out.end(), local.begin(), local.end());
}

// "Qua M kẻ các đường thẳng song song với AB, AC cắt AC, AB lần lượt tại E, F".
void parallelsThrough(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString through = m.captured(u"through");
    const QStringList to = splitNameList(m.captured(u"to")), cut = splitNameList(m.captured(u"cut")),
                      points = splitNameList(m.captured(u"points"));
    std::vector<Intent> local;
    // "Qua I kẻ đường thẳng song song với BC cắt AB, AC lần lượt tại D, E": one line, cut twice.
    if (to.size() == 1 && cut.size() == points.size() && cut.size() >= 2) {
        const QString line = QStringLiteral("d_") + through;
        perpOrParallel(line, through, m.captured(u"how"), to[0], local);
        local.back().which = 1;
        if (!cuts(line, cut, points, ctx, local))
            return;
        ctx.namedLines << line; // the same line read again without its cuts adds nothing
        local.push_back(connectIntent(points.front(), points.back()));
        out.insert(out.end(), local.begin(), local.end());
        return;
    }
    if (to.size() != cut.size() || to.size() != points.size() || to.size() < 2)
        return;
    for (int k = 0; k < to.size(); ++k) {
        const QString line = QStringLiteral("d_") + through + QString::number(k + 1);
        perpOrParallel(line, through, m.captured(u"how"), to[k], local);
        local.back().which = 1;
        if (!cuts(line, {cut[k]}, {points[k]}, ctx, local))
            return;
        local.push_back(connectIntent(through, points[k]));
    }
    out.insert(out.end(), local.begin(), local.end());
}

// "Đường thẳng qua B song song với AC và đường thẳng qua C song song với AB cắt nhau tại D",
// "Các đường thẳng vuông góc với AB tại A và vuông góc với AC tại C cắt nhau tại D".
void twoLinesMeet(const QString& p1, const QString& how1, const QString& to1, const QString& p2, const QString& how2,
                  const QString& to2, const QString& point, RuleContext& ctx, std::vector<Intent>& out)
{
    if (p1 == p2 || !ctx.fresh(point) || point == p1 || point == p2)
        return;
    const QString l1 = QStringLiteral("d_") + p1, l2 = QStringLiteral("d_") + p2;
    perpOrParallel(l1, p1, how1, to1, out);
    perpOrParallel(l2, p2, how2.isEmpty() ? how1 : how2, to2, out);
    out.push_back(pointIntent(point, QStringLiteral("intersection"), {l1, l2}));
    ctx.defined.insert(point);
}

// "Trên đường thẳng vuông góc với AB tại A lấy điểm C (sao cho AC = AB)".
void takeOnPerpendicular(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString at = m.captured(u"at"), point = m.captured(u"point");
    if (!ctx.fresh(point) || point == at || splitPointNames(m.captured(u"to")).contains(point))
        return;
    const QString line = QStringLiteral("d_") + at;
    std::vector<Intent> local;
    perpOrParallel(line, at, QStringLiteral("vuông góc"), m.captured(u"to"), local);
    const QStringList seg = splitPointNames(m.captured(u"equal")), unit = splitPointNames(m.captured(u"unit"));
    if (!m.captured(u"equal").isEmpty()) {
        // Only "sao cho AC = AB" is read here: the distance from the foot, as a segment.
        if (seg.size() != 2 || !seg.contains(at) || !seg.contains(point) || unit.size() != 2 || unit.contains(point))
            return;
        local.push_back(pointIntent(point, QStringLiteral("pointAtDistance"), {at, line, unit.join(QString())}, 0, 1));
        ctx.conditionRead = true;
    } else {
        Intent p = pointIntent(point, QStringLiteral("onLine"), {line}, 0, 2.5);
        p.variant = QStringLiteral("default");
        local.push_back(p);
    }
    local.push_back(connectIntent(at, point));
    ctx.defined.insert(point);
    out.insert(out.end(), local.begin(), local.end());
}

// "Qua M kẻ đường thẳng cắt AB, AC lần lượt tại D, E": a line through M in no stated direction.
void lineThroughCuts(const QString& through, const QStringList& cut, const QStringList& points, RuleContext& ctx,
                     std::vector<Intent>& out)
{
    if (cut.size() != 2 || points.size() != 2 || !ctx.fresh(points[0]) || !ctx.fresh(points[1]) || points[0] == points[1])
        return;
    std::vector<Intent> local;
    // Through a point inside the angle, a cut past the middle of the first side meets the second
    // side inside it; the default place near the middle can send the line through a vertex.
    constexpr double kPastMiddle = 0.62;
    local.push_back(pointIntent(points[0], QStringLiteral("onSegment"), {cut[0]}, ctx.pointsOnLine[cut[0]]++,
                                through.isEmpty() ? 0 : kPastMiddle));
    ctx.defined.insert(points[0]);
    if (through.isEmpty()) {
        local.push_back(pointIntent(points[1], QStringLiteral("onSegment"), {cut[1]}, ctx.pointsOnLine[cut[1]]++));
        local.push_back(connectIntent(points[0], points[1], QStringLiteral("line")));
        ctx.defined.insert(points[1]);
    } else {
        if (splitPointNames(cut[0]).contains(through) || splitPointNames(cut[1]).contains(through)) {
            ctx.defined.remove(points[0]);
            return;
        }
        local.push_back(pointIntent(points[1], QStringLiteral("intersection"), {through + points[0], cut[1]}));
        local.push_back(connectIntent(through, points[0], QStringLiteral("line")));
        ctx.defined.insert(points[1]);
    }
    out.insert(out.end(), local.begin(), local.end());
}

} // namespace

namespace {

// Parallels and perpendiculars through a point, and where they cut.
std::vector<PlaneRuleSource> throughLineRules()
{
    using enum RuleBand;
    return {
        {"parallelsThroughCut",
         {Constructions, 3},
         false,
         u"song song|vuông góc",
         u"(?i:qua|từ)\\s+(?:điểm\\s+)?{P:through}\\s*,?\\s*(?:kẻ|vẽ|dựng)\\s+(?:các\\s+|hai\\s+)?đường thẳng\\s+(?:lần "
         u"lượt\\s+)?(?<how>song song|vuông góc)\\s+với\\s+"
         u"(?:các\\s+cạnh\\s+)?{LS:to}\\s*,?\\s*(?:chúng\\s+)?cắt\\s+(?:các\\s+cạnh\\s+)?{LS:cut}\\s+(?:lần lượt\\s+|theo thứ "
         u"tự\\s+)?(?:tại|ở)\\s+{L:points}",
         parallelsThrough},
        // Not "Qua I kẻ đường thẳng song song …": a line through a point is read with the lines through points.
        {"parallelLineCutsSegments",
         {Constructions, 3},
         false,
         u"song song|vuông góc",
         u"(?<![A-Z] )(?<![A-Z], )(?:một\\s+|(?i:kẻ|vẽ)\\s+)?(?<![A-Z] (?i:kẻ|vẽ) )(?<![A-Z], (?i:kẻ|vẽ) )đường "
         u"thẳng\\s+(?:[a-z][0-9]?\\s+)?(?<how>song song|vuông góc)\\s+với\\s+(?:cạnh\\s+|đường thẳng\\s+)?{S:to}\\s*,?\\s*"
         u"cắt\\s+(?:các\\s+|hai\\s+)?(?:cạnh\\s+|đoạn thẳng\\s+|đoạn\\s+)?{LS:cut}\\s+(?:lần lượt\\s+|theo thứ "
         u"tự\\s+)?(?:tại|ở)\\s+{L:points}",
         parallelCutsSides},
        {"twoThroughLinesMeet",
         {Secants, 1},
         false,
         u"cắt nhau",
         u"đường thẳng\\s+(?:đi\\s+)?qua\\s+{P:first}\\s+(?<firstHow>song song|vuông góc)\\s+với\\s+{S:firstTo}\\s+và\\s+đường "
         u"thẳng\\s+(?:đi\\s+)?qua\\s+{P:second}\\s+"
         u"(?<secondHow>song song|vuông góc)\\s+với\\s+{S:secondTo}\\s*,?\\s*cắt nhau\\s+(?:tại|ở)\\s+{P:point}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             twoLinesMeet(m.captured(u"first"), m.captured(u"firstHow"), m.captured(u"firstTo"), m.captured(u"second"),
                          m.captured(u"secondHow"), m.captured(u"secondTo"), m.captured(u"point"), ctx, out);
         }},
        {"throughLineCutsTwice",
         {Secants, 2},
         false,
         u"qua",
         u"(?i:đường thẳng)(?:\\s+[a-z][0-9]?)?\\s+(?:đi\\s+)?qua\\s+(?:điểm\\s+)?{P:through}(?!\\s+(?:và\\s+)?(?:song "
         u"song|vuông góc))\\s*,?\\s*cắt\\s+"
         u"(?:các\\s+)?(?:cạnh\\s+|đường thẳng\\s+|tia\\s+)?{LS:cut}\\s+(?:lần lượt\\s+|theo thứ tự\\s+)?(?:tại|ở)\\s+{L:points}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             lineThroughCuts(m.captured(u"through"), splitNameList(m.captured(u"cut")), splitNameList(m.captured(u"points")), ctx,
                             out);
         }},
        {"perpLineTakePoint",
         {Secants, 3},
         false,
         u"vuông góc",
         u"(?i:trên)\\s+đường thẳng\\s+vuông góc\\s+với\\s+(?:đường thẳng\\s+|cạnh\\s+|đoạn "
         u"thẳng\\s+)?{S:to}\\s+tại\\s+{P:at}\\s*,?\\s*lấy\\s+(?:một\\s+)?"
         u"(?:điểm\\s+)?{P:point}(?:\\s*,?\\s*sao cho\\s+{S:equal}\\s*=\\s*{S:unit})?",
         takeOnPerpendicular},
        {"lineThroughPointCuts",
         {Secants, 4},
         false,
         u"cắt",
         u"(?i:qua|từ)\\s+(?:điểm\\s+)?{P:through}\\s*,?\\s*(?:kẻ|vẽ|dựng)\\s+(?:một\\s+)?đường "
         u"thẳng(?:\\s+[a-z][0-9]?)?(?:\\s+bất kì|\\s+bất kỳ)?\\s*,?\\s*"
         u"cắt\\s+(?:các\\s+|hai\\s+)?(?:cạnh\\s+|đường thẳng\\s+|tia\\s+)?{LS:cut}\\s+(?:lần lượt\\s+|theo thứ "
         u"tự\\s+)?(?:tại|ở)\\s+{L:points}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             lineThroughCuts(m.captured(u"through"), splitNameList(m.captured(u"cut")), splitNameList(m.captured(u"points")), ctx,
                             out);
         }},
        {"perpThroughCutsLines",
         {Meets, 2},
         false,
         u"song song|vuông góc",
         u"(?i:đường thẳng)(?:\\s+[a-z][0-9]?)?\\s+(?:đi\\s+)?qua\\s+(?:điểm\\s+)?{P:through}\\s+(?:và\\s+)?(?<how>song "
         u"song|vuông góc)\\s+với\\s+(?:cạnh\\s+|đường thẳng\\s+)?{S:to}"
         u"\\s*,?\\s*cắt\\s+(?:các\\s+)?(?:cạnh\\s+|đường thẳng\\s+|tia\\s+)?{LS:cut}\\s+(?:lần lượt\\s+|theo thứ "
         u"tự\\s+)?(?:tại|ở)\\s+{L:points}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             lineAtPointCuts(m.captured(u"through"), m.captured(u"how"), m.captured(u"to"), splitNameList(m.captured(u"cut")),
                             splitNameList(m.captured(u"points")), ctx, out);
         }},
        {"perpAtPointCutsLine",
         {Meets, 2},
         false,
         u"vuông góc",
         u"(?i:đường thẳng|đường)\\s+(?:[a-z][0-9]?\\s+)?vuông góc\\s+với\\s+(?:cạnh\\s+|đường thẳng\\s+|đoạn "
         u"thẳng\\s+)?{S:to}\\s+tại\\s+{P:at}\\s*,?\\s*"
         u"cắt\\s+(?:các\\s+)?(?:cạnh\\s+|đường thẳng\\s+|tia\\s+)?{LS:cut}\\s+(?:lần lượt\\s+|theo thứ "
         u"tự\\s+)?(?:tại|ở)\\s+{L:points}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             lineAtPointCuts(m.captured(u"at"), QStringLiteral("vuông góc"), m.captured(u"to"), splitNameList(m.captured(u"cut")),
                             splitNameList(m.captured(u"points")), ctx, out);
         }},
        {"twoPerpLinesMeet",
         {Meets, 3},
         false,
         u"cắt nhau",
         u"(?i:các\\s+|hai\\s+)?đường thẳng\\s+vuông góc\\s+với\\s+{S:firstTo}\\s+tại\\s+{P:first}\\s+và\\s+(?:vuông "
         u"góc\\s+)?(?:với\\s+)?{S:secondTo}\\s+tại\\s+{P:second}\\s*,?\\s*"
         u"cắt nhau\\s+(?:tại|ở)\\s+{P:point}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             const QString perp = QStringLiteral("vuông góc");
             twoLinesMeet(m.captured(u"first"), perp, m.captured(u"firstTo"), m.captured(u"second"), perp,
                          m.captured(u"secondTo"), m.captured(u"point"), ctx, out);
         }},
    };
}

// Intersections named outright, in turn or by their lines.
std::vector<PlaneRuleSource> namedMeetRules()
{
    using enum RuleBand;
    return {
        {"intersectRay",
         {Meets, 4},
         false,
         u"tia",
         u"(?i:tia)\\s+(?<ray>[A-Z][0-9]?'?[a-z])(?![\\pL0-9'])\\s+cắt\\s+(?:cạnh\\s+|đường "
         u"thẳng\\s+|đoạn\\s+)?{S:line}\\s+(?:tại|ở)\\s+{P:point}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             if (ctx.namedLines.contains(m.captured(u"ray")))
                 cuts(m.captured(u"ray"), {m.captured(u"line")}, {m.captured(u"point")}, ctx, out);
         }},
        {"diagonalsMeetNamed",
         {Meets, 6},
         false,
         u"đường chéo",
         u"(?:hai\\s+)?đường chéo\\s+{S:first}\\s+và\\s+{S:second}(?:\\s+(?:của\\s+)?[^,.;]*?)?\\s+cắt "
         u"nhau\\s+(?:tại|ở)\\s+{P:point}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             if (m.captured(u"first") != m.captured(u"second"))
                 cuts(m.captured(u"first"), {m.captured(u"second")}, {m.captured(u"point")}, ctx, out);
         }},
        {"intersectionDistrib",
         {Meets, 7},
         false,
         u"lần lượt",
         u"{S:first}\\s+và\\s+{S:second}\\s+(?:lần lượt\\s+)?cắt\\s+(?:đường thẳng\\s+|cạnh\\s+|đoạn\\s+)?{S:line}\\s+(?:lần "
         u"lượt\\s+)?(?:tại|ở)\\s+{P:firstPoint}\\s*(?:,|và)\\s*{P:secondPoint}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             std::vector<Intent> local;
             if (cuts(m.captured(u"line"), {m.captured(u"first")}, {m.captured(u"firstPoint")}, ctx, local)
                 && cuts(m.captured(u"line"), {m.captured(u"second")}, {m.captured(u"secondPoint")}, ctx, local))
                 out.insert(out.end(), local.begin(), local.end());
         }},
        {"linesCutDistrib",
         {Meets, 7},
         false,
         u"lần lượt",
         u"(?<!của )(?<!trực )(?:đường thẳng\\s+|tia\\s+)?{S:line}\\s+cắt\\s+(?:các\\s+)?(?:đường "
         u"thẳng\\s+|cạnh\\s+|đoạn\\s+)?{S:first}\\s*(?:,|và)\\s*{S:second}\\s+"
         u"(?:lần lượt\\s+|theo thứ tự\\s+)(?:tại|ở)\\s+{P:firstPoint}\\s*(?:,|và)\\s*{P:secondPoint}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             std::vector<Intent> local;
             if (cuts(m.captured(u"line"), {m.captured(u"first"), m.captured(u"second")},
                      {m.captured(u"firstPoint"), m.captured(u"secondPoint")}, ctx, local))
                 out.insert(out.end(), local.begin(), local.end());
         }},
        {"lineThroughCutsTwoLines",
         {Meets, 8},
         false,
         u"cắt",
         u"(?:một\\s+|(?i:kẻ|vẽ)\\s+)?(?i:đường thẳng)(?:\\s+[a-z][0-9]?)?(?:\\s+bất kì|\\s+bất "
         u"kỳ)?\\s+cắt\\s+(?:các\\s+|hai\\s+)?(?:cạnh\\s+|tia\\s+|đoạn\\s+)?"
         u"{LS:cut}\\s+(?:lần lượt\\s+|theo thứ tự\\s+)?(?:tại|ở)\\s+{L:points}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             lineThroughCuts(QString(), splitNameList(m.captured(u"cut")), splitNameList(m.captured(u"points")), ctx, out);
         }},
    };
}

} // namespace

std::vector<PlaneRuleSource> meetRuleSources()
{
    return joinRuleTables({throughLineRules(), namedMeetRules()});
}

} // namespace brivo::figures::problem
