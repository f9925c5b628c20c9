// Shared state and small emitters of one display-list build (internal to the renderer).
#pragma once

#include "figures/language/FigureModel.h"
#include "figures/view/DisplayList.h"
#include "figures/view/FigureProjector.h"
#include "figures/view/FigureViewTypes.h"

namespace brivo::figures {

// Holds only references to the figure, view, projector, palette, overlays and output list, so all
// of them must outlive one build. Every emitter below goes through polyline(), which appends one
// item to out and returns the last item; callers set their extra fields on that fresh item before
// they emit the next one.
struct RenderContext {
    const CompiledFigure& fig;
    const FigureViewState& view;
    const FigureProjector& proj;
    const FigurePalette& pal;
    const FigureOverlays& ov;
    DisplayList& out;
    double span = 4; // largest distance between two points, model units

    // A name missing from fig.pts yields a default Vec3 here, so callers that must tell the cases
    // apart check has() first.
    Vec3 at(const QString& n) const { return fig.pts.value(n); }
    bool has(const QString& n) const { return fig.pts.contains(n); }
    QPointF screen(const QString& n) const { return proj.project(at(n)); }
    // True only when the point exists and is not listed in fig.hidden.
    bool visiblePoint(const QString& n) const { return has(n) && !fig.hidden.contains(n); }
    // An empty style colour picks the fallback; any other string is handed to QColor as it stands.
    QColor colorOr(const Style& s, const QColor& fallback) const { return s.color.isEmpty() ? fallback : QColor(s.color); }
    // Only a two-dimensional axes frame counts, and only in the flat view; in 3D the same axes do
    // not qualify.
    bool oxyFrame() const { return fig.axes && fig.axes->dim == 2 && !view.mode3; }

    // The base emitter: it fills role, key, points, stroke, width and dash, and the other emitters
    // then overwrite the shape and add their own fields.
    DisplayItem& polyline(DisplayRole role, const QString& key, const QPolygonF& pts, const QColor& color, double width,
                          QVector<double> dash = {})
    {
        DisplayItem item;
        item.shape = DisplayItem::Shape::Polyline;
        item.role = role;
        item.key = key;
        item.points = pts;
        item.stroke = color;
        item.width = width;
        item.dash = std::move(dash);
        out.items.push_back(std::move(item));
        return out.items.back();
    }
    DisplayItem& polygon(DisplayRole role, const QString& key, const QPolygonF& pts, const QColor& fill,
                         const QColor& stroke = {}, double width = 0)
    {
        // By default the stroke is an invalid QColor and the width is 0, so the polygon is filled
        // only.
        DisplayItem& item = polyline(role, key, pts, stroke, width);
        item.shape = DisplayItem::Shape::Polygon;
        item.fill = fill;
        return item;
    }
    DisplayItem& dot(DisplayRole role, const QString& key, QPointF c, double r, const QColor& fill, const QColor& stroke = {},
                     double width = 0)
    {
        // The single point of the item is the circle's centre, and r becomes its radius.
        DisplayItem& item = polyline(role, key, QPolygonF{c}, stroke, width);
        item.shape = DisplayItem::Shape::Circle;
        item.radius = r;
        item.fill = fill;
        return item;
    }
    // Italic serif text with a halo outline, as point names are written.
    DisplayItem& label(DisplayRole role, const QString& key, QPointF at, const QString& text, double px, const QColor& color,
                       double haloWidth)
    {
        // No stroke is set: the text colour goes to fill, and the halo colour always comes from
        // the palette.
        DisplayItem& item = polyline(role, key, QPolygonF{at}, {}, 0);
        item.shape = DisplayItem::Shape::Text;
        item.text = text;
        item.fontPx = px;
        item.serif = true;
        item.italic = true;
        item.fill = color;
        item.halo = pal.halo;
        item.haloWidth = haloWidth;
        return item;
    }
    DisplayItem& plainText(DisplayRole role, const QString& key, QPointF at, const QString& text, double px, const QColor& color)
    {
        // Reuses label() with a halo width of 0 and then switches off serif and italic; halo still
        // holds the palette colour, but its width is 0.
        DisplayItem& item = label(role, key, at, text, px, color, 0);
        item.serif = false;
        item.italic = false;
        return item;
    }
};

// Model polyline -> surface polyline.
inline QPolygonF projectAll(const RenderContext& ctx, const std::vector<Vec3>& pts)
{
    // Projects each point in order, so the result has exactly as many points as the input.
    QPolygonF out;
    out.reserve(qsizetype(pts.size()));
    for (const Vec3& p : pts)
        out << ctx.proj.project(p);
    return out;
}

// Layers drawn by the other renderer files.
void drawStudioGrid(RenderContext& ctx);
void drawAxes(RenderContext& ctx);
void drawGuides(RenderContext& ctx);
void drawCurves(RenderContext& ctx);
void drawCones(RenderContext& ctx);
void drawCylinders(RenderContext& ctx);
void drawSpheres(RenderContext& ctx);
void drawArcs(RenderContext& ctx);

// Clips the infinite line through p with direction d to the rectangle; false when it misses.
bool clipLine(QPointF p, QPointF d, const QRectF& rect, double tMin, QPointF* a, QPointF* b);

} // namespace brivo::figures
