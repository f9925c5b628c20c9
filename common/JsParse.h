// Readings of loosely typed values the way the notebook files were always read:
// parseInt and Number semantics of JavaScript, so that old files keep their meaning.
#pragma once

#include "common/JsonValue.h"

#include <optional>

namespace brivo {

// parseInt(String(v), 10): leading spaces, a sign and digits; nullopt where JavaScript gives NaN.
std::optional<double> jsParseInt(const JsonValue& v);
// Number(text) for a settings string: nullopt where JavaScript gives NaN, ±Infinity for
// "Infinity" and for decimal text too large for a double.
std::optional<double> jsNumber(const QString& text);

} // namespace brivo
