// Reading the conditions that fix points taken on a line or chosen freely:
// "sao cho AD = AB", "sao cho BM = 2MC", "sao cho OA = 3 cm", "sao cho M là trung điểm của AE",
// "sao cho ABCD là hình bình hành", "sao cho DE // BC".
#pragma once

#include "figures/problem/PlaneRule.h"

namespace brivo::figures::problem {

/// Reads every condition of `text` (the words after "sao cho"), each defining one of the
/// `pending` points (points taken on the carriers recorded in the context, or chosen freely).
/// Appends the intents and returns true only when every condition was read; otherwise leaves
/// `out` untouched.
bool readPointConditions(const QString& text, const QStringList& pending, RuleContext& ctx, std::vector<Intent>& out);

/// A length written in the text ("3 cm", "2,5", "40 mm") in centimetres; negative when it is
/// not a length.
double literalLength(const QString& text);

} // namespace brivo::figures::problem
