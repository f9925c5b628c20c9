// The stack machine. Every function follows IEEE double arithmetic with the conventions of the
// language the functions are typed in: round() takes halves towards +∞, log is base 10,
// pow(±1, ±∞) is undefined.
#include "mathtools/expr/ExpressionProgram.h"

#include <cmath>
#include <limits>

namespace brivo::mathtools {

// When |tan v| is below this value, cot is NaN. For example, tan(M_PI) is about -1.2e-16, which
// would otherwise give a huge finite cotangent.
constexpr double kCotUndefinedTan = 1e-12;

double powerOf(double base, double exponent)
{
    // std::pow returns 1 for pow(±1, ±∞), and this function returns NaN instead, so 1^x at
    // infinity is undefined.
    if (std::isinf(exponent) && std::fabs(base) == 1.0)
        return std::numeric_limits<double>::quiet_NaN();
    return std::pow(base, exponent);
}

double applyFunction(FunctionId fn, double v)
{
    switch (fn) {
    case FunctionId::Sin:
        return std::sin(v);
    case FunctionId::Cos:
        return std::cos(v);
    case FunctionId::Tan:
        return std::tan(v);
    case FunctionId::Cot: {
        const double t = std::tan(v);
        return std::fabs(t) < kCotUndefinedTan ? std::numeric_limits<double>::quiet_NaN() : 1.0 / t;
    }
    case FunctionId::Asin:
        return std::asin(v);
    case FunctionId::Acos:
        return std::acos(v);
    case FunctionId::Atan:
        return std::atan(v);
    case FunctionId::Sinh:
        return std::sinh(v);
    case FunctionId::Cosh:
        return std::cosh(v);
    case FunctionId::Tanh:
        return std::tanh(v);
    case FunctionId::Sqrt:
        return std::sqrt(v);
    case FunctionId::Cbrt:
        return std::cbrt(v);
    case FunctionId::Abs:
        return std::fabs(v);
    case FunctionId::Ln:
        return std::log(v);
    case FunctionId::Log:
        return std::log10(v);
    case FunctionId::Exp:
        return std::exp(v);
    case FunctionId::Floor:
        return std::floor(v);
    case FunctionId::Ceil:
        return std::ceil(v);
    case FunctionId::Round: {
        const double f = std::floor(v);
        // Halves go up by comparing with the floor: -2.5 has floor -3 and a difference of 0.5,
        // giving -2. 0.49999999999999994 has a difference below 0.5, giving 0, whereas
        // floor(v+0.5) would round it to 1.
        return v - f >= 0.5 ? f + 1.0 : f;
    }
    case FunctionId::Sign:
        // For zero and NaN the input itself is returned, so -0 and NaN pass through unchanged.
        return v > 0 ? 1.0 : (v < 0 ? -1.0 : v);
    }
    return std::numeric_limits<double>::quiet_NaN();
}

double ExpressionProgram::evaluateRaw(double x) const
{
    // The loop does no bounds checks. Programs must need at most kMaxProgramStack slots and must
    // never pop from an empty stack.
    double stack[kMaxProgramStack];
    int top = -1;
    for (const Instruction& in : m_code) {
        switch (in.op) {
        case OpCode::Const:
            stack[++top] = in.k;
            break;
        case OpCode::X:
            stack[++top] = x;
            break;
        case OpCode::Add:
            // Binary ops drop top so that the right operand sits at top+1, then combine it into
            // the left operand in place.
            --top;
            stack[top] += stack[top + 1];
            break;
        case OpCode::Sub:
            --top;
            stack[top] -= stack[top + 1];
            break;
        case OpCode::Mul:
            --top;
            stack[top] *= stack[top + 1];
            break;
        case OpCode::Div:
            --top;
            stack[top] /= stack[top + 1];
            break;
        case OpCode::Pow:
            --top;
            stack[top] = powerOf(stack[top], stack[top + 1]);
            break;
        case OpCode::Neg:
            stack[top] = -stack[top];
            break;
        case OpCode::Call:
            stack[top] = applyFunction(in.fn, stack[top]);
            break;
        case OpCode::AddK:
            stack[top] += in.k;
            break;
        case OpCode::SubK:
            stack[top] -= in.k;
            break;
        case OpCode::MulK:
            stack[top] *= in.k;
            break;
        case OpCode::DivK:
            stack[top] /= in.k;
            break;
        case OpCode::PowK:
            stack[top] = powerOf(stack[top], in.k);
            break;
        case OpCode::KSub:
            // KSub and KDiv put the constant on the left: "3-x" can be X followed by KSub with
            // k=3.
            stack[top] = in.k - stack[top];
            break;
        case OpCode::KDiv:
            stack[top] = in.k / stack[top];
            break;
        case OpCode::AddX:
            stack[top] += x;
            break;
        case OpCode::SubX:
            stack[top] -= x;
            break;
        case OpCode::MulX:
            stack[top] *= x;
            break;
        case OpCode::DivX:
            stack[top] /= x;
            break;
        case OpCode::Square:
            stack[top] *= stack[top];
            break;
        case OpCode::Cube:
            stack[top] = stack[top] * stack[top] * stack[top];
            break;
        }
    }
    // Exactly one value must remain. An empty program or leftover values give NaN.
    return top == 0 ? stack[0] : std::numeric_limits<double>::quiet_NaN();
}

double ExpressionProgram::evaluate(double x) const
{
    const double v = evaluateRaw(x);
    // Infinities become NaN here, so 1/(x-1) at 1 and an overflowing exp(1000) both read as
    // undefined.
    return std::isfinite(v) ? v : std::numeric_limits<double>::quiet_NaN();
}

} // namespace brivo::mathtools
