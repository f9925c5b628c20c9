// Shapes, points, connecting segments and angle marks through the display-list painter.
#include "board/render/DynamicDrawers.h"

#include "board/pens/InkColor.h"
#include "figures/dynamic/AngleMarks.h"
#include "figures/dynamic/DashPattern.h"
#include "figures/dynamic/ShapeDisplay.h"
#include "figures/view/DisplayListPainter.h"

#include <QPainter>

#include <cmath>

namespace brivo::board {
namespace {

using figures::DisplayItem;
using figures::DisplayList;
using figures::DisplayRole;
using figures::readCoord;

constexpr double kPointDotRadius = 3.6;
constexpr double kAngleMarkWidth = 1.6;

// Reads an {x, y} object with NaN as the fallback for each coordinate, so a position comes back
// only when both coordinates read as finite numbers.
std::optional<QPointF> stepPos(const JsonValue& v)
{
    const JsonObject& o = v.object();
    const double x = readCoord(o.value(u"x"), NAN), y = readCoord(o.value(u"y"), NAN);
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    return QPointF(x, y);
}

// The object's stored colour name, resolved against how dark the paper is.
QColor inkOf(const BoardObject& obj, const RenderContext& ctx)
{
    return resolveInk(obj.value(u"color").toString(), ctx.darkPaper);
}

} // namespace

// The shape model is read from the whole record, and its display list is inked with the model's
// own colour rather than the object's colour field.
void drawShapeObject(QPainter& p, const BoardObject& obj, const RenderContext& ctx)
{
    const figures::ShapeModel s = figures::readShape(obj.data());
    figures::paintDisplayList(p, figures::buildShapeDisplayList(s, resolveInk(s.color, ctx.darkPaper)));
}

void drawPointObject(QPainter& p, const BoardObject& obj, const RenderContext& ctx)
{
    const auto pos = stepPos(JsonValue(obj.data()));
    if (!pos)
        return;
    const QColor ink = inkOf(obj, ctx);
    DisplayList list;
    DisplayItem dot;
    dot.shape = DisplayItem::Shape::Circle;
    dot.role = DisplayRole::PointDot;
    dot.points = QPolygonF({*pos});
    dot.radius = kPointDotRadius;
    dot.fill = ink;
    list.items.push_back(dot);
    const QString label = obj.value(u"label").toString();
    if (!label.isEmpty()) {
        DisplayItem text;
        text.shape = DisplayItem::Shape::Text;
        text.role = DisplayRole::PointLabel;
        // The label sits at the point plus (ldx, ldy), by default 8 right and 10 up. It is cut to
        // 40 characters and sized from fontSize (default 19), kept within 4 to 200.
        text.points = QPolygonF({*pos + QPointF(readCoord(obj.value(u"ldx"), 8), readCoord(obj.value(u"ldy"), -10))});
        text.text = label.left(40);
        const double size = readCoord(obj.value(u"fontSize"), 19);
        text.fontPx = std::clamp(size, 4.0, 200.0);
        text.serif = text.italic = text.bold = true;
        text.fill = ink;
        list.items.push_back(text);
    }
    figures::paintDisplayList(p, list);
}

void drawDynSegmentObject(QPainter& p, const BoardObject& obj, const RenderContext& ctx)
{
    const double x1 = readCoord(obj.value(u"x1"), NAN), y1 = readCoord(obj.value(u"y1"), NAN);
    const double x2 = readCoord(obj.value(u"x2"), NAN), y2 = readCoord(obj.value(u"y2"), NAN);
    // The sum is finite only if all four coordinates are, so one NaN or infinity drops the whole
    // segment.
    if (!std::isfinite(x1 + y1 + x2 + y2))
        return;
    double lw = obj.value(u"lineWidth").toDouble(2.3);
    // A missing, non-finite or non-positive width falls back to 2.3, and a width above 200 is
    // capped at 200.
    lw = std::isfinite(lw) && lw > 0 ? std::min(lw, 200.0) : 2.3;
    DisplayList list;
    list.items.push_back(figures::strokeItem(DisplayRole::Segment, obj.id(), QPolygonF{QPointF(x1, y1), QPointF(x2, y2)}, inkOf(obj, ctx), lw,
                                             figures::getDashPattern(obj.value(u"dashStyle").toString(), lw)));
    figures::paintDisplayList(p, list);
}

void drawAngleMarkObject(QPainter& p, const BoardObject& obj, const RenderContext& ctx)
{
    // All three positions are needed: the arm ends p1 and p2 and the vertex v.
    const auto p1 = stepPos(obj.value(u"p1")), v = stepPos(obj.value(u"v")), p2 = stepPos(obj.value(u"p2"));
    if (!p1 || !v || !p2)
        return;
    const QColor ink = inkOf(obj, ctx);
    const QString mode = obj.value(u"mode").toString(QStringLiteral("auto_deg"));
    DisplayList list;
    // right_square draws a square symbol of side 14. Any other mode draws an arc, with the degree
    // text unless the mode is arc_only, so the default auto_deg includes the text.
    if (mode == u"right_square")
        figures::addRightAngleSymbol(list, *v, *p1, *p2, 14, ink, kAngleMarkWidth);
    else
        figures::addAngleArcAndDeg(list, *v, *p1, *p2, ink, mode != u"arc_only", kAngleMarkWidth);
    figures::paintDisplayList(p, list);
}

} // namespace brivo::board
