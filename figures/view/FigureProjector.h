// Fit and projection of a compiled figure into a box: model (z up) to surface coordinates.
#pragma once

#include "figures/language/FigureModel.h"
#include "figures/view/FigureViewTypes.h"

namespace brivo::figures {

struct FitBounds {
    Vec3 center;
    double baseScale = 55; // surface units per model unit, before zoom
};

FitBounds computeAutoFitBounds(const CompiledFigure& fig, bool mode3, double w, double h);

class FigureProjector {
public:
    FigureProjector(const CompiledFigure& fig, const FigureViewState& view, const QRectF& box);

    QPointF project(Vec3 p) const;
    double depth(Vec3 p) const; // towards the viewer
    Vec3 viewDir() const { return m_toViewer; }
    Vec3 right() const { return m_right; }
    Vec3 up() const { return m_up; }
    double scale() const { return m_scale; }
    Vec3 center() const { return m_center; }
    bool is3d() const { return m_mode3; }
    const QRectF& box() const { return m_box; }
    // The model point on the plane through the centre parallel to the screen (flat: z = 0).
    Vec3 unproject(QPointF surface) const;
    // Camera-plane coordinates of a surface point relative to the view centre, in model units.
    QPointF cameraPlane(QPointF surface) const;

private:
    QRectF m_box;
    bool m_mode3;
    Vec3 m_center;
    double m_scale;
    QPointF m_origin; // box centre plus pan
    Vec3 m_right, m_up, m_toViewer;
};

} // namespace brivo::figures
