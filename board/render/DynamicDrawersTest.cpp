// The board draws shapes and companions through its drawer table, safely for bad records.
#include "board/model/DynamicObjects.h"
#include "board/render/ObjectRenderer.h"
#include "figures/dynamic/ShapeFactory.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace brivo::board {
namespace {

// Renders one object on a 400×400 white image and counts the pixels that are not pure white. The
// painter's scope ends before the scan, so drawing is finished by then.
int inkPixels(const BoardObject& obj, bool dark = false)
{
    QImage img(400, 400, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        RenderContext ctx;
        ctx.darkPaper = dark;
        renderSingleObject(p, obj, ctx);
    }
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

// Each kind (the pyramid_quad_reg shape, a labelled point, a dotted segment and an angle mark)
// must have a drawer and put down more than 20 pixels. The shape is also drawn on dark paper.
TEST(DynamicDrawers, EveryKindDraws)
{
    const BoardObject shape(
        figures::createDynamicShape(QStringLiteral("s"), QStringLiteral("pyramid_quad_reg"), 50, 50, 350, 350, {}));
    const BoardObject point(JsonObject{{"id", "p"}, {"type", "point"}, {"x", 100.0}, {"y", 100.0}, {"label", "M"}});
    const BoardObject seg(JsonObject{
        {"id", "g"}, {"type", "dyn_segment"}, {"x1", 10.0}, {"y1", 10.0}, {"x2", 300.0}, {"y2", 200.0}, {"dashStyle", "dotted"}});
    const BoardObject mark(JsonObject{{"id", "m"},
                                      {"type", "angle_mark"},
                                      {"p1", JsonObject{{"x", 300.0}, {"y", 200.0}}},
                                      {"v", JsonObject{{"x", 200.0}, {"y", 200.0}}},
                                      {"p2", JsonObject{{"x", 250.0}, {"y", 120.0}}}});
    for (const BoardObject* o : {&shape, &point, &seg, &mark}) {
        EXPECT_TRUE(hasObjectDrawer(o->type()));
        EXPECT_GT(inkPixels(*o), 20) << o->type().toStdString();
    }
    EXPECT_GT(inkPixels(shape, true), 20);
}

// A point with a NaN coordinate, an angle mark whose vertex is not an object and which has no
// arms, and a segment with an end at 1e300 must all leave the image white.
TEST(DynamicDrawers, BadRecordsDrawNothingOrWhatTheyCan)
{
    const BoardObject nanPoint(JsonObject{{"id", "p"}, {"type", "point"}, {"x", NAN}, {"y", 1.0}});
    const BoardObject hugeSeg(
        JsonObject{{"id", "g"}, {"type", "dyn_segment"}, {"x1", 1e300}, {"y1", 0.0}, {"x2", 1.0}, {"y2", 1.0}});
    const BoardObject noSteps(JsonObject{{"id", "m"}, {"type", "angle_mark"}, {"v", "x"}});
    const BoardObject emptyShape(JsonObject{{"id", "s"}, {"type", "shape"}, {"subtype", 7}, {"vertices", "x"}});
    for (const BoardObject* o : {&nanPoint, &hugeSeg, &noSteps})
        EXPECT_EQ(inkPixels(*o), 0) << o->type().toStdString();
    // A shape with a numeric subtype and non-array vertices only has to draw without crashing. Its
    // bounds are then expected to be a 40×40 box at the origin.
    inkPixels(emptyShape);
    EXPECT_EQ(*dynamicShapeBounds(emptyShape), QRectF(0, 0, 40, 40));
}

} // namespace
} // namespace brivo::board
