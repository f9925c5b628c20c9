/*
 * Tests ObjectClipboard against the system clipboard. Copying puts a marker text with the
 * clipboard's sequence number on it, and pasting from the system accepts only the current marker.
 * Successive pastes cascade while the source is in view, and a paste can centre on a target point.
 * Copied anchors are remapped to copies or dropped. It also checks the size of PNG exports and how
 * pasted pictures become images.
 */
#include "board/edit/ObjectClipboard.h"
#include "board/edit/SelectionOps.h"
#include "board/input/BoardHarness.h"
#include "board/render/ImageDrawer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::board;

namespace {
// A harness whose context uses a clipboard bound to the system one, with a visible span from 0 to
// 800.
struct ClipboardBoard : BoardHarness {
    ClipboardBoard() : clip(QGuiApplication::clipboard()) { ctx.clipboard = &clip; }
    ObjectClipboard clip;
    VisibleSpan view{0, 800};
};
} // namespace

TEST(ObjectClipboard, CopyWritesTheMarkerAndPastesCascadeWhileTheSourceIsInView)
{
    ClipboardBoard b;
    const QString id = b.addRectKind("sshape", {100, 100, 150, 150});
    setSelectionIds(b.doc, {id});
    ASSERT_TRUE(b.clip.copySelection(b.ctx));
    EXPECT_EQ(b.lastToast(), "Đã sao chép đối tượng");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("BRIVO_CLIP:%1").arg(b.clip.sequence()));
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(b.clip.pasteFromSystem(b.ctx, b.view));
        // Paste i lands 24 × i units down and right of the source: 124, 148, 172.
        EXPECT_EQ(objectBox(b.objects().back())->topLeft(), QPointF(100 + 24 * i, 100 + 24 * i));
    }
    EXPECT_EQ(b.lastToast(), "Đã dán đối tượng");
    EXPECT_EQ(b.undoDepth(), 3);
    // Each paste selects the pasted object and switches to the select tool.
    EXPECT_EQ(b.doc.state().selection.selectedId, b.objects().back().id());
    EXPECT_EQ(b.doc.state().tools.tool, "select");
}

TEST(ObjectClipboard, PasteAtATargetCentresAndOtherTextIsLeftAlone)
{
    ClipboardBoard b;
    const QString id = b.addRectKind("sshape", {100, 100, 150, 150});
    setSelectionIds(b.doc, {id});
    b.clip.copySelection(b.ctx);
    b.clip.pasteObjects(b.ctx, QPointF(500, 500), b.view);
    EXPECT_EQ(b.ctx.boxes.get(b.objects().back())->center(), QPointF(500, 500));
    QGuiApplication::clipboard()->setText("some text copied elsewhere");
    EXPECT_FALSE(b.clip.pasteFromSystem(b.ctx, b.view));
    QGuiApplication::clipboard()->setText("BRIVO_CLIP:999"); // a marker from another copy
    EXPECT_FALSE(b.clip.pasteFromSystem(b.ctx, b.view));
    // Only the original and the one paste at (500, 500) are in the list; both rejected pastes
    // added nothing.
    EXPECT_EQ(b.objects().size(), 2u);
}

TEST(ObjectClipboard, CopiedAnchorsFollowTheCopiesOrAreDropped)
{
    ClipboardBoard b;
    const QString seg =
        b.addObject(JsonObject{{"type", "dyn_segment"}, {"x1", 100.0}, {"y1", 100.0}, {"x2", 200.0}, {"y2", 100.0}});
    const QString pt = b.addObject(JsonObject{{"type", "point"},
                                              {"x", 100.0},
                                              {"y", 100.0},
                                              {"label", "M"},
                                              {"anchor", JsonObject{{"kind", "point_obj"}, {"objId", seg}}}});
    setSelectionIds(b.doc, {seg, pt});
    b.clip.copySelection(b.ctx);
    b.clip.pasteObjects(b.ctx, std::nullopt, b.view);
    const BoardObject& copy = b.objects().back();
    // The list is seg, pt, seg's copy and pt's copy, so the copied point's anchor must name
    // objects()[2].
    EXPECT_EQ(copy.value(u"anchor").object().value(u"objId").toString(), b.objects()[2].id());
    setSelectionIds(b.doc, {pt});
    b.clip.copySelection(b.ctx);
    b.clip.pasteObjects(b.ctx, std::nullopt, b.view);
    // A point copied without its anchor object loses the anchor.
    EXPECT_TRUE(b.objects().back().value(u"anchor").isNull());
}

TEST(ObjectClipboard, PngCopyCoversTheBoxWithAMarginAtTwiceTheScale)
{
    ClipboardBoard b;
    b.addRectKind("image", {100, 100, 200, 150});
    const QImage img = ObjectClipboard::renderObjectsPng(b.objects(), "ruled_margin");
    // A 100 by 50 box with a 16-unit margin at twice the scale gives (100 + 32) × 2 = 264 by (50 +
    // 32) × 2 = 164.
    EXPECT_EQ(img.size(), QSize(264, 164));
    ASSERT_TRUE(b.clip.copyAsPng(b.ctx, {}, 0));
    EXPECT_EQ(b.lastToast(), "Đã sao chép ảnh PNG vào bộ nhớ tạm!");
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(264, 164));
    BoardHarness empty;
    ObjectClipboard clip(QGuiApplication::clipboard());
    // A board with nothing on it gives no PNG and shows a toast instead.
    EXPECT_FALSE(clip.copyAsPng(empty.ctx, {}, 0));
    EXPECT_EQ(empty.lastToast(), "Chưa có nội dung để sao chép PNG");
}

TEST(ObjectClipboard, PastedPictureBecomesAnImageAndBrokenPicturesAreRefused)
{
    ClipboardBoard b;
    QImage picture(1600, 900, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(picture);
    ASSERT_TRUE(b.clip.pasteFromSystem(b.ctx, b.view));
    const QRectF box = *objectBox(b.objects().back());
    // The 1600 by 900 picture is scaled to width 760, so its height is 760 × 900 / 1600 = 427.5.
    EXPECT_NEAR(box.width(), 760, 1e-9);
    EXPECT_NEAR(box.height(), 427.5, 1e-9);
    // An opaque picture is stored as JPEG, as the picture button stores it.
    EXPECT_TRUE(b.objects().back().value(u"src").toString().startsWith("data:image/jpeg;base64,"));
    EXPECT_EQ(b.undoDepth(), 1);
    // A null image is refused with a toast and adds no undo entry.
    EXPECT_FALSE(b.clip.insertPicture(b.ctx, QImage(), b.view));
    EXPECT_EQ(b.lastToast(), "Không dán được ảnh: ảnh hỏng hoặc quá lớn");
    EXPECT_EQ(b.undoDepth(), 1);
}
