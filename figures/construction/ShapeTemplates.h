// Where the vertices of a shape go when nothing else places them, in figure units.
#pragma once

#include <QPointF>
#include <QString>

#include <vector>

namespace brivo::figures::construction {

struct ShapeTemplate {
    QString shape;
    QString variant;
    std::vector<QPointF> points; // empty when the shape is unknown
};

class ShapeTemplates {
public:
    /// The template of the shape and variant; an unknown variant falls back to the shape's first.
    static ShapeTemplate find(const QString& shape, const QString& variant);
};

} // namespace brivo::figures::construction
