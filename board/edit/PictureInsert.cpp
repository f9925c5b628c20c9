/*
 * Turns a decoded picture into an image object on the notebook. placedSize chooses the size, and
 * insertPicture places the box at a fixed left x or centred on the page, around the view's centre
 * y. keepImageOnPaper then keeps it on the paper. A picture that lands on a turned page gets its
 * pixels and box turned back, all before one undo snapshot and the add. A refused picture yields
 * only a message.
 */
#include "board/edit/PictureInsert.h"

#include "board/edit/ObjectTransform.h"
#include "board/model/BoardDocument.h"
#include "board/model/PageGeometry.h"
#include "board/render/ImageDecode.h"

#include <QTransform>

#include <algorithm>

namespace brivo::board {
namespace {

constexpr double kMaxW = 760, kMaxH = 480, kMinW = 120, kMinH = 80;
constexpr double kDefaultX = 105;
constexpr int kTurnedJpegQuality = 88;

// Without a width the picture only shrinks to fit 760 × 480, then is raised to at least 120 × 80.
// For 1600 × 1200, s = min(1, 0.475, 0.4) = 0.4, giving 640 × 480. A width keeps the aspect, so
// 400 × 200 at width 300 gives 300 × 150. A zero natural side falls back to 320 or 200, avoiding
// division by zero.
QSizeF placedSize(QSize natural, std::optional<double> width)
{
    const double nw = natural.width() > 0 ? natural.width() : 320;
    const double nh = natural.height() > 0 ? natural.height() : 200;
    if (width && *width > 0)
        return QSizeF(*width, *width * nh / nw);
    const double s = std::min({1.0, kMaxW / nw, kMaxH / nh});
    return QSizeF(std::max(kMinW, nw * s), std::max(kMinH, nh * s));
}

// The picture turned by `degrees`; PNG stays PNG, anything else becomes JPEG.
QString turnedSrc(const QString& src, int degrees)
{
    const QImage img = decodeImageSrc(src);
    // An undecodable source is stored unturned.
    if (img.isNull())
        return src;
    const QImage turned = img.transformed(QTransform().rotate(degrees));
    if (imageSrcKind(src) == ImageSrcKind::Png) {
        // ARGB32 keeps the PNG's transparency; the other path goes through RGB32, which has no
        // alpha.
        QImage withAlpha = turned.convertToFormat(QImage::Format_ARGB32);
        return encodeDataUrl(withAlpha);
    }
    return encodeDataUrl(turned.convertToFormat(QImage::Format_RGB32), kTurnedJpegQuality);
}

QRectF boxOf(const BoardObject& o)
{
    return QRectF(QPointF(o.value(u"x1").toDouble(), o.value(u"y1").toDouble()),
                  QPointF(o.value(u"x2").toDouble(), o.value(u"y2").toDouble()))
        .normalized();
}

BoardObject withBox(const BoardObject& o, const QRectF& r)
{
    return o.with(QStringLiteral("x1"), r.left())
        .with(QStringLiteral("y1"), r.top())
        .with(QStringLiteral("x2"), r.right())
        .with(QStringLiteral("y2"), r.bottom());
}

} // namespace

InsertedPicture insertPicture(BoardDocument& doc, const Picture& picture, const InsertPictureOptions& options, qint64 nowMs)
{
    InsertedPicture out;
    if (!picture.ok() || imageSrcKind(picture.src) == ImageSrcKind::Unsupported) {
        out.message = picture.error.isEmpty() ? QStringLiteral("Không đọc được ảnh (PNG, JPG...)") : picture.error;
        return out;
    }
    const QSizeF size = placedSize(picture.size, options.width);
    // With a width, x is (kPageW − w)/2 plus the shift clamped to ±60; without one, it is the
    // fixed 105.
    const double x = options.width ? (kPageW - size.width()) / 2 + std::clamp(options.shift, -60.0, 60.0) : kDefaultX;
    const QRectF box(QPointF(x, options.viewCenterY - size.height() / 2), size);
    JsonObject o;
    o.append(QStringLiteral("id"), BoardDocument::nextId(nowMs));
    o.append(QStringLiteral("type"), "image");
    o.append(QStringLiteral("src"), picture.src);
    o.append(QStringLiteral("x1"), box.left());
    o.append(QStringLiteral("y1"), box.top());
    o.append(QStringLiteral("x2"), box.right());
    o.append(QStringLiteral("y2"), box.bottom());
    // keepImageOnPaper may move the box, so the page's turn is looked up from the box it returns.
    BoardObject obj = keepImageOnPaper(BoardObject(std::move(o)), doc.content().pageCount);

    // On a turned page the picture is stored turned back, so that it reads upright there.
    const QRectF placed = boxOf(obj);
    const int turn = doc.content().pageRot.value(pageIdxAtY(placed.center().y()), 0);
    if (turn == 90 || turn == 180 || turn == 270) {
        // 360 − turn undoes the page's turn, so a page turned 90 stores the picture turned 270.
        obj = obj.with(QStringLiteral("src"), turnedSrc(picture.src, 360 - turn));
        // At 180 the box keeps its size. At 90 and 270, width and height swap about the same
        // centre, so 200 × 100 centred at (205, 600) becomes 100 × 200 there.
        if (turn != 180) {
            QRectF turned(QPointF(0, 0), placed.size().transposed());
            turned.moveCenter(placed.center());
            obj = withBox(obj, turned);
        }
    }
    // The snapshot comes after every refusal path, so a refused picture leaves no undo entry.
    doc.pushUndoSnapshot();
    doc.addObject(obj);
    out.id = obj.id();
    out.message = QStringLiteral("Đã chèn ảnh tài liệu vào trang vở!");
    return out;
}

} // namespace brivo::board
