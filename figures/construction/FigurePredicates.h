// The geometric predicates of the problem corpus (figures/testdata/problems), evaluated on a
// compiled figure. Shared by the tests that draw figures, so that every path reads the same
// vocabulary.
#pragma once

#include "figures/language/FigureModel.h"

#include <QJsonArray>
#include <QString>

namespace brivo::figures::construction {

class FigurePredicates {
public:
    /// Why the predicate ["kind", point names…, number?] does not hold on `figure`; empty when
    /// it holds. An unknown kind or a wrong number of points is a fault too.
    static QString fault(const QJsonArray& predicate, const CompiledFigure& figure);
    /// The predicate as compact JSON, for messages.
    static QString describe(const QJsonArray& predicate);
};

} // namespace brivo::figures::construction
