// A compiled function as data: a flat postfix program run by a small stack machine.
#pragma once

#include "mathtools/expr/ExpressionSymbols.h"

#include <cstdint>
#include <vector>

namespace brivo::mathtools {

enum class OpCode : std::uint8_t {
    Const,
    X,
    Add,
    Sub,
    Mul,
    Div,
    Pow,
    Neg,
    Call,
    // Fused forms: the right operand is the constant k or the variable x.
    AddK,
    SubK,
    MulK,
    DivK,
    PowK,
    KSub,
    KDiv,
    AddX,
    SubX,
    MulX,
    DivX,
    Square,
    Cube,
};

struct Instruction {
    OpCode op = OpCode::Const;
    FunctionId fn = FunctionId::Sin;
    double k = 0.0;
};

// The deepest value stack a program may need; the compiler refuses deeper programs.
inline constexpr int kMaxProgramStack = 256;

class ExpressionProgram {
public:
    ExpressionProgram() = default;
    explicit ExpressionProgram(std::vector<Instruction> code) : m_code(std::move(code)) {}

    // The value at x, or NaN where the function is undefined (any non-finite result).
    double evaluate(double x) const;
    // The raw IEEE result, infinities kept.
    double evaluateRaw(double x) const;

    const std::vector<Instruction>& code() const { return m_code; }

private:
    std::vector<Instruction> m_code;
};

double applyFunction(FunctionId fn, double v);
double powerOf(double base, double exponent);

} // namespace brivo::mathtools
