// Side comparisons stated in a problem ("tam giác ABC vuông tại A (AB < AC)", "hình thang ABCD
// (AB // CD, AB < CD)", "đáy nhỏ AB, đáy lớn CD") decide which way round a shape's default
// outline is laid out.
#pragma once

#include "figures/problem/ProblemTypes.h"

namespace brivo::figures::problem {

/// A shape drawn at its default outline (a `draw-shape` with no explicit coordinates) that breaks
/// a comparison of two of its sides stated in `problem` gets the outline's corners in another
/// order: a turn or mirror image of the outline that keeps what its variant says (the right
/// angle, the apex, the parallel sides) and satisfies every comparison, as explicit coordinates.
/// A shape no order can satisfy is left as it is.
void orderShapesBySideComparisons(std::vector<Intent>& intents, const QString& problem);

} // namespace brivo::figures::problem
