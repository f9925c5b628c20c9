// Circles met by lines and by other circles: secants from a point, lines through a point, the
// circle on a diameter that meets a circle, circles that cut the sides of a triangle, bisectors
// and parallels that meet the circle again, perpendicular diameters and chords.
#include "figures/problem/PlaneRule.h"

namespace brivo::figures::problem {
namespace {

// Circles of our own naming ("(AO)", "_oBC") are not circles the text names, so they do not
// count when a statement speaks of "the" circle.
void noteNamedCircle(const QString& name, RuleContext& ctx)
{
    if (!name.startsWith(u'(') && !name.startsWith(u'_') && !ctx.circles.contains(name))
        ctx.circles << name;
}

// The points where line `line` meets `circle`: one point is the second intersection (the line
// usually starts on the circle), two points are both intersections in order along the line.
bool cutsOf(const QString& line, const QString& circle, const QStringList& points, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList ends = splitPointNames(line);
    if (points.size() == 1) {
        if (ends.contains(points[0]))
            return false;
        out.push_back(pointIntent(points[0], QStringLiteral("secondIntersection"), {line, circle}));
        ctx.defined.insert(points[0]);
        return true;
    }
    int which = 0;
    for (const QString& p : points) {
        if (ends.contains(p))
            return false;
        out.push_back(pointIntent(p, QStringLiteral("lineCircle"), {line, circle}, which++));
        ctx.defined.insert(p);
    }
    return true;
}

// A line through `from` meeting the circle at `points` (in order from `from`): it is turned a
// little off the centre, so that it keeps meeting the circle when `from` is dragged.
void lineThrough(const QString& from, const QString& circle, const QStringList& points, bool outside, RuleContext& ctx,
                 std::vector<Intent>& out)
{
    if (circle.isEmpty() || points.isEmpty() || points.contains(from) || from == circle)
        return;
    for (const QString& p : points)
        if (!ctx.fresh(p))
            return;
    if (!ctx.defined.contains(from)) {
        if (!outside)
            return;
        out.push_back(pointIntent(from, QStringLiteral("externalToCircle"), {circle}));
        ctx.defined.insert(from);
    }
    const QString line = QStringLiteral("s_") + from;
    Intent l = lineIntent(line, QStringLiteral("secantThrough"), {from, circle});
    l.which = 1;
    out.push_back(l);
    int which = 0;
    for (const QString& p : points) {
        out.push_back(pointIntent(p, QStringLiteral("lineCircle"), {line, circle}, which++));
        ctx.defined.insert(p);
    }
    out.push_back(connectIntent(from, points.back()));
}

// "Từ M kẻ cát tuyến MAB với (O)": A between M and B.
void secant(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList p = splitPointNames(m.captured(u"secant"));
    const QString from = m.captured(u"from").isEmpty() ? p.value(0) : m.captured(u"from");
    if (p.size() != 3 || p[0] != from)
        return;
    lineThrough(from, ctx.circleNamed(m.captured(u"circle")), {p[1], p[2]}, true, ctx, out);
}

// "Đường tròn đường kính AO cắt (O) tại B và C".
void diameterCircleMeetsCircle(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList ends = splitPointNames(m.captured(u"diameter"));
    const QString circle = ctx.circleNamed(m.captured(u"circle"));
    if (ends.size() != 2 || circle.isEmpty())
        return;
    const QString name =
        m.captured(u"name").isEmpty() ? QStringLiteral("(%1)").arg(m.captured(u"diameter")) : m.captured(u"name");
    if (name == circle || ends.contains(name))
        return;
    std::vector<Intent> local{circleIntent(name, QStringLiteral("diameter"), ends)};
    int which = 0;
    for (const QString& p : {m.captured(u"point"), m.captured(u"secondPoint")}) {
        if (p.isEmpty())
            continue;
        if (ends.contains(p) || !ctx.fresh(p))
            return;
        local.push_back(pointIntent(p, QStringLiteral("circleIntersection"), {circle, name}, which++));
    }
    for (const Intent& i : local)
        if (i.op == Intent::Op::AddPoint)
            ctx.defined.insert(i.name);
    noteNamedCircle(name, ctx);
    out.insert(out.end(), local.begin(), local.end());
}

// "Đường tròn ngoại tiếp tam giác ABD cắt AC tại E", "(B; BA) cắt BC tại D",
// "Đường tròn tâm A bán kính AB cắt BC tại D và E", "(O) cắt AB, AC lần lượt tại D, E".
void circleCutsLines(const QString& circle, const QString& sidesText, const QString& pointsText, RuleContext& ctx,
                     std::vector<Intent>& out)
{
    const QStringList sides = splitNameList(sidesText), points = splitNameList(pointsText);
    if (circle.isEmpty() || sides.isEmpty())
        return;
    std::vector<Intent> local;
    if (sides.size() == 1) {
        if (points.size() > 2 || !cutsOf(sides[0], circle, points, ctx, local))
            return;
    } else {
        if (sides.size() != points.size())
            return;
        for (int k = 0; k < sides.size(); ++k)
            if (!cutsOf(sides[k], circle, {points[k]}, ctx, local))
                return;
    }
    out.insert(out.end(), local.begin(), local.end());
}

void circumcircleCuts(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList v = splitPointNames(m.captured(u"triangle"));
    QString name = m.captured(u"circle");
    if (v.size() != 3 || v.contains(name))
        return;
    if (name.isEmpty())
        name = QStringLiteral("(%1)").arg(m.captured(u"triangle"));
    out.push_back(circleIntent(name, QStringLiteral("through3"), v));
    noteNamedCircle(name, ctx);
    circleCutsLines(name, m.captured(u"lines"), m.captured(u"points"), ctx, out);
    if (out.size() == 1)
        out.clear();
}

void givenCircleCuts(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString name = m.captured(u"circle").isEmpty() ? m.captured(u"centre") : m.captured(u"circle");
    circleCutsLines(ctx.circles.contains(name) ? name : QString(), m.captured(u"lines"), m.captured(u"points"), ctx, out);
}

// "AD cắt BC tại E và cắt (O) tại F".
void lineCutsLineAndCircle(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString line = m.captured(u"line"), other = m.captured(u"other"), meet = m.captured(u"meet"), cut = m.captured(u"cut");
    const QString circle = ctx.circleNamed(m.captured(u"circle"));
    const QStringList ends = splitPointNames(line);
    if (circle.isEmpty() || line == other || ends.contains(cut) || meet == cut)
        return;
    if (!ends.contains(meet) && ctx.fresh(meet)) {
        out.push_back(pointIntent(meet, QStringLiteral("intersection"), {line, other}));
        ctx.defined.insert(meet);
    }
    out.push_back(pointIntent(cut, QStringLiteral("secondIntersection"), {line, circle}));
    ctx.defined.insert(cut);
}

// "Qua A kẻ đường thẳng song song với BC cắt (O) tại D".
void throughLineCutsCircle(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString through = m.captured(u"through"), circle = ctx.circleNamed(m.captured(u"circle")), point = m.captured(u"point");
    if (circle.isEmpty() || point == through || splitPointNames(m.captured(u"to")).contains(point))
        return;
    const QString line = QStringLiteral("d_") + through;
    const bool parallel = m.captured(u"how") == u"song song";
    out.push_back(lineIntent(line, parallel ? QStringLiteral("parallelThrough") : QStringLiteral("perpThrough"),
                             {through, m.captured(u"to")}));
    out.push_back(pointIntent(point, QStringLiteral("secondIntersection"), {line, circle}));
    ctx.defined.insert(point);
}

// "Phân giác góc A cắt BC tại D và cắt (O) tại E" (E on line AD), "Tia phân giác của góc BAC
// cắt (O) tại M" (M on the bisector from A).
void bisectorCutsCircle(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList angle = splitPointNames(m.captured(u"angle"));
    const QString circle = ctx.circleNamed(m.captured(u"circle")), point = m.captured(u"point");
    QStringList v = angle;
    if (angle.size() == 1) {
        v = splitPointNames(ctx.triangleWith(angle[0]));
        if (v.size() != 3 || !v.contains(angle[0]))
            return;
        v.removeAll(angle[0]);
        v.insert(1, angle[0]);
    }
    if (v.size() != 3 || circle.isEmpty() || v.contains(point) || !ctx.fresh(point))
        return;
    QString line = QStringLiteral("pg_") + v[1];
    if (!m.captured(u"side").isEmpty()) {
        const QString foot = m.captured(u"foot");
        const QStringList side = splitPointNames(m.captured(u"side"));
        if (side.contains(foot) || foot == point)
            return;
        if (ctx.fresh(foot)) {
            out.push_back(pointIntent(foot, QStringLiteral("angleBisectorFoot"), {v[1], m.captured(u"side")}));
            out.push_back(connectIntent(v[1], foot));
            ctx.defined.insert(foot);
        }
        line = v[1] + foot;
    } else {
        Intent l = lineIntent(line, QStringLiteral("angleBisector"), v);
        l.which = 1;
        out.push_back(l);
    }
    out.push_back(pointIntent(point, QStringLiteral("secondIntersection"), {line, circle}));
    out.push_back(connectIntent(v[1], point));
    ctx.defined.insert(point);
}

// "Vẽ hai đường kính AB và CD vuông góc với nhau".
void perpDiameters(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString circle = ctx.circleNamed(m.captured(u"circle"));
    const QStringList d1 = splitPointNames(m.captured(u"first")), d2 = splitPointNames(m.captured(u"second"));
    if (circle.isEmpty() || d1.size() != 2 || d2.size() != 2)
        return;
    for (const QString& p : d1 + d2)
        if (p == circle || !ctx.fresh(p) || (d1 + d2).count(p) != 1)
            return;
    const int k = ctx.pointsOnCircle[circle]++;
    out.push_back(pointIntent(d1[0], QStringLiteral("onCircle"), {circle}, k, 200 * 3.141592653589793 / 180));
    out.push_back(pointIntent(d1[1], QStringLiteral("reflectPoint"), {d1[0], circle}));
    out.push_back(pointIntent(d2[0], QStringLiteral("rotate"), {d1[0], circle}, 0, 90));
    out.push_back(pointIntent(d2[1], QStringLiteral("reflectPoint"), {d2[0], circle}));
    out.push_back(connectIntent(d1[0], d1[1]));
    out.push_back(connectIntent(d2[0], d2[1]));
    for (const QString& p : d1 + d2)
        ctx.defined.insert(p);
}

// "Qua H kẻ dây CD vuông góc với OA", "dây CD vuông góc với OA tại trung điểm H của OA".
void perpChordAtFoot(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const bool through = !m.captured(u"foot").isEmpty();
    const QString foot = through ? m.captured(u"foot") : m.captured(u"footAt");
    const QStringList chord = splitPointNames(through ? m.captured(u"chord") : m.captured(u"chordAt"));
    const QString to = through ? m.captured(u"to") : m.captured(u"toAt"), circle = ctx.onlyCircle();
    if (circle.isEmpty() || chord.size() != 2 || chord.contains(foot) || !ctx.fresh(chord[0]) || !ctx.fresh(chord[1]))
        return;
    if (!through && ctx.fresh(foot)) {
        out.push_back(pointIntent(foot, QStringLiteral("midpoint"), {m.captured(u"halved")}));
        ctx.defined.insert(foot);
    } else if (!ctx.knows(foot)) {
        return;
    }
    const QString line = QStringLiteral("d_") + foot;
    Intent l = lineIntent(line, QStringLiteral("perpThrough"), {foot, to});
    l.which = 1;
    out.push_back(l);
    out.push_back(pointIntent(chord[0], QStringLiteral("lineCircle"), {line, circle}, 0));
    out.push_back(pointIntent(chord[1], QStringLiteral("lineCircle"), {line, circle}, 1));
    out.push_back(connectIntent(chord[0], chord[1]));
    ctx.defined << chord[0] << chord[1];
}

// "(O) có đường kính AB", "AB là một đường kính của (O)".
void givenDiameter(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString name = m.captured(u"circle").isEmpty() ? m.captured(u"circleIs") : m.captured(u"circle");
    const QString diameter = m.captured(u"circle").isEmpty() ? m.captured(u"diameterIs") : m.captured(u"diameter");
    const QStringList ends = splitPointNames(diameter);
    if (ends.size() != 2 || ends.contains(name) || ends[0] == ends[1])
        return;
    out.push_back(circleIntent(name, QStringLiteral("diameter"), ends));
    noteNamedCircle(name, ctx);
    ctx.defined.insert(name);
}

// "Vẽ các đường tròn đường kính AB, AC": one circle on each.
void diameterCircles(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList segments = splitNameList(m.captured(u"diameters"));
    if (segments.size() < 2)
        return;
    for (const QString& s : segments) {
        const QStringList ends = splitPointNames(s);
        if (ends.size() != 2)
            return;
        const QString name = QStringLiteral("(%1)").arg(s);
        out.push_back(circleIntent(name, QStringLiteral("diameter"), ends));
        noteNamedCircle(name, ctx);
    }
}

// "Một đường tròn đi qua B và C cắt AB, AC lần lượt tại D, E": its centre on the perpendicular
// bisector of BC, on the side of the third vertex.
void circleThroughTwo(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString b = m.captured(u"first"), c = m.captured(u"second");
    QString centre = m.captured(u"centre");
    if (b == c || !ctx.knows(b) || !ctx.knows(c))
        return;
    QStringList t = splitPointNames(ctx.triangleWith(b));
    t.removeAll(b);
    t.removeAll(c);
    if (centre.isEmpty())
        centre = QStringLiteral("_o") + b + c;
    if (ctx.defined.contains(centre) || centre == b || centre == c)
        return;
    out.push_back(pointIntent(centre, QStringLiteral("onPerpBisector"), {b + c, t.value(0)}));
    out.push_back(circleIntent(centre, QStringLiteral("centerThrough"), {b}));
    ctx.defined.insert(centre);
    noteNamedCircle(centre, ctx);
    const size_t before = out.size();
    circleCutsLines(centre, m.captured(u"lines"), m.captured(u"points"), ctx, out);
    if (out.size() == before)
        out.clear();
}

// "Vẽ đường tròn tâm A bán kính 3 cm và đường tròn tâm B bán kính 2 cm, chúng cắt nhau tại C
// và D": the circles are read by the radius rule; here only the two meeting points.
void twoCentreRadiusCirclesMeet(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString c1 = m.captured(u"first"), c2 = m.captured(u"second");
    if (c1 == c2 || !ctx.circles.contains(c1) || !ctx.circles.contains(c2))
        return;
    int which = 0;
    for (const QString& p : {m.captured(u"point"), m.captured(u"secondPoint")}) {
        if (p.isEmpty())
            continue;
        if (p == c1 || p == c2 || !ctx.fresh(p))
            return (void)out.clear();
        out.push_back(pointIntent(p, QStringLiteral("circleIntersection"), {c1, c2}, which++));
        ctx.defined.insert(p);
    }
}

} // namespace

namespace {

// Circles meeting circles, and lines through a point cutting a circle.
std::vector<PlaneRuleSource> circleMeetRules()
{
    using enum RuleBand;
    return {
        {"twoCirclesCenterRadiusMeet",
         {Circles, 3},
         false,
         u"cắt nhau",
         u"đường tròn\\s+tâm\\s+{P:first}\\s*,?\\s*bán kính\\s+(?<firstRadius>[^,.;]+?)\\s+và\\s+(?:đường "
         u"tròn\\s+)?tâm\\s+{P:second}\\s*,?\\s*bán kính\\s+(?<secondRadius>[^,.;]+?)"
         u"\\s*,?\\s*(?:chúng\\s+|hai đường tròn\\s+(?:này\\s+)?)?cắt "
         u"nhau\\s+(?:tại|ở)\\s+(?:hai\\s+điểm\\s+)?{P:point}(?:\\s*(?:và|,)\\s*{P:secondPoint})?",
         twoCentreRadiusCirclesMeet},
        {"diameterCircleMeetsCircle",
         {Circles, 5},
         false,
         u"đường kính",
         u"đường tròn\\s+(?:{C:name}\\s*,?\\s*)?(?:có\\s+)?đường kính\\s+{S:diameter}\\s+cắt\\s+(?:đường "
         u"tròn\\s*)?(?:{C:circle}|đường tròn)\\s+"
         u"(?:tại|ở)\\s+(?:hai\\s+điểm\\s+)?{P:point}(?:\\s*(?:và|,)\\s*{P:secondPoint})?",
         diameterCircleMeetsCircle},
        {"perpDiameters",
         {Circles, 6},
         false,
         u"đường kính",
         u"đường kính\\s+{S:first}\\s+và\\s+(?:đường kính\\s+)?{S:second}\\s+(?:của\\s+(?:đường tròn\\s*)?{C:circle}\\s+)?vuông "
         u"góc\\s+(?:với\\s+nhau)?",
         perpDiameters},
        {"givenDiameterCircle",
         {Constructions, 2},
         false,
         u"đường kính",
         u"(?:đường tròn\\s*)?{C:circle}\\s*(?:,\\s*)?có\\s+(?:một\\s+)?đường kính\\s+(?:là\\s+)?{S:diameter}|"
         u"{S:diameterIs}\\s+là\\s+(?:một\\s+)?đường kính\\s+(?:của\\s+)?(?:đường tròn\\s*)?{C:circleIs}",
         givenDiameter},
        {"multiDiameterCircles",
         {Constructions, 2},
         false,
         u"đường kính",
         u"(?i:vẽ|dựng)\\s+(?:các\\s+|hai\\s+|ba\\s+)?đường tròn\\s+(?:có\\s+)?đường kính\\s+(?:lần "
         u"lượt\\s+là\\s+)?{LS:diameters}",
         diameterCircles},
        {"lineThroughPointCutsCircle",
         {Secants, 0},
         false,
         u"cắt",
         u"(?:(?i:qua|từ)\\s+(?:điểm\\s+)?{P:from}\\s*,?\\s*(?:kẻ|vẽ|dựng)\\s+(?:một\\s+)?đường "
         u"thẳng(?:\\s+[a-z][0-9]?)?(?:\\s+bất kì|\\s+bất kỳ)?|"
         u"(?i:đường thẳng)(?:\\s+[a-z][0-9]?)?\\s+(?:đi\\s+)?qua\\s+(?:điểm\\s+)?{P:through})\\s*,?\\s*cắt\\s+(?:đường "
         u"tròn\\s*)?(?:{C:circle}|đường tròn)\\s+"
         u"(?:tại|ở)\\s+(?:hai\\s+điểm\\s+)?{P:point}(?:\\s*(?:và|,)\\s*{P:secondPoint})?",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             QStringList points{m.captured(u"point")};
             if (!m.captured(u"secondPoint").isEmpty())
                 points << m.captured(u"secondPoint");
             const QString from = m.captured(u"from").isEmpty() ? m.captured(u"through") : m.captured(u"from");
             lineThrough(from, ctx.circleNamed(m.captured(u"circle")), points, false, ctx, out);
         }},
        {"circumcircleCutsLine",
         {Secants, 1},
         false,
         u"ngoại tiếp",
         u"đường tròn\\s+(?:{C:circle}\\s+)?(?:ngoại tiếp\\s+)tam "
         u"giác\\s+{T:triangle}\\s*,?\\s*cắt\\s+(?:lại\\s+)?(?:các\\s+)?(?:đường thẳng\\s+|tia\\s+|cạnh\\s+|đoạn\\s+)?"
         u"{LS:lines}\\s+(?:lần lượt\\s+)?(?:tại|ở)\\s+(?:điểm\\s+)?(?:thứ hai\\s+)?{L:points}",
         circumcircleCuts},
        {"circleThroughTwoCutsSides",
         {Secants, 1},
         false,
         u"qua",
         u"đường "
         u"tròn\\s+(?:tâm\\s+{P:centre}\\s+)?(?:đi\\s+)?qua\\s+(?:hai\\s+điểm\\s+)?{P:first}\\s+và\\s+{P:second}\\s*,?\\s*cắt\\s+"
         u"(?:các\\s+)?(?:cạnh\\s+|đoạn\\s+)?"
         u"{LS:lines}\\s+(?:lần lượt\\s+)?(?:tại|ở)\\s+{L:points}",
         circleThroughTwo},
        {"secant",
         {Secants, 1},
         false,
         u"cát tuyến",
         u"(?:(?i:từ|qua)\\s+(?:điểm\\s+)?{P:from}[^.;]*?)?(?i:kẻ|vẽ)\\s+(?:một\\s+)?cát "
         u"tuyến\\s+{T:secant}(?:\\s+(?:tới|với|đến|của)\\s+(?:đường tròn\\s*)?{C:circle})?",
         secant},
    };
}

// Circles cutting sides, chords at a foot, bisectors and parallels cutting a circle.
std::vector<PlaneRuleSource> sideCutRules()
{
    using enum RuleBand;
    return {
        // "… bán kính AB cắt BC tại D, cắt AC tại E": each line with its own point.
        {"circleCenterRadiusCutsSides",
         {Secants, 2},
         false,
         u"cắt",
         u"(?:đường tròn\\s*)?(?:{C:circle}|đường tròn\\s+tâm\\s+{P:centre}\\s*,?\\s*bán "
         u"kính\\s+[^,.;]+?)\\s*,?\\s*cắt\\s+(?:cạnh\\s+|đường thẳng\\s+|tia\\s+|đoạn\\s+)?{S:line}"
         u"\\s+(?:tại|ở)\\s+(?:điểm\\s+)?{P:point}\\s*(?:,|và)\\s*(?:cắt\\s+)?(?:cạnh\\s+|đường "
         u"thẳng\\s+|tia\\s+|đoạn\\s+)?{S:secondLine}\\s+(?:tại|ở)\\s+(?:điểm\\s+)?{P:secondPoint}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             const QString name = m.captured(u"circle").isEmpty() ? m.captured(u"centre") : m.captured(u"circle");
             const QString circle = ctx.circles.contains(name) ? name : QString();
             if (ctx.fresh(m.captured(u"point")))
                 circleCutsLines(circle, m.captured(u"line") + QStringLiteral(", ") + m.captured(u"secondLine"),
                                 m.captured(u"point") + QStringLiteral(", ") + m.captured(u"secondPoint"), ctx, out);
             else
                 circleCutsLines(circle, m.captured(u"secondLine"), m.captured(u"secondPoint"), ctx, out);
         }},
        {"circleCenterRadiusCutsSidesInTurn",
         {Secants, 2},
         false,
         u"cắt",
         u"(?:đường tròn\\s*)?(?:{C:circle}|đường tròn\\s+tâm\\s+{P:centre}\\s*,?\\s*bán "
         u"kính\\s+[^,.;]+?)\\s*,?\\s*cắt\\s+(?:các\\s+)?"
         u"(?:đường thẳng\\s+|tia\\s+|cạnh\\s+|đoạn\\s+)?{LS:lines}\\s+(?:lần lượt\\s+)?(?:tại|ở)\\s+(?:điểm\\s+)?(?:thứ "
         u"hai\\s+)?{L:points}",
         givenCircleCuts},
        {"perpChordAtFoot",
         {Meets, 3},
         false,
         u"dây",
         u"(?i:qua)\\s+(?:điểm\\s+)?{P:foot}\\s*,?\\s*(?:kẻ|vẽ|dựng)\\s+dây\\s+(?:cung\\s+)?{S:chord}\\s+vuông "
         u"góc\\s+với\\s+(?:đường kính\\s+|bán kính\\s+)?{S:to}|"
         u"dây\\s+(?:cung\\s+)?{S:chordAt}\\s+vuông góc\\s+với\\s+(?:bán kính\\s+|đường kính\\s+)?{S:toAt}\\s+tại\\s+trung "
         u"điểm\\s+{P:footAt}\\s+"
         u"(?:của\\s+)?{S:halved}",
         perpChordAtFoot},
        {"angleBisectorCutsCircleLine",
         {Meets, 3},
         false,
         u"phân giác",
         u"(?i:phân giác)\\s+(?:trong\\s+)?(?:của\\s+)?(?:góc\\s+)?(?<![A-Za-z])(?<angle>[A-Z]{3}|[A-Z])(?![A-Za-z])"
         u"\\s+cắt\\s+(?:cạnh\\s+|đoạn\\s+)?{S:side}\\s+(?:tại|ở)\\s+{P:foot}\\s*(?:,|và)?\\s*(?:cắt\\s+)?(?:đường "
         u"tròn\\s*)?(?:{C:circle}|đường tròn)\\s+"
         u"(?:tại|ở)\\s+(?:điểm\\s+)?(?:thứ hai\\s+)?{P:point}",
         bisectorCutsCircle},
        {"angleBisectorCutsSideCircle",
         {Meets, 4},
         false,
         u"phân giác",
         u"(?i:phân "
         u"giác)\\s+(?:trong\\s+)?(?:của\\s+)?(?:góc\\s+)?(?<![A-Za-z])(?<angle>[A-Z]{3}|[A-Z])(?![A-Za-z])(?<side>)(?<foot>)"
         u"\\s+cắt\\s+(?:đường tròn\\s*)?(?:{C:circle}|đường tròn)\\s+(?:tại|ở)\\s+(?:điểm\\s+)?(?:thứ hai\\s+)?{P:point}",
         bisectorCutsCircle},
        {"lineCutsLineAndCircle",
         {Meets, 5},
         false,
         u"cắt",
         u"(?<!của )(?:đường thẳng\\s+|tia\\s+)?{S:line}\\s+cắt\\s+(?:cạnh\\s+|đường "
         u"thẳng\\s+|đoạn\\s+)?{S:other}\\s+(?:tại|ở)\\s+{P:meet}\\s*(?:,|và)?\\s*"
         u"(?:cắt\\s+)?(?:đường tròn\\s*)?(?:{C:circle}|đường tròn)\\s+(?:tại|ở)\\s+(?:điểm\\s+)?(?:thứ hai\\s+)?{P:cut}",
         lineCutsLineAndCircle},
        {"parallelThroughCutsCircle",
         {Meets, 6},
         false,
         u"song song|vuông góc",
         u"(?i:qua|từ)\\s+(?:điểm\\s+)?{P:through}\\s*,?\\s*(?:kẻ|vẽ|dựng)\\s+(?:đường "
         u"thẳng\\s+)?(?:[a-z][0-9]?\\s+)?(?<how>song song|vuông góc)\\s+với\\s+"
         u"(?:đường thẳng\\s+|cạnh\\s+)?{S:to}\\s*,?\\s*(?:nó\\s+)?cắt\\s+(?:lại\\s+)?(?:đường tròn\\s*)?(?:{C:circle}|đường "
         u"tròn)\\s+(?:tại|ở)\\s+"
         u"(?:điểm\\s+)?(?:thứ hai\\s+)?{P:point}",
         throughLineCutsCircle},
    };
}

} // namespace

std::vector<PlaneRuleSource> secantRuleSources()
{
    return joinRuleTables({circleMeetRules(), sideCutRules()});
}

} // namespace brivo::figures::problem
