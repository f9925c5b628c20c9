// Clean-up of the intents the rules read, before the figure is built: conflicting point
// definitions, second intersections, shape variants, triangles already defined by other
// intents, and circles named like their centre.
#pragma once

#include "figures/problem/ProblemTypes.h"

namespace brivo::figures::problem {

/// Rewrites `intents` in place; `problem` is the normalised text the rules read. Runs the
/// steps below in this order, with the side comparisons of orderShapesBySideComparisons after
/// markDefinedTriangles.
void postProcessIntents(std::vector<Intent>& intents, const QString& problem);

/// A point with several constraints keeps the strongest: a point on an arc drops `free`,
/// `onCircle` and `onSegment`; a point with a defining construction drops `onArc`, `free` and
/// `onCircle`; a point on a circle or an arc drops `onSegment`.
void resolvePointKindConflicts(std::vector<Intent>& intents);

/// A second intersection of line XY with a circle names as its `other` point (third ref) the
/// end of XY known to lie on the circle: a named end that is not on it is switched to the end
/// that is, and a missing one is filled in when exactly one end is known on the circle.
void settleSecondIntersections(std::vector<Intent>& intents);

/// With a single triangle, "cân tại X" (or two sides from X said equal, "AB = AC") makes an
/// `any` triangle isosceles with apex X; a rectangle is `tall` only when the text asks for an
/// upright one; squares, rhombi and parallelograms have one variant, `standard`.
void normaliseShapeVariants(std::vector<Intent>& intents, const QString& problem);

/// A free (`any`) triangle whose three vertices other intents define becomes a `mark-shape`
/// at the end of the list.
void markDefinedTriangles(std::vector<Intent>& intents);

/// A circle named like its centre ("(O)") is renamed "O_c", every reference to it follows,
/// and its centre becomes a point of its own: the circumcentre, incentre or excentre of the
/// circle's triangle, the midpoint of its diameter, or a free point for a circle given by its
/// centre (unless another intent defines that point already).
void separateCircleNames(std::vector<Intent>& intents);

/// The circle a name refers to: "O_c" (kCircleSuffix) and "O_t" read as "O".
QString baseCircleName(const QString& name);

} // namespace brivo::figures::problem
