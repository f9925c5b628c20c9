// Lines through a point (parallels and perpendiculars) and plain connections.
#include "figures/problem/PlaneRule.h"

namespace brivo::figures::problem {
namespace {

// "Qua M kẻ đường thẳng song song với AB, cắt AC tại N (và cắt BC tại P)";
// "Từ A kẻ đường thẳng vuông góc với BC tại H".
void throughPoint(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString through = m.captured(1);
    const QString how = m.captured(3);
    const QString kind = how == u"song song" || how == u"//" || how == u"∥" ? QStringLiteral("parallelThrough")
                                                                           : QStringLiteral("perpThrough");
    const QString reference = m.captured(4);
    const QString foot = m.captured(5);
    if (!foot.isEmpty()) {
        if (kind != u"perpThrough" || splitPointNames(reference).contains(foot))
            return;
        out.push_back(pointIntent(foot, QStringLiteral("perpFoot"), {through, reference}));
        out.push_back(connectIntent(through, foot));
        ctx.defined.insert(foot);
        return;
    }
    const QString line = m.captured(2).isEmpty() ? QStringLiteral("d_") + through : m.captured(2);
    if (m.captured(2).isEmpty() && m.captured(6).isEmpty() && ctx.namedLines.contains(line))
        return;     // read with the points where it cuts
    for (int k : {6, 8})    // a line cut by name must be known
        if (!m.captured(k).isEmpty() && m.captured(k)[0].isLower() && !ctx.namedLines.contains(m.captured(k)))
            return;
    out.push_back(lineIntent(line, kind, {through, reference}));
    if (!m.captured(2).isEmpty() && !ctx.namedLines.contains(line))
        ctx.namedLines << line;
    for (int k : {6, 8}) {
        if (m.captured(k).isEmpty())
            continue;
        const QString point = m.captured(k + 1);
        out.push_back(pointIntent(point, QStringLiteral("intersection"), {line, m.captured(k)}));
        ctx.defined.insert(point);
    }
}

void connect(const QRegularExpressionMatch& m, RuleContext&, std::vector<Intent>& out)
{
    const QString word = m.captured(1).toLower();
    const QString style = word.contains(u"tia") || word == u"ray" ? QStringLiteral("ray")
                          : word.contains(u"đường thẳng") || word == u"line" ? QStringLiteral("line")
                                                                              : QStringLiteral("segment");
    for (const QString& seg : splitNameList(m.captured(2))) {
        const QStringList p = splitPointNames(seg);
        if (p.size() == 2)
            out.push_back(connectIntent(p[0], p[1], style));
    }
}

} // namespace

// A line cut by a drawn line: a segment's name, or a line known by a lower-case name.
#define LINE u"(?<![A-Za-z0-9'])((?:[A-Z][0-9]?'*){2}|[a-z][a-z0-9]?'?)(?![\\pL0-9'])"

std::vector<PlaneRuleSource> lineRuleSources()
{
    using enum RuleBand;
    return {
        // The line may be named ("kẻ đường thẳng xy // BC") and later cut by name ("cắt xy tại D").
        {"parallelPerp", {Secants, 1}, false, u"song song|vuông góc|//|∥|⊥",
         u"(?i:qua|từ)\\s+(?:điểm\\s+)?{P}\\s*,?\\s*(?:kẻ|vẽ|dựng|hạ)\\s+(?:đường thẳng\\s+)?(?:([a-z][0-9]?'?|[a-z]'?[a-z]'?)\\s*)?"
         u"(song song|vuông góc|//|∥|⊥)\\s*(?:với\\s+)?(?:đường thẳng\\s+|cạnh\\s+)?{S}"
         u"(?:\\s+(?:tại|ở)\\s+{P}|"
         u"(?:\\s*,?\\s*(?:nó\\s+)?cắt\\s+(?:đường thẳng\\s+|cạnh\\s+|tia\\s+|đoạn\\s+)?" LINE u"\\s+(?:tại|ở)\\s+{P})"
         u"(?:\\s*(?:và|,)\\s*(?:cắt\\s+)?(?:đường thẳng\\s+|cạnh\\s+|tia\\s+)?" LINE u"\\s+(?:tại|ở)\\s+{P})?)?",
         throughPoint},
        {"connect", {Fallbacks, 0}, true, u"nối|đoạn|tia|đường thẳng|join|segment|ray|line",
         u"(?i:(nối|join|connect|vẽ đoạn thẳng|kẻ đoạn thẳng|vẽ đoạn|vẽ tia|kẻ tia|vẽ đường thẳng|kẻ đường thẳng|"
         u"draw segment|draw line|draw ray))\\s+{LS}",
         connect},
    };
}

#undef LINE

} // namespace brivo::figures::problem
