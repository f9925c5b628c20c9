// The strip of pages: constants in world units (one unit is one logical pixel at zoom 1)
// and the pure layout functions over a page count and page rotations.
#pragma once

#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <optional>
#include <vector>

namespace brivo::board {

constexpr double kPageW = 900;
constexpr double kPageH = 1260;
constexpr double kPageGap = 26;
constexpr double kTopPad = 24;
constexpr double kBottomPad = 90;
constexpr double kPageStep = kPageH + kPageGap;            // 1286
constexpr double kQuarterTurnH = kPageW * kPageW / kPageH; // a quarter-turned page, shrunk into the column
constexpr int kMaxPages = 500;

using PageRotations = QMap<int, int>; // page index → 90, 180 or 270

struct PageRect {
    QRectF rect; // stored coordinates
    int index = 0;
};

// Stored y of page i's top edge (i is not clamped).
inline double getPageTopY(int i)
{
    return kTopPad + kPageStep * i;
}
// The page a stored y belongs to, the gap split half and half; not clamped.
int pageIdxAtY(double y);
// The paper rectangle under a stored point, or none off the paper (outside the column, in a gap).
std::optional<PageRect> pageRectAt(QPointF p, int pageCount);
QPointF clampToRect(const QRectF& r, QPointF p);

// Display layout: pages re-stacked while some page is rotated.
class PageGeometry {
public:
    PageGeometry() = default;
    PageGeometry(int pageCount, PageRotations rotations);

    int pageCount() const { return m_pageCount; }
    const PageRotations& rotations() const { return m_rot; }
    bool anyRotated() const { return !m_rot.isEmpty(); }
    int rotation(int page) const { return m_rot.value(page, 0); }

    double dispTop(int i) const; // i clamped into the pages
    double dispH(int i) const;
    int dispPageAt(double y) const;
    double totalDocHeight() const;

    // The transform that draws stored coordinates of page i into its display slot;
    // nullopt when the page is shown as stored. rotOnly rotates in place (thumbnails).
    std::optional<QTransform> pageXform(int i, bool rotOnly = false) const;
    QPointF toDisplay(QPointF stored) const;
    QPointF fromDisplay(QPointF display) const;

    // The add-page button under the last page, display coordinates.
    QRectF addPageButtonRect() const;

private:
    struct Params {
        int cs, sn;
        double k, cx, cy, ty;
    };
    std::optional<Params> rotParams(int i, bool rotOnly) const;
    int clampPage(int i) const;

    int m_pageCount = 3;
    PageRotations m_rot;
    std::vector<double> m_tops; // display tops, only filled while some page is rotated
    std::vector<double> m_heights;
};

} // namespace brivo::board
