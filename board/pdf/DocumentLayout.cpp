/*
 * Maps layouts to and from their stored names, finds the first notebook page below all objects,
 * and computes where a document picture sits on a page for each layout. docPageRect first reduces
 * the layout with placedLayout, so Interleave and Split are laid out as Full. The two margin
 * layouts clamp their ratio, scale to the smaller of a width fit and a height fit, and start 20
 * units below the page top.
 */
#include "board/pdf/DocumentLayout.h"

#include "board/edit/ObjectBox.h"
#include "board/model/PageGeometry.h"

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {

struct LayoutName {
    DocLayout layout;
    const char* name;
};

constexpr LayoutName kLayoutNames[] = {
    {DocLayout::MarginRight, "margin_right"},
    {DocLayout::MarginBottom, "margin_bottom"},
    {DocLayout::Full, "full"},
    {DocLayout::Interleave, "interleave"},
    {DocLayout::Split, "split"},
};

// NaN or infinity gives the fallback; any finite value is clamped into [lo, hi].
double clampRatio(double ratio, double lo, double hi, double fallback)
{
    return std::isfinite(ratio) ? std::clamp(ratio, lo, hi) : fallback;
}

} // namespace

QString docLayoutName(DocLayout layout)
{
    for (const LayoutName& l : kLayoutNames)
        if (l.layout == layout)
            return QString::fromLatin1(l.name);
    return QStringLiteral("margin_right");
}

DocLayout docLayoutFromName(const QString& name)
{
    for (const LayoutName& l : kLayoutNames)
        if (name == QLatin1String(l.name))
            return l.layout;
    return DocLayout::MarginRight;
}

DocLayout placedLayout(DocLayout chosen)
{
    return chosen == DocLayout::MarginRight || chosen == DocLayout::MarginBottom ? chosen : DocLayout::Full;
}

int importStartPage(const NotebookContent& content)
{
    int start = 0;
    for (const BoardObject& o : content.objects) {
        const auto box = objectSelectionBox(o);
        if (!box)
            continue;
        // Subtracting 1 keeps a box ending exactly on a page boundary on the page above; objects
        // without a selection box are skipped.
        const int page = int(std::floor((box->bottom() - 1 - kTopPad) / kPageStep));
        start = std::max(start, page + 1);
    }
    // With no objects the start is 0; if objects reach the last page the start equals pageCount.
    return std::clamp(start, 0, content.pageCount);
}

QRectF docPageRect(DocLayout layout, double ratio, QSizeF natural, int page)
{
    // Sizes below 1 are raised to 1, so the scale factors never divide by zero.
    const double w = std::max(1.0, natural.width()), h = std::max(1.0, natural.height());
    const double top = getPageTopY(page);
    switch (placedLayout(layout)) {
    case DocLayout::MarginRight: {
        const double r = clampRatio(ratio, 0.4, 0.72, 0.55);
        // For example 1500 × 2123 at r 0.55 gives k = min(475/1500, 1220/2123) ≈ 0.317.
        const double k = std::min(std::round(864 * r) / w, 1220 / h);
        return QRectF(18, top + 20, w * k, h * k);
    }
    case DocLayout::MarginBottom: {
        const double r = clampRatio(ratio, 0.34, 0.65, 0.48);
        const double k = std::min(860 / w, std::round(1220 * r) / h);
        return QRectF((kPageW - w * k) / 2, top + 20, w * k, h * k);
    }
    default: {
        const double k = std::min(kPageW / w, kPageH / h);
        return QRectF((kPageW - w * k) / 2, top + (kPageH - h * k) / 2, w * k, h * k);
    }
    }
}

} // namespace brivo::board
