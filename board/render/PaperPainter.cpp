/*
 * Paints one page's background and number with QPainter, and picks the desk colour behind the
 * pages. drawPaperBackground lays down the shadow, fill, outline and then the paper's own ruling
 * function, in that order. Each painter change is wrapped in save/restore, so the caller gets its
 * state back. drawSinglePaperSheet adds the number on top.
 */
#include "board/render/PaperPainter.h"

#include "board/pens/ShadowBlur.h"
#include "board/render/CanvasText.h"

#include <QPainter>
#include <QPainterPath>

namespace brivo::board {
namespace {

QColor rgba(int r, int g, int b, double a)
{
    QColor c(r, g, b);
    c.setAlphaF(float(a));
    return c;
}

} // namespace

QColor deskColor(const PaperSpec& paper, Theme theme, const std::optional<DeskOverride>& override)
{
    // Dark papers keep their own desk whatever the theme or override. For light papers the theme
    // decides, e.g. ruled_margin in Dark with no override gives #18211f.
    if (paper.dark)
        return paper.desk;
    if (theme == Theme::Dark)
        return override ? override->dark : QColor("#18211f");
    return override ? override->light : paper.desk;
}

void drawPaperBackground(QPainter& p, const QRectF& r, const PaperSpec& paper, bool withShadow)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (withShadow) {
        QPainterPath shape;
        shape.addRect(r);
        drawShadow(p, shape, rgba(15, 23, 42, 0.16), 18, QPointF(0, 5));
    }
    p.fillRect(r, paper.paper);
    QPen outline(paper.dark ? rgba(148, 163, 184, 0.22) : rgba(148, 163, 184, 0.45), 1);
    p.setPen(outline);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    paper.ruling(p, r);
    p.restore();
}

void drawPageNumber(QPainter& p, const QRectF& r, int pageIndex, const PaperSpec& paper)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // pageIndex counts from 0, so index 11 shows 12. The text is right-aligned 22 in from the
    // right edge, with its baseline 12 above the bottom.
    drawCanvasText(p, QStringLiteral("Trang %1").arg(pageIndex + 1), {r.right() - 22, r.bottom() - 12}, sansFont(12, 500),
                   paper.dark ? rgba(148, 163, 184, 0.5) : QColor("#94a3b8"), Baseline::Alphabetic, Align::Right);
    p.restore();
}

void drawSinglePaperSheet(QPainter& p, int pageIndex, const QRectF& r, const PaperSpec& paper, bool withShadow)
{
    drawPaperBackground(p, r, paper, withShadow);
    drawPageNumber(p, r, pageIndex, paper);
}

} // namespace brivo::board
