// Parses a calculator token line (one token per key press) into an expression tree.
#pragma once

#include "mathtools/calculator/CalcTypes.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace brivo::mathtools {

struct CalcNode {
    enum class Kind {
        Number,   // value
        Constant, // text: π e i Ran#
        Variable, // text: A–F M X Y Z Ans PreAns
        Array,    // text: MatA … VctAns
        Negate,   // kids[0]
        Binary,   // text: the operator token; kids[0], kids[1]
        Postfix,  // text: ² ³ ⁻¹ ! % ° ʳ ^( ; kids[0] (and kids[1] for ^()
        Function, // text: the function token with its "("; kids: the arguments
        Fraction, // kids: numerator, denominator
        Mixed,    // kids: whole, numerator, denominator
        Equation, // kids: left, right
        Cell,     // column (0–4), row (1–45)
        Range,    // two cells
    };
    Kind kind = Kind::Number;
    QString text;
    double value = 0;
    int column = 0;
    int row = 0;
    std::vector<CalcNode> kids;
};

// Longest accepted line and deepest nesting; deeper lines are syntax errors.
inline constexpr int kMaxCalcTokens = 1000;
inline constexpr int kMaxCalcNesting = 150;

struct CalcParseResult {
    std::optional<CalcNode> tree;
    CalcError error = CalcError::Syntax;
};

CalcParseResult parseCalcLine(const QStringList& tokens, bool sheet = false);

// How many arguments a function token takes (min, max); {0, 0} when the token is no function.
std::pair<int, int> calcFunctionArity(const QString& token);

} // namespace brivo::mathtools
