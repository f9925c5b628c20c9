// Lines through a point (parallels and perpendiculars) and plain connections.
#include "figures/problem/PlaneRule.h"

namespace brivo::figures::problem {
namespace {

// "Qua M kẻ đường thẳng song song với AB, cắt AC tại N (và cắt BC tại P)";
// "Từ A kẻ đường thẳng vuông góc với BC tại H".
void throughPoint(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString through = m.captured(u"through");
    const QString how = m.captured(u"how");
    const QString kind =
        how == u"song song" || how == u"//" || how == u"∥" ? QStringLiteral("parallelThrough") : QStringLiteral("perpThrough");
    const QString reference = m.captured(u"reference");
    const QString foot = m.captured(u"foot");
    if (!foot.isEmpty()) {
        if (kind != u"perpThrough" || splitPointNames(reference).contains(foot))
            return;
        out.push_back(pointIntent(foot, QStringLiteral("perpFoot"), {through, reference}));
        out.push_back(connectIntent(through, foot));
        ctx.defined.insert(foot);
        return;
    }
    const QString named = m.captured(u"line");
    const QString line = named.isEmpty() ? QStringLiteral("d_") + through : named;
    // The lines it cuts, each with the point where it cuts them.
    const std::pair<QString, QString> cuts[] = {{m.captured(u"cut"), m.captured(u"cutAt")},
                                                {m.captured(u"secondCut"), m.captured(u"secondCutAt")}};
    if (named.isEmpty() && cuts[0].first.isEmpty() && ctx.namedLines.contains(line))
        return;                  // read with the points where it cuts
    for (const auto& cut : cuts) // a line cut by name must be known
        if (!cut.first.isEmpty() && cut.first[0].isLower() && !ctx.namedLines.contains(cut.first))
            return;
    out.push_back(lineIntent(line, kind, {through, reference}));
    if (!named.isEmpty() && !ctx.namedLines.contains(line))
        ctx.namedLines << line;
    for (const auto& [cut, point] : cuts) {
        if (cut.isEmpty())
            continue;
        out.push_back(pointIntent(point, QStringLiteral("intersection"), {line, cut}));
        ctx.defined.insert(point);
    }
}

void connect(const QRegularExpressionMatch& m, RuleContext&, std::vector<Intent>& out)
{
    const QString word = m.captured(u"word").toLower();
    const QString style = word.contains(u"tia") || word == u"ray"            ? QStringLiteral("ray")
                          : word.contains(u"đường thẳng") || word == u"line" ? QStringLiteral("line")
                                                                             : QStringLiteral("segment");
    for (const QString& seg : splitNameList(m.captured(u"segments"))) {
        const QStringList p = splitPointNames(seg);
        if (p.size() == 2)
            out.push_back(connectIntent(p[0], p[1], style));
    }
}

} // namespace

// A line cut by a drawn line: a segment's name, or a line known by a lower-case name.
#define LINE(name) u"(?<![A-Za-z0-9'])(?<" #name u">(?:[A-Z][0-9]?'*){2}|[a-z][a-z0-9]?'?)(?![\\pL0-9'])"

std::vector<PlaneRuleSource> lineRuleSources()
{
    using enum RuleBand;
    return {
        // The line may be named ("kẻ đường thẳng xy // BC") and later cut by name ("cắt xy tại D").
        {"parallelPerp",
         {Secants, 1},
         false,
         u"song song|vuông góc|//|∥|⊥",
         u"(?i:qua|từ)\\s+(?:điểm\\s+)?{P:through}\\s*,?\\s*(?:kẻ|vẽ|dựng|hạ)\\s+(?:đường "
         u"thẳng\\s+)?(?:(?<line>[a-z][0-9]?'?|[a-z]'?[a-z]'?)\\s*)?"
         u"(?<how>song song|vuông góc|//|∥|⊥)\\s*(?:với\\s+)?(?:đường thẳng\\s+|cạnh\\s+)?{S:reference}"
         u"(?:\\s+(?:tại|ở)\\s+{P:foot}|"
         u"(?:\\s*,?\\s*(?:nó\\s+)?cắt\\s+(?:đường thẳng\\s+|cạnh\\s+|tia\\s+|đoạn\\s+)?" LINE(
             cut) u"\\s+(?:tại|ở)\\s+{P:cutAt})"
                  u"(?:\\s*(?:và|,)\\s*(?:cắt\\s+)?(?:đường thẳng\\s+|cạnh\\s+|tia\\s+)?" LINE(
                      secondCut) u"\\s+(?:tại|ở)\\s+{P:secondCutAt})?)?",
         throughPoint},
        {"connect",
         {Fallbacks, 0},
         true,
         u"nối|đoạn|tia|đường thẳng|join|segment|ray|line",
         u"(?i:(?<word>nối|join|connect|vẽ đoạn thẳng|kẻ đoạn thẳng|vẽ đoạn|vẽ tia|kẻ tia|vẽ đường thẳng|kẻ đường thẳng|"
         u"draw segment|draw line|draw ray))\\s+{LS:segments}",
         connect},
    };
}

#undef LINE

} // namespace brivo::figures::problem
