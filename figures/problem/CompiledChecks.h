// Checks a drawn plane figure, as the figure language compiled it, against what the problem
// states: distinct names are distinct points, every point placed on a line, a segment or a
// circle lies on it, and points given by coordinates stand at them. Runs on every result.
#pragma once

#include "figures/construction/Intent.h"
#include "figures/language/FigureModel.h"

#include <QHash>
#include <QPointF>
#include <QStringList>

#include <vector>

namespace brivo::figures::problem {

struct ModelFault {
    QString name;   // the point at fault: the later of two coinciding points
    QString detail; // for developers
};

/// The faults of figure code, compiled, against the stated intents, the point names of the
/// problem and the points it gives by coordinates. Empty when the figure holds everything it
/// can be checked for. Two names at one place are a fault unless they stay together when any
/// free point is dragged (E = C when O is the middle of AE in the parallelogram ABCD). A point
/// read two ways ("cắt đường thẳng AB tại D" read as a line and as a circle) needs one reading
/// to hold.
std::vector<ModelFault> compiledModelFaults(const QString& code, const std::vector<construction::Intent>& intents,
                                            const QStringList& namedPoints, const QHash<QString, QPointF>& given);

} // namespace brivo::figures::problem
