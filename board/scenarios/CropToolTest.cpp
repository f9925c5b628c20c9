/*
 * Tests the crop tool in five areas. It checks hit-testing of the frame's edges at several zooms
 * and the clamping of the frame while it is dragged. It checks that applying a crop through the
 * board harness is one undoable edit that survives serialisation and rendering. It checks the
 * output format chosen for photos and for stickers, the failure paths, and picture rotation. The
 * helpers build a two-colour 100 × 50 picture as a data URL and place it over a 200 × 100 board
 * rectangle, so one picture pixel spans two board units.
 */
#include "board/tools/CropTool.h"
#include "board/input/BoardHarness.h"
#include "board/model/Snapshot.h"
#include "board/render/ImageDecode.h"
#include "board/render/SceneRenderer.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::board;

namespace {

// A 100 × 50 picture: the left half red, the right half half-transparent blue.
QString pictureSrc(const char* format)
{
    // ARGB32 carries alpha, so a PNG keeps the blue half's alpha of 128, while JPEG encoding drops
    // alpha.
    QImage img(100, 50, QImage::Format_ARGB32);
    img.fill(Qt::red);
    for (int y = 0; y < 50; ++y)
        for (int x = 50; x < 100; ++x)
            img.setPixelColor(x, y, QColor(0, 0, 255, 128));
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, format);
    // Any format other than "PNG", including "JPG", gets the jpeg data-URL prefix.
    return (QByteArray(format) == "PNG" ? QStringLiteral("data:image/png;base64,") : QStringLiteral("data:image/jpeg;base64,"))
           + QString::fromLatin1(bytes.toBase64());
}

// The image lies over (100,100)-(300,200): two units per picture pixel.
QString addImage(BoardHarness& h, const QString& src, bool sticker = false)
{
    JsonObject o{{"type", "image"}, {"src", src}, {"x1", 100}, {"y1", 100}, {"x2", 300}, {"y2", 200}};
    if (sticker)
        o.set(QStringLiteral("sticker"), true);
    return h.addObject(std::move(o));
}

const BoardObject& only(BoardHarness& h)
{
    return h.objects().front();
}

} // namespace

TEST(CropTool, GrabsEdgesCornersAndTheInsideWithinTwelveScreenPixels)
{
    // The tolerance is twelve screen pixels, so it scales as 12 / zoom in board units. The point
    // (311,150), 11 units past the right edge, grabs at zoom 1 but not at zoom 2, where the limit
    // is 6. At zoom 0.5 the limit is 24, so (90,150) still grabs Left.
    const QRectF r(100, 100, 200, 100);
    using namespace crop;
    struct {
        QPointF at;
        double zoom;
        int want;
    } cases[] = {
        {{100, 150}, 1, Left},     {{311, 150}, 1, Right},          {{200, 89}, 1, Top},    {{200, 205}, 1, Bottom},
        {{95, 95}, 1, Left | Top}, {{305, 205}, 1, Right | Bottom}, {{200, 150}, 1, Whole}, {{80, 150}, 1, None},
        {{200, 40}, 1, None},      {{311, 150}, 2, None},           {{90, 150}, 0.5, Left}, {{320, 150}, 1, None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grabAt(r, c.at, c.zoom), c.want) << c.at.x() << "," << c.at.y() << " zoom " << c.zoom;
}

TEST(CropTool, TheFrameStaysInsideTheImageAndAtLeastTwentyUnits)
{
    const QRectF image(100, 100, 200, 100);
    using namespace crop;
    // A left edge dragged past the right edge stops 20 units short of it: 300 − 20 = 280.
    EXPECT_EQ(dragged(image, Left, {100, 150}, {400, 150}, image), QRectF(280, 100, 20, 100));
    EXPECT_EQ(dragged(image, Bottom | Right, {300, 200}, {50, 50}, image), QRectF(100, 100, 20, 20));
    EXPECT_EQ(dragged(image, Top, {200, 100}, {200, 0}, image), image);
    const QRectF small(150, 120, 50, 40);
    // A whole-frame move is clamped so the 50 × 40 frame stays inside the image: x = 300 − 50 =
    // 250 and y = 200 − 40 = 160.
    EXPECT_EQ(dragged(small, Whole, {170, 140}, {570, 540}, image), QRectF(250, 160, 50, 40));
    EXPECT_EQ(dragged(small, Whole, {170, 140}, {0, 0}, image), QRectF(100, 100, 50, 40));
}

TEST(CropTool, ApplyCutsThePictureAsOneUndoStep)
{
    BoardHarness h;
    h.useTool("select");
    const QString src = pictureSrc("PNG");
    const QString id = addImage(h, src);
    ASSERT_TRUE(startCrop(h.doc, id));
    // Presses go only to the frame: the right edge dragged to the middle keeps the red half.
    h.drag({300, 150}, {200, 150});
    // The right edge moved from 300 to 200, leaving a 100-unit frame that covers only the red
    // half.
    EXPECT_EQ(h.doc.state().crop->rect, QRectF(100, 100, 100, 100));
    EXPECT_FALSE(h.doc.state().selection.selectedId.has_value());
    const int depth = h.undoDepth();
    ASSERT_TRUE(applyCrop(h.doc));
    EXPECT_FALSE(h.doc.state().crop.has_value());
    EXPECT_EQ(h.undoDepth(), depth + 1);
    EXPECT_EQ(h.lastToast(), QStringLiteral("Đã cắt ảnh! Bấm Hoàn tác nếu muốn lấy lại ảnh cũ"));
    const BoardObject& cut = only(h);
    EXPECT_EQ(cut.id(), id);
    EXPECT_EQ(cut.value(u"x2").toDouble(), 200);
    EXPECT_EQ(imageSrcKind(cut.value(u"src").toString()), ImageSrcKind::Png);
    const QImage kept = decodeImageSrc(cut.value(u"src").toString());
    // The 100 kept board units map to 50 picture pixels at two units per pixel, so the last column
    // (49) is still red.
    ASSERT_EQ(kept.size(), QSize(50, 50));
    EXPECT_EQ(kept.pixelColor(49, 25), QColor(Qt::red));

    // It survives the notebook file and draws as cut.
    const auto back = parseSnapshot(serializeBoard(h.doc.content()));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->objects.front().value(u"src").toString(), cut.value(u"src").toString());
    EXPECT_EQ(back->objects.front().value(u"x2").toDouble(), 200);
    // The page is rendered from the re-parsed snapshot rather than the live document, so what is
    // checked is the saved data.
    const QImage page = renderPageImage(*back, 0, 1, Theme::Light);
    EXPECT_EQ(page.pixelColor(150, 150 - 24), QColor(Qt::red));
    EXPECT_GT(page.pixelColor(250, 150 - 24).red(), 160); // the blue half is gone: paper there

    // One undo restores both the original source and the original x2 of 300.
    h.doc.undo();
    EXPECT_EQ(only(h).value(u"src").toString(), src);
    EXPECT_EQ(only(h).value(u"x2").toDouble(), 300);
}

TEST(CropTool, StickersKeepTransparencyPhotosBecomeJpeg)
{
    for (const auto& [format, sticker, wantPng] :
         {std::tuple{"PNG", false, true}, std::tuple{"JPG", false, false}, std::tuple{"JPG", true, true}}) {
        BoardHarness h;
        const QString id = addImage(h, pictureSrc(format), sticker);
        ASSERT_TRUE(startCrop(h.doc, id));
        h.drag({100, 150}, {240, 150}); // the left edge into the blue half
        ASSERT_TRUE(applyCrop(h.doc));
        const QString src = only(h).value(u"src").toString();
        // A PNG stays PNG, a JPG photo becomes JPEG, and a JPG sticker becomes PNG so that it
        // keeps transparency.
        EXPECT_EQ(imageSrcKind(src) == ImageSrcKind::Png, wantPng) << format << sticker;
        if (QByteArray(format) == "PNG") {
            // The left edge at 240 maps to picture column (240 − 100) / 2 = 70, inside the blue
            // half, so pixel (5,5) of the result carries alpha 128.
            EXPECT_LT(decodeImageSrc(src).pixelColor(5, 5).alpha(), 255);
        }
    }
}

TEST(CropTool, AnUnreadablePictureOrAToolChangeEndsTheCropUnchanged)
{
    BoardHarness h;
    const QString id = addImage(h, QStringLiteral("data:image/png;base64,AAAA"));
    ASSERT_TRUE(startCrop(h.doc, id));
    h.drag({300, 150}, {200, 150});
    // Applying fails on an undecodable source, yet the crop state still ends, no undo entry is
    // added and x2 stays 300.
    EXPECT_FALSE(applyCrop(h.doc));
    EXPECT_FALSE(h.doc.state().crop.has_value());
    EXPECT_EQ(h.undoDepth(), 0);
    EXPECT_EQ(only(h).value(u"x2").toDouble(), 300);

    ASSERT_TRUE(startCrop(h.doc, id));
    h.useTool("eraser");
    EXPECT_FALSE(h.doc.state().crop.has_value());
    // Starting a crop on an id that matches no object returns false.
    EXPECT_FALSE(startCrop(h.doc, QStringLiteral("nothing")));
}

TEST(CropTool, TurningAPictureSwapsItsSides)
{
    const QString png = pictureSrc("PNG");
    const QString turned = rotateImageSrc(png, 90);
    // A quarter turn swaps 100 × 50 to 50 × 100, and a half turn keeps the size. The format is
    // kept, and an undecodable source comes back unchanged.
    EXPECT_EQ(decodeImageSrc(turned).size(), QSize(50, 100));
    EXPECT_EQ(imageSrcKind(turned), ImageSrcKind::Png);
    EXPECT_EQ(decodeImageSrc(rotateImageSrc(png, 180)).size(), QSize(100, 50));
    EXPECT_EQ(imageSrcKind(rotateImageSrc(pictureSrc("JPG"), -90)), ImageSrcKind::Jpeg);
    EXPECT_EQ(rotateImageSrc(QStringLiteral("data:image/png;base64,AAAA"), 90), QStringLiteral("data:image/png;base64,AAAA"));
}
