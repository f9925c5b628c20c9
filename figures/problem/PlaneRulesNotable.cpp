// Notable circles and lines of a triangle: excentres and excircles, the nine-point circle,
// the Euler line, perpendicular bisectors that cut other lines.
#include "figures/problem/PlaneRule.h"

namespace brivo::figures::problem {
namespace {

// The vertices of the triangle, the named vertex first; empty when unknown.
QStringList vertexFirst(const QString& vertex, const QString& triangle, const RuleContext& ctx)
{
    // When the clause names no triangle, the context is asked for one holding the vertex. Anything
    // other than three labels, or three labels without the vertex, gives an empty list, and every
    // caller treats that as "do nothing".
    QStringList v = splitPointNames(triangle.isEmpty() ? ctx.triangleWith(vertex) : triangle);
    if (v.size() != 3 || !v.contains(vertex))
        return {};
    // removeAll keeps the other two labels in their written order, so vertex B of ABC gives B, A,
    // C.
    v.removeAll(vertex);
    return QStringList{vertex} << v;
}

// "I là tâm đường tròn bàng tiếp góc A của tam giác ABC".
void excentre(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    // The centre must not be a vertex and must not be defined yet. Unlike the circle rule below,
    // this rule never creates a circle; it only adds the point.
    const QStringList v = vertexFirst(m.captured(u"vertex"), m.captured(u"triangle"), ctx);
    if (v.isEmpty() || v.contains(m.captured(u"centre")) || ctx.defined.contains(m.captured(u"centre")))
        return;
    // The named vertex leads the argument list, so the angle the clause names reaches the excenter
    // intent first.
    out.push_back(pointIntent(m.captured(u"centre"), QStringLiteral("excenter"), v));
    ctx.defined.insert(m.captured(u"centre"));
}

// "Đường tròn (J) bàng tiếp góc A của tam giác ABC tiếp xúc với cạnh BC tại D".
void excircle(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    // The same vertex-first order as for the excentre, so the circle is the one opposite the named
    // angle.
    const QStringList v = vertexFirst(m.captured(u"vertex"), m.captured(u"triangle"), ctx);
    if (v.isEmpty())
        return;
    // A circle name such as (J) wins over a centre label; either one is rejected if it is a vertex
    // of the triangle.
    QString name = m.captured(u"circle").isEmpty() ? m.captured(u"centre") : m.captured(u"circle");
    if (v.contains(name))
        return;
    // An unnamed excircle is named from its vertex, e.g. vertex A gives (btA).
    if (name.isEmpty())
        name = QStringLiteral("(bt%1)").arg(v[0]);
    out.push_back(circleIntent(name, QStringLiteral("excircle"), v));
    // The circle is listed once, however often it is read.
    if (!ctx.circles.contains(name))
        ctx.circles << name;
    const QString side = m.captured(u"side"), touch = m.captured(u"touch");
    if (!touch.isEmpty()) {
        // A touch point that is an end of the tangent side drops the reading: out is cleared,
        // which also removes the circle pushed above.
        if (splitPointNames(side).contains(touch))
            return (void)out.clear();
        // The tangency point is taken from the circle and the side it touches.
        out.push_back(pointIntent(touch, QStringLiteral("tangencyPoint"), {name, side}));
        ctx.defined.insert(touch);
    }
}

// "đường tròn Euler (chín điểm) của tam giác ABC", optionally naming its centre.
void ninePointCircle(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    // An empty triangle capture is passed to triangleWith with an empty vertex.
    const QStringList v =
        splitPointNames(m.captured(u"triangle").isEmpty() ? ctx.triangleWith(QString()) : m.captured(u"triangle"));
    if (v.size() != 3 || v.contains(m.captured(u"centre")))
        return;
    // An unnamed circle is called (E9). Only a named centre is entered as defined below, and a
    // centre that is a vertex is refused above.
    const QString name = m.captured(u"centre").isEmpty() ? QStringLiteral("(E9)") : m.captured(u"centre");
    out.push_back(circleIntent(name, QStringLiteral("ninePoint"), v));
    if (!m.captured(u"centre").isEmpty())
        ctx.defined.insert(m.captured(u"centre"));
}

// The line takes the three vertices and is named e_ followed by them, e.g. e_ABC.
void eulerLine(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList v =
        splitPointNames(m.captured(u"triangle").isEmpty() ? ctx.triangleWith(QString()) : m.captured(u"triangle"));
    if (v.size() != 3)
        return;
    out.push_back(lineIntent(QStringLiteral("e_") + v.join(QString()), QStringLiteral("euler"), v));
}

// "Đường trung trực của AB cắt BC tại D (và cắt AC tại E)"; "Vẽ đường trung trực của AB".
void perpBisector(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString segment = m.captured(u"segment");
    const bool drawn = !m.captured(u"drawn").isEmpty();
    // Without a drawing verb or a cut, the clause only states something about the bisector, and no
    // intent is emitted.
    if (!drawn && m.captured(u"cut").isEmpty())
        return; // a fact about the bisector, not a construction
    // The line is named pb_ plus the segment as written, e.g. pb_AB.
    const QString line = QStringLiteral("pb_") + segment;
    std::vector<Intent> local{lineIntent(line, QStringLiteral("perpBisector"), {segment})};
    // Up to two cuts. An empty cut is skipped, so the second one only counts when the longer form
    // of the pattern matched.
    const std::pair<QString, QString> cuts[] = {{m.captured(u"cut"), m.captured(u"cutAt")},
                                                {m.captured(u"secondCut"), m.captured(u"secondCutAt")}};
    for (const auto& [cut, point] : cuts) {
        if (cut.isEmpty())
            continue;
        // A cut point that lies on its own cutting line, or that is an end of the segment,
        // abandons the whole reading and emits nothing.
        if (splitPointNames(cut).contains(point) || splitPointNames(segment).contains(point))
            return;
        local.push_back(pointIntent(point, QStringLiteral("intersection"), {line, cut}));
        ctx.defined.insert(point);
    }
    // Emitted only after both cuts pass, so a bad second cut also drops the bisector line.
    out.insert(out.end(), local.begin(), local.end());
}

} // namespace

std::vector<PlaneRuleSource> notableRuleSources()
{
    using enum RuleBand;
    return {
        {"excenter",
         {Circles, 0},
         false,
         u"bàng tiếp",
         u"{P:centre}\\s+là\\s+tâm\\s+(?:của\\s+)?(?:đường tròn\\s+)?bàng tiếp\\s+(?:trong\\s+)?góc\\s+{P:vertex}"
         u"(?:\\s+(?:của\\s+)?(?:tam giác\\s+)?{T:triangle})?",
         excentre},
        {"inExCircleTangentBC",
         {Constructions, 0},
         false,
         u"bàng tiếp",
         u"(?<!tâm )(?<!tâm của )(?:đường tròn\\s*)(?:{C:circle}\\s*|tâm\\s+{P:centre}\\s*)?,?\\s*(?:là\\s+(?:đường "
         u"tròn\\s+)?)?bàng tiếp\\s+"
         u"(?:trong\\s+)?góc\\s+{P:vertex}(?:\\s+(?:của\\s+)?(?:tam giác\\s+)?{T:triangle})?"
         u"(?:[^.;]*?tiếp xúc\\s+với\\s+(?:cạnh\\s+|đoạn\\s+)?{S:side}\\s+(?:tại|ở)\\s+{P:touch})?",
         excircle},
        {"ninePoint",
         {Constructions, 6},
         false,
         u"euler|chín điểm|9 điểm",
         u"(?:{P:centre}\\s+là\\s+tâm\\s+(?:của\\s+)?)?(?<!tâm )đường tròn\\s+(?:Euler|euler|chín điểm|9 "
         u"điểm)(?:\\s+(?:của\\s+)?(?:tam giác\\s+)?{T:triangle})?",
         ninePointCircle},
        {"eulerLine",
         {Constructions, 1},
         false,
         u"euler",
         u"đường thẳng\\s+(?:Euler|euler)(?:\\s+(?:của\\s+)?(?:tam giác\\s+)?{T:triangle})?",
         eulerLine},
        {"perpBisector",
         {Circles, 6},
         false,
         u"trung trực",
         u"(?:(?<drawn>(?i:vẽ|kẻ|dựng))\\s+)?(?:đường\\s+)?trung trực\\s+(?:của\\s+)?(?:đoạn "
         u"thẳng\\s+|đoạn\\s+|cạnh\\s+)?{S:segment}"
         u"(?:\\s*,?\\s*(?:nó\\s+)?cắt\\s+(?:cạnh\\s+|đường thẳng\\s+|tia\\s+|đoạn\\s+)?{S:cut}\\s+(?:tại|ở)\\s+{P:cutAt}"
         u"(?:\\s*(?:và|,)\\s*(?:cắt\\s+)?(?:cạnh\\s+|đường thẳng\\s+|tia\\s+)?{S:secondCut}\\s+(?:tại|ở)\\s+{P:secondCutAt})?)?",
         perpBisector},
    };
}

} // namespace brivo::figures::problem
