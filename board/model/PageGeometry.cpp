/*
 * Lays pages out in one column of stored coordinates. When any page is rotated, it also builds a
 * display layout in which quarter-turned pages shrink to about 642.857 units tall and every page
 * below moves up. The constructor precomputes display tops and heights only in that rotated case;
 * otherwise the methods use the fixed stride. toDisplay, fromDisplay and pageXform all derive from
 * rotParams, so point maps and drawing transforms agree.
 */
#include "board/model/PageGeometry.h"

#include <algorithm>
#include <cmath>

namespace brivo::board {

int pageIdxAtY(double y)
{
    // Adding half the gap moves each boundary to the middle of the gap. For example, y = 1297
    // gives (1297 - 24 + 13) / 1286 = 1, so the lower half of the gap after page 0 belongs to page
    // 1.
    return int(std::floor((y - kTopPad + kPageGap / 2) / kPageStep));
}

std::optional<PageRect> pageRectAt(QPointF p, int pageCount)
{
    // Written as a negated range so that a NaN x, which fails every comparison, returns none.
    if (!(p.x() >= 0 && p.x() <= kPageW))
        return std::nullopt;
    // No half-gap shift here: a y in a gap resolves to the page above and is then rejected by the
    // bottom-edge test.
    const double rel = (p.y() - kTopPad) / kPageStep;
    if (!std::isfinite(rel))
        return std::nullopt;
    const int i = int(std::floor(rel));
    if (i < 0 || i >= pageCount)
        return std::nullopt;
    const double top = getPageTopY(i);
    // The bottom edge itself counts as paper, so y = 1284 is still on page 0.
    if (p.y() > top + kPageH)
        return std::nullopt; // in the gap under page i
    return PageRect{QRectF(0, top, kPageW, kPageH), i};
}

QPointF clampToRect(const QRectF& r, QPointF p)
{
    return QPointF(std::clamp(p.x(), r.left(), r.right()), std::clamp(p.y(), r.top(), r.bottom()));
}

PageGeometry::PageGeometry(int pageCount, PageRotations rotations)
    : m_pageCount(std::max(1, pageCount)), m_rot(std::move(rotations))
{
    if (!anyRotated())
        return;
    m_tops.reserve(size_t(m_pageCount));
    m_heights.reserve(size_t(m_pageCount));
    double y = kTopPad;
    for (int i = 0; i < m_pageCount; ++i) {
        const int d = rotation(i);
        // A quarter turn takes 900 · 900 / 1260 ≈ 642.857 units. With page 0 at 90°, page 1's top
        // becomes 24 + 642.857 + 26 = 692.857.
        const double h = (d == 90 || d == 270) ? kQuarterTurnH : kPageH;
        m_tops.push_back(y);
        m_heights.push_back(h);
        y += h + kPageGap;
    }
}

int PageGeometry::clampPage(int i) const
{
    return std::clamp(i, 0, m_pageCount - 1);
}

double PageGeometry::dispTop(int i) const
{
    i = clampPage(i);
    return anyRotated() ? m_tops[size_t(i)] : getPageTopY(i);
}

double PageGeometry::dispH(int i) const
{
    i = clampPage(i);
    return anyRotated() ? m_heights[size_t(i)] : kPageH;
}

int PageGeometry::dispPageAt(double y) const
{
    if (!anyRotated())
        return clampPage(pageIdxAtY(y));
    // Each page owns the space down to half the gap beneath it, so a y above the first page gives
    // 0 and a y below the last page gives the last.
    for (int i = 0; i < m_pageCount; ++i)
        if (y < m_tops[size_t(i)] + m_heights[size_t(i)] + kPageGap / 2)
            return i;
    return m_pageCount - 1;
}

double PageGeometry::totalDocHeight() const
{
    const int last = m_pageCount - 1;
    // For three unrotated pages: 2596 + 1260 + 90 = 3946.
    return dispTop(last) + dispH(last) + kBottomPad;
}

std::optional<PageGeometry::Params> PageGeometry::rotParams(int i, bool rotOnly) const
{
    const int d = rotation(i);
    const double cy = getPageTopY(i) + kPageH / 2;
    // cy is the page centre in stored coordinates and ty is where that centre lands on display;
    // they differ once a rotated page above shifts this one.
    const double ty = (rotOnly || !anyRotated()) ? cy : dispTop(i) + dispH(i) / 2;
    // An unrotated page that rotated pages above have not shifted gives nullopt, telling callers
    // to draw it as stored.
    if (d == 0 && ty == cy)
        return std::nullopt;
    const double a = d * M_PI / 180;
    Params p;
    // Rounding makes cos and sin exactly -1, 0 or 1, so quarter turns carry no tiny residues such
    // as 6e-17.
    p.cs = int(std::lround(std::cos(a)));
    p.sn = int(std::lround(std::sin(a)));
    // k = 900 / 1260 scales a sideways page so that its stored height becomes the column width.
    p.k = (d == 90 || d == 270) ? kPageW / kPageH : 1.0;
    p.cx = kPageW / 2;
    p.cy = cy;
    p.ty = ty;
    return p;
}

std::optional<QTransform> PageGeometry::pageXform(int i, bool rotOnly) const
{
    auto p = rotParams(i, rotOnly);
    if (!p)
        return std::nullopt;
    // translate(cx, ty) · rotate · scale(k) · translate(−cx, −cy), with exact quarter turns.
    const double m11 = p->k * p->cs, m12 = p->k * p->sn;
    const double m21 = -p->k * p->sn, m22 = p->k * p->cs;
    // QTransform maps x' = m11·x + m21·y + dx (and likewise for y'), so these offsets send the
    // stored centre (cx, cy) to (cx, ty).
    const double dx = p->cx - (m11 * p->cx + m21 * p->cy);
    const double dy = p->ty - (m12 * p->cx + m22 * p->cy);
    return QTransform(m11, m12, m21, m22, dx, dy);
}

QPointF PageGeometry::toDisplay(QPointF s) const
{
    if (!anyRotated())
        return s;
    // Points above or below the strip belong to the nearest page, not to a page that does not exist.
    auto p = rotParams(clampPage(pageIdxAtY(s.y())), false);
    if (!p)
        return s;
    const double dx = s.x() - p->cx, dy = s.y() - p->cy;
    return QPointF(p->cx + p->k * (dx * p->cs - dy * p->sn), p->ty + p->k * (dx * p->sn + dy * p->cs));
}

QPointF PageGeometry::fromDisplay(QPointF d) const
{
    if (!anyRotated())
        return d;
    // Here the page is chosen by display y, because the display layout is re-stacked; the lines
    // below undo toDisplay's scale and rotation.
    auto p = rotParams(dispPageAt(d.y()), false);
    if (!p)
        return d;
    const double dx = (d.x() - p->cx) / p->k, dy = (d.y() - p->ty) / p->k;
    return QPointF(p->cx + dx * p->cs + dy * p->sn, p->cy - dx * p->sn + dy * p->cs);
}

QRectF PageGeometry::addPageButtonRect() const
{
    const int last = m_pageCount - 1;
    // An x of 315 and a width of 270 centre the button in the 900-wide column, 18 units below the
    // last page.
    return QRectF(315, dispTop(last) + dispH(last) + 18, 270, 42);
}

} // namespace brivo::board
