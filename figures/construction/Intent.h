// What a problem asks to draw, as the record builder reads it: the problem-text engine writes
// intents, the construction turns them into a plane figure record.
#pragma once

#include <QHash>
#include <QPointF>
#include <QString>
#include <QStringList>

namespace brivo::figures::construction {

// What the text asks to draw. `kind` is the shape, the point constraint, the circle description,
// the line kind or the connect style, depending on `op`; `refs` are its named inputs in the
// order the record builder reads them (figures/construction/RecordBuildingPoints.cpp and
// RecordBuildingShapes.cpp).
struct Intent {
    enum class Op { DrawShape, AddPoint, Connect, DrawCircle, DrawLine, MarkShape };
    Op op = Op::AddPoint;
    QString kind;
    QString name;      // point, circle or line name; empty for shapes
    QStringList refs;  // inputs; the labels of a shape
    QString variant;   // shape variant
    int which = 0;     // branch, or index in a cycle of default positions
    double number = 0; // radius or parameter where the kind takes one
    QHash<QString, QPointF> explicitCoords;

    QString serialise() const;
};

/// The suffix of a circle the reading renamed away from its centre's name ("O_c" is the
/// circle centred at the point O).
inline constexpr char16_t kCircleSuffix[] = u"_c";

/// Splits "B'C1" into {"B'", "C1"}.
QStringList splitPointNames(const QString& joined);

} // namespace brivo::figures::construction
