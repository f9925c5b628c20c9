// A value of a figure expression: a number or a point.
#pragma once

#include "figures/language/Vec3.h"

namespace brivo::figures {

struct FigureValue {
    bool isPoint = false;
    double num = 0;
    Vec3 pt;

    static FigureValue number(double v) { return {false, v, {}}; }
    static FigureValue point(Vec3 p) { return {true, 0, p}; }
    bool isFinite() const { return isPoint ? pt.isFinite() : std::isfinite(num); }
};

} // namespace brivo::figures
