// Base-N integer arithmetic: DEC, HEX, BIN and OCT, 32-bit, with logic operators.
#pragma once

#include "mathtools/calculator/CalcTypes.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace brivo::mathtools {

enum class NumberBase { Dec = 10, Hex = 16, Bin = 2, Oct = 8 };

// tokens: digits and letters A–F one per token, "+", "-", "×", "÷", "(", ")", "and", "or",
// "xor", "xnor", "Not(", "Neg(", and the prefixes "d", "h", "b", "o" before a literal.
// Precedence, loosest first: or / xor / xnor, and, + −, × ÷, unary minus. Raises CalcFailure.
std::int32_t evaluateBaseN(const QStringList& tokens, NumberBase base);

// HEX: 8 upper-case digits; OCT: 11 digits; BIN: 32 digits in four groups of 8; DEC: signed.
QString formatBaseN(std::int32_t value, NumberBase base);

} // namespace brivo::mathtools
