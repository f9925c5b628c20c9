// The plane figure description the engine builds from intents: named points with their
// constructions, circles and lines known by name, the drawing statements, and the relations
// the problem states, which are checked on the compiled figure.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace brivo::figures::problem {

// A relation the problem states, checked on the compiled model.
struct GeometryCheck {
    enum class Kind {
        Midpoint,       // p0 is the midpoint of p1 p2
        OnLine,         // p0 lies on line p1 p2
        Perpendicular,  // p0p1 ⊥ p2p3
        Parallel,       // p0p1 ∥ p2p3
        EqualLength,    // |p0p1| = |p2p3|
        Outside,        // p0 is farther from p1 than |p1 p2|
        Distinct,       // p0 ≠ p1
        NonCollinear,   // p0 p1 p2 form a triangle
        BisectorRatio,  // p0 on p2p3 divides it as |p1p2| : |p1p3| (inner bisector from p1)
        Between,        // p0 lies on segment p1 p2, strictly inside
        OnRay,          // p0 lies on the ray from p1 through p2, not at p1
        OppositeSides,  // p0 and p1 lie on different sides of line p2 p3
        Angle,          // the angle p0 p1 p2 measures `value` degrees
        EqualPower,     // p0 has the same power to the circle (p1 through p2) and (p3 through p4)
    };
    Kind kind = Kind::OnLine;
    QStringList p;
    QString subject;    // the point this check belongs to (pruned when it fails)
    double value = 0;   // the measure an Angle check wants, in degrees
};

// One statement of figure code, with the point it defines and the points it uses.
struct CodeLine {
    QString text;
    QString defines;
    QStringList uses;
};

struct FigureCircle {
    QString centre;
    QString radius;     // a number, or a point on the circle
    QString rim;        // a point on the circle, for the checks
};

struct PlaneFigure {
    std::vector<CodeLine> points;
    std::vector<CodeLine> shapes;
    std::vector<CodeLine> marks;
    QHash<QString, FigureCircle> circles;
    QHash<QString, QStringList> lines;     // named lines → two points
    QSet<QString> freePoints;
    QSet<QString> segmentsDrawn;           // "A|B" with A < B
    std::vector<GeometryCheck> checks;
    QStringList errors;                    // intents that could not be built, in Vietnamese
    QStringList droppedNames;              // points whose defining intent failed

    bool hasPoint(const QString& name) const;
    QStringList pointNames() const;
    /// The figure code: points, shapes, right-angle marks, then `an` with the hidden names.
    QString code() const;
    /// Removes the named points and every statement that uses them; returns what was removed.
    QStringList prune(const QSet<QString>& names);
};

} // namespace brivo::figures::problem
