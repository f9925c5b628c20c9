// Evaluates calculator expression trees with complex arithmetic and small real arrays.
#pragma once

#include "mathtools/calculator/CalcParser.h"
#include "mathtools/calculator/CalcTypes.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace brivo::mathtools {

// What a line is evaluated against: the setup, the memories, the stored arrays and, in the
// spreadsheet, readers for cells and ranges (which may raise Circular).
struct CalcEnvironment {
    CalcSetup setup;
    QHash<QString, Complex> variables; // A–F, M, X, Y, Z, Ans, PreAns; missing ones read 0
    QHash<QString, CalcValue> arrays;  // MatA–MatD, MatAns, VctA–VctD, VctAns
    std::function<Complex(int column, int row)> cellReader;
    std::function<std::vector<double>(int c1, int r1, int c2, int r2)> rangeReader;
    std::mt19937_64* random = nullptr; // Ran# and RanInt; a fixed seed when absent
    // A deadline shared by several evaluations (a spreadsheet recalculation); each evaluation
    // also has its own budget.
    std::optional<std::chrono::steady_clock::time_point> deadline;
};

// A line may not take longer than this; nested ∫, Σ, Π, d/dx and long chains end with TimeOut.
inline constexpr std::chrono::milliseconds kCalcWorkBudget{2000};

struct CalcResult {
    std::optional<CalcValue> value;
    CalcError error = CalcError::Math;
    // Named results of whole-line forms: Pol (r, θ), Rec (x, y), ÷R (Q, R).
    std::vector<std::pair<QString, double>> parts;

    bool ok() const { return value.has_value(); }
};

class CalcEvaluator {
public:
    explicit CalcEvaluator(const CalcEnvironment& env, std::chrono::milliseconds budget = kCalcWorkBudget);

    // Raises CalcFailure.
    CalcValue evaluate(const CalcNode& node);
    Complex scalar(const CalcNode& node);
    double real(const CalcNode& node);
    // f(x) with X bound to x, for the solvers.
    Complex scalarAt(const CalcNode& node, double x);
    // f(x) when it is a real number; nothing where f is undefined or complex there. Only a
    // spent work budget is raised (TimeOut), so a search can step over holes in the domain.
    std::optional<double> realAt(const CalcNode& node, double x);

    // Checks the work budget; raises TimeOut when it is spent.
    void tick();

private:
    CalcValue binary(const CalcNode& n);
    CalcValue postfix(const CalcNode& n);
    CalcValue function(const CalcNode& n);
    CalcValue arrayFunction(const QString& name, const CalcValue& arg);
    CalcValue scalarFunction(const QString& name, Complex z, const std::vector<CalcNode>& args);
    Complex integerFunction(const QString& name, double a, double b);
    Complex variable(const QString& name) const;
    Complex constant(const QString& name);
    Complex power(Complex a, Complex b) const;
    Complex toRadians(Complex v) const;
    double fromRadians(double v) const;
    Complex trig(const QString& name, Complex v) const;
    double derivative(const CalcNode& f, double a);
    double integral(const CalcNode& f, double a, double b);
    double gaussLegendre(const CalcNode& f, double a, double b, int n);
    std::optional<double> tanhSinh(const CalcNode& f, double a, double b);
    Complex sumOrProduct(const CalcNode& f, const CalcNode& from, const CalcNode& to, bool product);
    double statistic(const QString& name, const CalcNode& range);
    double randomUnit();

    const CalcEnvironment& m_env;
    std::chrono::steady_clock::time_point m_deadline;
    unsigned m_ticks = 0;
    std::vector<Complex> m_boundX; // innermost binding of X last
    std::mt19937_64 m_fallbackRandom{12345};
};

CalcResult evaluateCalcTree(const CalcNode& tree, const CalcEnvironment& env);
CalcResult evaluateCalcLine(const QStringList& tokens, const CalcEnvironment& env);

// Helpers shared with the mode solvers.
double requireReal(const Complex& z);
// z with a clean +0 imaginary part; raises Math when it is not finite.
Complex checkedFinite(Complex z);
bool isInteger(double v);

} // namespace brivo::mathtools
