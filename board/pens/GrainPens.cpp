// Pencil, crayon and chalk: a base line with offset grain layers broken by dash patterns,
// widened and lightened by the tilt of a stylus.
#include "board/pens/DashPattern.h"
#include "board/pens/PenDrawers.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {

// One grain layer. It holds an offset in multiples of lw·W, an opacity factor, and a dash in
// multiples of lw that is used only when the stroke itself is solid.
struct Grain {
    double dx, dy, alpha;
    std::vector<double> dash; // × lw
};

void strokeLayer(QPainter& p, const QPainterPath& path, QPointF shift, const QColor& c, double opacity, double width,
                 const std::vector<double>& dash)
{
    p.save();
    // The layer's opacity multiplies the painter's current opacity. save/restore undoes both this
    // and the translate before the next layer.
    p.setOpacity(p.opacity() * opacity);
    p.translate(shift);
    strokePath(p, path, roundPen(c, width, dash));
    p.restore();
}

std::vector<double> scaled(const std::vector<double>& v, double k)
{
    std::vector<double> out(v);
    for (double& x : out)
        x *= k;
    return out;
}

} // namespace

double strokeTilt(const StrokeData& s)
{
    if (!s.penInput || s.points.empty())
        return 0;
    const size_t n = s.points.size();
    // Long strokes are sampled about 20 times. For example, n = 100 gives step (100 + 19) / 20 =
    // 5, which reads indices 0, 5, …, 95. Strokes of 40 or fewer points are read in full.
    const size_t step = n > 40 ? (n + 19) / 20 : 1;
    double sum = 0;
    int count = 0;
    for (size_t i = 0; i < n; i += step) {
        // Points tilted 0.15 or less are skipped, so a stroke with none above that returns 0.
        if (s.points[i].tl > 0.15) {
            sum += s.points[i].tl;
            ++count;
        }
    }
    return count ? sum / count : 0;
}

std::pair<double, double> tiltFactors(QStringView nib, double tilt)
{
    // Written as !(tilt > 0.22) so that a NaN tilt also gets the neutral factors. For example, a
    // pencil at tilt 0.5 gets width 1 + 1.25·0.5 = 1.625 and opacity 1 − 0.28·0.5 = 0.86.
    if (!(tilt > 0.22))
        return {1, 1};
    if (nib == u"pen_chalk")
        return {1 + 1.1 * tilt, 1 - 0.2 * tilt};
    return {1 + 1.25 * tilt, 1 - 0.28 * tilt};
}

void drawPencilOrCrayon(QPainter& p, const StrokeData& s, const QColor& c, const QPainterPath& smooth)
{
    const bool crayon = s.nib == u"pen_crayon";
    const auto [W, A] = tiltFactors(s.nib, strokeTilt(s));
    const double lw = s.lw;
    const std::vector<double> D = dashPattern(s.dash, lw);
    // The base line. Crayon is 2·lw wide and pencil is 0.75·lw but at least 0.9; both are then
    // widened by W and faded by A.
    strokeLayer(p, smooth, {}, c, (crayon ? 0.55 : 0.62) * A, (crayon ? 2 * lw : std::max(0.9, 0.75 * lw)) * W, D);

    static const std::vector<Grain> kPencil{
        {-0.25, 0.2, 0.45, {1.4, 0.5, 0.6, 0.4}},
        {0.25, -0.2, 0.4, {0.7, 0.4, 1.8, 0.6}},
    };
    static const std::vector<Grain> kCrayon{
        {-0.5, 0.4, 0.5, {0.8, 0.5, 1.6, 0.4}},
        {0.5, -0.45, 0.45, {1.3, 0.6, 0.7, 0.5}},
        {0, 0.7, 0.35, {0.5, 0.9}},
    };
    const double width = (crayon ? 0.9 * lw : std::max(0.6, 0.4 * lw)) * W;
    for (const Grain& g : crayon ? kCrayon : kPencil)
        strokeLayer(p, smooth, QPointF(g.dx * lw * W, g.dy * lw * W), c, g.alpha * A, width, s.solid() ? scaled(g.dash, lw) : D);
}

void drawChalk(QPainter& p, const StrokeData& s, const QColor& c, const QPainterPath& smooth)
{
    const auto [W, A] = tiltFactors(s.nib, strokeTilt(s));
    const double lw = s.lw;
    const std::vector<double> D = dashPattern(s.dash, lw);
    strokeLayer(p, smooth, {}, c, 0.86 * A, 1.15 * lw * W, D);
    // As with pencil, a dashed chalk stroke reuses D on both grain layers, so bare paper shows
    // through the gaps.
    const std::vector<double> grain = s.solid() ? scaled({2.2, 0.6, 4.0, 0.5}, lw) : D;
    strokeLayer(p, smooth, QPointF(-0.34 * lw * W, 0.22 * lw * W), c, 0.34 * A, std::max(0.8, 0.54 * lw * W), grain);
    strokeLayer(p, smooth, QPointF(0.32 * lw * W, -0.25 * lw * W), c, 0.30 * A, std::max(0.8, 0.48 * lw * W), grain);
}

} // namespace brivo::board
