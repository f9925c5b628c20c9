/*
 * Tests insertPicture with pictures made from filled QImages. They check the stored box, the
 * message, the undo depth and, on a turned page, the stored pixels.
 */
#include "board/edit/PictureInsert.h"

#include "board/model/BoardDocument.h"
#include "board/render/ImageDecode.h"

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::board;

namespace {

Picture picture(QSize size, QImage::Format format = QImage::Format_RGB32)
{
    QImage img(size, format);
    img.fill(Qt::darkGreen);
    return pictureFromImage(img);
}

// Unlike the production helper this does not normalize, so the checks also confirm that x1,y1 is
// the top-left.
QRectF boxOf(const BoardObject& o)
{
    return QRectF(QPointF(o.value(u"x1").toDouble(), o.value(u"y1").toDouble()),
                  QPointF(o.value(u"x2").toDouble(), o.value(u"y2").toDouble()));
}

} // namespace

TEST(PictureInsert, SizedIntoTheViewAsOneUndoStep)
{
    BoardDocument doc;
    // {700} sets only viewCenterY. 1600 × 1200 scales by 0.4 to 640 × 480, placed at x 105 and y
    // 700 − 240.
    const InsertedPicture r = insertPicture(doc, picture({1600, 1200}), {700}, 1);
    ASSERT_FALSE(r.id.isEmpty());
    EXPECT_EQ(r.message, QString::fromUtf8("Đã chèn ảnh tài liệu vào trang vở!"));
    ASSERT_EQ(doc.content().objects.size(), 1u);
    const BoardObject& o = doc.content().objects[0];
    EXPECT_EQ(boxOf(o), QRectF(105, 700 - 240, 640, 480));
    EXPECT_FALSE(o.value(u"doc").toBool());
    EXPECT_FALSE(o.locked());
    EXPECT_EQ(doc.history().undoDepth(), 1u);

    // A requested width keeps the aspect and centres on the page, shifted.
    insertPicture(doc, picture({400, 200}), {700, 300.0, 20}, 2);
    // 400 × 200 at width 300 is 300 × 150. The first 300 is (kPageW − 300)/2 and 20 is the shift.
    EXPECT_EQ(boxOf(doc.content().objects[1]), QRectF(300 + 20, 700 - 75, 300, 150));

    // Refused pictures add nothing.
    const InsertedPicture bad = insertPicture(doc, Picture{{}, {}, QStringLiteral("Ảnh quá lớn")}, {700}, 3);
    // A picture carrying its own error passes that text through as the message.
    EXPECT_TRUE(bad.id.isEmpty());
    EXPECT_EQ(bad.message, QString::fromUtf8("Ảnh quá lớn"));
    EXPECT_EQ(doc.content().objects.size(), 2u);
}

TEST(PictureInsert, OnAQuarterTurnedPageThePictureIsStoredTurnedBack)
{
    BoardDocument doc;
    NotebookContent c;
    c.pageRot.insert(0, 90);
    doc.resetContent(c);
    // An ARGB32 image gives a PNG source, which stays PNG after turning.
    insertPicture(doc, picture({200, 100}, QImage::Format_ARGB32), {600}, 1);
    const BoardObject& o = doc.content().objects[0];
    const QRectF box = boxOf(o);
    // Placed 200 × 100 at x 105, then turned about its centre.
    EXPECT_EQ(box.size(), QSizeF(100, 200));
    EXPECT_EQ(box.center(), QPointF(105 + 100, 600));
    EXPECT_EQ(imageSrcKind(o.value(u"src").toString()), ImageSrcKind::Png);
    // The pixels themselves are turned, not only the box.
    EXPECT_EQ(decodeImageSrc(o.value(u"src").toString()).size(), QSize(100, 200));
}
