// A drawn problem of the corpus (figures/testdata/problems) checked against what the corpus
// expects of it.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace brivo::figures::problem {

struct ProblemResult;

class CorpusPredicates {
public:
    /// Every fault of a drawn corpus problem against what the problem expects: the outcome
    /// (ok, partial or a failure reason), the "checks" and "facts" on the figure as drawn
    /// (FigurePredicates), "absent" points, the "todo" items, "rightMarks", and the "checks"
    /// again after each free point is dragged a little. Empty when the drawing is as the corpus
    /// says.
    static QStringList problemFaults(const QJsonObject& problem, const ProblemResult& result);
};

} // namespace brivo::figures::problem
