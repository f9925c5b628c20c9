// Cropping a picture: while a crop runs, presses go only to its frame. The frame's edges,
// corners and inside are grabbed within 12 screen pixels; the frame stays inside the image and
// at least 20 units wide and high. Applying cuts the kept part out of the picture (PNG for a
// PNG or a sticker, else JPEG at quality 90) as one undo step.
#pragma once

#include "board/tools/Tool.h"

#include <QPointF>
#include <QRectF>

namespace brivo::board {

class BoardDocument;
struct ToolContext;

namespace crop {
enum Grab { None = 0, Left = 1, Right = 2, Top = 4, Bottom = 8, Whole = 16 };
constexpr double kMinSide = 20;
constexpr double kGrabPx = 12;

// What a press at p grabs of the frame r (zoom: screen pixels per unit).
int grabAt(const QRectF& r, QPointF p, double zoom);
// The frame after dragging what `grab` holds from `from` to `to`, kept inside `image`.
QRectF dragged(const QRectF& start, int grab, QPointF from, QPointF to, const QRectF& image);
} // namespace crop

// Starts a crop of the image (false when it is not an image of the notebook).
bool startCrop(BoardDocument& doc, const QString& imageId);
void resetCrop(BoardDocument& doc); // the frame back to the whole image
void endCrop(BoardDocument& doc);
// Cuts the picture; ends the crop either way. False when the picture could not be read.
bool applyCrop(BoardDocument& doc);

// The picture turned by a multiple of 90° (PNG stays PNG, anything else becomes JPEG at 88);
// an unreadable picture comes back unchanged.
QString rotateImageSrc(const QString& src, int degrees);

class CropTool : public Tool {
public:
    explicit CropTool(ToolContext& ctx) : m_ctx(ctx) {}
    QString id() const override { return QStringLiteral("crop"); }
    void pointerDown(const PointerEvent& e) override;
    void pointerMove(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void cancel() override { m_grab = crop::None; }
    bool busy() const override { return m_grab != crop::None; }
    void paintOverlay(QPainter& p, const ViewTransform& view, const PageGeometry& g) const override;

private:
    ToolContext& m_ctx;
    int m_grab = crop::None;
    QPointF m_from;
    QRectF m_start;
};

} // namespace brivo::board
