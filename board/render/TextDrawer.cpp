/*
 * Turns a text object into a font, a bounding box and painted lines, after one sanitising pass
 * over its position, size, rotation and text. Every public function reads fields through readText,
 * so measuring and drawing agree on size, line count and line pitch. textFont maps the font id to
 * a fallback family list and fixes the pixel size. textBounds measures with that font.
 * drawTextObject rotates the painter about the text's origin and draws each line top-aligned, one
 * pitch apart.
 */
#include "board/render/TextDrawer.h"

#include "board/pens/InkColor.h"
#include "board/render/CanvasText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {

// readText drops lines past this count, which bounds the loops in both textBounds and
// drawTextObject.
constexpr int kMaxTextLines = 5000;

struct TextFields {
    double x = 0, y = 0, size = 20, rot = 0;
    QStringList lines;
};

double finiteOr(const JsonValue& v, double fallback)
{
    // A value that is not finite (NaN or infinity) is replaced by the fallback, so the clamps that
    // follow always see a real number.
    const double d = v.toDouble(fallback);
    return std::isfinite(d) ? d : fallback;
}

TextFields readText(const BoardObject& obj)
{
    TextFields t;
    t.x = std::clamp(finiteOr(obj.value(u"x"), 0), -1e7, 1e7);
    t.y = std::clamp(finiteOr(obj.value(u"y"), 0), -1e7, 1e7);
    const double size = finiteOr(obj.value(u"fontSize"), 20);
    // A size that is zero, negative or not finite falls back to 20; other sizes are clamped to
    // 1..400, so 0.3 becomes 1 and 900 becomes 400.
    t.size = size > 0 ? std::clamp(size, 1.0, 400.0) : 20;
    // fmod keeps the sign, so 450 becomes 90 and −450 becomes −90; a rotation that reduces to
    // exactly 0 skips the transform later.
    t.rot = std::fmod(finiteOr(obj.value(u"trot"), 0), 360.0);
    t.lines = obj.value(u"text").toString().split(u'\n');
    if (t.lines.size() > kMaxTextLines)
        t.lines = t.lines.mid(0, kMaxTextLines);
    return t;
}

} // namespace

QStringList textFontFamilies(QStringView id)
{
    auto list = [](std::initializer_list<const char*> names) {
        QStringList out;
        for (const char* n : names)
            out << QString::fromLatin1(n);
        return out;
    };
    if (id == u"arial")
        return list({"Arial", "Liberation Sans", "Helvetica", "DejaVu Sans"});
    if (id == u"nunito")
        return list({"Nunito", "Arial", "Liberation Sans"});
    if (id == u"lora")
        return list({"Lora", "Times New Roman", "Liberation Serif"});
    if (id == u"comfortaa")
        return list({"Comfortaa", "Arial", "Liberation Sans"});
    if (id == u"patrick")
        return list({"Patrick Hand", "Nunito", "Arial", "Liberation Sans"});
    if (id == u"itim")
        return list({"Itim", "Nunito", "Arial", "Liberation Sans"});
    if (id == u"dancing")
        return list({"Dancing Script", "Lora", "Times New Roman", "Liberation Serif"});
    if (id == u"pacifico")
        return list({"Pacifico", "Nunito", "Arial", "Liberation Sans"});
    if (id == u"mono")
        return list({"Roboto Mono", "Courier New", "Liberation Mono", "DejaVu Sans Mono"});
    return list({"Times New Roman", "Liberation Serif", "Times", "DejaVu Serif"});
}

QFont textFont(const BoardObject& obj)
{
    const TextFields t = readText(obj);
    QFont f = makeFont(textFontFamilies(obj.value(u"font").toString()), t.size, obj.value(u"bold").truthy() ? 700 : 400,
                       obj.value(u"italic").truthy());
    // The pixel size is set after makeFont, rounded and at least 1; a size of 12.6 gives a
    // 13-pixel font.
    f.setPixelSize(std::max(1, int(std::lround(t.size))));
    return f;
}

QRectF textBounds(const BoardObject& obj)
{
    const TextFields t = readText(obj);
    const QFontMetricsF fm(textFont(obj));
    double w = 0;
    for (const QString& line : t.lines)
        w = std::max(w, fm.horizontalAdvance(line));
    // The height is one pitch for each line after the first, plus the font height for the last
    // line; for 3 lines at size 20 that is 2 × 1.42 × 20 = 56.8 plus fm.height().
    const double h = (t.lines.size() - 1) * kTextLinePitch * t.size + fm.height();
    const QRectF box(t.x, t.y, std::max(w, 1.0), h);
    if (t.rot == 0)
        return box;
    // The box is rotated about (x, y), the same pivot drawTextObject uses; mapRect returns the
    // axis-aligned bounds of the rotated corners.
    QTransform r;
    r.translate(t.x, t.y);
    r.rotate(t.rot);
    r.translate(-t.x, -t.y);
    return r.mapRect(box);
}

void drawTextObject(QPainter& p, const BoardObject& obj, const RenderContext& ctx)
{
    const TextFields t = readText(obj);
    const QFont font = textFont(obj);
    const QColor ink = resolveInk(obj.value(u"color").toString(), ctx.darkPaper);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // This rotation is applied straight to the painter and is still in effect after the function
    // returns, because nothing here saves or restores the painter.
    if (t.rot != 0) {
        p.translate(t.x, t.y);
        p.rotate(t.rot);
        p.translate(-t.x, -t.y);
    }
    for (qsizetype i = 0; i < t.lines.size(); ++i)
        drawCanvasText(p, t.lines[i], {t.x, t.y + double(i) * kTextLinePitch * t.size}, font, ink, Baseline::Top);
}

} // namespace brivo::board
