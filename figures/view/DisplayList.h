// What a figure frame draws, as data: shapes with their pens and tags, in painting order.
// Tests read it to ask which segments are dashed without looking at pixels.
#pragma once

#include <QColor>
#include <QPolygonF>
#include <QString>
#include <QVector>

#include <vector>

namespace brivo::figures {

enum class DisplayRole {
    StudioGrid,
    Fill,
    Grid,
    Axis,
    Tick,
    Guide,
    Curve,
    SolidRim,
    Silhouette,
    SphereOutline,
    Equator,
    Line,
    Ray,
    Segment,
    Vector,
    Arc,
    Sector,
    RightMark,
    AngleMark,
    Overlay,
    Measure,
    PointDot,
    PointLabel,
    Tag,
    Snap,
};

struct DisplayItem {
    enum class Shape { Polyline, Polygon, Circle, Text };
    Shape shape = Shape::Polyline;
    DisplayRole role = DisplayRole::Segment;
    QString key;       // which element: "SA" for a segment, a point name for a label...
    QPolygonF points;  // polyline or polygon; a circle's centre; a text's anchor
    double radius = 0; // circles
    QColor stroke;     // invalid: no outline
    QColor fill;       // invalid: no fill
    double width = 1;
    QVector<double> dash; // dash and gap lengths in surface units; empty: solid
    // Texts: drawn centred on the anchor, with an outline of haloWidth in halo.
    QString text;
    double fontPx = 12;
    bool serif = false;
    bool italic = false;
    bool bold = false;
    QColor halo;
    double haloWidth = 0;
    QColor boxFill; // a rounded box behind the text, when valid
    double boxRadius = 0;

    bool dashed() const { return !dash.isEmpty(); }
};

struct DisplayList {
    QRectF clip;
    std::vector<DisplayItem> items;

    // The first item of a role and key, or nullptr.
    const DisplayItem* find(DisplayRole role, const QString& key) const
    {
        for (const DisplayItem& item : items)
            if (item.role == role && item.key == key)
                return &item;
        return nullptr;
    }
    std::vector<const DisplayItem*> all(DisplayRole role) const
    {
        std::vector<const DisplayItem*> out;
        for (const DisplayItem& item : items)
            if (item.role == role)
                out.push_back(&item);
        return out;
    }
};

} // namespace brivo::figures
