// Notes in brackets that qualify a construction: an order along a line ("A nằm giữa M và B"),
// a point to avoid ("C khác A và B"). They are read into the construction they belong to, so
// that the reading rules see the construction itself and not a note standing in front of it.
#pragma once

#include <QString>

namespace brivo::figures::problem {

/// Rewrites the notes of a repaired statement:
/// - an order note after the two points where a line cuts ("cắt (O) tại B và A (A nằm giữa M
///   và B)", "cát tuyến MDC (C nằm giữa M và D)", "(MC < MD)") lists the point nearer the
///   outside point first, the way the rules read which cut is nearer, and is then dropped;
/// - a note that a point differs from others ("(C khác A, B)", "(D ≠ B)") is dropped: points
///   taken on a circle or cut a second time are drawn apart from the named ones already.
/// - a note that puts a point taken on a circle on one of its arcs ("M thuộc (O) (M thuộc cung
///   nhỏ AB)", "(D và A nằm khác phía đối với BC)") replaces the circle by the arc;
/// Other notes ("H nằm giữa O và B" about a foot, "B là tiếp điểm", "H ∈ BC") are left for the
/// rules, which read them as where the point lies.
QString readBracketNotes(const QString& text);

} // namespace brivo::figures::problem
