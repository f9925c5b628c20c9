// The geometric predicates of the problem corpus (figures/testdata/problems), evaluated on a
// compiled figure. Shared by the tests that draw the corpus, so that every path reads the
// same vocabulary.
#pragma once

#include "figures/language/FigureModel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace brivo::figures::problem {

struct ProblemResult;

class CorpusPredicates {
public:
    /// Why the predicate ["kind", point names…, number?] does not hold on `figure`; empty when
    /// it holds. An unknown kind or a wrong number of points is a fault too.
    static QString fault(const QJsonArray& predicate, const CompiledFigure& figure);
    /// The predicate as compact JSON, for messages.
    static QString describe(const QJsonArray& predicate);
    /// Every fault of a drawn corpus problem against what the problem expects: the outcome
    /// (ok, partial or a failure reason), the "checks" and "facts" on the figure as drawn,
    /// "absent" points, the "todo" items, "rightMarks", and the "checks" again after each free
    /// point is dragged a little. Empty when the drawing is as the corpus says.
    static QStringList problemFaults(const QJsonObject& problem, const ProblemResult& result);
};

} // namespace brivo::figures::problem
