/*
 * Generates a fixed palette and shows it in a colour popover, one chip button per colour in a
 * grid; clicking a chip hides the panel and passes the colour's name to onChosen.
 */
#include "board/ui/ColourPanel.h"

#include <QColor>
#include <QGridLayout>
#include <QPainter>
#include <QToolButton>

namespace brivo::board {
namespace {

constexpr int kHues = 12;
constexpr double kLightness[] = {0.82, 0.68, 0.52, 0.38, 0.25};

QIcon chip(const QColor& c)
{
    // A 40 by 40 pixmap at pixel ratio 2 draws as a 20 by 20 logical chip to match the 20 by 20
    // icon size.
    QPixmap pm(40, 40);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0, 50), 1));
    p.setBrush(c);
    p.drawRoundedRect(QRectF(1.5, 1.5, 17, 17), 4, 4);
    return QIcon(pm);
}

} // namespace

QStringList ColourPanel::colours()
{
    QStringList out;
    // Five lightness rows of twelve hues each, with hue h at h/12 of the circle, make 60 colours.
    for (double l : kLightness)
        for (int h = 0; h < kHues; ++h)
            out << QColor::fromHslF(h / double(kHues), 0.78, l).name();
    for (int g = 0; g < kHues; ++g)
        out << QColor::fromHslF(0, 0, g / double(kHues - 1)).name();
    return out;
}

ColourPanel::ColourPanel(QWidget* owner) : Popover(QStringLiteral("colorPanel"), QStringLiteral("Chọn màu bất kỳ"), owner)
{
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    body()->addLayout(grid);
    const QStringList all = colours();
    for (int i = 0; i < all.size(); ++i) {
        const QString c = all[i];
        auto* b = new QToolButton(this);
        b->setIcon(chip(QColor(c)));
        b->setIconSize(QSize(20, 20));
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(c);
        b->setStyleSheet(QStringLiteral("padding: 1px;"));
        connect(b, &QToolButton::clicked, this, [this, c] {
            hide();
            if (onChosen)
                onChosen(c);
        });
        // Twelve per row: entry 60, the first grey, lands at row 5, column 0.
        grid->addWidget(b, i / kHues, i % kHues);
    }
}

} // namespace brivo::board
