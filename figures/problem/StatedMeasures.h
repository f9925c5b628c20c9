// The measures a problem gives (angles, lengths, equal sides, ratios and orders of sides) and
// whether a drawn figure holds them. A figure that leaves one out is not whole: the measure goes
// on the teacher's to-do list.
#pragma once

#include "figures/construction/Intent.h"
#include "figures/language/FigureModel.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace brivo::figures::problem {

struct StatedMeasure {
    enum class Kind { Angle, Length, Equal, Ratio, Order, Rotation, Homothety, Vectors };
    Kind kind = Kind::Length;
    QString text;        // as written in the problem: "góc ABC = 60°", "AB = 3 cm"
    QStringList points;  // Angle: three names (vertex in the middle) or the vertex alone;
                         // Length: a side "AB", or the centre "O" of a radius; Equal, Ratio and
                         // Order: the first side, then the other ("AB", "AC")
    double value = 0;    // degrees; a length in its unit; the ratio first/second
    QString unit;        // Length: "cm" for numbers, or the letter the length is a multiple of
    bool radius = false; // Length: the radius of the circle centred at points[0]
    QChar bound = u'=';  // Angle: '<' or '>' for "góc A < 90°"
    // Rotation and Homothety: points[0] is the centre, `value` the angle in degrees or the
    // ratio. Vectors: the sum of coefficient × vector XY over the terms is zero; points holds
    // the terms' X and Y in turn, `coefficients` one number a term.
    std::vector<double> coefficients;
};

/// The measures stated in `text`, the given clauses of a normalised problem.
std::vector<StatedMeasure> statedMeasures(const QString& text);

/// The measures `figure` does not hold (or cannot be checked on, a point being absent), as
/// written. `intents` give the polygons that name an angle by its vertex alone ("góc B").
QStringList unmetMeasures(const CompiledFigure& figure, const std::vector<StatedMeasure>& measures,
                          const std::vector<construction::Intent>& intents);

} // namespace brivo::figures::problem
