// Checks a built plane figure on its compiled model.
#pragma once

#include "figures/language/FigureModel.h"
#include "figures/problem/PlaneFigure.h"

namespace brivo::figures::problem {

/// True when the relation holds on the compiled figure (lengths to 1e-6 relative, angles to
/// 1e-6 in cosine). A relation naming a point the figure lacks does not hold.
bool checkHolds(const GeometryCheck& check, const CompiledFigure& figure);

struct Verification {
    bool ok = false;
    QString reason;                 // "transpile-fail", "verify-fail", "named-missing", "intent-dropped"
    QString detail;
    std::vector<GeometryCheck> failed;
    QStringList missing;
};

/// Compiles the figure code and checks, in order: every line compiles, every stated relation
/// holds, every point the problem names exists, and no defining intent was dropped.
Verification verifyFigure(const PlaneFigure& figure, const QStringList& namedPoints, CompiledFigure* compiled = nullptr);

} // namespace brivo::figures::problem
