#include "figures/problem/PlaneFigureBuilder.h"
#include "figures/problem/PlaneRuleCatalogue.h"
#include "figures/problem/ProblemTextEngine.h"

#include <gtest/gtest.h>

#include <iostream>

namespace brivo::figures::problem {
namespace {

TEST(ProblemDebug, DISABLED_Dump)
{
    const QString text = qEnvironmentVariable("PROBLEM_TEXT");
    const ProblemReading r = PlaneRuleCatalogue::instance().read(text);
    std::cout << "normalized: " << r.normalized.toStdString() << "\n";
    for (const Clause& c : r.clauses)
        std::cout << "clause " << c.id << (c.hasGeometry ? " G " : " - ") << c.text.toStdString() << "\n";
    for (const RuleMatch& m : r.matches)
        for (const Intent& i : m.intents)
            std::cout << m.ruleId.toStdString() << " @" << m.clauseIds[0] << ": " << i.serialise().toStdString() << "\n";
    for (const Clause& c : r.coverage.uncovered)
        std::cout << "uncovered: " << c.text.toStdString() << "\n";
    const ProblemResult res = generateFromProblem(text);
    std::cout << "ok=" << res.ok << " provider=" << res.provider.toStdString() << " reason=" << res.reason.toStdString()
              << "\n" << res.message.toStdString() << "\n" << res.partialMessage.toStdString() << "\n---\n"
              << res.code.toStdString() << "\n";
    const PlaneFigure fig = buildPlaneFigure(r.intents);
    std::cout << "---built---\n" << fig.code().toStdString() << "\nerrors: " << fig.errors.join(" | ").toStdString() << "\n";
}

} // namespace
} // namespace brivo::figures::problem
