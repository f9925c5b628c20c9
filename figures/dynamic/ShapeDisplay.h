// A dynamic shape as a display list in page units: edges (hidden ones dashed), arrow head,
// angle marks, vertex dots and labels. Painted by the figure view's display-list painter.
#pragma once

#include "figures/dynamic/ShapeModel.h"
#include "figures/dynamic/ShapeProjection.h"
#include "figures/view/DisplayList.h"

#include <QColor>

namespace brivo::figures {

constexpr double kVertexDotRadius = 3.3;
constexpr double kVertexLabelPx = 18;

DisplayList buildShapeDisplayList(const ShapeModel& shape, const QColor& color);

// The pieces, for the drawers of companions and the solids of revolution.
DisplayItem strokeItem(DisplayRole role, const QString& key, QPolygonF points, const QColor& color, double width,
                       QVector<double> dash = {});
void addVertexMarks(DisplayList& out, const std::vector<ProjectedVertex>& verts, const QColor& color, bool labels);
void addRevolutionSolid(DisplayList& out, const ShapeModel& s, const QColor& color);

} // namespace brivo::figures
