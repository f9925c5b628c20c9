/*
 * Draws each paper's ruling into a page rectangle, measuring every offset from r's edges so a
 * ruling works at any page position. A few shared helpers set a flat-capped pen with no brush,
 * draw single lines, lay evenly spaced rules, cross lines inside a box and collect dots into one
 * path that is filled once. No function here saves or restores the painter, so pen and brush are
 * left as the last helper set them.
 */
#include "board/render/PaperRulings.h"

#include "board/render/CanvasText.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace brivo::board::rulings {
namespace {

// Takes 0–255 channels and an alpha fraction, e.g. 0.55 becomes about 140 of 255.
QColor rgba(int r, int g, int b, double a)
{
    QColor c(r, g, b);
    c.setAlphaF(float(a));
    return c;
}

const QColor kRule("#dce5f0");

void setLinePen(QPainter& p, const QColor& c, double w)
{
    QPen pen(c, w);
    // Flat caps end each line exactly at its endpoints instead of extending it by half the pen
    // width.
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
}

void hLine(QPainter& p, double x1, double x2, double y)
{
    p.drawLine(QLineF(x1, y, x2, y));
}
void vLine(QPainter& p, double x, double y1, double y2)
{
    p.drawLine(QLineF(x, y1, x, y2));
}

// Horizontal lines at top + a, + step, … while ≤ top + b, from x + 24 to x + w − 24.
void ruled(QPainter& p, const QRectF& r, double a, double b, double step, const QColor& c, double w)
{
    setLinePen(p, c, w);
    // a and b are both offsets from the top, so callers pass r.height() − 36 to stop 36 above the
    // bottom. With a = 82 and step = 36 on a page 1260 high, the rules fall at 82, 118, … and the
    // last at 1198.
    for (double y = r.y() + a; y <= r.y() + b; y += step)
        hLine(p, r.x() + 24, r.right() - 24, y);
}

// Lines every step inside the box, each spanning the whole box.
void gridBox(QPainter& p, double l, double t, double rgt, double btm, double step, const QColor& c, double w)
{
    setLinePen(p, c, w);
    // The 0.1 slack lets a line that lands on the right or bottom edge still be drawn when the
    // repeated additions of step round slightly past it.
    for (double x = l; x <= rgt + 0.1; x += step)
        vLine(p, x, t, btm);
    for (double y = t; y <= btm + 0.1; y += step)
        hLine(p, l, rgt, y);
}

void grid(QPainter& p, const QRectF& r, double step, const QColor& c, double w)
{
    // The box is inset 18 on three sides and 34 at the bottom.
    gridBox(p, r.x() + 18, r.y() + 18, r.right() - 18, r.bottom() - 34, step, c, w);
}

void margin(QPainter& p, const QRectF& r, double x, const QColor& c, double w)
{
    setLinePen(p, c, w);
    // x is an offset from the left edge, and the line stops 20 short of the top and the bottom.
    vLine(p, r.x() + x, r.y() + 20, r.bottom() - 20);
}

void dot(QPainterPath& path, double x, double y, double radius)
{
    path.addEllipse(QPointF(x, y), radius, radius);
}

QFont titleFont()
{
    return makeFont({QStringLiteral("Nunito"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")}, 22, 700);
}

void columns(QPainter& p, const QRectF& r, double limit, double column, const QStringList& heads)
{
    // limit is an absolute y, so it is turned back into an offset for ruled. column is an absolute
    // x for the divider.
    ruled(p, r, 82, limit - r.y(), 36, kRule, 1.05);
    const QColor red = rgba(214, 92, 92, 0.55);
    setLinePen(p, red, 1.3);
    // The divider starts 46 below the top. The red header rule at 62 spans the full width, and the
    // heads sit bottom-aligned at 58, just above that rule.
    vLine(p, column, r.y() + 46, limit);
    hLine(p, r.x() + 24, r.right() - 24, r.y() + 62);
    const QFont f = sansFont(15, 700);
    const QColor ink = rgba(214, 92, 92, 0.75);
    drawCanvasText(p, heads.value(0), {r.x() + 34, r.y() + 58}, f, ink, Baseline::Bottom);
    drawCanvasText(p, heads.value(1), {column + 12, r.y() + 58}, f, ink, Baseline::Bottom);
}

} // namespace

void ruledMargin(QPainter& p, const QRectF& r)
{
    // Draws the plain rules first, then a double red margin over them at 88 and 93 from the left
    // edge.
    ruledPlain(p, r);
    const QColor c = rgba(214, 92, 92, 0.58);
    margin(p, r, 88, c, 1.15);
    margin(p, r, 93, c, 1.15);
}

void ruledPlain(QPainter& p, const QRectF& r)
{
    ruled(p, r, 82, r.height() - 36, 36, kRule, 1.05);
}
void ruledNarrow(QPainter& p, const QRectF& r)
{
    // Same start as the plain ruling, but with 26 between rules instead of 36.
    ruled(p, r, 82, r.height() - 36, 26, kRule, 1.05);
}
void ruledWide(QPainter& p, const QRectF& r)
{
    // Starts lower, at 90, and leaves 46 between rules.
    ruled(p, r, 90, r.height() - 36, 46, kRule, 1.05);
}

void vintage(QPainter& p, const QRectF& r)
{
    ruled(p, r, 82, r.height() - 36, 36, rgba(150, 110, 60, 0.28), 1.05);
    setLinePen(p, rgba(150, 110, 60, 0.35), 1);
    // A frame inset 14 on every side, in the same brown family as the rules.
    p.drawRect(r.adjusted(14, 14, -14, -14));
}

void pastelPink(QPainter& p, const QRectF& r)
{
    ruled(p, r, 90, r.height() - 36, 36, rgba(236, 72, 153, 0.25), 1.05);
    margin(p, r, 90, rgba(236, 72, 153, 0.45), 1.2);
}

void kraft(QPainter& p, const QRectF& r)
{
    ruled(p, r, 90, r.height() - 36, 36, rgba(92, 60, 30, 0.28), 1.05);
}

void mathGrid(QPainter& p, const QRectF& r)
{
    const double l = r.x() + 20, t = r.y() + 20, rt = r.right() - 20, b = r.bottom() - 20;
    // Two passes draw over the same box: a faint grid every 10, then a stronger grid every 40.
    // Every fourth fine line is therefore overdrawn darker. The red margin comes last, 100 from
    // the left.
    gridBox(p, l, t, rt, b, 10, rgba(56, 152, 220, 0.11), 0.7);
    gridBox(p, l, t, rt, b, 40, rgba(56, 152, 220, 0.28), 1.05);
    margin(p, r, 100, rgba(220, 80, 80, 0.5), 1.2);
}

void gridSq(QPainter& p, const QRectF& r)
{
    gridBox(p, r.x() + 18, r.y() + 18, r.right() - 18, r.bottom() - 18, 24, rgba(100, 116, 139, 0.18), 0.9);
}

void oxy(QPainter& p, const QRectF& r)
{
    gridBox(p, r.x() + 18, r.y() + 18, r.right() - 18, r.bottom() - 18, 30, rgba(100, 116, 139, 0.18), 0.9);
    // Snaps the y-axis to the 30-unit grid near the middle. For a width of 900, (900 − 36)/60 =
    // 14.4 rounds to 14, so ox = r.x() + 18 + 420 = r.x() + 438, which is on a grid line.
    const double ox = r.x() + 18 + 30 * std::round((r.width() - 36) / 60);
    // 318 from the top is also a grid line, ten cells below the grid's top at 18.
    const double oy = r.y() + 18 + 300;
    const QColor axis = rgba(30, 41, 59, 0.55);
    setLinePen(p, axis, 1.4);
    hLine(p, r.x() + 30, r.right() - 34, oy);
    // The axis runs from 618 up to 34, reaching 300 below the x-axis and stopping at the base of
    // its arrowhead, which spans 26–38.
    vLine(p, ox, r.y() + 618, r.y() + 34);
    QPainterPath heads;
    // Both arrowheads are closed triangles in one path and are filled together in the axis colour.
    heads.moveTo(r.right() - 26, oy);
    heads.lineTo(r.right() - 38, oy - 5);
    heads.lineTo(r.right() - 38, oy + 5);
    heads.closeSubpath();
    heads.moveTo(ox, r.y() + 26);
    heads.lineTo(ox - 5, r.y() + 38);
    heads.lineTo(ox + 5, r.y() + 38);
    heads.closeSubpath();
    p.fillPath(heads, axis);
    const QFont f = makeFont({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")}, 17, 400, true);
    drawCanvasText(p, QStringLiteral("x"), {r.right() - 40, oy + 6}, f, axis, Baseline::Top);
    drawCanvasText(p, QStringLiteral("y"), {ox + 8, r.y() + 28}, f, axis, Baseline::Top);
    drawCanvasText(p, QStringLiteral("O"), {ox - 16, oy + 4}, f, axis, Baseline::Top);
    setLinePen(p, rgba(100, 116, 139, 0.35), 1);
    // A separate rule at 648, below the end of the y-axis.
    hLine(p, r.x() + 24, r.right() - 24, r.y() + 648);
}

void gridSmall(QPainter& p, const QRectF& r)
{
    grid(p, r, 16, QColor("#e3e9f1"), 0.9);
}
void pastelMint(QPainter& p, const QRectF& r)
{
    grid(p, r, 26, rgba(52, 160, 120, 0.22), 1);
}
void gridNight(QPainter& p, const QRectF& r)
{
    grid(p, r, 30, rgba(148, 163, 184, 0.16), 1);
}

void graphMm(QPainter& p, const QRectF& r)
{
    const double x0 = r.x() + 26, y0 = r.y() + 26;
    // cols and rows are floored so the grid ends on a whole 8-unit cell. For 900 × 1260, (900 −
    // 52)/8 = 106 columns and (1260 − 70)/8 = 148.75, which floors to 148 rows.
    const int cols = int(std::floor((r.width() - 52) / 8));
    const int rows = int(std::floor((r.height() - 70) / 8));
    const double x1 = x0 + cols * 8, y1 = y0 + rows * 8;
    struct Layer {
        int every;
        double alpha, width;
    };
    // The passes draw every line, then every 5th, then every 10th, each darker and wider. The
    // heavier lines overdraw the lighter ones at the same positions.
    for (const Layer& layer : {Layer{1, 0.16, 0.6}, Layer{5, 0.3, 0.8}, Layer{10, 0.55, 1.1}}) {
        setLinePen(p, rgba(234, 120, 60, layer.alpha), layer.width);
        for (int i = 0; i <= cols; i += layer.every)
            vLine(p, x0 + i * 8, y0, y1);
        for (int j = 0; j <= rows; j += layer.every)
            hLine(p, x0, x1, y0 + j * 8);
    }
}

void dots(QPainter& p, const QRectF& r)
{
    QPainterPath path;
    // Dots are spaced 32 apart and start and end 32 inside each edge. All of them go into one
    // path.
    for (double y = r.y() + 32; y <= r.bottom() - 32; y += 32)
        for (double x = r.x() + 32; x <= r.right() - 32; x += 32)
            dot(path, x, y, 1.3);
    p.fillPath(path, rgba(100, 116, 139, 0.34));
}

void isometric(QPainter& p, const QRectF& r)
{
    QPainterPath path;
    // Rows are 30·√3/2 ≈ 25.98 apart, and odd rows start 15 further in. Each dot is then √(15² +
    // 25.98²) = 30 from its six neighbours, forming equilateral triangles.
    const double rowStep = 30 * std::sqrt(3.0) / 2;
    int row = 0;
    for (double y = r.y() + 30; y <= r.bottom() - 30; y += rowStep, ++row)
        for (double x = r.x() + (row % 2 ? 45 : 30); x <= r.right() - 30; x += 30)
            dot(path, x, y, 1.3);
    p.fillPath(path, rgba(100, 116, 139, 0.42));
}

void english4(QPainter& p, const QRectF& r)
{
    const QColor outer("#b9c8db");
    const QColor red = rgba(220, 38, 38, 0.35);
    // Groups start 82 apart. A group is drawn only if top + 54 still fits above r.bottom() − 40.
    // Inside a group, the outer lines sit at 0 and 48, the light line at 16 and the red line at
    // 32.
    for (double top = r.y() + 80; top + 54 <= r.bottom() - 40; top += 82) {
        setLinePen(p, outer, 1);
        hLine(p, r.x() + 24, r.right() - 24, top);
        hLine(p, r.x() + 24, r.right() - 24, top + 48);
        setLinePen(p, kRule, 1);
        hLine(p, r.x() + 24, r.right() - 24, top + 16);
        setLinePen(p, red, 1.1);
        hLine(p, r.x() + 24, r.right() - 24, top + 32);
    }
}

void hex(QPainter& p, const QRectF& r)
{
    const double radius = 22;
    // The vertices sit at 30°, 90°, … 330°, so the cells point up and down. With radius 22,
    // centres in a row are 22·√3 ≈ 38.1 apart. Rows are 33 apart (1.5 × radius), and odd rows
    // shift by half a step so the cells tile.
    const double step = radius * std::sqrt(3.0);
    QPainterPath path;
    int row = 0;
    for (double cy = r.y() + 34; cy < r.bottom() - 40; cy += 33, ++row) {
        for (double cx = r.x() + 30 + (row % 2 ? step / 2 : 0); cx < r.right() - 24; cx += step) {
            for (int k = 0; k < 6; ++k) {
                const double a = (30 + 60 * k) * M_PI / 180;
                const QPointF c(cx + radius * std::cos(a), cy + radius * std::sin(a));
                if (k == 0)
                    path.moveTo(c);
                else
                    path.lineTo(c);
            }
            path.closeSubpath();
        }
    }
    setLinePen(p, rgba(100, 116, 139, 0.28), 0.9);
    p.drawPath(path);
}

void music(QPainter& p, const QRectF& r)
{
    setLinePen(p, QColor("#9aa8b8"), 1);
    for (double top = r.y() + 90; top + 40 <= r.bottom() - 40; top += 96)
        for (int i = 0; i < 5; ++i)
            hLine(p, r.x() + 50, r.right() - 50, top + 10 * i);
}

void todo(QPainter& p, const QRectF& r)
{
    drawCanvasText(p, QStringLiteral("Việc cần làm"), {r.x() + 40, r.y() + 62}, titleFont(), QColor("#17624f"));
    // Each row's 18-unit checkbox ends 6 above that row's line. A line at 110 gets a box from 86
    // to 104.
    for (double row = r.y() + 110; row <= r.bottom() - 50; row += 44) {
        setLinePen(p, kRule, 1);
        hLine(p, r.x() + 80, r.right() - 36, row);
        setLinePen(p, QColor("#94a3b8"), 1.4);
        p.drawRect(QRectF(r.x() + 44, row - 24, 18, 18));
    }
}

void planner(QPainter& p, const QRectF& r)
{
    const QColor green("#17624f");
    drawCanvasText(p, QStringLiteral("Kế hoạch tuần"), {r.x() + 36, r.y() + 56}, titleFont(), green);
    static const char* const kDays[] = {"Thứ Hai", "Thứ Ba", "Thứ Tư", "Thứ Năm", "Thứ Sáu", "Thứ Bảy", "Chủ Nhật"};
    // The seven bands share the height left after 130 units of header and footer. For 1260 that is
    // (1260 − 130)/7 ≈ 161.4 each, and each band is filled 6 short to leave a gap.
    const double bandH = (r.height() - 130) / 7;
    const QFont dayFont = sansFont(14, 700);
    for (int i = 0; i < 7; ++i) {
        const double top = r.y() + 80 + i * bandH;
        // Even and odd bands alternate between two alpha values.
        p.fillRect(QRectF(r.x() + 24, top, r.width() - 48, bandH - 6), rgba(23, 98, 79, i % 2 == 0 ? 0.07 : 0.035));
        drawCanvasText(p, QString::fromUtf8(kDays[i]), {r.x() + 36, top + 10}, dayFont, green, Baseline::Top);
        setLinePen(p, rgba(23, 98, 79, 0.12), 1);
        // Writing lines start 44 into the band and repeat every 32 while they stay more than 10
        // above the band's end.
        for (double y = top + 44; y < top + bandH - 10; y += 32)
            hLine(p, r.x() + 140, r.right() - 40, y);
    }
}

void twoCol(QPainter& p, const QRectF& r)
{
    // The divider sits at the horizontal middle, and the columns run down to 36 above the bottom.
    columns(p, r, r.bottom() - 36, r.x() + r.width() / 2, {QStringLiteral("ĐỀ BÀI"), QStringLiteral("LỜI GIẢI")});
}

void cornell(QPainter& p, const QRectF& r)
{
    // limit keeps the bottom 230 units for the summary. Its red rule sits 14 below the column area
    // and its heading at 40 below.
    const double limit = r.bottom() - 230;
    columns(p, r, limit, r.x() + 250, {QStringLiteral("Ý CHÍNH"), QStringLiteral("GHI CHÉP")});
    setLinePen(p, rgba(214, 92, 92, 0.55), 1.3);
    hLine(p, r.x() + 24, r.right() - 24, limit + 14);
    drawCanvasText(p, QStringLiteral("TÓM TẮT"), {r.x() + 34, limit + 40}, sansFont(15, 700), rgba(214, 92, 92, 0.75),
                   Baseline::Bottom);
}

void chalk(QPainter& p, const QRectF& r)
{
    // Very faint lines every 40, inset 30 along their length and 40 across.
    setLinePen(p, rgba(226, 232, 240, 0.09), 1);
    for (double x = r.x() + 40; x <= r.right() - 40; x += 40)
        vLine(p, x, r.y() + 30, r.bottom() - 30);
    for (double y = r.y() + 40; y <= r.bottom() - 40; y += 40)
        hLine(p, r.x() + 30, r.right() - 30, y);
}

// Draws nothing, so only the fill and outline show.
void blank(QPainter&, const QRectF&)
{
}

} // namespace brivo::board::rulings
