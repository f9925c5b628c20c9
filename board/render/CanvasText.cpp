/*
 * Builds fonts from a family stack, a pixel size and a CSS weight, and draws a string so that the
 * given point is its anchor, as a 2D canvas does. Alignment shifts x by the measured advance, and
 * the baseline mode shifts y by the font's ascent or descent.
 */
#include "board/render/CanvasText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace brivo::board {

QFont makeFont(const QStringList& families, double pixelSize, int cssWeight, bool italic)
{
    QFont f;
    f.setFamilies(families);
    // Pixel sizes are whole numbers and at least 1: 12.5 becomes 13, and 0.3 becomes 1.
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setWeight(QFont::Weight(std::clamp(cssWeight, 100, 900)));
    f.setItalic(italic);
    f.setStyleHint(QFont::SansSerif);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont sansFont(double pixelSize, int cssWeight)
{
    return makeFont({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}, pixelSize,
                    cssWeight);
}

void drawCanvasText(QPainter& p, const QString& text, QPointF at, const QFont& font, const QColor& color, Baseline baseline,
                    Align align)
{
    const QFontMetricsF fm(font);
    double x = at.x();
    if (align != Align::Left) {
        const double w = fm.horizontalAdvance(text);
        x -= align == Align::Right ? w : w / 2;
    }
    double y = at.y();
    switch (baseline) {
    case Baseline::Top:
        y += fm.ascent();
        break;
    case Baseline::Bottom:
        y -= fm.descent();
        break;
    case Baseline::Middle:
        // Centres the text between ascent and descent: with an ascent of 16 and a descent of 4, y
        // moves down by 6.
        y += (fm.ascent() - fm.descent()) / 2;
        break;
    case Baseline::Alphabetic:
        break;
    }
    p.save();
    p.setFont(font);
    p.setPen(color);
    p.drawText(QPointF(x, y), text);
    p.restore();
}

} // namespace brivo::board
