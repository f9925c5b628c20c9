/*
 * Implements image cropping: free functions start, reset, end and apply a crop held in the
 * document state as a CropState (image id plus frame rectangle), and CropTool edits that frame
 * with the pointer. startCrop must run first; CropTool's handlers and overlay do nothing while the
 * state holds no crop. A press records what grabAt picks and the frame at that moment. Each move
 * recomputes the frame from that start through dragged. applyCrop maps the frame onto the decoded
 * picture's pixels and replaces the image object. The image rectangle is reread from the object's
 * x1, y1, x2, y2 on every use.
 */
#include "board/tools/CropTool.h"

#include "board/edit/ToolContext.h"
#include "board/model/BoardDocument.h"
#include "board/model/PageGeometry.h"
#include "board/render/ImageDecode.h"
#include "board/render/ViewTransform.h"
#include "board/tools/PointerEvent.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {

std::optional<QRectF> imageRect(const BoardObject& o)
{
    // All four coordinates must be finite numbers, or there is no rectangle. Corners may be stored
    // in any order, since min and max sort them: x1 = 50 and x2 = 10 give left 10 and width 40.
    double v[4];
    const char16_t* keys[4] = {u"x1", u"y1", u"x2", u"y2"};
    for (int i = 0; i < 4; ++i) {
        const JsonValue f = o.value(keys[i]);
        v[i] = f.toDouble(NAN);
        if (!f.isNumber() || !std::isfinite(v[i]))
            return std::nullopt;
    }
    return QRectF(QPointF(std::min(v[0], v[2]), std::min(v[1], v[3])), QPointF(std::max(v[0], v[2]), std::max(v[1], v[3])));
}

const BoardObject* findImage(const BoardDocument& doc, const QString& id)
{
    // The first object with this id that is an image; an object with the same id but another type
    // is skipped.
    for (const BoardObject& o : doc.content().objects)
        if (o.id() == id && o.type() == u"image")
            return &o;
    return nullptr;
}

QString encodePicture(const QImage& img, bool png, int jpegQuality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A PNG keeps its alpha channel. The JPEG path converts to RGB32 first, since JPEG stores no
    // alpha.
    if (png)
        img.save(&buffer, "PNG");
    else
        img.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", jpegQuality);
    // The result is a base64 data URL whose prefix matches the chosen encoding, the form
    // decodeImageSrc and imageSrcKind read back.
    return (png ? QStringLiteral("data:image/png;base64,") : QStringLiteral("data:image/jpeg;base64,"))
           + QString::fromLatin1(bytes.toBase64());
}

} // namespace

namespace crop {

int grabAt(const QRectF& r, QPointF p, double zoom)
{
    // The tolerance is kGrabPx screen pixels in world units; at zoom 2 it is 6 units. A zero or
    // negative zoom counts as 1.
    const double t = kGrabPx / (zoom > 0 ? zoom : 1);
    int grab = None;
    // An edge counts only when the press lies within the frame's extent along that edge, widened
    // by the tolerance. A press on the line of the top edge far beside the frame grabs nothing.
    const bool acrossX = p.x() >= r.left() - t && p.x() <= r.right() + t;
    const bool acrossY = p.y() >= r.top() - t && p.y() <= r.bottom() + t;
    // Top wins over Bottom and Left over Right when both are in reach, as on a frame thinner than
    // twice the tolerance. One horizontal and one vertical flag combine into a corner, e.g.
    // Top|Left = 5.
    if (acrossX && std::abs(p.y() - r.top()) <= t)
        grab |= Top;
    else if (acrossX && std::abs(p.y() - r.bottom()) <= t)
        grab |= Bottom;
    if (acrossY && std::abs(p.x() - r.left()) <= t)
        grab |= Left;
    else if (acrossY && std::abs(p.x() - r.right()) <= t)
        grab |= Right;
    // The inside moves the whole frame only when no edge is in reach.
    if (grab == None && r.contains(p))
        grab = Whole;
    return grab;
}

QRectF dragged(const QRectF& start, int grab, QPointF from, QPointF to, const QRectF& image)
{
    // A whole-frame drag keeps the size and shifts the frame by the pointer's offset, clamped so
    // it stays inside the image.
    if (grab == Whole) {
        const QPointF d = to - from;
        QRectF r = start.translated(d);
        r.moveLeft(std::clamp(r.left(), image.left(), image.right() - r.width()));
        r.moveTop(std::clamp(r.top(), image.top(), image.bottom() - r.height()));
        return r;
    }
    double l = start.left(), t = start.top(), r = start.right(), b = start.bottom();
    // Each grabbed edge takes the pointer's coordinate, stopped at the image border and kMinSide
    // short of the opposite edge. With the right edge at 100, dragging Left to x = 95 stops it at
    // 80.
    if (grab & Left)
        l = std::clamp(to.x(), image.left(), r - kMinSide);
    if (grab & Right)
        r = std::clamp(to.x(), l + kMinSide, image.right());
    if (grab & Top)
        t = std::clamp(to.y(), image.top(), b - kMinSide);
    if (grab & Bottom)
        b = std::clamp(to.y(), t + kMinSide, image.bottom());
    return QRectF(QPointF(l, t), QPointF(r, b));
}

} // namespace crop

bool startCrop(BoardDocument& doc, const QString& imageId)
{
    const BoardObject* img = findImage(doc, imageId);
    const auto rect = img ? imageRect(*img) : std::nullopt;
    // An image too small to hold a kMinSide frame cannot be cropped. So cannot a missing image or
    // one without a readable rectangle.
    if (!rect || rect->width() < crop::kMinSide || rect->height() < crop::kMinSide)
        return false;
    // The frame starts as the whole image.
    doc.mutableState().crop = CropState{imageId, *rect};
    doc.requestViewRender();
    return true;
}

void resetCrop(BoardDocument& doc)
{
    auto& c = doc.mutableState().crop;
    if (!c)
        return;
    // If the image is gone or has no readable rectangle, the frame stays as it was.
    if (const BoardObject* img = findImage(doc, c->imageId))
        if (const auto rect = imageRect(*img))
            c->rect = *rect;
    doc.requestViewRender();
}

void endCrop(BoardDocument& doc)
{
    // Re-renders only when a crop was running.
    if (!doc.state().crop)
        return;
    doc.mutableState().crop.reset();
    doc.requestViewRender();
}

bool applyCrop(BoardDocument& doc)
{
    // The state is copied before endCrop clears it.
    const std::optional<CropState> c = doc.state().crop;
    // Ending first means every return below leaves the crop ended, whether or not the cut happens.
    endCrop(doc);
    if (!c)
        return false;
    const BoardObject* img = findImage(doc, c->imageId);
    const auto box = img ? imageRect(*img) : std::nullopt;
    if (!box || box->isEmpty())
        return false;
    const QString src = img->value(u"src").toString();
    const QImage picture = decodeImageSrc(src);
    if (picture.isNull())
        return false; // not loaded: the crop just ends
    // Pixels per world unit on each axis: a 400-pixel-wide picture shown 200 units wide gives sx =
    // 2.
    const double sx = picture.width() / box->width(), sy = picture.height() / box->height();
    // The frame is clipped to the image's current rectangle before the cut.
    const QRectF r = c->rect.intersected(*box);
    const int w = std::max(1, int(std::lround(r.width() * sx))), h = std::max(1, int(std::lround(r.height() * sy)));
    // Frame offsets become pixel offsets, rounded and at least 1 pixel wide and high. With the box
    // at x 100, sx 2, and a frame from 110 to 160, the cut starts at pixel 20 and is 100 pixels
    // wide.
    const QRect cut(int(std::lround((r.x() - box->x()) * sx)), int(std::lround((r.y() - box->y()) * sy)), w, h);
    // A sticker stays PNG even if its source was not, so transparency is kept.
    const bool png = imageSrcKind(src) == ImageSrcKind::Png || img->value(u"sticker").truthy();
    // The copy keeps every other field, including the id, so replaceObject swaps the image in
    // place.
    JsonObject o = img->data();
    o.set(QStringLiteral("src"), encodePicture(picture.copy(cut), png, 90));
    // The new bounds are the kept frame, so the kept part stays where it was on the board.
    o.set(QStringLiteral("x1"), r.left());
    o.set(QStringLiteral("y1"), r.top());
    o.set(QStringLiteral("x2"), r.right());
    o.set(QStringLiteral("y2"), r.bottom());
    // The snapshot comes before the replacement: one undo restores the uncropped picture.
    doc.pushUndoSnapshot();
    doc.replaceObject(BoardObject(std::move(o)));
    emit doc.toast(QStringLiteral("Đã cắt ảnh! Bấm Hoàn tác nếu muốn lấy lại ảnh cũ"));
    return true;
}

QString rotateImageSrc(const QString& src, int degrees)
{
    const QImage picture = decodeImageSrc(src);
    if (picture.isNull())
        return src;
    // Degrees are brought into [0, 360), so -90 becomes 270. A full turn returns src untouched,
    // without re-encoding.
    const int q = ((degrees % 360) + 360) % 360;
    if (q == 0)
        return src;
    const QImage turned = picture.transformed(QTransform().rotate(q));
    return encodePicture(turned, imageSrcKind(src) == ImageSrcKind::Png, 88);
}

void CropTool::pointerDown(const PointerEvent& e)
{
    const auto& c = m_ctx.doc.state().crop;
    if (!c)
        return;
    // Press and frame are both in world units; zoom only sets the grab tolerance.
    m_grab = crop::grabAt(c->rect, e.world, m_ctx.zoom);
    m_from = e.world;
    // The press point and frame are kept so each move recomputes from the start instead of adding
    // up offsets.
    m_start = c->rect;
}

void CropTool::pointerMove(const PointerEvent& e)
{
    auto& c = m_ctx.doc.mutableState().crop;
    // With nothing grabbed, a move changes nothing.
    if (!c || m_grab == crop::None)
        return;
    const BoardObject* img = findImage(m_ctx.doc, c->imageId);
    const auto box = img ? imageRect(*img) : std::nullopt;
    if (!box)
        return;
    c->rect = crop::dragged(m_start, m_grab, m_from, e.world, *box);
    m_ctx.doc.requestViewRender();
}

void CropTool::pointerUp(const PointerEvent& e)
{
    // The release applies its final position, then clears the grab, so busy() turns false.
    pointerMove(e);
    m_grab = crop::None;
}

void CropTool::paintOverlay(QPainter& p, const ViewTransform& view, const PageGeometry& g) const
{
    const auto& c = m_ctx.doc.state().crop;
    if (!c)
        return;
    const BoardObject* img = findImage(m_ctx.doc, c->imageId);
    const auto box = img ? imageRect(*img) : std::nullopt;
    if (!box)
        return;
    // Maps a world rectangle to screen pixels. normalized keeps it valid if the mapping reverses
    // an axis.
    const auto toScreen = [&](const QRectF& r) {
        return QRectF(view.toView(g.toDisplay(r.topLeft())), view.toView(g.toDisplay(r.bottomRight()))).normalized();
    };
    const QRectF outer = toScreen(*box), kept = toScreen(c->rect);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath dim;
    // With odd-even filling, only the band between the image and the frame is dimmed; the kept
    // part stays clear.
    dim.setFillRule(Qt::OddEvenFill);
    dim.addRect(outer);
    dim.addRect(kept);
    p.fillPath(dim, QColor(15, 23, 42, 140));
    p.setPen(QPen(QColor(255, 255, 255, 128), 1));
    // Two lines each way split the frame into thirds.
    for (int i = 1; i < 3; ++i) {
        const double x = kept.left() + kept.width() * i / 3, y = kept.top() + kept.height() * i / 3;
        p.drawLine(QPointF(x, kept.top()), QPointF(x, kept.bottom()));
        p.drawLine(QPointF(kept.left(), y), QPointF(kept.right(), y));
    }
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(kept);
    // Corner arms are 22 pixels, shortened to a third of a side on small frames, so the arms of
    // opposite corners do not meet.
    const double arm = std::min({22.0, kept.width() / 3, kept.height() / 3});
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    for (const QPointF& corner : {kept.topLeft(), kept.topRight(), kept.bottomLeft(), kept.bottomRight()}) {
        // Each arm points along the frame from its corner, e.g. rightward and downward from the
        // top-left.
        const double dx = corner.x() == kept.left() ? arm : -arm, dy = corner.y() == kept.top() ? arm : -arm;
        p.drawLine(corner, corner + QPointF(dx, 0));
        p.drawLine(corner, corner + QPointF(0, dy));
    }
    p.restore();
}

} // namespace brivo::board
