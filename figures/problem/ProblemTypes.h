// The records of the problem-text engine: clauses, intents, rule matches and coverage.
#pragma once

#include "figures/construction/Intent.h"

#include <QString>

#include <vector>

namespace brivo::figures::problem {

using construction::Intent;
using construction::kCircleSuffix;

struct Clause {
    int id = 0;
    QString text;
    bool hasGeometry = false;
};

struct RuleMatch {
    QString ruleId;
    std::vector<int> clauseIds;
    std::vector<Intent> intents;
};

struct Coverage {
    bool complete = false;
    std::vector<int> coveredClauseIds;
    std::vector<Clause> uncovered;
    double ratio = 0;
};

} // namespace brivo::figures::problem
