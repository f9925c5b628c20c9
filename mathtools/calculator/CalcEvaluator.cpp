// The calculator's evaluator. Failures are raised as CalcFailure inside and returned as
// results by evaluateCalcTree.
#include "mathtools/calculator/CalcEvaluator.h"

#include "mathtools/calculator/CalcArrays.h"
#include "mathtools/calculator/Fractions.h"

#include <cmath>

namespace brivo::mathtools {
namespace {

const QString kTimes = QStringLiteral("×");
const QString kDivide = QStringLiteral("÷");

// Returns the number held in v; a matrix or vector raises Dimension, so an array where a number is
// needed is a shape failure rather than a math one. The reference points into v, so callers copy
// it out while v still lives, as scalar does by returning by value.
const Complex& asScalar(const CalcValue& v)
{
    const auto* z = std::get_if<Complex>(&v);
    if (!z)
        failWith(CalcError::Dimension);
    return *z;
}

// Only integers from 0 to 170 are accepted, because 171! is past the largest finite double. The
// loop starts at 2, so 0! and 1! stay 1, and 5 gives 2·3·4·5 = 120.
double factorial(double n)
{
    if (!isInteger(n) || n < 0 || n > 170)
        failWith(CalcError::Math);
    double r = 1;
    for (int i = 2; i <= static_cast<int>(n); ++i)
        r *= i;
    return r;
}

} // namespace

// Infinity or NaN in either part raises Math. The test imag() == 0 also holds for −0.0, so a
// negative zero is replaced by +0.
Complex checkedFinite(Complex z)
{
    if (!std::isfinite(z.real()) || !std::isfinite(z.imag()))
        failWith(CalcError::Math);
    // A negative zero imaginary part would put log and √ of negative reals on the wrong branch.
    return z.imag() == 0 ? Complex(z.real(), 0.0) : z;
}

double requireReal(const Complex& z)
{
    if (!isReal(z))
        failWith(CalcError::Math);
    return z.real();
}

// The finiteness test comes first, since floor(∞) == ∞ would otherwise count infinity as an
// integer.
bool isInteger(double v)
{
    return std::isfinite(v) && std::floor(v) == v;
}

// The deadline is now plus the budget, pulled in to the environment's shared deadline when that
// one is earlier. The shared deadline therefore caps every line of a recalculation.
CalcEvaluator::CalcEvaluator(const CalcEnvironment& env, std::chrono::milliseconds budget)
    : m_env(env), m_deadline(std::chrono::steady_clock::now() + budget)
{
    if (env.deadline && *env.deadline < m_deadline)
        m_deadline = *env.deadline;
}

// The clock is read only when the low ten bits of the counter are zero, so once every 1024 calls.
// Up to 1023 further ticks can run past the deadline before TimeOut is raised.
void CalcEvaluator::tick()
{
    if ((++m_ticks & 1023u) == 0 && std::chrono::steady_clock::now() > m_deadline)
        failWith(CalcError::TimeOut);
}

Complex CalcEvaluator::scalar(const CalcNode& node)
{
    return asScalar(evaluate(node));
}

double CalcEvaluator::real(const CalcNode& node)
{
    return requireReal(scalar(node));
}

// x is pushed as the innermost binding of X, which variable() reads. The Pop guard removes it on
// every exit, including a raised failure, so no stale binding outlives the call.
Complex CalcEvaluator::scalarAt(const CalcNode& node, double x)
{
    m_boundX.push_back(Complex(x, 0));
    struct Pop {
        std::vector<Complex>& v;
        ~Pop() { v.pop_back(); }
    } pop{m_boundX};
    return checkedFinite(scalar(node));
}

// Non-real values and every failure except TimeOut become nullopt. TimeOut is rethrown so that a
// spent budget still ends the whole search.
std::optional<double> CalcEvaluator::realAt(const CalcNode& node, double x)
{
    try {
        const Complex v = scalarAt(node, x);
        if (!isReal(v))
            return std::nullopt;
        return v.real();
    } catch (const CalcFailure& failure) {
        if (failure.error == CalcError::TimeOut)
            throw;
        return std::nullopt;
    }
}

// Each node visited costs one tick, so the budget scales with tree size times the number of
// evaluations that ∫, Σ, Π and d/dx repeat.
CalcValue CalcEvaluator::evaluate(const CalcNode& n)
{
    tick();
    switch (n.kind) {
    case CalcNode::Kind::Number:
        return Complex(n.value, 0);
    case CalcNode::Kind::Constant:
        return constant(n.text);
    case CalcNode::Kind::Variable:
        return variable(n.text);
    case CalcNode::Kind::Array: {
        // A stored array is returned by value. A name that is not stored raises Variable, not the
        // 0 that missing scalar memories read.
        const auto it = m_env.arrays.find(n.text);
        if (it == m_env.arrays.end())
            failWith(CalcError::Variable);
        return *it;
    }
    case CalcNode::Kind::Negate: {
        // A number is negated and checked; an array is scaled by −1 instead.
        const CalcValue v = evaluate(n.kids[0]);
        if (const auto* z = std::get_if<Complex>(&v))
            return checkedFinite(-*z);
        return scaleArray(v, -1);
    }
    case CalcNode::Kind::Binary:
        return binary(n);
    case CalcNode::Kind::Postfix:
        return postfix(n);
    case CalcNode::Kind::Function:
        return function(n);
    case CalcNode::Kind::Fraction: {
        // The denominator is evaluated and tested for zero before the numerator is evaluated.
        const Complex d = scalar(n.kids[1]);
        if (d == Complex(0, 0))
            failWith(CalcError::Math);
        return checkedFinite(scalar(n.kids[0]) / d);
    }
    case CalcNode::Kind::Mixed: {
        // The whole part's sign applies to the fraction's magnitude |num/den|. For example −2 with
        // 1/4 gives −2 − 0.25 = −2.25, and 3 with 1/4 gives 3.25. signbit also sends a whole part
        // of −0 down the negative path.
        const double whole = real(n.kids[0]), num = real(n.kids[1]), den = real(n.kids[2]);
        if (den == 0)
            failWith(CalcError::Math);
        const double frac = std::fabs(num / den);
        return Complex(whole < 0 || (whole == 0 && std::signbit(whole)) ? whole - frac : whole + frac, 0);
    }
    case CalcNode::Kind::Equation: {
        // The value is the left side minus the right, so it is zero exactly where both sides
        // agree.
        return checkedFinite(scalar(n.kids[0]) - scalar(n.kids[1]));
    }
    case CalcNode::Kind::Cell:
        // Outside the spreadsheet there is no cellReader, so a cell reference is a syntax failure.
        // Otherwise the reader's value is returned as it gives it.
        if (!m_env.cellReader)
            failWith(CalcError::Syntax);
        return m_env.cellReader(n.column, n.row);
    // A range is read only by statistic, which takes the node without evaluating it. Anywhere else
    // a range is a syntax failure.
    case CalcNode::Kind::Range:
        failWith(CalcError::Syntax);
    }
    failWith(CalcError::Syntax);
}

// X reads its innermost binding while a solver has one. Otherwise the name is looked up in the
// environment, where a missing name reads 0.
Complex CalcEvaluator::variable(const QString& name) const
{
    if (name == QLatin1String("X") && !m_boundX.empty())
        return m_boundX.back();
    return m_env.variables.value(name, Complex(0, 0));
}

double CalcEvaluator::randomUnit()
{
    // The environment's generator is used when given. Otherwise the evaluator's own generator,
    // seeded with 12345, is used, so a fresh evaluator repeats the same sequence.
    std::mt19937_64& g = m_env.random ? *m_env.random : m_fallbackRandom;
    return std::uniform_real_distribution<double>(0.0, 1.0)(g);
}

Complex CalcEvaluator::constant(const QString& name)
{
    if (name == QStringLiteral("π"))
        return Complex(M_PI, 0);
    if (name == QLatin1String("e"))
        return Complex(M_E, 0);
    if (name == QLatin1String("i"))
        return Complex(0, 1);
    // Any other constant name is Ran#, a value in [0, 1) rounded to three decimals. For example
    // 0.41736 → 417.36 → 417 → 0.417, and values from 0.9995 upward round to 1.
    return Complex(std::round(randomUnit() * 1000) / 1000, 0); // Ran#
}

Complex CalcEvaluator::toRadians(Complex v) const
{
    // The whole complex value is scaled, so complex arguments to trig are converted too.
    return m_env.setup.degrees ? v * (M_PI / 180) : v;
}

double CalcEvaluator::fromRadians(double v) const
{
    return m_env.setup.degrees ? v * 180 / M_PI : v;
}

// Powers: small integer exponents by repeated squaring; a negative base with a fractional
// exponent p/q (q odd, q ≤ 50) is the real odd root outside the complex mode. Zero to a
// negative power is a division by zero, not 0.
Complex CalcEvaluator::power(Complex a, Complex b) const
{
    if (isReal(a) && isReal(b)) {
        const double x = a.real(), y = b.real();
        // Exponents that are integers up to 64 in size use square-and-multiply. For y = 5 (binary
        // 101): r = x and base = x², then base = x⁴, then r = x·x⁴ = x⁵. A negative y takes the
        // reciprocal at the end, and 0⁰ gives 1 because the loop never runs.
        if (isInteger(y) && std::fabs(y) <= 64) {
            if (x == 0 && y < 0)
                failWith(CalcError::Math);
            double r = 1, base = x;
            for (auto e = static_cast<long>(std::fabs(y)); e > 0; e >>= 1) {
                if (e & 1)
                    r *= base;
                base *= base;
            }
            return checkedFinite(Complex(y < 0 ? 1 / r : r, 0));
        }
        // A zero base with a non-integer or large exponent gives 0 for a positive power and Math
        // otherwise.
        if (x == 0) {
            if (y > 0)
                return 0;
            failWith(CalcError::Math);
        }
        // A positive base, or an integer exponent above 64, goes to the real std::pow.
        if (x > 0 || isInteger(y))
            return checkedFinite(Complex(std::pow(x, y), 0));
        // Outside complex mode, a negative base needs y to be read as num/den with an odd den. The
        // magnitude |x|^y is negated when num is odd. For example (−8)^(1/3) gives −2, and
        // (−8)^(2/3) gives 4.
        if (!m_env.setup.complexMode) {
            const auto f = recogniseFraction(y, 50);
            if (!f || f->den % 2 == 0)
                failWith(CalcError::Math);
            const double magnitude = std::pow(-x, y);
            return checkedFinite(Complex(f->num % 2 != 0 ? -magnitude : magnitude, 0));
        }
    }
    // In the complex path, 0 to a power with positive real part is 0; any other power of 0 raises
    // Math. Other values take the principal value exp(b·log a).
    if (a == Complex(0, 0)) {
        if (b.real() > 0)
            return 0;
        failWith(CalcError::Math);
    }
    return checkedFinite(std::exp(b * std::log(a)));
}

Complex CalcEvaluator::trig(const QString& name, Complex v) const
{
    const bool complexArg = !isReal(v);
    if (name == QLatin1String("sin(") || name == QLatin1String("cos(") || name == QLatin1String("tan(")) {
        const Complex r = toRadians(v);
        if (complexArg)
            return checkedFinite(name == QLatin1String("sin(")   ? std::sin(r)
                                 : name == QLatin1String("cos(") ? std::cos(r)
                                                                 : std::tan(r));
        const double x = r.real();
        if (name == QLatin1String("sin("))
            return std::sin(x);
        if (name == QLatin1String("cos("))
            return std::cos(x);
        // Near an odd multiple of 90° the cosine is tiny but not zero. For example cos(π/2) ≈
        // 6.1e−17 in doubles, so tan(90°) raises Math instead of returning a huge number.
        if (std::fabs(std::cos(x)) < 1e-15)
            failWith(CalcError::Math);
        return std::tan(x);
    }
    // The inverse functions need a real argument. Any name here other than tan⁻¹ or sin⁻¹ is taken
    // as cos⁻¹. sin⁻¹ and cos⁻¹ reject arguments outside [−1, 1], and results come back in the
    // current angle unit.
    const double x = requireReal(v);
    if (name == QStringLiteral("tan⁻¹("))
        return fromRadians(std::atan(x));
    if (x < -1 || x > 1)
        failWith(CalcError::Math);
    return fromRadians(name == QStringLiteral("sin⁻¹(") ? std::asin(x) : std::acos(x));
}

CalcValue CalcEvaluator::binary(const CalcNode& n)
{
    const QString& op = n.text;
    // ÷R is handled only as the top of a line, by evaluateCalcTree. Nested anywhere else, it is a
    // syntax failure.
    if (op == QStringLiteral("÷R"))
        failWith(CalcError::Syntax); // only as a whole line
    // Both operands are evaluated, left first, before the operator is chosen. A failure in either
    // one therefore wins over an operator mismatch.
    const CalcValue a = evaluate(n.kids[0]);
    const CalcValue b = evaluate(n.kids[1]);
    const auto* za = std::get_if<Complex>(&a);
    const auto* zb = std::get_if<Complex>(&b);
    if (op == QLatin1String("+") || op == QLatin1String("-")) {
        const double sign = op == QLatin1String("+") ? 1 : -1;
        if (za && zb)
            return checkedFinite(*za + sign * *zb);
        // Adding a number to an array, in either order, is a shape failure.
        if (za || zb)
            failWith(CalcError::Dimension);
        return addArrays(a, b, sign);
    }
    if (op == kTimes)
        return za && zb ? CalcValue(checkedFinite(*za * *zb)) : multiplyValues(a, b);
    if (op == kDivide) {
        // The divisor must be a number. An array is divided by scaling with the reciprocal, so a
        // non-real divisor of an array raises Math through requireReal.
        if (!zb)
            failWith(CalcError::Dimension);
        if (*zb == Complex(0, 0))
            failWith(CalcError::Math);
        if (za)
            return checkedFinite(*za / *zb);
        return scaleArray(a, 1.0 / requireReal(*zb));
    }
    if (op == QStringLiteral("•")) {
        const auto* va = std::get_if<CalcVector>(&a);
        const auto* vb = std::get_if<CalcVector>(&b);
        if (!va || !vb)
            failWith(CalcError::Dimension);
        return Complex(dotProduct(*va, *vb), 0);
    }
    // The remaining operators, ∠, nPr and nCr, take numbers only.
    const Complex x = asScalar(a), y = asScalar(b);
    if (op == QStringLiteral("∠"))
        return checkedFinite(std::polar(1.0, toRadians(requireReal(y)).real()) * requireReal(x));
    // nPr, nCr
    const double nn = requireReal(x), r = requireReal(y);
    // Both arguments must be integers with 0 ≤ r ≤ n and n below 1e10.
    if (!isInteger(nn) || !isInteger(r) || r < 0 || r > nn || nn >= 1e10)
        failWith(CalcError::Math);
    const bool combination = op == QLatin1String("nCr");
    // nCr uses the smaller of r and n − r, and each step multiplies by (n − k + i) then divides by
    // i. For 5C3, k = 2: v = 4/1 = 4, then 4·5/2 = 10. For nPr, 5P2 = 5·4 = 20. Rounding at the
    // end removes floating error from the divisions.
    const double k = combination ? std::min(r, nn - r) : r;
    double v = 1;
    for (double i = 1; i <= k; ++i) {
        // k can reach billions, so each step checks the budget.
        tick();
        v = combination ? v * (nn - k + i) / i : v * (nn - i + 1);
        if (!std::isfinite(v))
            failWith(CalcError::Math);
    }
    return Complex(combination ? std::round(v) : v, 0);
}

CalcValue CalcEvaluator::postfix(const CalcNode& n)
{
    const QString& op = n.text;
    const CalcValue v = evaluate(n.kids[0]);
    // Matrices accept ², ³, ⁻¹ and integer powers up to 50 in size; any other postfix on a matrix
    // is Dimension. A vector is not a Matrix and fails in asScalar below.
    if (const auto* m = std::get_if<Matrix>(&v)) {
        if (op == QStringLiteral("²"))
            return matrixPower(*m, 2);
        if (op == QStringLiteral("³"))
            return matrixPower(*m, 3);
        if (op == QStringLiteral("⁻¹"))
            return invertMatrix(*m);
        if (op == QLatin1String("^(")) {
            const double k = real(n.kids[1]);
            // Checked before the conversion: a double past the range of int has no int value.
            if (!isInteger(k) || std::fabs(k) > 50)
                failWith(CalcError::Math);
            return matrixPower(*m, static_cast<int>(k));
        }
        failWith(CalcError::Dimension);
    }
    const Complex z = asScalar(v);
    if (op == QStringLiteral("²"))
        return power(z, 2);
    if (op == QStringLiteral("³"))
        return power(z, 3);
    if (op == QStringLiteral("⁻¹")) {
        if (z == Complex(0, 0))
            failWith(CalcError::Math);
        return checkedFinite(1.0 / z);
    }
    if (op == QLatin1String("^("))
        return power(z, scalar(n.kids[1]));
    if (op == QLatin1String("!"))
        return Complex(factorial(requireReal(z)), 0);
    // A percentage is the value divided by 100, with no mode involved.
    if (op == QLatin1String("%"))
        return z / 100.0;
    // ° marks the value as degrees: it is kept in degree mode and converted to radians in radian
    // mode. The last line treats every other operator as ʳ, which converts radians to degrees in
    // degree mode.
    if (op == QStringLiteral("°"))
        return m_env.setup.degrees ? z : z * (M_PI / 180);
    return m_env.setup.degrees ? z * (180 / M_PI) : z; // ʳ
}

CalcValue CalcEvaluator::arrayFunction(const QString& name, const CalcValue& arg)
{
    // The name and the shape must both match. For example det of a vector, or sin of a matrix,
    // ends in Dimension.
    const auto* m = std::get_if<Matrix>(&arg);
    const auto* v = std::get_if<CalcVector>(&arg);
    if (name == QLatin1String("det(") && m)
        return Complex(determinant(*m), 0);
    if (name == QLatin1String("Trn(") && m)
        return transpose(*m);
    if (name == QLatin1String("Rref(") && m)
        return rowEchelon(*m, true);
    if (name == QLatin1String("Ref(") && m)
        return rowEchelon(*m, false);
    if (name == QLatin1String("UnitV(") && v)
        return unitVector(*v);
    if (name == QLatin1String("Abs(") && v)
        return Complex(vectorLength(*v), 0);
    failWith(CalcError::Dimension);
}

CalcValue CalcEvaluator::function(const CalcNode& n)
{
    const QString& name = n.text;
    const auto& args = n.kids;
    // Forms whose arguments are expressions, ranges or arrays are handled before the first
    // argument is evaluated. d/dx, ∫, Σ and Π receive the argument nodes themselves.
    if (name == QLatin1String("Pol(") || name == QLatin1String("Rec("))
        failWith(CalcError::Syntax); // only as a whole line
    if (name == QLatin1String("d/dx("))
        return Complex(derivative(args[0], real(args[1])), 0);
    if (name == QStringLiteral("∫("))
        return Complex(integral(args[0], real(args[1]), real(args[2])), 0);
    if (name == QStringLiteral("Σ(") || name == QStringLiteral("Π("))
        return sumOrProduct(args[0], args[1], args[2], name == QStringLiteral("Π("));
    if (name == QLatin1String("Sum(") || name == QLatin1String("Mean(") || name == QLatin1String("Min(")
        || name == QLatin1String("Max("))
        return Complex(statistic(name, args[0]), 0);
    if (name == QLatin1String("Angle(")) {
        const CalcValue a = evaluate(args[0]), b = evaluate(args[1]);
        const auto* va = std::get_if<CalcVector>(&a);
        const auto* vb = std::get_if<CalcVector>(&b);
        if (!va || !vb)
            failWith(CalcError::Dimension);
        return Complex(fromRadians(vectorAngleRad(*va, *vb)), 0);
    }
    const CalcValue first = evaluate(args[0]);
    // Any array argument goes to arrayFunction, so Abs( is a vector's length there and a number's
    // modulus in scalarFunction.
    if (!std::holds_alternative<Complex>(first))
        return arrayFunction(name, first);
    const Complex z = std::get<Complex>(first);
    // The prefix test also sends sin⁻¹, cos⁻¹ and tan⁻¹ to trig.
    if (name.startsWith(QLatin1String("sin")) || name.startsWith(QLatin1String("cos")) || name.startsWith(QLatin1String("tan")))
        return trig(name, z);
    if (name == QLatin1String("GCD(") || name == QLatin1String("LCM(") || name == QLatin1String("RanInt("))
        return integerFunction(name, requireReal(z), real(args[1]));
    if (name == QLatin1String("Not(") || name == QLatin1String("Neg("))
        failWith(CalcError::Syntax); // base-N only
    return scalarFunction(name, z, args);
}

CalcValue CalcEvaluator::scalarFunction(const QString& name, Complex z, const std::vector<CalcNode>& args)
{
    const bool cmplx = m_env.setup.complexMode;
    if (name == QLatin1String("log(") || name == QLatin1String("ln(")) {
        const bool ten = name == QLatin1String("log(");
        // Positive reals stay on the real path. Other nonzero values are allowed only in complex
        // mode, as the principal complex log, with log₁₀ taken as ln z / ln 10.
        if (isReal(z) && z.real() > 0)
            return Complex(ten ? std::log10(z.real()) : std::log(z.real()), 0);
        if (!cmplx || z == Complex(0, 0))
            failWith(CalcError::Math);
        return ten ? std::log(z) / std::log(10.0) : std::log(z);
    }
    if (name == QLatin1String("logab(")) {
        // With one argument the base is 10. With two, the base comes first, and base 1 is rejected
        // since ln 1 = 0 would be the divisor. For example logab(2, 8) = ln 8 / ln 2 = 3.
        if (args.size() == 1) {
            const double x = requireReal(z);
            if (x <= 0)
                failWith(CalcError::Math);
            return Complex(std::log10(x), 0);
        }
        const double base = requireReal(z), x = real(args[1]);
        if (base <= 0 || base == 1 || x <= 0)
            failWith(CalcError::Math);
        return Complex(std::log(x) / std::log(base), 0);
    }
    if (name == QStringLiteral("√(")) {
        if (isReal(z) && z.real() >= 0)
            return Complex(std::sqrt(z.real()), 0);
        if (!cmplx)
            failWith(CalcError::Math);
        return std::sqrt(z);
    }
    if (name == QStringLiteral("∛("))
        return isReal(z) ? Complex(std::cbrt(z.real()), 0) : checkedFinite(std::pow(z, 1.0 / 3));
    if (name == QStringLiteral("ⁿ√(")) {
        const double k = requireReal(z), v = real(args[1]);
        if (k == 0)
            failWith(CalcError::Math);
        // A negative radicand needs an odd integer index, negative ones included. For example
        // ⁿ√(3, −27) = −3, and ⁿ√(−3, −8) = −(8^(−1/3)) = −0.5.
        if (v < 0) {
            if (!isInteger(k) || std::fmod(std::fabs(k), 2.0) != 1.0)
                failWith(CalcError::Math);
            return checkedFinite(Complex(-std::pow(-v, 1 / k), 0));
        }
        return checkedFinite(Complex(std::pow(v, 1 / k), 0));
    }
    if (name == QLatin1String("e^("))
        return checkedFinite(std::exp(z));
    if (name == QLatin1String("10^("))
        return power(10.0, z);
    if (name == QLatin1String("Abs("))
        return Complex(std::abs(z), 0);
    // Int truncates toward zero and Intg floors, so −2.5 gives −2 and −3 respectively.
    if (name == QLatin1String("Int("))
        return Complex(std::trunc(requireReal(z)), 0);
    if (name == QLatin1String("Intg("))
        return Complex(std::floor(requireReal(z)), 0);
    if (name == QLatin1String("Arg("))
        return Complex(fromRadians(std::arg(z)), 0);
    if (name == QLatin1String("Conjg("))
        return std::conj(z);
    if (name == QLatin1String("ReP("))
        return Complex(z.real(), 0);
    if (name == QLatin1String("ImP("))
        return Complex(z.imag(), 0);
    if (name == QLatin1String("Rnd(")) {
        // Rounding goes through decimal text. With Fix n it rounds to n decimals, so with Fix 2,
        // 3.14159 becomes "3.14" and then 3.14. Without Fix it keeps ten significant digits.
        const double x = requireReal(z);
        if (m_env.setup.fixDecimals >= 0)
            return Complex(QString::number(x, 'f', m_env.setup.fixDecimals).toDouble(), 0);
        return Complex(QString::number(x, 'e', 9).toDouble(), 0);
    }
    if (name == QLatin1String("Identity(")) {
        const double k = requireReal(z);
        if (!isInteger(k) || k < 1 || k > 4)
            failWith(CalcError::Math);
        return identityMatrix(static_cast<int>(k));
    }
    failWith(CalcError::Dimension); // det(, Trn( … of a number
}

Complex CalcEvaluator::integerFunction(const QString& name, double a, double b)
{
    // The 1e15 limit keeps both values below 2^53, so the conversion to int64 is exact.
    if (!isInteger(a) || !isInteger(b) || std::fabs(a) > 1e15 || std::fabs(b) > 1e15)
        failWith(CalcError::Math);
    const auto ia = static_cast<std::int64_t>(a), ib = static_cast<std::int64_t>(b);
    if (name == QLatin1String("RanInt(")) {
        // RanInt's bounds are inclusive, and a lower bound above the upper one raises Math.
        if (ia > ib)
            failWith(CalcError::Math);
        std::mt19937_64& g = m_env.random ? *m_env.random : m_fallbackRandom;
        return Complex(static_cast<double>(std::uniform_int_distribution<std::int64_t>(ia, ib)(g)), 0);
    }
    const std::int64_t g = gcd64(ia, ib);
    if (name == QLatin1String("GCD("))
        return Complex(static_cast<double>(g), 0);
    // LCM divides before multiplying to keep the intermediate value small. For 4 and 6 with g = 2,
    // 4/2·6 = 12; a g of 0 gives 0.
    return g == 0 ? Complex(0, 0) : Complex(std::fabs(a / static_cast<double>(g) * b), 0);
}

double CalcEvaluator::statistic(const QString& name, const CalcNode& range)
{
    // The argument must be an unevaluated Range node. The column and row of its start and end
    // nodes go to rangeReader.
    if (range.kind != CalcNode::Kind::Range || !m_env.rangeReader)
        failWith(CalcError::Syntax);
    const CalcNode& s = range.kids[0];
    const CalcNode& e = range.kids[1];
    const std::vector<double> values = m_env.rangeReader(s.column, s.row, e.column, e.row);
    if (values.empty())
        failWith(CalcError::Math);
    // Min and Max start from the first value, while Sum and Mean start from 0. Mean divides the
    // sum by the count, and an empty range raises Math before that.
    double acc = name == QLatin1String("Min(") || name == QLatin1String("Max(") ? values[0] : 0;
    for (double v : values) {
        if (name == QLatin1String("Min("))
            acc = std::min(acc, v);
        else if (name == QLatin1String("Max("))
            acc = std::max(acc, v);
        else
            acc += v;
    }
    return name == QLatin1String("Mean(") ? acc / static_cast<double>(values.size()) : acc;
}

CalcResult evaluateCalcTree(const CalcNode& tree, const CalcEnvironment& env)
{
    CalcResult result;
    // Every failure, TimeOut included, is caught here and returned as result.error, with value
    // empty and parts cleared.
    try {
        CalcEvaluator ev(env);
        // The quotient is truncated toward zero, so the remainder takes the dividend's sign. For
        // example −7 ÷R 2 gives Q = −3 and R = −7 − (−6) = −1.
        if (tree.kind == CalcNode::Kind::Binary && tree.text == QStringLiteral("÷R")) {
            const double a = ev.real(tree.kids[0]), b = ev.real(tree.kids[1]);
            if (!isInteger(a) || !isInteger(b) || b == 0 || std::fabs(a) > 1e15 || std::fabs(b) > 1e15)
                failWith(CalcError::Math);
            const double q = std::trunc(a / b);
            const double r = a - q * b;
            result.parts = {{QStringLiteral("Q"), q}, {QStringLiteral("R"), r}};
            result.value = Complex(q, 0);
            return result;
        }
        if (tree.kind == CalcNode::Kind::Function && (tree.text == QLatin1String("Pol(") || tree.text == QLatin1String("Rec("))) {
            const double a = ev.real(tree.kids[0]), b = ev.real(tree.kids[1]);
            // Pol turns (x, y) into r and θ in the current unit; for example Pol(1, 1) in degrees
            // gives r ≈ 1.414 and θ = 45. Rec turns (r, θ) back into X and Y. In both, value holds
            // the first part.
            if (tree.text == QLatin1String("Pol(")) {
                const double r = std::hypot(a, b);
                const double theta = env.setup.degrees ? std::atan2(b, a) * 180 / M_PI : std::atan2(b, a);
                result.parts = {{QStringLiteral("r"), r}, {QStringLiteral("θ"), theta}};
            } else {
                const double t = env.setup.degrees ? b * M_PI / 180 : b;
                result.parts = {{QStringLiteral("X"), a * std::cos(t)}, {QStringLiteral("Y"), a * std::sin(t)}};
            }
            result.value = Complex(result.parts[0].second, 0);
            return result;
        }
        CalcValue v = ev.evaluate(tree);
        // A number is checked once more. A real one is stored with a zero imaginary part, and a
        // non-real one outside complex mode is Math. Arrays are returned as they are.
        if (auto* z = std::get_if<Complex>(&v)) {
            *z = checkedFinite(*z);
            if (isReal(*z))
                *z = Complex(z->real(), 0);
            else if (!env.setup.complexMode)
                failWith(CalcError::Math);
        }
        result.value = v;
    } catch (const CalcFailure& f) {
        result.error = f.error;
        result.value.reset();
        result.parts.clear();
    }
    return result;
}

CalcResult evaluateCalcLine(const QStringList& tokens, const CalcEnvironment& env)
{
    const CalcParseResult parsed = parseCalcLine(tokens);
    // A parse failure reports the parser's error without evaluating anything.
    if (!parsed.tree) {
        CalcResult r;
        r.error = parsed.error;
        return r;
    }
    return evaluateCalcTree(*parsed.tree, env);
}

} // namespace brivo::mathtools
