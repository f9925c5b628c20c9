// Splits a normalised problem into clauses and decides which of them carry geometry.
#pragma once

#include "figures/problem/ProblemTypes.h"

namespace brivo::figures::problem {

/// Splits at ".", ";", "?" and line breaks, and at a comma before a construction word;
/// punctuation inside short parentheses and list semicolons does not split.
std::vector<Clause> splitClauses(const QString& normalized);

/// Marks each clause that states geometry to draw; task clauses, questions, loci and
/// "Biết …" facts about known points carry none.
void classifyClauses(std::vector<Clause>& clauses);

/// True for a clause that asks to prove, compute or find (after optional numbering).
bool isTaskClause(const QString& clause);

} // namespace brivo::figures::problem
