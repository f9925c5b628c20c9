// Lines of a triangle and their feet: perpendiculars dropped without "với", feet from two
// vertices, lists of cevians, outer bisectors, bisectors and perpendicular bisectors that meet,
// altitudes of a trapezoid, the Simson line.
#include "figures/problem/PlaneRule.h"

namespace brivo::figures::problem {
namespace {

// Adds the foot `point` of the perpendicular from `from` onto the two-point `line`, then the
// segment from `from` to it, and marks the foot defined. It returns false and adds nothing when
// `line` does not split into exactly two names, when the foot or source is one of its ends, when
// source and foot coincide, or when the foot is not fresh. Example: foot("B", "D", "AC") adds the
// perpFoot D of B on AC and the segment BD.
bool foot(const QString& from, const QString& point, const QString& line, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList ends = splitPointNames(line);
    if (ends.size() != 2 || ends.contains(point) || ends.contains(from) || from == point || !ctx.fresh(point))
        return false;
    out.push_back(pointIntent(point, QStringLiteral("perpFoot"), {from, line}));
    out.push_back(connectIntent(from, point));
    ctx.defined.insert(point);
    return true;
}

// The side opposite `vertex` in its triangle.
QString footOppositeSide(const QString& vertex, const RuleContext& ctx)
{
    // The triangle is looked up from the context by the vertex, and an empty result signals
    // failure to callers. Example: B in ABC leaves A and C, giving "AC".
    QStringList t = splitPointNames(ctx.triangleWith(vertex));
    if (t.size() != 3 || !t.contains(vertex))
        return {};
    t.removeAll(vertex);
    return t.join(QString());
}

// "Kẻ BD, CE lần lượt vuông góc với AC, AB", "D, E lần lượt là hình chiếu của B, C trên AC, AB".
void feetFromSeveral(const QStringList& from, const QStringList& points, const QStringList& lines, RuleContext& ctx,
                     std::vector<Intent>& out)
{
    // The three lists are read in parallel, so their sizes must match, and at least two feet are
    // needed.
    if (from.size() != points.size() || points.size() != lines.size() || points.size() < 2)
        return;
    // The feet are gathered locally so that nothing reaches `out` unless every foot succeeds.
    std::vector<Intent> local;
    for (int k = 0; k < points.size(); ++k)
        if (!foot(from[k], points[k], lines[k], ctx, local))
            return;
    out.insert(out.end(), local.begin(), local.end());
}

// "AD, BE, CF là các đường cao (trung tuyến, phân giác) của tam giác ABC".
void cevianList(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    // The kind is one of "cao" (altitude), "trung tuyến" (median) or "phân giác" (bisector), as
    // the pattern allows.
    const QString kind = m.captured(u"kind");
    std::vector<Intent> local;
    for (const QString& seg : splitNameList(m.captured(u"cevians"))) {
        const QStringList p = splitPointNames(seg);
        // Each cevian such as "AD" runs from vertex p[0] to its foot p[1] on the side opposite
        // that vertex.
        const QString side = p.size() == 2 ? footOppositeSide(p[0], ctx) : QString();
        // One bad cevian abandons the whole list, and none of the gathered intents are emitted.
        if (side.isEmpty() || splitPointNames(side).contains(p[1]) || !ctx.fresh(p[1]))
            return;
        // Altitudes go through foot, which adds both the foot and its segment.
        if (kind == u"cao") {
            foot(p[0], p[1], side, ctx, local);
            continue;
        }
        // A median's foot is the midpoint of the side; otherwise it is the foot of the bisector
        // from p[0].
        local.push_back(kind == u"trung tuyến" ? pointIntent(p[1], QStringLiteral("midpoint"), {side})
                                               : pointIntent(p[1], QStringLiteral("angleBisectorFoot"), {p[0], side}));
        local.push_back(connectIntent(p[0], p[1]));
        ctx.defined.insert(p[1]);
    }
    out.insert(out.end(), local.begin(), local.end());
}

// "Phân giác ngoài của góc A cắt đường thẳng BC tại E".
void outerBisector(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList angle = splitPointNames(m.captured(u"angle"));
    // A three-letter angle such as "BAC" gives its middle letter A, and a single letter gives
    // itself.
    const QString vertex = angle.size() == 3 ? angle[1] : angle.value(0);
    const QString line = m.captured(u"line"), point = m.captured(u"point");
    // The vertex and the new point must not lie among the line's names, and the point must not
    // already exist.
    if (vertex.isEmpty() || splitPointNames(line).contains(point) || splitPointNames(line).contains(vertex) || !ctx.fresh(point))
        return;
    out.push_back(pointIntent(point, QStringLiteral("externalAngleBisectorFoot"), {vertex, line}));
    out.push_back(connectIntent(vertex, point));
    ctx.defined.insert(point);
}

// "Các tia phân giác của góc B và góc C cắt nhau tại I": the incentre.
void bisectorAnglesMeet(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString b = m.captured(u"first"), c = m.captured(u"second"), point = m.captured(u"point");
    // With no triangle in the sentence, the one holding the first vertex is taken from the
    // context.
    const QStringList v = splitPointNames(m.captured(u"triangle").isEmpty() ? ctx.triangleWith(b) : m.captured(u"triangle"));
    if (v.size() != 3 || !v.contains(b) || !v.contains(c) || b == c || !ctx.fresh(point) || v.contains(point))
        return;
    // The incentre is built from all three vertices, but only the two named bisectors are drawn.
    out.push_back(pointIntent(point, QStringLiteral("incenter"), v));
    out.push_back(connectIntent(b, point));
    out.push_back(connectIntent(c, point));
    ctx.defined.insert(point);
}

// "Hai phân giác BD, CE cắt nhau tại I": the feet, and the incentre.
void bisectorsMeet(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString point = m.captured(u"point");
    QStringList triangle;
    std::vector<Intent> local;
    // Each bisector such as "BD" adds its foot D on the opposite side. A foot already defined is
    // kept without being added again.
    for (const QString& seg : splitNameList(m.captured(u"bisectors"))) {
        const QStringList p = splitPointNames(seg);
        const QString side = p.size() == 2 ? footOppositeSide(p[0], ctx) : QString();
        if (side.isEmpty() || splitPointNames(side).contains(p[1]))
            return;
        // The triangle is overwritten on every pass, so the last bisector's triangle fixes the
        // incentre.
        triangle = splitPointNames(ctx.triangleWith(p[0]));
        if (ctx.fresh(p[1])) {
            local.push_back(pointIntent(p[1], QStringLiteral("angleBisectorFoot"), {p[0], side}));
            local.push_back(connectIntent(p[0], p[1]));
            ctx.defined.insert(p[1]);
        }
    }
    // An empty bisector list leaves `triangle` empty and emits nothing.
    if (triangle.size() != 3 || triangle.contains(point))
        return;
    // If the meeting point is already known, only the feet are emitted.
    if (ctx.fresh(point)) {
        local.push_back(pointIntent(point, QStringLiteral("incenter"), triangle));
        ctx.defined.insert(point);
    }
    out.insert(out.end(), local.begin(), local.end());
}

// "Các đường trung trực của AB và AC cắt nhau tại O": the circumcentre, with the two bisectors.
void perpBisectorsMeet(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList segments = splitNameList(m.captured(u"segments"));
    QStringList v;
    // The distinct endpoints are collected in order of first appearance. Example: "AB", "AC" gives
    // A, B, C.
    for (const QString& s : segments)
        for (const QString& p : splitPointNames(s))
            if (!v.contains(p))
                v << p;
    const QString point = m.captured(u"point");
    // At least two segments must span exactly three points, which are then the triangle's
    // vertices.
    if (segments.size() < 2 || v.size() != 3 || v.contains(point) || !ctx.fresh(point))
        return;
    for (const QString& s : segments)
        out.push_back(lineIntent(QStringLiteral("pb_") + s, QStringLiteral("perpBisector"), {s}));
    out.push_back(pointIntent(point, QStringLiteral("circumcenter"), v));
    ctx.defined.insert(point);
}

// "Kẻ các đường cao AH, BK của hình thang ABCD": feet on the other base.
void trapezoidAltitudes(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList q = splitPointNames(m.captured(u"trapezoid"));
    if (q.size() != 4)
        return;
    std::vector<Intent> local;
    for (const QString& seg : splitNameList(m.captured(u"altitudes"))) {
        const QStringList p = splitPointNames(seg);
        // k is the position of the altitude's start vertex in the trapezoid, or -1 when that
        // vertex is not in it.
        const int k = p.size() == 2 ? int(q.indexOf(p[0])) : -1;
        if (k < 0)
            return;
        // Vertices 0 and 1 drop onto side q[2]q[3], and vertices 2 and 3 drop onto side q[0]q[1].
        // Example: in ABCD, AH (k=0) and BK (k=1) both land on CD.
        const QString base = k < 2 ? q[2] + q[3] : q[0] + q[1];
        // One failed foot abandons every altitude in the list.
        if (!foot(p[0], p[1], base, ctx, local))
            return;
    }
    out.insert(out.end(), local.begin(), local.end());
}

// "đường thẳng Simson của M đối với tam giác ABC": the feet of M on two sides, and the line.
void simsonLine(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString point = m.captured(u"point");
    // Without a triangle in the sentence, the context is asked with an empty vertex.
    const QStringList v =
        splitPointNames(m.captured(u"triangle").isEmpty() ? ctx.triangleWith(QString()) : m.captured(u"triangle"));
    // M must already be known, unlike other rules that need a fresh point, and it must not be a
    // vertex.
    if (v.size() != 3 || v.contains(point) || !ctx.knows(point))
        return;
    // The feet get names "_s" plus M plus 1 or 2, and they are not added to `ctx.defined`.
    const QString f1 = QStringLiteral("_s") + point + u'1', f2 = QStringLiteral("_s") + point + u'2';
    // Feet on BC and AC are enough to fix the line, which is drawn through them as a full line.
    out.push_back(pointIntent(f1, QStringLiteral("perpFoot"), {point, v[1] + v[2]}));
    out.push_back(pointIntent(f2, QStringLiteral("perpFoot"), {point, v[0] + v[2]}));
    out.push_back(connectIntent(f1, f2, QStringLiteral("line")));
}

} // namespace

// Each entry gives a rule name, a band with a rank inside it, a flag, keyword alternatives and a
// pattern. In the pattern, placeholders such as {S:line} become the capture groups the handler
// reads with `captured`.
std::vector<PlaneRuleSource> footRuleSources()
{
    using enum RuleBand;
    return {
        {"trapezoidAltitudes",
         {Constructions, 5},
         false,
         u"hình thang",
         u"(?i:đường cao)\\s+{LS:altitudes}\\s+(?:của\\s+)?hình thang\\s+{Q:trapezoid}",
         trapezoidAltitudes},
        {"simson",
         {Constructions, 5},
         false,
         u"simson",
         u"(?:đường thẳng\\s+)?(?i:simson)\\s+(?:của\\s+)?(?:điểm\\s+)?{P:point}(?:\\s+(?:đối với|ứng với|của)\\s+tam "
         u"giác\\s+{T:triangle})?",
         simsonLine},
        {"barePerpFoot",
         {Constructions, 8},
         false,
         u"vuông góc",
         u"(?i:kẻ|hạ|vẽ|dựng)\\s+(?:đường\\s+)?(?:vuông "
         u"góc\\s+{S:perpendicular}\\s+(?:xuống|tới|đến|với|lên)|{S:segment}\\s+vuông góc(?!\\s+với))\\s+"
         u"(?:cạnh\\s+|đường thẳng\\s+|đoạn\\s+)?{S:line}(?:\\s+(?:tại|ở)\\s+{P:at})?",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // "vuông góc BH xuống AC" fills `perpendicular`, and "BH vuông góc AC" fills
             // `segment`. Either way p[0] is the source and p[1] is the foot.
             const QStringList p =
                 splitPointNames(m.captured(u"perpendicular").isEmpty() ? m.captured(u"segment") : m.captured(u"perpendicular"));
             // An optional "tại H" must name the segment's second point, or nothing is added.
             if (p.size() == 2 && (m.captured(u"at").isEmpty() || m.captured(u"at") == p[1]))
                 foot(p[0], p[1], m.captured(u"line"), ctx, out);
         }},
        // "Kẻ BH và CK vuông góc với AM (H, K thuộc AM)": two feet on one line.
        {"perpFeetOnOneLine",
         {Constructions, 8},
         false,
         u"vuông góc",
         u"(?i:kẻ|hạ|vẽ)\\s+(?:các\\s+)?(?:đường\\s+)?{S:first}\\s*(?:,|và)\\s*{S:second}\\s+(?:cùng\\s+)?vuông "
         u"góc\\s+(?:với\\s+)?"
         u"(?:cạnh\\s+|đường thẳng\\s+|đoạn thẳng\\s+)?{S:line}(?!\\s*(?:,|và)\\s*[A-Z])",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // "BH và CK vuông góc với AM" gives sources B and C, feet H and K, and the same line
             // twice.
             const QStringList a = splitPointNames(m.captured(u"first")), b = splitPointNames(m.captured(u"second"));
             feetFromSeveral({a.value(0), b.value(0)}, {a.value(1), b.value(1)}, {m.captured(u"line"), m.captured(u"line")}, ctx,
                             out);
         }},
        {"perpFeetFromTwo",
         {Constructions, 8},
         false,
         u"vuông góc|hình chiếu",
         u"(?i:kẻ|hạ|vẽ)\\s+(?:các\\s+)?(?:đường\\s+)?{S:first}\\s*(?:,|và)\\s*{S:second}\\s+(?:lần lượt\\s+)?vuông "
         u"góc\\s+(?:với\\s+)?"
         u"(?:các\\s+cạnh\\s+|cạnh\\s+|đường thẳng\\s+)?{S:line}\\s*(?:,|và)\\s*{S:secondLine}|"
         u"{L:feet}\\s+(?:lần lượt\\s+)?là\\s+(?:các\\s+)?(?:hình chiếu|chân đường vuông góc)\\s+(?:vuông góc\\s+)?(?:của\\s+|kẻ "
         u"từ\\s+|hạ từ\\s+)?{L:from}\\s+"
         u"(?:trên|lên|xuống|tới)\\s+(?:các\\s+)?(?:cạnh\\s+|đường thẳng\\s+)?{LS:lines}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // Only the first alternative sets `first`. The second, "D, E lần lượt là hình chiếu
             // của B, C trên AC, AB", supplies three parallel lists instead.
             if (!m.captured(u"first").isEmpty()) {
                 const QStringList a = splitPointNames(m.captured(u"first")), b = splitPointNames(m.captured(u"second"));
                 feetFromSeveral({a.value(0), b.value(0)}, {a.value(1), b.value(1)},
                                 {m.captured(u"line"), m.captured(u"secondLine")}, ctx, out);
             } else {
                 feetFromSeveral(splitNameList(m.captured(u"from")), splitNameList(m.captured(u"feet")),
                                 splitNameList(m.captured(u"lines")), ctx, out);
             }
         }},
        {"cevianList",
         {Constructions, 9},
         false,
         u"là",
         u"{LS:cevians}\\s+(?:lần lượt\\s+)?là\\s+(?:các\\s+|ba\\s+|hai\\s+)?(?:đường\\s+)?(?<kind>cao|trung tuyến|phân "
         u"giác)(?:\\s+trong)?",
         cevianList},
        {"externalBisectorCutsLines",
         {Secants, 2},
         false,
         u"phân giác ngoài",
         u"(?i:phân giác "
         u"ngoài)\\s+(?:của\\s+)?(?:góc\\s+)?(?:tại\\s+(?:đỉnh\\s+)?)?(?<![A-Za-z])(?<angle>[A-Z]{3}|[A-Z])(?![A-Za-z])"
         u"(?:\\s+(?:của\\s+)?tam giác\\s+[A-Z]{3})?\\s*,?\\s*cắt\\s+(?:đường "
         u"thẳng\\s+|cạnh\\s+|tia\\s+)?{S:line}\\s+(?:tại|ở)\\s+{P:point}",
         outerBisector},
        {"triangleBisectorsMeet",
         {Meets, 2},
         false,
         u"phân giác",
         u"(?i:phân giác)\\s+(?:trong\\s+)?(?:của\\s+)?(?:các\\s+|hai\\s+)?(?:góc\\s+)?{P:first}\\s+và\\s+(?:góc\\s+)?{P:second}"
         u"(?:\\s+(?:của\\s+)?tam giác\\s+{T:triangle})?\\s*,?\\s*cắt nhau\\s+(?:tại|ở)\\s+{P:point}",
         bisectorAnglesMeet},
        {"perpBisectorsMeet",
         {Meets, 3},
         false,
         u"trung trực",
         u"(?i:trung trực)\\s+(?:của\\s+)?(?:các\\s+|hai\\s+)?(?:cạnh\\s+|đoạn\\s+|đoạn thẳng\\s+)?{LS:segments}\\s+cắt "
         u"nhau\\s+(?:tại|ở)\\s+{P:point}",
         perpBisectorsMeet},
        {"bisectorsMeet",
         {Meets, 3},
         false,
         u"phân giác",
         u"(?i:phân giác)\\s+(?:trong\\s+)?{LS:bisectors}\\s+(?:cắt nhau|đồng quy)\\s+(?:tại|ở)\\s+{P:point}",
         bisectorsMeet},
    };
}

} // namespace brivo::figures::problem
