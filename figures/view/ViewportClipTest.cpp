// Cutting far-away geometry to the painted area: the parts that can be seen stay exact.
#include "figures/view/ViewportClip.h"
#include "figures/view/DisplayList.h"
#include "figures/view/DisplayListPainter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <limits>

namespace brivo::figures {
namespace {

// A 20×20 area centred on the origin.
const QRectF kArea(-10, -10, 20, 20);
constexpr double kHuge = 1e199;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each case lists the expected runs in order. "hugeAcross" must land exactly on ±10 even though it
// starts 1e199 away. "outAndBack" leaves through the right edge and returns, giving two runs. In
// "notFinite", the NaN point breaks the line on both of its sides.
TEST(ViewportClip, PolylinesKeepOnlyTheirRunsInsideTheArea)
{
    struct Case {
        const char* name;
        QPolygonF line;
        std::vector<QPolygonF> runs;
    } cases[] = {
        {"inside", QPolygonF{QPointF(0, 0), QPointF(5, 5)}, {QPolygonF{QPointF(0, 0), QPointF(5, 5)}}},
        {"hugeAcross", QPolygonF{QPointF(-kHuge, 0), QPointF(kHuge, 0)}, {QPolygonF{QPointF(-10, 0), QPointF(10, 0)}}},
        {"outside", QPolygonF{QPointF(20, 20), QPointF(kHuge, 30)}, {}},
        {"outAndBack",
         QPolygonF{QPointF(0, 0), QPointF(20, 0), QPointF(20, 5), QPointF(0, 5)},
         {QPolygonF{QPointF(0, 0), QPointF(10, 0)}, QPolygonF{QPointF(10, 5), QPointF(0, 5)}}},
        {"notFinite",
         QPolygonF{QPointF(0, 0), QPointF(1, 1), QPointF(kNaN, 0), QPointF(2, 2), QPointF(3, 3)},
         {QPolygonF{QPointF(0, 0), QPointF(1, 1)}, QPolygonF{QPointF(2, 2), QPointF(3, 3)}}},
    };
    for (const Case& c : cases) {
        const std::vector<QPolygonF> got = clipPolyline(c.line, kArea);
        ASSERT_EQ(got.size(), c.runs.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i], c.runs[i]) << c.name << " run " << i;
    }
}

TEST(ViewportClip, PolygonsAreCutToTheArea)
{
    const QPolygonF huge{QPointF(-kHuge, -kHuge), QPointF(kHuge, -kHuge), QPointF(kHuge, kHuge), QPointF(-kHuge, kHuge)};
    // A square 1e199 wide is cut to exactly the area.
    EXPECT_EQ(clipPolygon(huge, kArea).boundingRect(), kArea);
    const QPolygonF half{QPointF(0, -kHuge), QPointF(kHuge, -kHuge), QPointF(kHuge, kHuge), QPointF(0, kHuge)};
    // The left edge at x = 0 survives, and the other three sides are cut to the area.
    EXPECT_EQ(clipPolygon(half, kArea).boundingRect(), QRectF(0, -10, 10, 20));
    // A triangle wholly outside the area leaves nothing.
    EXPECT_TRUE(clipPolygon(QPolygonF{QPointF(50, 50), QPointF(60, 50), QPointF(60, 60)}, kArea).isEmpty());
    EXPECT_FALSE(needsViewportClip(QRectF(-1, -1, 2, 2), kArea));
    // One side extending 1e199 units needs cutting, while the small box inside the area does not.
    EXPECT_TRUE(needsViewportClip(QRectF(-1, -1, kHuge, 2), kArea));
}

// A circle ten million pixels wide whose edge passes through the image: the visible arc is where
// the circle is, and its fill covers exactly its side of it.
TEST(ViewportClip, AHugeCircleShowsItsTrueArcAndFill)
{
    // The centre is at 50 + r, so the leftmost point of the circle is at (50, 50). Pixel 20 lies
    // outside it and pixel 80 inside. At (80, 5) the circle bends away by only about 45²/(2·10⁷) ≈
    // 0.0001 px, so the fill still covers that pixel.
    constexpr double r = 1e7;
    DisplayList list;
    DisplayItem circle;
    circle.shape = DisplayItem::Shape::Circle;
    circle.points << QPointF(50 + r, 50);
    circle.radius = r;
    circle.stroke = Qt::black;
    circle.fill = QColor(0, 0, 255);
    circle.width = 2;
    list.items.push_back(circle);
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // A fresh painter on the image, under the identity transform.
    QPainter painter(&image);
    paintDisplayList(painter, list);
    painter.end();
    EXPECT_LT(qGray(image.pixel(50, 50)), 80) << "the edge";
    EXPECT_EQ(image.pixel(20, 50), QColor(Qt::white).rgb()) << "outside the circle";
    EXPECT_EQ(image.pixel(80, 50), QColor(0, 0, 255).rgb()) << "inside the circle";
    EXPECT_EQ(image.pixel(80, 5), QColor(0, 0, 255).rgb()) << "inside, near the top";
}

} // namespace
} // namespace brivo::figures
