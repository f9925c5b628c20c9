#include "figures/problem/PlaneRuleCatalogue.h"

#include "figures/problem/ClauseSplitter.h"
#include "figures/problem/IntentPostProcess.h"
#include "figures/problem/ProblemNormalizer.h"
#include "figures/problem/TextRepairs.h"

#include <QSet>

#include <algorithm>

namespace brivo::figures::problem {
namespace {

QStringList intentNames(const Intent& i)
{
    QStringList out;
    if (!i.name.isEmpty())
        out << splitPointNames(i.name);
    for (const QString& r : i.refs)
        out << splitPointNames(r);
    for (auto it = i.explicitCoords.begin(); it != i.explicitCoords.end(); ++it)
        out << it.key();
    return out;
}

void appendFamily(std::vector<PlaneRule>& rules, const std::vector<PlaneRuleSource>& family)
{
    for (const PlaneRuleSource& s : family) {
        PlaneRule r;
        r.id = QString::fromLatin1(s.id);
        r.priority = s.priority;
        r.english = s.english;
        for (const QString& t : QString::fromUtf16(s.tokens).split(u'|'))
            r.tokens << t.toCaseFolded();
        r.pattern = engineRegex(expandRulePattern(QString::fromUtf16(s.pattern)));
        r.handler = s.handler;
        rules.push_back(std::move(r));
    }
}

// The clause as the rules read it: a capital that only starts the sentence ("Đường tròn",
// "Tia phân giác") is lowered, so that the patterns need not spell both forms.
QString ruleText(const QString& clause)
{
    QString t = clause;
    if (t.size() > 1 && t[0].isUpper() && t[1].isLower())
        t[0] = t[0].toLower();
    return t;
}

// "Biết AB = 6 cm, AC = 8 cm", "AB = 6 cm, góc B = 60°": measures of points drawn elsewhere. They
// carry nothing to draw, but the shapes they measure are drawn with them.
bool statesMeasures(const QString& clause)
{
    static const QRegularExpression measure =
        engineRegex(QStringLiteral("(?<![A-Za-z0-9'])(?:[A-Z][0-9]?'*){1,3}\\s*=\\s*\\d|(?i:góc)\\s+[A-Z][^=]{0,6}=\\s*\\d|∠"));
    return !isTaskClause(clause) && !clause.contains(u'?') && measure.match(clause).hasMatch();
}

bool statesCondition(const QString& clause)
{
    static const QRegularExpression condition = engineRegex(QStringLiteral("(?i:\\bsao cho\\b|\\bsuch that\\b)"));
    return condition.match(clause).hasMatch();
}

} // namespace

QStringList pointNamesInClause(const QString& clause)
{
    // A radius letter is not a point: "(O; R)", "bán kính R", "R > r", "AB = R", and "R" in "2R",
    // "R/2", "R√3"; the ends of an arc ("cung nhỏ BC") are points placed before, not new ones.
    static const QRegularExpression radius = engineRegex(
        QStringLiteral(";[^)]*\\)|(?i:bán "
                       "kính|radius)\\s+[A-Za-z]\\b|\\b[Rr]'?\\s*[<>≤≥]\\s*[Rr]'?\\b|(?i:cung)\\s+(?:nhỏ\\s+|lớn\\s+)?[A-Z][0-9]?"
                       "'*[A-Z][0-9]?'*|=\\s*[Rr](?![\\pL0-9'(])|(?<=\\d)\\s*[Rr]\\b|\\b[Rr](?=\\s*(?:/\\s*\\d|√))"));
    static const QRegularExpression run = engineRegex(QStringLiteral("(?<![\\p{L}0-9'])([A-Z][A-Z0-9']*)(?![\\p{L}])"));
    QString text = clause;
    text.replace(radius, QStringLiteral(")"));
    QStringList out;
    for (auto it = run.globalMatch(text); it.hasNext();)
        for (const QString& n : splitPointNames(it.next().captured(1)))
            if (!out.contains(n))
                out << n;
    return out;
}

const PlaneRuleCatalogue& PlaneRuleCatalogue::instance()
{
    static const PlaneRuleCatalogue catalogue;
    return catalogue;
}

PlaneRuleCatalogue::PlaneRuleCatalogue()
{
    appendFamily(m_rules, shapeRuleSources());
    appendFamily(m_rules, circleRuleSources());
    appendFamily(m_rules, secantRuleSources());
    appendFamily(m_rules, tangentRuleSources());
    appendFamily(m_rules, pointRuleSources());
    appendFamily(m_rules, footRuleSources());
    appendFamily(m_rules, lineRuleSources());
    appendFamily(m_rules, meetRuleSources());
    appendFamily(m_rules, placementRuleSources());
    appendFamily(m_rules, circleSetRuleSources());
    appendFamily(m_rules, rayRuleSources());
    appendFamily(m_rules, conditionRuleSources());
    appendFamily(m_rules, transformRuleSources());
    appendFamily(m_rules, notableRuleSources());
    std::stable_sort(m_rules.begin(), m_rules.end(),
                     [](const PlaneRule& a, const PlaneRule& b) { return a.priority.runsBefore(b.priority); });
    // Build the shared tables of the normaliser now, so that the first problem pays nothing.
    (void)latexRepairs();
    (void)symbolRepairs();
}

ProblemReading PlaneRuleCatalogue::read(const QString& text) const
{
    ProblemReading r;
    r.normalized = normalizeProblemText(text);
    r.clauses = splitClauses(r.normalized);
    classifyClauses(r.clauses);
    RuleContext ctx;
    QStringList geometry;
    for (const Clause& c : r.clauses)
        if (c.hasGeometry || statesMeasures(c.text))
            geometry << c.text;
    ctx.problem = geometry.join(QStringLiteral(". "));
    r.stated = ctx.problem;
    const QString folded = ctx.problem.toCaseFolded();
    QSet<int> conditionsRead;
    for (const PlaneRule& rule : m_rules) {
        if (!std::any_of(rule.tokens.begin(), rule.tokens.end(), [&](const QString& t) { return folded.contains(t); }))
            continue;
        for (const Clause& c : r.clauses) {
            if (!c.hasGeometry)
                continue;
            for (auto it = rule.pattern.globalMatch(ruleText(c.text)); it.hasNext();) {
                RuleMatch match{rule.id, {c.id}, {}};
                ctx.conditionRead = false;
                rule.handler(it.next(), ctx, match.intents);
                if (!match.intents.empty()) {
                    if (ctx.conditionRead)
                        conditionsRead.insert(c.id);
                    r.matches.push_back(std::move(match));
                }
            }
        }
    }
    QSet<QString> seen;
    for (const RuleMatch& m : r.matches)
        for (const Intent& i : m.intents)
            if (!seen.contains(i.serialise())) {
                seen.insert(i.serialise());
                r.intents.push_back(i);
            }
    // A geometry clause is explained when some match reads it and every point it names
    // appears in the intents of its matches.
    int geometryCount = 0;
    for (const Clause& c : r.clauses) {
        if (!c.hasGeometry)
            continue;
        ++geometryCount;
        QSet<QString> explained;
        bool matched = false;
        for (const RuleMatch& m : r.matches)
            if (std::find(m.clauseIds.begin(), m.clauseIds.end(), c.id) != m.clauseIds.end()) {
                matched = true;
                for (const Intent& i : m.intents)
                    for (const QString& n : intentNames(i))
                        explained.insert(n);
            }
        const QStringList named = pointNamesInClause(c.text);
        const bool all = std::all_of(named.begin(), named.end(), [&](const QString& n) { return explained.contains(n); });
        // "… sao cho AD = AB": a point taken on a side is only placed right when the condition
        // was read too; a clause whose condition no rule read stays on the to-do list.
        const bool conditionMet = !statesCondition(c.text) || conditionsRead.contains(c.id);
        if (matched && all && conditionMet)
            r.coverage.coveredClauseIds.push_back(c.id);
        else
            r.coverage.uncovered.push_back(c);
    }
    r.coverage.complete = geometryCount > 0 && r.coverage.uncovered.empty();
    r.coverage.ratio = geometryCount > 0 ? double(r.coverage.coveredClauseIds.size()) / geometryCount : 0;
    postProcessIntents(r.intents, ctx.problem);
    return r;
}

} // namespace brivo::figures::problem
