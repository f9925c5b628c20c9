// The plane rule catalogue, compiled once, and the reading of a problem into intents.
#pragma once

#include "figures/problem/PlaneRule.h"

namespace brivo::figures::problem {

struct ProblemReading {
    QString normalized;
    QString stated; // the geometry clauses and the clauses stating measures, joined: what is given
    std::vector<Clause> clauses;
    std::vector<RuleMatch> matches;
    std::vector<Intent> intents; // flattened, exact duplicates removed
    Coverage coverage;
};

class PlaneRuleCatalogue {
public:
    /// The catalogue, compiled on first use (thread-safe); later calls reuse it.
    static const PlaneRuleCatalogue& instance();

    /// Builds and compiles every rule; the rules are sorted by band and step, ties in catalogue order.
    PlaneRuleCatalogue();

    const std::vector<PlaneRule>& rules() const { return m_rules; }

    /// Normalises, splits and classifies the text, runs the rules over the geometry clauses
    /// and measures coverage. Must be called on one thread at a time per catalogue.
    ProblemReading read(const QString& text) const;

private:
    std::vector<PlaneRule> m_rules;
};

/// The point names written in a clause ("Gọi M là trung điểm BC" → M, B, C); radius letters
/// in "(O; R)" or after "bán kính" are not point names.
QStringList pointNamesInClause(const QString& clause);

} // namespace brivo::figures::problem
