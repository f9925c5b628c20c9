// One page's background: paper colour with its soft shadow, outline, ruling, page number;
// and the desk colour around the pages.
#pragma once

#include "board/render/PaperTable.h"
#include "board/render/Theme.h"

#include <QColor>
#include <QRectF>

#include <optional>

class QPainter;

namespace brivo::board {

// Desk colours that go with a wallpaper (light theme, dark theme); none = the paper's own.
struct DeskOverride {
    QColor light;
    QColor dark;
};

QColor deskColor(const PaperSpec& paper, Theme theme, const std::optional<DeskOverride>& override = {});

// Paper fill (with its shadow when asked), outline and ruling in page rectangle r.
void drawPaperBackground(QPainter& p, const QRectF& r, const PaperSpec& paper, bool withShadow);
// "Trang n" at the bottom right of r (pageIndex counted from 0).
void drawPageNumber(QPainter& p, const QRectF& r, int pageIndex, const PaperSpec& paper);
// Background and number together: thumbnails and the paper picker.
void drawSinglePaperSheet(QPainter& p, int pageIndex, const QRectF& r, const PaperSpec& paper, bool withShadow);

} // namespace brivo::board
