// The symbols of the function language: the one-argument functions and the two constants.
#pragma once

#include <QChar>
#include <QStringView>

#include <array>
#include <cstdint>

namespace brivo::mathtools {

enum class FunctionId : std::uint8_t {
    Asin,
    Acos,
    Atan,
    Sinh,
    Cosh,
    Tanh,
    Sqrt,
    Cbrt,
    Sign,
    Floor,
    Ceil,
    Round,
    Sin,
    Cos,
    Tan,
    Cot,
    Abs,
    Log,
    Ln,
    Exp,
};

struct FunctionName {
    FunctionId id;
    const char* name;
};

// Recognition order matters only for documentation: names are matched as whole words.
inline constexpr std::array<FunctionName, 20> kFunctionNames{{
    {FunctionId::Asin, "asin"}, {FunctionId::Acos, "acos"},   {FunctionId::Atan, "atan"}, {FunctionId::Sinh, "sinh"},
    {FunctionId::Cosh, "cosh"}, {FunctionId::Tanh, "tanh"},   {FunctionId::Sqrt, "sqrt"}, {FunctionId::Cbrt, "cbrt"},
    {FunctionId::Sign, "sign"}, {FunctionId::Floor, "floor"}, {FunctionId::Ceil, "ceil"}, {FunctionId::Round, "round"},
    {FunctionId::Sin, "sin"},   {FunctionId::Cos, "cos"},     {FunctionId::Tan, "tan"},   {FunctionId::Cot, "cot"},
    {FunctionId::Abs, "abs"},   {FunctionId::Log, "log"},     {FunctionId::Ln, "ln"},     {FunctionId::Exp, "exp"},
}};

// While normalising, a recognised function name or constant is held as one private-use
// code point so that later rewrites treat it as a unit and never as letters.
inline constexpr char16_t kFunctionMarkBase = 0xE000;
inline constexpr char16_t kPiMark = 0xE100;
inline constexpr char16_t kEulerMark = 0xE101;

inline bool isFunctionMark(QChar c)
{
    return c.unicode() >= kFunctionMarkBase && c.unicode() < kFunctionMarkBase + kFunctionNames.size();
}

inline FunctionId functionOfMark(QChar c)
{
    return static_cast<FunctionId>(c.unicode() - kFunctionMarkBase);
}

inline QChar markOfFunction(FunctionId id)
{
    return QChar(static_cast<char16_t>(kFunctionMarkBase + static_cast<char16_t>(id)));
}

} // namespace brivo::mathtools
