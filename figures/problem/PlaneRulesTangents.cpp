// Tangent lines and tangent circles: the tangent at a point (named or as a ray Ax), points on
// it, tangents from an outside point named by their touching points, circles touching two
// sides or a line, the mixtilinear circle, and the radical axis of two circles.
#include "figures/problem/PlaneRule.h"
#include "figures/problem/TextRepairs.h"

namespace brivo::figures::problem {
namespace {

// The tangent at `at`, known as `line`; a point not placed yet is put on the circle first.
bool endOfDiameter(const QString& point, const RuleContext& ctx)
{
    static const QRegularExpression diameter = engineRegex(QStringLiteral("đường kính\\s+((?:[A-Z][0-9]?'?){2})(?![\\pL0-9'])"));
    for (auto it = diameter.globalMatch(ctx.problem); it.hasNext();)
        if (splitPointNames(it.next().captured(1)).contains(point))
            return true;
    return false;
}

void tangentAt(const QString& line, const QString& at, const QString& circle, RuleContext& ctx, std::vector<Intent>& out)
{
    if (!ctx.knows(at) && !endOfDiameter(at, ctx)) {
        const int k = ctx.pointsOnCircle[circle]++;
        out.push_back(pointIntent(at, QStringLiteral("onCircle"), {circle}, k, 1.2 + 0.9 * k));
        ctx.defined.insert(at);
    }
    out.push_back(lineIntent(line, QStringLiteral("tangentAt"), {at, circle}));
}

// "Kẻ tiếp tuyến tại A của (O)", "tiếp tuyến của (O) tại A".
void tangentAtPoint(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString circle = ctx.circleNamed(m.captured(u"circle").isEmpty() ? m.captured(u"circleAfter") : m.captured(u"circle"));
    const QString at = m.captured(u"at");
    if (circle.isEmpty() || at == circle)
        return;
    tangentAt(QStringLiteral("t_") + at, at, circle, ctx, out);
}

// "Qua A vẽ tiếp tuyến (xy) với đường tròn" where A was put on the circle: the tangent at A. A point
// not known to be on the circle is left to the rules for tangents from an outside point.
void tangentThroughPointOn(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString circle = ctx.circleNamed(m.captured(u"circle"));
    const QString at = m.captured(u"at");
    if (circle.isEmpty() || !ctx.placedOnCircle.contains(at))
        return;
    const QString name = m.captured(u"name");
    if (!name.isEmpty())
        ctx.namedLines << name;
    tangentAt(name.isEmpty() ? QStringLiteral("t_") + at : name, at, circle, ctx, out);
}

// "Kẻ tiếp tuyến Ax của (O)", "tiếp tuyến d của (O) tại A", "đường thẳng d tiếp xúc với (O) tại A".
void namedTangent(const QString& line, const QString& at, const QString& named, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString circle = ctx.circleNamed(named);
    if (circle.isEmpty() || at == circle || ctx.namedLines.contains(line))
        return;
    tangentAt(line, at, circle, ctx, out);
    ctx.namedLines << line;
}

// "M là một điểm trên tiếp tuyến tại A", "Trên tiếp tuyến tại A lấy điểm M".
void pointOnTangentAt(const QString& point, const QString& at, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString circle = ctx.onlyCircle();
    if (circle.isEmpty() || point == at || !ctx.fresh(point) || !ctx.knows(at))
        return;
    const QString line = QStringLiteral("t_") + at;
    out.push_back(lineIntent(line, QStringLiteral("tangentAt"), {at, circle}));
    Intent p = pointIntent(point, QStringLiteral("onLine"), {line}, 0, 2.4);
    p.variant = QStringLiteral("default");
    out.push_back(p);
    out.push_back(connectIntent(at, point));
    ctx.defined.insert(point);
}

// "Đường tròn (O) tiếp xúc với AB, AC lần lượt tại B, C": the centre is where the
// perpendiculars at the two touching points meet.
void touchesTwoLines(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString centre = m.captured(u"circle").isEmpty() ? m.captured(u"centre") : m.captured(u"circle");
    const QStringList lines = splitNameList(m.captured(u"lines")), touches = splitNameList(m.captured(u"touches"));
    // The circle may already be known by name ("(O)"); the tangency is what fixes its centre.
    if (centre.isEmpty() || lines.size() != 2 || touches.size() != 2 || ctx.defined.contains(centre))
        return;
    for (int k = 0; k < 2; ++k)
        if (!ctx.knows(touches[k]) || !splitPointNames(lines[k]).contains(touches[k]))
            return;
    const QString l1 = QStringLiteral("n_") + touches[0], l2 = QStringLiteral("n_") + touches[1];
    for (int k = 0; k < 2; ++k) {
        Intent l = lineIntent(k ? l2 : l1, QStringLiteral("perpThrough"), {touches[k], lines[k]});
        l.which = 1;
        out.push_back(l);
    }
    out.push_back(pointIntent(centre, QStringLiteral("intersection"), {l1, l2}));
    out.push_back(circleIntent(centre, QStringLiteral("centerThrough"), {touches[0]}));
    ctx.defined.insert(centre);
    if (!ctx.circles.contains(centre))
        ctx.circles << centre;
}

// "Vẽ đường tròn tâm A tiếp xúc với BC (tại H)": its radius is the distance to the line.
void touchesLine(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString centre = m.captured(u"circle").isEmpty() ? m.captured(u"centre") : m.captured(u"circle");
    const QString line = m.captured(u"line");
    QString touch = m.captured(u"touch");
    if (!ctx.knows(centre) || splitPointNames(line).contains(centre))
        return;
    if (touch.isEmpty())
        touch = QStringLiteral("_t") + centre;
    else if (!ctx.fresh(touch) || touch == centre)
        return;
    out.push_back(pointIntent(touch, QStringLiteral("perpFoot"), {centre, line}));
    out.push_back(circleIntent(centre, QStringLiteral("centerThrough"), {touch}));
    ctx.defined.insert(touch);
    if (!ctx.circles.contains(centre))
        ctx.circles << centre;
}

// "Đường tròn (K) tiếp xúc với AB, AC và tiếp xúc trong với (O) tại T": the mixtilinear circle.
void mixtilinear(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList s1 = splitPointNames(m.captured(u"first")), s2 = splitPointNames(m.captured(u"second"));
    const QString outer = ctx.circleNamed(m.captured(u"outer")), touch = m.captured(u"touch");
    if (s1.size() != 2 || s2.size() != 2 || outer.isEmpty())
        return;
    QString vertex;
    for (const QString& p : s1)
        if (s2.contains(p))
            vertex = p;
    const QString b = s1[0] == vertex ? s1[1] : s1[0], c = s2[0] == vertex ? s2[1] : s2[0];
    if (vertex.isEmpty() || b == c || !ctx.knows(b) || !ctx.knows(c) || !ctx.knows(vertex))
        return;
    QString centre = m.captured(u"centre");
    if (centre.isEmpty())
        centre = QStringLiteral("_k") + vertex;
    if (ctx.defined.contains(centre) || centre == outer)
        return;
    const QString t = touch.isEmpty() ? QStringLiteral("_t") + vertex : touch;
    if (!ctx.fresh(t))
        return;
    Intent k = pointIntent(centre, QStringLiteral("mixtilinearPoint"), {vertex, b, c, outer});
    k.variant = QStringLiteral("center");
    Intent p = pointIntent(t, QStringLiteral("mixtilinearPoint"), {vertex, b, c, outer});
    p.variant = QStringLiteral("touch");
    out.push_back(k);
    out.push_back(p);
    out.push_back(circleIntent(centre, QStringLiteral("centerThrough"), {t}));
    ctx.defined << centre << t;
    if (!ctx.circles.contains(centre))
        ctx.circles << centre;
}

// "trục đẳng phương của (O) và (O')", or of the last two circles.
void radicalAxis(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    QString c1 = m.captured(u"first"), c2 = m.captured(u"second");
    if (!ctx.twoCircles(c1, c2))
        return;
    const QString name = m.captured(u"name").isEmpty() ? QStringLiteral("rad_") + c1 + c2 : m.captured(u"name");
    out.push_back(lineIntent(name, QStringLiteral("radicalAxis"), {c1, c2}));
    if (!m.captured(u"name").isEmpty())
        ctx.namedLines << name;
}

// "Qua O kẻ đường thẳng song song với AB cắt tiếp tuyến tại A ở M", "Đường thẳng vuông góc với
// OM tại O cắt tia Ax tại N": a constructed line meeting a tangent.
void lineCutsTangent(const QString& through, const QString& how, const QString& to, const QString& touch, const QString& ray,
                     const QString& point, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString circle = ctx.onlyCircle();
    if (!ctx.fresh(point) || point == through || splitPointNames(to).size() != 2 || splitPointNames(to).contains(point))
        return;
    QString tangent = ray;
    if (tangent.isEmpty()) {
        if (circle.isEmpty() || touch == point)
            return;
        tangent = QStringLiteral("t_") + touch;
        out.push_back(lineIntent(tangent, QStringLiteral("tangentAt"), {touch, circle}));
    } else if (!ctx.namedLines.contains(tangent)) {
        return;
    }
    const QString line = QStringLiteral("d_") + through;
    out.push_back(
        lineIntent(line, how == u"song song" ? QStringLiteral("parallelThrough") : QStringLiteral("perpThrough"), {through, to}));
    out.push_back(pointIntent(point, QStringLiteral("intersection"), {line, tangent}));
    ctx.defined.insert(point);
}

// "Kẻ bán kính OC vuông góc với AB": C where the perpendicular to AB at the centre meets the circle.
void perpRadius(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList r = splitPointNames(m.captured(u"radius"));
    if (r.size() != 2 || !ctx.circles.contains(r[0]) || !ctx.fresh(r[1]) || splitPointNames(m.captured(u"to")).contains(r[1]))
        return;
    const QString line = QStringLiteral("n_") + r[0];
    Intent l = lineIntent(line, QStringLiteral("perpThrough"), {r[0], m.captured(u"to")});
    l.which = 1;
    out.push_back(l);
    out.push_back(pointIntent(r[1], QStringLiteral("lineCircle"), {line, r[0]}, 1));
    out.push_back(connectIntent(r[0], r[1]));
    ctx.defined.insert(r[1]);
}

} // namespace

// "Từ M kẻ tiếp tuyến với (O) tại A", "MA, MB là các tiếp tuyến của (O)".
void tangentsFrom(const QString& from, const QStringList& touches, const QString& named, RuleContext& ctx,
                  std::vector<Intent>& out)
{
    const QString circle = ctx.circleNamed(named);
    if (circle.isEmpty() || touches.isEmpty() || touches.contains(from) || from == circle)
        return;
    for (const QString& t : touches)
        if (!ctx.fresh(t))
            return;
    if (!ctx.defined.contains(from)) {
        out.push_back(pointIntent(from, QStringLiteral("externalToCircle"), {circle}, 2));
        ctx.defined.insert(from);
        ctx.provisional.insert(from); // placed only to be outside; a later statement may fix it
    }
    int which = 0;
    for (const QString& t : touches) {
        out.push_back(pointIntent(t, QStringLiteral("tangentPoint"), {from, circle}, which++));
        out.push_back(connectIntent(from, t));
        ctx.defined.insert(t);
    }
}

void tangentsNamed(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList a = splitPointNames(m.captured(u"first")), b = splitPointNames(m.captured(u"second"));
    if (a.size() != 2)
        return;
    QString from = a[0];
    if (b.size() == 2 && !b.contains(from))
        from = a[1];
    if (b.size() == 2 && !b.contains(from))
        return;
    QStringList touches{a[0] == from ? a[1] : a[0]};
    if (b.size() == 2)
        touches << (b[0] == from ? b[1] : b[0]);
    tangentsFrom(from, touches, m.captured(u"circle"), ctx, out);
}

namespace {

// Tangent lines and circles at a point.
std::vector<PlaneRuleSource> tangentLineRules()
{
    using enum RuleBand;
    return {
        {"curvilinearCircle",
         {Circles, 4},
         false,
         u"tiếp xúc trong",
         u"đường tròn\\s+(?:{C:centre}\\s*)?,?\\s*tiếp xúc\\s+với\\s+(?:hai\\s+)?(?:các\\s+)?(?:cạnh\\s+|đường "
         u"thẳng\\s+)?{S:first}\\s*(?:,|và)\\s*{S:second}\\s*"
         u"(?:,|và)?\\s*(?:đồng thời\\s+)?tiếp xúc trong\\s+với\\s+(?:đường tròn\\s*)?(?:{C:outer}|đường tròn(?:\\s+ngoại "
         u"tiếp(?:\\s+tam giác\\s+[A-Z]{3})?)?)"
         u"(?:\\s+(?:tại|ở)\\s+{P:touch})?",
         mixtilinear},
        {"radicalAxis",
         {Constructions, 3},
         false,
         u"đẳng phương",
         u"trục đẳng phương\\s+(?:(?<name>[a-z][0-9]?)\\s+)?(?:của\\s+)?(?:hai\\s+đường "
         u"tròn\\s*)?(?:{C:first}\\s*(?:và|,)\\s*{C:second})?",
         radicalAxis},
        {"tangentLineNamedAtPoint",
         {Constructions, 5},
         false,
         u"tiếp tuyến|tiếp xúc",
         u"(?i:tiếp tuyến)\\s+(?<line>[a-z][0-9]?'?)\\s+(?:của\\s+(?:đường "
         u"tròn\\s*)?{C:circle}\\s+)?(?:tại|ở)\\s+(?:điểm\\s+)?{P:at}(?!\\s*(?:cắt|và))|"
         u"(?i:đường thẳng)\\s+(?<lineVi>[a-z][0-9]?'?)\\s+tiếp xúc\\s+với\\s+(?:đường tròn\\s*)?(?:{C:circleVi}|đường "
         u"tròn)\\s+(?:tại|ở)\\s+(?:điểm\\s+)?{P:atVi}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             if (!m.captured(u"line").isEmpty())
                 namedTangent(m.captured(u"line"), m.captured(u"at"), m.captured(u"circle"), ctx, out);
             else
                 namedTangent(m.captured(u"lineVi"), m.captured(u"atVi"), m.captured(u"circleVi"), ctx, out);
         }},
        {"tangentAt",
         {Constructions, 6},
         false,
         u"tiếp tuyến",
         u"(?i:kẻ|vẽ|dựng)\\s+(?:các\\s+)?tiếp tuyến\\s+(?:của\\s+(?:đường "
         u"tròn\\s*)?{C:circle}\\s+)?(?:tại|ở)\\s+(?:điểm\\s+)?{P:at}"
         u"(?:\\s+(?:của|với)\\s+(?:đường tròn\\s*)?{C:circleAfter})?(?!\\s*(?:,\\s*)?(?:cắt|và\\s+(?:tại\\s+)?[A-Z]))",
         tangentAtPoint},
        {"tangentThroughPointOn",
         {Constructions, 6},
         false,
         u"tiếp tuyến",
         u"(?i:qua)\\s+(?:điểm\\s+)?{P:at}\\s*,?\\s*(?:kẻ|vẽ|dựng)\\s+(?:đường thẳng\\s+)?tiếp "
         u"tuyến(?:\\s+(?<name>[a-z][a-z]?[0-9]?'?))?"
         u"(?:\\s+(?:của|với|tới|đến)\\s+(?:(?:nửa\\s+)?đường tròn\\s*)?(?:{C:circle})?)?(?![\\pL0-9']|\\s*(?:tại|ở|[A-Z]))",
         tangentThroughPointOn},
        {"tangentRay",
         {Constructions, 6},
         false,
         u"tiếp tuyến",
         u"(?i:kẻ|vẽ|dựng)\\s+(?:các\\s+|hai\\s+)?(?:tia\\s+)?tiếp "
         u"tuyến\\s+(?<ray>[A-Z][0-9]?'?[a-z])(?:\\s*(?:,|và)\\s*(?<secondRay>[A-Z][0-9]?'?[a-z]))?"
         u"(?![\\pL0-9'])\\s*(?:của|với|tới|đến)?\\s*(?:(?:đường tròn|nửa đường tròn)\\s*)?(?:{C:circle})?",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             for (const QString& ray : {m.captured(u"ray"), m.captured(u"secondRay")}) // "Kẻ tiếp tuyến Ax, By": one ray or two
                 if (!ray.isEmpty())
                     namedTangent(ray, ray.left(ray.size() - 1), m.captured(u"circle"), ctx, out);
         }},
        {"tangentTwoSidesCircle",
         {Constructions, 8},
         false,
         u"tiếp xúc",
         u"đường tròn\\s+(?:{C:circle}|tâm\\s+{P:centre})\\s*,?\\s*tiếp xúc\\s+với\\s+(?:hai\\s+)?(?:các\\s+)?(?:cạnh\\s+|đường "
         u"thẳng\\s+|tia\\s+)?"
         u"(?<lines>(?:[A-Z][0-9]?'?){2}\\s*(?:,|và)\\s*(?:[A-Z][0-9]?'?){2})\\s+(?:lần "
         u"lượt\\s+)?(?:tại|ở)\\s+(?<touches>(?:[A-Z][0-9]?'?)\\s*(?:,|và)\\s*(?:[A-Z][0-9]?'?))"
         u"(?![\\pL0-9'])",
         touchesTwoLines},
        {"tangentCircleAtPoint",
         {Constructions, 9},
         false,
         u"tiếp xúc",
         u"đường tròn\\s+(?:{C:circle}|tâm\\s+{P:centre})\\s*,?\\s*tiếp xúc\\s+với\\s+(?:cạnh\\s+|đường thẳng\\s+|đoạn "
         u"thẳng\\s+)?{S:line}"
         u"(?!\\s*(?:,|và)\\s*[A-Z])(?:\\s+(?:tại|ở)\\s+(?:điểm\\s+)?{P:touch})?",
         touchesLine},
        {"radius",
         {Constructions, 9},
         false,
         u"bán kính",
         u"(?i:kẻ|vẽ|dựng)\\s+bán kính\\s+{S:radius}\\s+vuông góc\\s+với\\s+(?:đường kính\\s+|dây\\s+|đường thẳng\\s+)?{S:to}",
         perpRadius},
    };
}

// Points on tangents, and tangents from a point.
std::vector<PlaneRuleSource> onTangentRules()
{
    using enum RuleBand;
    return {
        {"pointOnTangentAt",
         {Secants, 3},
         false,
         u"tiếp tuyến",
         u"(?:{P:point}\\s+(?:là\\s+(?:một\\s+)?điểm\\s+)?(?:bất kì\\s+|bất kỳ\\s+|tùy ý\\s+|tuỳ ý\\s+)?(?:thuộc|trên|nằm trên)|"
         u"(?i:trên|lấy))\\s+(?:điểm\\s+)?(?:{P:taken}\\s+(?:thuộc|trên)\\s+)?tiếp tuyến\\s+(?:tại|ở)\\s+{P:at}"
         u"(?:\\s+(?:của\\s+)?(?:đường tròn\\s*)?(?:\\([^)]*\\))?)?(?:\\s*,?\\s*lấy\\s+(?:một\\s+)?(?:điểm\\s+)?{P:takenAfter})?",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             const QString point = !m.captured(u"point").isEmpty()   ? m.captured(u"point")
                                   : !m.captured(u"taken").isEmpty() ? m.captured(u"taken")
                                                                     : m.captured(u"takenAfter");
             if (!point.isEmpty())
                 pointOnTangentAt(point, m.captured(u"at"), ctx, out);
         }},
        {"pointOnTangentRay",
         {Secants, 4},
         false,
         u"tiếp tuyến",
         u"(?:{P:point}\\s+(?:là\\s+(?:một\\s+)?điểm\\s+)?(?:bất kì\\s+|bất kỳ\\s+)?(?:thuộc|trên|nằm "
         u"trên)|(?i:trên))\\s+(?:tia\\s+)?tiếp tuyến\\s+"
         u"(?<ray>[A-Z][0-9]?'?[a-z])(?![\\pL0-9'])(?:\\s*,?\\s*lấy\\s+(?:một\\s+)?(?:điểm\\s+)?{P:takenAfter})?",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             const QString point = m.captured(u"point").isEmpty() ? m.captured(u"takenAfter") : m.captured(u"point"),
                           ray = m.captured(u"ray");
             // "Trên tiếp tuyến Ax lấy điểm C" names the tangent as it is taken: drawn here when new.
             if (!point.isEmpty() && !ctx.namedLines.contains(ray))
                 namedTangent(ray, ray.left(ray.size() - 1), QString(), ctx, out);
             if (point.isEmpty() || !ctx.namedLines.contains(ray) || !ctx.fresh(point))
                 return;
             Intent p = pointIntent(point, QStringLiteral("onLine"), {ray}, 0, 2.4);
             p.variant = QStringLiteral("default");
             out.push_back(p);
             out.push_back(connectIntent(ray.left(ray.size() - 1), point));
             ctx.defined.insert(point);
         }},
        {"parallelCutsTangentAt",
         {Meets, 0},
         false,
         u"tiếp tuyến|tia",
         u"(?i:qua|từ)\\s+(?:điểm\\s+)?{P:through}\\s*,?\\s*(?:kẻ|vẽ|dựng)\\s+(?:đường thẳng\\s+)?(?<how>song song|vuông "
         u"góc)\\s+với\\s+(?:đường thẳng\\s+)?{S:to}"
         u"\\s*,?\\s*cắt\\s+(?:tiếp tuyến\\s+(?:tại|ở)\\s+{P:touch}|(?:tia\\s+|tiếp "
         u"tuyến\\s+)(?<ray>[A-Z][0-9]?'?[a-z]))(?![\\pL0-9'])\\s+(?:tại|ở)\\s+{P:point}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             lineCutsTangent(m.captured(u"through"), m.captured(u"how"), m.captured(u"to"), m.captured(u"touch"),
                             m.captured(u"ray"), m.captured(u"point"), ctx, out);
         }},
        {"tangentFromPointAt",
         {Meets, 2},
         false,
         u"tiếp tuyến",
         u"(?i:từ|qua)\\s+(?:điểm\\s+)?{P:from}[^.;]*?(?:kẻ|vẽ)\\s+(?:một\\s+)?tiếp tuyến\\s+(?:với|tới|đến|của)\\s+(?:đường "
         u"tròn\\s*)?(?:{C:circle}|đường tròn)"
         u"\\s*,?\\s*(?:tại|ở|với\\s+tiếp điểm(?:\\s+là)?)\\s+(?:điểm\\s+)?{P:touch}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             tangentsFrom(m.captured(u"from"), {m.captured(u"touch")}, m.captured(u"circle"), ctx, out);
         }},
        {"tangentPointsFromExt",
         {Meets, 2},
         false,
         u"tiếp tuyến",
         u"{S:first}\\s*(?:,|và)\\s*{S:second}\\s+(?:là\\s+)?(?:các|hai)\\s+tiếp tuyến\\s+(?:của|với|tới|đến)\\s+(?:đường "
         u"tròn\\s*)?(?:{C:circle}|đường tròn)",
         tangentsNamed},
        {"perpLineCutsTangent",
         {Meets, 8},
         false,
         u"tiếp tuyến|tia",
         u"(?i:đường thẳng|đường)\\s+(?:[a-z][0-9]?\\s+)?(?<how>vuông góc|song "
         u"song)\\s+với\\s+{S:to}\\s+(?:tại|qua)\\s+{P:through}\\s*,?\\s*cắt\\s+"
         u"(?:tiếp tuyến\\s+(?:tại|ở)\\s+{P:touch}|(?:tia\\s+|tiếp "
         u"tuyến\\s+)(?<ray>[A-Z][0-9]?'?[a-z]))(?![\\pL0-9'])\\s+(?:tại|ở)\\s+{P:point}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             lineCutsTangent(m.captured(u"through"), m.captured(u"how"), m.captured(u"to"), m.captured(u"touch"),
                             m.captured(u"ray"), m.captured(u"point"), ctx, out);
         }},
    };
}

} // namespace

std::vector<PlaneRuleSource> tangentRuleSources()
{
    return joinRuleTables({tangentLineRules(), onTangentRules()});
}

} // namespace brivo::figures::problem
