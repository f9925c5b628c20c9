// The construction functions of figure expressions (midpoints, centres, intersections...).
#pragma once

#include "figures/language/FigureValue.h"

#include <QString>

#include <vector>

namespace brivo::figures {

struct GeometryFunction {
    const char* name;
    int minArgs;
    int maxArgs;
    FigureValue (*apply)(const std::vector<FigureValue>& args);
};

// Looks a function up by its lower-cased name; nullptr when unknown.
const GeometryFunction* findGeometryFunction(const QString& lowerName);

// Checks the argument count, applies the function and checks that the result is finite.
// Throws FigureFault with the Vietnamese message on any failure.
FigureValue callGeometryFunction(const GeometryFunction& fn, const std::vector<FigureValue>& args);

} // namespace brivo::figures
