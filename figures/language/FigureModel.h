// The compiled figure: named points and the elements built on them. Plain data, immutable
// once compiled; the view draws and picks it.
#pragma once

#include "figures/language/ConvexHull.h"
#include "figures/language/Vec3.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace brivo::figures {

// Colours are "#rrggbb" texts; an empty colour means the palette's ink (or its default).
struct Style {
    QString color;
    std::optional<bool> dash; // true forced dashed, false forced solid, empty automatic
    bool thick = false;
    bool measure = false; // angles: write the value in degrees
    bool noGrid = false;  // 2D axes without the unit grid
};

// Line indices are 0-based over all lines of the code, empty ones included.
struct Segment {
    QString a, b;
    Style style;
    int line = 0;
    bool fromPoly = false;
    bool fromSolid = false;
};

struct StraightLine { // infinite lines and rays: through a towards b
    QString a, b;
    Style style;
    int line = 0;
};

struct Fill {
    QStringList names; // polygon corners, or empty for a disc
    QString circle;    // centre of the filled disc
    QString color;
    int line = 0;
};

struct Circle {
    QString c;
    double r = 0;
    QString rp; // rim point, or empty
    Style style;
    int line = 0;
};

struct Ellipse {
    QString c;
    double a = 0, b = 0;
    Style style;
    int line = 0;
};

struct Parabola {
    QString v;
    double a = 0;
    bool horizontal = false; // "ngang": x = v.x + a (y - v.y)^2
    Style style;
    int line = 0;
};

struct Cone {
    QString s, o;
    double r = 0;
    Style style;
    int line = 0;
};

struct Cylinder { // a frustum when r2 is set (radius at o2)
    QString o1, o2;
    double r = 0;
    std::optional<double> r2;
    Style style;
    int line = 0;
};

struct Sphere {
    QString o;
    double r = 0;
    Style style;
    int line = 0;
    bool half = false;
};

struct AngleMark { // right-angle or angle mark at names[1]
    QString names[3];
    Style style;
    int line = 0;
};

struct Arc {
    QString o, a, b;
    bool sector = false;
    Style style;
    int line = 0;
};

struct Measure {
    enum class Kind { Length, Area };
    Kind kind = Kind::Length;
    QStringList names;
    Style style;
    int line = 0;
};

struct Guide {
    QString n;
    Style style;
};

struct Tag {
    QString n;
    QString text;
    int line = 0;
};

struct Axes {
    double len = 0;
    int dim = 2;
    bool grid = true;
    Style style;
};

struct FreePoint {
    int line = 0;
    int dims = 2;
};

struct LineError {
    int line = 0; // 0-based
    QString message;
    QString text() const { return QStringLiteral("Dòng %1: %2").arg(line + 1).arg(message); }
};

struct CompiledFigure {
    QHash<QString, Vec3> pts;
    QStringList order;
    QHash<QString, QSet<QString>> deps;
    QHash<QString, FreePoint> free;
    QHash<QString, int> ptLine;
    std::vector<Segment> segs;
    std::vector<StraightLine> lines;
    std::vector<StraightLine> rays;
    std::vector<Fill> fills;
    std::vector<Hull> solids;
    std::vector<Circle> circles;
    std::vector<Ellipse> ellipses;
    std::vector<Parabola> parabolas;
    std::vector<Cone> cones;
    std::vector<Cylinder> cylinders;
    std::vector<Sphere> spheres;
    std::vector<AngleMark> rights;
    std::vector<AngleMark> angles;
    std::vector<StraightLine> vecs;
    std::vector<Arc> arcs;
    std::vector<Measure> measures;
    std::vector<Guide> guides;
    QSet<QString> coordLabels;
    QSet<QString> nolabel;
    QSet<QString> hidden;
    std::vector<Tag> tags;
    std::optional<Axes> axes;
    bool is3d = false;
    std::vector<LineError> errs;

    std::optional<Vec3> point(const QString& name) const
    {
        const auto it = pts.constFind(name);
        return it == pts.constEnd() ? std::nullopt : std::optional<Vec3>(*it);
    }
    QStringList errorTexts() const
    {
        QStringList out;
        for (const LineError& e : errs)
            out << e.text();
        return out;
    }
};

} // namespace brivo::figures
