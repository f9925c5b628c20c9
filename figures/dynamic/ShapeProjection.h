// Where a shape's vertices and edges are drawn on the page: plane rotation, the projection
// of solids by yaw and pitch, and the hidden-edge rule. Recomputed from the model each time.
#pragma once

#include "figures/dynamic/ShapeModel.h"

#include <QPointF>
#include <QRectF>

#include <optional>

namespace brivo::figures {

struct ProjectedVertex {
    QString key, label;
    double x = 0, y = 0;
    double ldx = 0, ldy = 0;
    bool has3d = false;
    double x3d = 0, y3d = 0, z3d = 0;
    bool isAux = false;

    QPointF pos() const { return {x, y}; }
};

struct ComputedEdge {
    QPointF p1, p2;
    QString k1, k2;
    bool dashed = false;
    bool isAux = false;
};

QPointF rotatePointAround(QPointF p, QPointF centre, double angle);

// The centre a plane shape turns about: (cx, cy) for circle and ellipse, else the mean of
// the stored vertices; a solid's (cx, cy).
QPointF get2DRawCenter(const ShapeModel& s);

std::vector<ProjectedVertex> getProjectedVertices(const ShapeModel& s);

// A solid vertex turned by yaw and tilted by pitch (+z towards the viewer).
struct ViewPoint {
    double x, y, z;
};
ViewPoint viewTransform(double x, double y, double z, double yaw, double pitch);

// Which faces of a solid face the viewer at its view (one flag per face).
std::vector<bool> frontFaces(const ShapeModel& s, const std::vector<ProjectedVertex>& v);

std::vector<ComputedEdge> getComputedEdges(const ShapeModel& s, const std::vector<ProjectedVertex>& v);
std::vector<ComputedEdge> getComputedEdges(const ShapeModel& s);

QRectF getShapeBounds(const ShapeModel& s);

} // namespace brivo::figures
