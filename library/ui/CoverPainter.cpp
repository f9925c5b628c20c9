/*
 * Paints notebook covers and folder faces into a given rectangle. lookOf maps a design key to its
 * background brush, label-plate colour and label text colour. paintDecoration lays a key-specific
 * pattern over that background. paintLabel draws the plate, name, subject and brand line.
 * paintCover picks the drawing by kind, and paintFolderFace clips to a folder outline and reuses
 * the same background and decoration. Both public painters save and restore the painter, so the
 * helpers' pen, font and clip changes do not leak to the caller.
 */
#include "library/ui/CoverPainter.h"

#include "library/ui/CoverCatalog.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace brivo::library {

namespace {

// background fills the face, plate fills the label plate, and label colours the text on it.
struct Look {
    QBrush background;
    QColor plate;
    QColor label;
};

Look lookOf(const QString& key, const QRectF& r)
{
    // The gradients run diagonally from the rectangle's top-left to its bottom-right, so lookOf
    // needs r to scale them.
    auto gradient = [&](const char* a, const char* b) {
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, QColor(QLatin1String(a)));
        g.setColorAt(1, QColor(QLatin1String(b)));
        return QBrush(g);
    };
    const QColor white(Qt::white);
    if (key == u"forest")
        return {gradient("#1f5c4a", "#10302a"), white, QColor("#10302a")};
    if (key == u"ocean")
        return {gradient("#2563eb", "#1e3a8a"), white, QColor("#1e3a8a")};
    if (key == u"cherry")
        return {gradient("#e11d48", "#9f1239"), white, QColor("#9f1239")};
    if (key == u"grape")
        return {gradient("#8b5cf6", "#5b21b6"), white, QColor("#5b21b6")};
    if (key == u"kraft")
        return {QColor("#c49a6c"), QColor("#fffaf0"), QColor("#5b3a1e")};
    if (key == u"math")
        return {QColor("#fdfdf8"), QColor("#17624f"), white};
    if (key == u"galaxy") {
        QRadialGradient g(r.center(), r.width());
        g.setColorAt(0, QColor("#6d28d9"));
        g.setColorAt(1, QColor("#1e1033"));
        // The plate is white at alpha 60, so the galaxy shows through it.
        return {QBrush(g), QColor(255, 255, 255, 60), white};
    }
    if (key == u"pastel")
        return {gradient("#fbcfe8", "#a7f3d0"), white, QColor("#9d174d")};
    if (key == u"chalk")
        return {QColor("#2f4f43"), QColor(0, 0, 0, 0), QColor("#f8fafc")};
    if (key == u"mint")
        return {QColor("#99e2c8"), white, QColor("#10302a")};
    // Any unlisted key, "none" included, gets this yellow look.
    return {QColor("#f6c344"), QColor("#10302a"), QColor("#f6c344")}; // br
}

void paintDecoration(QPainter& p, const QRectF& r, const QString& key)
{
    p.save();
    // Clipping to r cuts off decorations that reach beyond it, such as the large circles and the
    // diagonals that start left of r; restore undoes the clip, pen and brush.
    p.setClipRect(r);
    const QColor soft(255, 255, 255, 50);
    if (key == u"br" || key == u"pastel") {
        p.setPen(Qt::NoPen);
        p.setBrush(soft);
        p.drawEllipse(QPointF(r.right() - r.width() * 0.1, r.top() + r.height() * 0.12), r.width() * 0.3, r.width() * 0.3);
        p.drawEllipse(QPointF(r.left() + r.width() * 0.2, r.bottom() - r.height() * 0.1), r.width() * 0.22, r.width() * 0.22);
    } else if (key == u"forest" || key == u"mint") {
        p.setPen(QPen(soft, 1));
        // Each line rises by r.height over r.height to the right, i.e. at 45°, and starting at
        // left minus height also covers the lower-left corner; lines are 8 px apart.
        for (double x = r.left() - r.height(); x < r.right(); x += 8)
            p.drawLine(QPointF(x, r.bottom()), QPointF(x + r.height(), r.top()));
    } else if (key == u"ocean") {
        p.setPen(Qt::NoPen);
        p.setBrush(soft);
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QRectF(r.left() - 10 + i * r.width() / 3, r.bottom() - 18 - i * 4, r.width() / 2, 24));
    } else if (key == u"cherry") {
        p.setPen(Qt::NoPen);
        p.setBrush(soft);
        // A grid of 1.5 px dots, 16 px apart, starting 8 px in from the top-left.
        for (double y = r.top() + 8; y < r.bottom(); y += 16)
            for (double x = r.left() + 8; x < r.right(); x += 16)
                p.drawEllipse(QPointF(x, y), 1.5, 1.5);
    } else if (key == u"grape") {
        // A translucent vertical band from 62% to 74% of the width.
        p.fillRect(QRectF(r.left() + r.width() * 0.62, r.top(), r.width() * 0.12, r.height()), soft);
    } else if (key == u"kraft") {
        p.setPen(QPen(QColor(90, 58, 30, 40), 1));
        for (double y = r.top() + 5; y < r.bottom(); y += 7)
            p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y + 2));
        p.setPen(QPen(QColor(90, 58, 30, 90), 1.5));
        // A darker vertical line at 15% of the width.
        p.drawLine(QPointF(r.left() + r.width() * 0.15, r.top()), QPointF(r.left() + r.width() * 0.15, r.bottom()));
    } else if (key == u"math") {
        p.setPen(QPen(QColor(23, 98, 79, 40), 1));
        for (double x = r.left(); x < r.right(); x += 12)
            p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        for (double y = r.top(); y < r.bottom(); y += 12)
            p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        p.setPen(QColor("#17624f"));
        p.drawText(QRectF(r.left(), r.top() + 6, r.width(), 20), Qt::AlignHCenter, QStringLiteral("π  ∑  √x  ∫  Δ  ∞"));
    } else if (key == u"galaxy") {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 180));
        for (int i = 0; i < 24; ++i)
            p.drawEllipse(QPointF(r.left() + std::fmod(i * 37.3, r.width()), r.top() + std::fmod(i * 53.7, r.height())), 1, 1);
    } else if (key == u"chalk") {
        p.setPen(QPen(QColor("#8b5a2b"), 5));
        // The 5 px pen is centred on a rectangle inset by 2.5 px, so the whole frame lies inside
        // r.
        p.drawRect(r.adjusted(2.5, 2.5, -2.5, -2.5));
        p.setPen(QColor(248, 250, 252, 160));
        p.drawText(QRectF(r.left(), r.top() + 12, r.width(), 20), Qt::AlignHCenter, QStringLiteral("a² + b² = c²"));
    }
    p.restore();
}

void paintLabel(QPainter& p, const QRectF& r, const QString& key, const QString& name, const QString& subject)
{
    const Look look = lookOf(key, r);
    // The plate spans 16% to 91% of the width and 32% to 62% of the height.
    const QRectF plate(r.left() + r.width() * 0.16, r.top() + r.height() * 0.32, r.width() * 0.75, r.height() * 0.3);
    p.setPen(key == u"chalk" ? QPen(QColor("#f8fafc"), 1, Qt::DashLine) : Qt::NoPen);
    p.setBrush(look.plate);
    p.drawRoundedRect(plate, 6, 6);
    p.setPen(look.label);
    QFont f = p.font();
    f.setBold(true);
    // The size is a fourteenth of the height with a floor of 9: a 420 px cover gives 30 px, and a
    // 70 px icon gets 9.
    f.setPixelSize(std::max(9, int(r.height() / 14)));
    p.setFont(f);
    // With a subject, the name keeps the upper part of the plate (about 58%) and the subject is
    // drawn below it from 58% of the plate's height.
    const QRectF nameRect = plate.adjusted(6, 4, -6, subject.isEmpty() ? -4 : -plate.height() / 2.4);
    p.drawText(nameRect, Qt::AlignCenter | Qt::TextWordWrap, name);
    if (!subject.isEmpty()) {
        f.setBold(false);
        f.setPixelSize(std::max(8, int(r.height() / 20)));
        p.setFont(f);
        p.drawText(plate.adjusted(6, plate.height() * 0.58, -6, -2), Qt::AlignCenter, subject);
    }
    // A white label gets a translucent white brand line; other looks use their label colour.
    p.setPen(look.label == QColor(Qt::white) ? QColor(255, 255, 255, 200) : look.label);
    f.setPixelSize(std::max(8, int(r.height() / 22)));
    p.setFont(f);
    // The brand sits in a band 10% tall whose top is 12% above the bottom.
    p.drawText(QRectF(r.left(), r.bottom() - r.height() * 0.12, r.width(), r.height() * 0.1), Qt::AlignCenter,
               QStringLiteral("Brivo"));
}

void paintCentredText(QPainter& p, const QRectF& r, const QString& text, int pixelSize, bool bold)
{
    QFont f = p.font();
    f.setBold(bold);
    f.setPixelSize(pixelSize);
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, text);
}

void paintPadlock(QPainter& p, const QPointF& c, double size)
{
    p.setPen(QPen(Qt::white, size / 8));
    p.setBrush(Qt::NoBrush);
    // Qt measures arc angles in sixteenths of a degree, so 0 to 180*16 draws the upper half, i.e.
    // the shackle.
    p.drawArc(QRectF(c.x() - size / 3, c.y() - size * 0.75, size * 2 / 3, size * 0.8), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The body is drawn after the arc, so it covers the arc's lower ends.
    p.drawRoundedRect(QRectF(c.x() - size / 2, c.y() - size / 3, size, size * 0.75), 3, 3);
}

} // namespace

void paintCover(QPainter& p, const QRectF& r, const CoverSpec& cover)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(r, 6, 6);
    // The rounded clip gives every kind the same 6 px corners.
    p.setClipPath(clip);
    switch (cover.kind) {
    case CoverSpec::Kind::Designed:
        p.fillRect(r, lookOf(cover.design, r).background);
        paintDecoration(p, r, cover.design);
        // A translucent black strip darkens the leftmost 6% of a designed cover.
        p.fillRect(QRectF(r.left(), r.top(), r.width() * 0.06, r.height()), QColor(0, 0, 0, 70));
        paintLabel(p, r, cover.design, cover.name, cover.subject);
        break;
    case CoverSpec::Kind::Picture:
        // The white fill shows behind any transparent parts of the picture; drawImage stretches
        // the image to r without keeping its aspect.
        p.fillRect(r, Qt::white);
        p.drawImage(r, cover.picture);
        break;
    case CoverSpec::Kind::Blank:
        p.fillRect(r, cover.blank);
        p.setPen(Qt::white);
        // The first letter of the name is upper-cased at a third of the height; an empty name
        // draws no letter.
        paintCentredText(p, r, cover.name.left(1).toUpper(), int(r.height() / 3), true);
        break;
    case CoverSpec::Kind::Locked:
        p.fillRect(r, cover.blank);
        // The padlock is a quarter of the width wide, centred slightly above the middle; the
        // locked text goes below it.
        paintPadlock(p, QPointF(r.center().x(), r.center().y() - r.height() * 0.05), r.width() / 4);
        p.setPen(Qt::white);
        paintCentredText(p, QRectF(r.left(), r.center().y() + r.height() * 0.15, r.width(), r.height() * 0.12),
                         QStringLiteral("Đã khoá"), std::max(9, int(r.height() / 14)), true);
        break;
    }
    p.restore();
}

void paintFolderFace(QPainter& p, const QRectF& r, const QString& design, const QString& note, const QString& countText)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The tab is 12% of the height: the top edge runs along the tab up to 40% of the width, slopes
    // down until 48%, then the body continues to the right edge.
    const double tab = r.height() * 0.12;
    shape.moveTo(r.left(), r.top() + tab);
    shape.lineTo(r.left(), r.top() + 4);
    shape.lineTo(r.left() + r.width() * 0.4, r.top() + 4);
    shape.lineTo(r.left() + r.width() * 0.48, r.top() + tab);
    shape.lineTo(r.right(), r.top() + tab);
    shape.lineTo(r.right(), r.bottom());
    shape.lineTo(r.left(), r.bottom());
    shape.closeSubpath();
    p.setClipPath(shape);
    p.fillRect(r, lookOf(design, r).background);
    paintDecoration(p, r, design);
    // Text is white only when the design's label is exactly white (galaxy); otherwise it is dark,
    // and the listed light designs are always dark.
    const QColor text = lookOf(design, r).label == QColor(Qt::white) ? QColor(Qt::white) : QColor("#10302a");
    p.setPen(design == u"br" || design == u"kraft" || design == u"math" || design == u"mint" || design == u"pastel"
                 ? QColor("#10302a")
                 : text);
    QFont f = p.font();
    f.setPixelSize(std::max(9, int(r.height() / 14)));
    p.setFont(f);
    // The note is wrapped from under the tab down to 75% of the height; the count is then drawn in
    // bold at the bottom-left.
    p.drawText(r.adjusted(8, tab + 8, -8, -r.height() * 0.25), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, note);
    f.setBold(true);
    p.setFont(f);
    p.drawText(r.adjusted(8, 0, -8, -8), Qt::AlignLeft | Qt::AlignBottom, countText);
    p.restore();
}

} // namespace brivo::library
