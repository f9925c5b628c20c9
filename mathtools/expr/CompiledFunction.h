// A typed function compiled once into an evaluator, with its canonical text or an error.
#pragma once

#include "mathtools/expr/ExpressionProgram.h"

#include <QString>

#include <memory>

namespace brivo::mathtools {

// Longest accepted input and deepest nesting of parentheses, signs and powers.
inline constexpr qsizetype kMaxExpressionLength = 1000;
inline constexpr int kMaxExpressionNesting = 100;

/// The result of compileFunction. `fn` is empty exactly when `error` is set.
struct CompiledFunction {
    std::shared_ptr<const ExpressionProgram> fn;
    QString normalized;
    QString error;

    bool isValid() const { return fn != nullptr; }
    // f(x), NaN where undefined or when there is no evaluator.
    double operator()(double x) const;
};

/// Normalises and compiles text. Never throws; errors are Vietnamese messages.
CompiledFunction compileFunction(const QString& text);

namespace messages {
inline const char* const kEmpty = "Biểu thức trống";
inline const char* const kInvalidSymbol = "Biểu thức chứa ký hiệu không hợp lệ";
inline const char* const kSyntax = "Cú pháp hàm số chưa đúng";
inline const char* const kTooLong = "Biểu thức quá dài (tối đa 1000 ký tự)";
inline const char* const kTooDeep = "Biểu thức lồng nhau quá sâu";
} // namespace messages

} // namespace brivo::mathtools
