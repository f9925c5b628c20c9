/*
 * Turns a made-up wave into a real 41-point stroke object with varying pressure and timestamps and
 * draws it with renderStrokeObject, so each sample shows the pen's own look. penThumbnail draws it
 * on a light paper strip at a fixed size for the picker cards. penIcon scales the same curve into
 * a square of any size in a chosen ink.
 */
#include "board/ui/PenSample.h"

#include "board/model/BoardObject.h"
#include "board/pens/PenEngine.h"
#include "board/pens/PenTable.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace brivo::board {
namespace {

// x and y map t in [0, 1] to coordinates; pressure swings between 0.35 and 0.90 with |cos|, for
// example 0.90 at t = 0 and 0.35 near t = 0.227, and timestamps step by 12 per point.
BoardObject sampleStroke(const QString& penId, const QString& color, double width, double (*x)(double), double (*y)(double))
{
    JsonArray points;
    for (int i = 0; i <= 40; ++i) {
        const double t = i / 40.0;
        JsonObject pt;
        pt.append(QStringLiteral("x"), x(t));
        pt.append(QStringLiteral("y"), y(t));
        pt.append(QStringLiteral("p"), 0.35 + 0.55 * std::abs(std::cos(2.2 * std::numbers::pi * t)));
        pt.append(QStringLiteral("t"), i * 12);
        points.push_back(JsonValue(std::move(pt)));
    }
    JsonObject o;
    o.append(QStringLiteral("id"), "sample");
    o.append(QStringLiteral("type"), "stroke");
    o.append(QStringLiteral("nib"), penId);
    o.append(QStringLiteral("color"), color);
    o.append(QStringLiteral("lineWidth"), width);
    o.append(QStringLiteral("dashStyle"), "solid");
    o.append(QStringLiteral("penInput"), true);
    // Only the highlighter gets an alpha of 0.6.
    if (penId == u"pen_highlighter")
        o.append(QStringLiteral("alpha"), 0.6);
    o.append(QStringLiteral("points"), JsonValue(std::move(points)));
    return BoardObject(std::move(o));
}

} // namespace

QImage penThumbnail(const QString& penId)
{
    const PenSpec* pen = findPen(penId);
    // A pen without a preview colour, or an id not in the table, is drawn in the dark fallback
    // ink.
    const QString color = pen && pen->previewColor ? QString::fromLatin1(pen->previewColor) : QStringLiteral("#111827");
    // 260 × 70 pixels at ratio 2 is the 130 × 35 logical card area that the rounded strip fills.
    QImage img(260, 70, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    img.setDevicePixelRatio(2);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A strip of paper under the sample, so the ink reads the same in both interface themes.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QStringLiteral("#fcfcfa")));
    p.drawRoundedRect(QRectF(0.5, 0.5, 129, 34), 6, 6);
    // The curve runs x 8 to 122 and stays within y 9 to 29, inside the 35-unit strip.
    const BoardObject s = sampleStroke(
        penId, color, 2.5, [](double t) { return 8 + 114 * t; },
        [](double t) { return 18 + 9 * std::sin(2.2 * std::numbers::pi * t) + 2 * t; });
    renderStrokeObject(p, s, PenContext{}, nullptr);
    return img;
}

QImage penIcon(const QString& penId, const QString& color, int side, double dpr)
{
    QImage img(int(side * dpr), int(side * dpr), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    img.setDevicePixelRatio(dpr);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The sample curve squeezed into the square: 130 × 35 into side × side.
    const double k = side / 130.0;
    p.scale(k, k);
    p.translate(0, (130 - 35) / 2.0);
    // Dividing by k keeps the stroke's on-screen width fixed whatever the side: for side 24, k ≈
    // 0.185 and 2.2 / k ≈ 11.9 units, which draw 2.2 logical pixels wide.
    const double width = (penId == u"pen_highlighter" ? 5.0 : penId == u"pen_chalk" ? 3.2 : 2.2) / k;
    const BoardObject s = sampleStroke(
        penId, color, width, [](double t) { return 8 + 114 * t; },
        [](double t) { return 18 + 9 * std::sin(2.2 * std::numbers::pi * t) + 2 * t; });
    renderStrokeObject(p, s, PenContext{}, nullptr);
    return img;
}

} // namespace brivo::board
