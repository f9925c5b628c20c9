/*
 * Turns a compiled function into drawable polylines by evaluating it at 600 to 2400 evenly spaced
 * x values, about 2.2 per pixel of width. Consecutive points join one branch until a value is
 * undefined, lies more than six spans from the window centre, or jumps in a way a midpoint test
 * calls discontinuous. Branches with fewer than two points are discarded.
 */
#include "mathtools/expr/FunctionSampler.h"

#include <algorithm>
#include <cmath>

namespace brivo::mathtools {
namespace {

constexpr int kMinSteps = 600;
constexpr int kMaxSteps = 2400;
constexpr double kStepsPerPixel = 2.2;
constexpr double kJumpShareOfSpan = 0.45;
constexpr double kKeptSpans = 6.0;

bool isBrokenJump(const ExpressionProgram& f, double px, double py, double x, double y)
{
    // A jump is a break when the midpoint value is undefined, lies outside the two ends, or strays
    // more than 0.45 of the jump from their average. For ends 0 and 1, a continuous midpoint must
    // lie in [0.05, 0.95].
    const double m = f.evaluate((px + x) / 2);
    if (!std::isfinite(m))
        return true;
    if (m < std::min(py, y) || m > std::max(py, y))
        return true;
    return std::fabs(m - (py + y) / 2) > kJumpShareOfSpan * std::fabs(y - py);
}

} // namespace

std::vector<FunctionBranch> sampleFunctionSegments(const CompiledFunction& fn, double xMin, double xMax, double yMin, double yMax,
                                                   double pixelWidth)
{
    std::vector<FunctionBranch> branches;
    if (!fn.isValid() || !(xMax > xMin) || !std::isfinite(xMin) || !std::isfinite(xMax))
        return branches;
    const ExpressionProgram& f = *fn.fn;
    if (!(pixelWidth > 0) || !std::isfinite(pixelWidth))
        pixelWidth = kDefaultSamplePixelWidth;
    // 800 pixels gives 1760 steps; 100 pixels gives 220, raised to 600.
    const int steps = std::max(kMinSteps, std::min(kMaxSteps, static_cast<int>(std::floor(kStepsPerPixel * pixelWidth + 0.5))));
    const double dx = (xMax - xMin) / steps;
    const double ySpan = std::max(1e-6, yMax - yMin);
    // For y in [-5, 5], values with |y| > 60 end a branch.
    const double yLimit = kKeptSpans * ySpan;
    const double yCentre = (yMin + yMax) / 2;

    FunctionBranch current;
    auto close = [&] {
        if (current.size() >= 2)
            branches.push_back(std::move(current));
        current.clear();
    };
    bool havePrev = false;
    double px = 0, py = 0;
    for (int i = 0; i <= steps; ++i) {
        const double x = xMin + i * dx;
        const double y = f.evaluate(x);
        if (!std::isfinite(y) || std::fabs(y - yCentre) > yLimit) {
            close();
            // Clearing havePrev keeps the next point from being jump-tested against a value that
            // was dropped.
            havePrev = false;
            continue;
        }
        // Only a change above 0.45 spans, 4.5 in a window of 10, pays for the extra midpoint
        // evaluation.
        if (havePrev && std::fabs(y - py) > kJumpShareOfSpan * ySpan && isBrokenJump(f, px, py, x, y))
            close();
        current.emplace_back(x, y);
        havePrev = true;
        px = x;
        py = y;
    }
    close();
    return branches;
}

} // namespace brivo::mathtools
