// Notable circles and lines of a triangle: excentres and excircles, the nine-point circle,
// the Euler line, perpendicular bisectors that cut other lines.
#include "figures/problem/PlaneRule.h"

namespace brivo::figures::problem {
namespace {

// The vertices of the triangle, the named vertex first; empty when unknown.
QStringList vertexFirst(const QString& vertex, const QString& triangle, const RuleContext& ctx)
{
    QStringList v = splitPointNames(triangle.isEmpty() ? ctx.triangleWith(vertex) : triangle);
    if (v.size() != 3 || !v.contains(vertex))
        return {};
    v.removeAll(vertex);
    return QStringList{vertex} << v;
}

// "I là tâm đường tròn bàng tiếp góc A của tam giác ABC".
void excentre(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList v = vertexFirst(m.captured(2), m.captured(3), ctx);
    if (v.isEmpty() || v.contains(m.captured(1)) || ctx.defined.contains(m.captured(1)))
        return;
    out.push_back(pointIntent(m.captured(1), QStringLiteral("excenter"), v));
    ctx.defined.insert(m.captured(1));
}

// "Đường tròn (J) bàng tiếp góc A của tam giác ABC tiếp xúc với cạnh BC tại D".
void excircle(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList v = vertexFirst(m.captured(3), m.captured(4), ctx);
    if (v.isEmpty())
        return;
    QString name = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
    if (v.contains(name))
        return;
    if (name.isEmpty())
        name = QStringLiteral("(bt%1)").arg(v[0]);
    out.push_back(circleIntent(name, QStringLiteral("excircle"), v));
    if (!ctx.circles.contains(name))
        ctx.circles << name;
    const QString side = m.captured(5), touch = m.captured(6);
    if (!touch.isEmpty()) {
        if (splitPointNames(side).contains(touch))
            return (void)out.clear();
        out.push_back(pointIntent(touch, QStringLiteral("tangencyPoint"), {name, side}));
        ctx.defined.insert(touch);
    }
}

// "đường tròn Euler (chín điểm) của tam giác ABC", optionally naming its centre.
void ninePointCircle(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList v = splitPointNames(m.captured(2).isEmpty() ? ctx.triangleWith(QString()) : m.captured(2));
    if (v.size() != 3 || v.contains(m.captured(1)))
        return;
    const QString name = m.captured(1).isEmpty() ? QStringLiteral("(E9)") : m.captured(1);
    out.push_back(circleIntent(name, QStringLiteral("ninePoint"), v));
    if (!m.captured(1).isEmpty())
        ctx.defined.insert(m.captured(1));
}

void eulerLine(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList v = splitPointNames(m.captured(1).isEmpty() ? ctx.triangleWith(QString()) : m.captured(1));
    if (v.size() != 3)
        return;
    out.push_back(lineIntent(QStringLiteral("e_") + v.join(QString()), QStringLiteral("euler"), v));
}

// "Đường trung trực của AB cắt BC tại D (và cắt AC tại E)"; "Vẽ đường trung trực của AB".
void perpBisector(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString segment = m.captured(2);
    const bool drawn = !m.captured(1).isEmpty();
    if (!drawn && m.captured(3).isEmpty())
        return;     // a fact about the bisector, not a construction
    const QString line = QStringLiteral("pb_") + segment;
    std::vector<Intent> local{lineIntent(line, QStringLiteral("perpBisector"), {segment})};
    for (int k : {3, 5}) {
        if (m.captured(k).isEmpty())
            continue;
        const QString point = m.captured(k + 1);
        if (splitPointNames(m.captured(k)).contains(point) || splitPointNames(segment).contains(point))
            return;
        local.push_back(pointIntent(point, QStringLiteral("intersection"), {line, m.captured(k)}));
        ctx.defined.insert(point);
    }
    out.insert(out.end(), local.begin(), local.end());
}

} // namespace

std::vector<PlaneRuleSource> notableRuleSources()
{
    using enum RuleBand;
    return {
        {"excenter", {Circles, 0}, false, u"bàng tiếp",
         u"{P}\\s+là\\s+tâm\\s+(?:của\\s+)?(?:đường tròn\\s+)?bàng tiếp\\s+(?:trong\\s+)?góc\\s+{P}"
         u"(?:\\s+(?:của\\s+)?(?:tam giác\\s+)?{T})?",
         excentre},
        {"inExCircleTangentBC", {Constructions, 0}, false, u"bàng tiếp",
         u"(?<!tâm )(?<!tâm của )(?:đường tròn\\s*)(?:{C}\\s*|tâm\\s+{P}\\s*)?,?\\s*(?:là\\s+(?:đường tròn\\s+)?)?bàng tiếp\\s+"
         u"(?:trong\\s+)?góc\\s+{P}(?:\\s+(?:của\\s+)?(?:tam giác\\s+)?{T})?"
         u"(?:[^.;]*?tiếp xúc\\s+với\\s+(?:cạnh\\s+|đoạn\\s+)?{S}\\s+(?:tại|ở)\\s+{P})?",
         excircle},
        {"ninePoint", {Constructions, 6}, false, u"euler|chín điểm|9 điểm",
         u"(?:{P}\\s+là\\s+tâm\\s+(?:của\\s+)?)?(?<!tâm )đường tròn\\s+(?:Euler|euler|chín điểm|9 điểm)(?:\\s+(?:của\\s+)?(?:tam giác\\s+)?{T})?",
         ninePointCircle},
        {"eulerLine", {Constructions, 1}, false, u"euler",
         u"đường thẳng\\s+(?:Euler|euler)(?:\\s+(?:của\\s+)?(?:tam giác\\s+)?{T})?",
         eulerLine},
        {"perpBisector", {Circles, 6}, false, u"trung trực",
         u"(?:((?i:vẽ|kẻ|dựng))\\s+)?(?:đường\\s+)?trung trực\\s+(?:của\\s+)?(?:đoạn thẳng\\s+|đoạn\\s+|cạnh\\s+)?{S}"
         u"(?:\\s*,?\\s*(?:nó\\s+)?cắt\\s+(?:cạnh\\s+|đường thẳng\\s+|tia\\s+|đoạn\\s+)?{S}\\s+(?:tại|ở)\\s+{P}"
         u"(?:\\s*(?:và|,)\\s*(?:cắt\\s+)?(?:cạnh\\s+|đường thẳng\\s+|tia\\s+)?{S}\\s+(?:tại|ở)\\s+{P})?)?",
         perpBisector},
    };
}

} // namespace brivo::figures::problem
