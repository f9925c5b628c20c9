// How a compiled figure is looked at: view angles, zoom, the box it is fitted into, the palette
// and the editing overlays of the studio.
#pragma once

#include "figures/language/Vec3.h"

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <optional>

namespace brivo::figures {

struct FigureViewState {
    bool mode3 = true; // 3D projection; false for the flat view
    double th = -0.45; // azimuth about the vertical axis, radians
    double ph = 0.32;  // elevation of the viewer, radians
    double zoom = 1;
    QPointF pan;                // offset on the surface, in surface units
    std::optional<Vec3> center; // fixed fit instead of the automatic one
    std::optional<double> baseScale;
};

struct FigurePalette {
    QColor ink{0x1d, 0x27, 0x31};
    QColor mut{0x64, 0x74, 0x8b};  // hidden and secondary lines
    QColor halo{0xfc, 0xfc, 0xfa}; // label outlines
    QColor acc{0x02, 0x84, 0xc7};  // accent

    static FigurePalette dark()
    {
        FigurePalette p;
        p.ink = QColor(0xf8, 0xfa, 0xfc);
        p.mut = QColor(0x94, 0xa3, 0xb8);
        p.halo = QColor(0x1d, 0x27, 0x31);
        return p;
    }
};

struct SnapResult {
    enum class Kind { ExistingPoint, Intersection, EdgePoint, CirclePoint, FreeSpace };
    Kind kind = Kind::FreeSpace;
    QPointF screen;            // relative to the box's top-left corner
    std::optional<Vec3> world; // the model point, when there is one
    QString badge;
    QString name;       // existing point
    QString seg1, seg2; // intersection: the two segments, as "AB"
    QString a, b;       // edge point
    double t = 0;
    QString ratioExpr; // "mid", "1/3", "2/3" or the rounded ratio
    QString o, rp;     // circle point: centre and rim point
    double r = 0;
    double deg = 0;
};

struct FigureOverlays {
    bool drawStudioGrid = false;
    bool showDraggableRings = false;
    bool onBoard = false; // the board keeps Oxy grids within the frame's extent
    std::optional<QLineF> draftLine;
    QColor draftColor;
    QStringList fillPreviewNames;
    QColor fillPreviewColor;
    std::optional<SnapResult> hoverSnap;
    QString draggingPoint;
    QStringList guides;
};

} // namespace brivo::figures
