/*
 * Chooses the board cursor in two layers. baseCursor picks a kind from the tool, the device and
 * the pan and eraser flags. chooseCursor keeps that base while a gesture runs or the page is
 * grabbed; otherwise add-page and ruler targets win for every tool, and selection handles win for
 * select and lasso. toQCursor turns the result into a Qt standard shape, or draws a small pixmap
 * for the eraser mark and the precision dot.
 */
#include "board/input/CursorChoice.h"

#include <QCursor>
#include <QPainter>
#include <QPixmap>

#include <optional>

namespace brivo::board {
namespace {

bool penLike(const QString& tool)
{
    // Any tool id starting with "pen_", plus the line tool, takes the pen branch.
    return tool.startsWith(u"pen_") || tool == u"line_tool";
}

// The base cursor of a tool, before looking at what lies under the pointer.
CursorSpec baseCursor(const CursorInput& in)
{
    // Order of priority: panning beats the eraser hover, which beats pen tools. A pen tool
    // hovering as an eraser therefore shows the eraser mark.
    if (in.spaceHeld || in.tool == u"pan" || in.panning)
        return {in.panning ? CursorKind::Grabbing : CursorKind::Grab};
    if (in.eraserHover)
        return {CursorKind::EraserMark};
    if (penLike(in.tool)) {
        // The precision dot needs both a stylus and the setting on; it carries the resolved ink as
        // its colour.
        if (in.device == PointerEvent::Device::Pen && in.precisionCursor)
            return {CursorKind::Precision, in.ink};
        return {CursorKind::Pen};
    }
    if (in.tool == u"text_note")
        return {CursorKind::Text};
    if (in.tool == u"select")
        return {CursorKind::Arrow};
    return {CursorKind::Crosshair}; // the lasso, the laser, shapes and the builders
}

// What a hover target shows with the select tool; the lasso only has its group frame.
std::optional<CursorKind> selectHover(HoverTarget t, bool lasso)
{
    // The lasso shares every handle cursor with select except the lock badge and a bare object,
    // which fall back to the base crosshair.
    switch (t) {
    case HoverTarget::LockBadge:
        return lasso ? std::nullopt : std::optional(CursorKind::Pointer);
    case HoverTarget::DeleteButton:
    case HoverTarget::DuplicateButton:
    case HoverTarget::VertexHandle:
        return CursorKind::Pointer;
    case HoverTarget::ResizeCorner:
        return CursorKind::NwseResize;
    case HoverTarget::RotateHandle:
    case HoverTarget::OrbitHandle:
        return CursorKind::Grab;
    case HoverTarget::TableColumnLine:
        return CursorKind::ColResize;
    case HoverTarget::TableRowLine:
        return CursorKind::RowResize;
    case HoverTarget::SelectionBox:
        return CursorKind::Move;
    case HoverTarget::Object:
        return lasso ? std::nullopt : std::optional(CursorKind::Move);
    // None, AddPage and RulerOrProtractor arrive here; chooseCursor handles the last two before
    // calling.
    default:
        return std::nullopt;
    }
}

QPixmap canvas(int side)
{
    QPixmap pm(side, side);
    // A transparent fill, so only the drawn marks show.
    pm.fill(Qt::transparent);
    return pm;
}

QCursor precisionCursor(const QColor& ink)
{
    QPixmap pm = canvas(15);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A light halo keeps the dot visible on dark ink over dark paper and the reverse.
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
    // An invalid ink falls back to a fixed fill colour.
    p.setBrush(ink.isValid() ? ink : QColor(0x11, 0x18, 0x27));
    p.drawEllipse(QPointF(7.5, 7.5), 2.2, 2.2);
    p.end();
    // The 2.2 radius dot is centred at 7.5 in a 15 pixel square; hotspot (7,7) is the pixel
    // holding that centre.
    return QCursor(pm, 7, 7);
}

QCursor eraserMark()
{
    QPixmap pm = canvas(11);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A 3 px white cross is drawn first, then a 1.2 px coloured cross over it, leaving a white rim
    // around the mark.
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(QPointF(5.5, 1), QPointF(5.5, 10));
    p.drawLine(QPointF(1, 5.5), QPointF(10, 5.5));
    p.setPen(QPen(QColor(0x11, 0x18, 0x27), 1.2));
    p.drawLine(QPointF(5.5, 1.5), QPointF(5.5, 9.5));
    p.drawLine(QPointF(1.5, 5.5), QPointF(9.5, 5.5));
    p.end();
    // The hotspot (5,5) is the centre pixel of the 11 pixel square.
    return QCursor(pm, 5, 5);
}

} // namespace

CursorSpec chooseCursor(const CursorInput& in)
{
    const CursorSpec base = baseCursor(in);
    // While a gesture runs, hover targets are ignored: select over a resize corner during an
    // interaction stays Arrow.
    if (in.interaction || base.kind == CursorKind::Grab || base.kind == CursorKind::Grabbing)
        return base;
    // These two targets apply to every tool that gets past the early return: the eraser over the
    // ruler shows Move.
    if (in.target == HoverTarget::AddPage)
        return {CursorKind::Pointer};
    if (in.target == HoverTarget::RulerOrProtractor)
        return {CursorKind::Move};
    // Only select and lasso look at handles and objects, so a pen over an object keeps the Pen
    // cursor.
    if (in.tool == u"select" || in.tool == u"lasso") {
        if (const auto k = selectHover(in.target, in.tool == u"lasso"))
            return {*k};
    }
    return base;
}

QCursor toQCursor(const CursorSpec& cursor)
{
    switch (cursor.kind) {
    case CursorKind::Arrow:
        return QCursor(Qt::ArrowCursor);
    case CursorKind::Crosshair:
    // Pen has no picture here and shares the crosshair.
    case CursorKind::Pen:
        return QCursor(Qt::CrossCursor);
    case CursorKind::Text:
        return QCursor(Qt::IBeamCursor);
    case CursorKind::Grab:
        return QCursor(Qt::OpenHandCursor);
    case CursorKind::Grabbing:
        return QCursor(Qt::ClosedHandCursor);
    case CursorKind::Pointer:
        return QCursor(Qt::PointingHandCursor);
    case CursorKind::Move:
        return QCursor(Qt::SizeAllCursor);
    case CursorKind::NwseResize:
        return QCursor(Qt::SizeFDiagCursor);
    case CursorKind::ColResize:
        return QCursor(Qt::SplitHCursor);
    case CursorKind::RowResize:
        return QCursor(Qt::SplitVCursor);
    case CursorKind::EraserMark:
        return eraserMark();
    case CursorKind::Precision:
        return precisionCursor(cursor.color);
    }
    // Reached only for a value outside the enum's listed kinds.
    return QCursor(Qt::ArrowCursor);
}

} // namespace brivo::board
