#include "board/raster/CapsuleRaster.h"

#include "board/raster/RasterTarget.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace brivo::board {
namespace {

// A pixel is the square [x, x+1) × [y, y+1); its coverage is estimated at its centre from the
// distance to the segment: the share of the pixel a straight edge at that distance leaves inside.

struct Band {
    int left, top, width, height; // device pixels
    uint8_t* cover;               // width × height, zero outside the touched spans
    int* spanLo;                  // per row: first and last touched column (relative)
    int* spanHi;
};

struct Buffers {
    std::vector<uint8_t> cover;
    std::vector<int> lo, hi;
};

Buffers& buffers()
{
    thread_local Buffers b;
    return b;
}

bool finite(const Capsule& c)
{
    return std::isfinite(c.ax) && std::isfinite(c.ay) && std::isfinite(c.bx) && std::isfinite(c.by) && std::isfinite(c.radius)
           && c.radius > 0;
}

// The share of a pixel on the near side of a line at signed distance x from its centre,
// the line's normal having components a ≤ b (absolute values): the pixel seen across the line
// is a trapezoid of area 1, with ramps a wide and a flat top b − a wide.
inline float pixelShare(float x, float a, float b)
{
    const float h = 0.5f * (a + b), f = 0.5f * (b - a);
    if (x <= -h)
        return 0;
    if (x >= h)
        return 1;
    if (x < -f)
        return (x + h) * (x + h) / (2 * a * b);
    if (x > f)
        return 1 - (h - x) * (h - x) / (2 * a * b);
    return a / (2 * b) + (x + f) / b;
}

inline uint8_t toByte(float c)
{
    return uint8_t(c * 255.0f + 0.5f);
}

// The coverage a capsule of radius r gives a pixel whose centre lies (wx, wy) from its start,
// the segment running (dx, dy) with inv = 1 / (dx² + dy²) (0 for a dot). Thick capsules use the
// distance alone; thinner than a pixel, across the line times along it, so that a short dash or
// a dot covers about its area instead of a whole pixel's width.
struct Kernel {
    float dx, dy, inv, len, ux, uy, r;

    float thick(float wx, float wy) const
    {
        const float t = std::clamp((wx * dx + wy * dy) * inv, 0.0f, 1.0f);
        const float ex = wx - t * dx, ey = wy - t * dy;
        return std::clamp(r + 0.5f - std::sqrt(ex * ex + ey * ey), 0.0f, 1.0f);
    }
    float thin(float wx, float wy) const
    {
        const float across = wx * uy - wy * ux;
        const float along = wx * ux + wy * uy;
        const float alongCover = std::clamp(std::min(along + 0.5f, len + r) - std::max(along - 0.5f, -r), 0.0f, 1.0f);
        const float a = std::min(std::abs(ux), std::abs(uy)), b = std::max(std::abs(ux), std::abs(uy));
        return (pixelShare(across + r, a, b) - pixelShare(across - r, a, b)) * alongCover;
    }
};

// Whole pixels from a value already clamped to the band (so it fits an int): floor and ceil
// without a library call on processors without a rounding instruction.
inline int floorInt(double v)
{
    const int i = int(v);
    return i - (v < i);
}

inline int ceilInt(double v)
{
    const int i = int(v);
    return i + (v > i);
}

void coverRowThin(uint8_t* row, int x0, int x1, float wx0, float wy, const Kernel& k)
{
    for (int x = x0; x <= x1; ++x)
        row[x] = std::max(row[x], toByte(k.thin(wx0 + float(x), wy)));
}

// The row buffer has room for three bytes past its end: four pixels are worked at once and the
// lanes past x1 add nothing.
void coverRowThick(uint8_t* row, int x0, int x1, float wx0, float wy, const Kernel& k)
{
#if defined(__SSE2__)
    const __m128 lanes = _mm_set_ps(3, 2, 1, 0);
    const __m128 dx = _mm_set1_ps(k.dx), dy = _mm_set1_ps(k.dy), inv = _mm_set1_ps(k.inv);
    const __m128 vwy = _mm_set1_ps(wy), wyDy = _mm_set1_ps(wy * k.dy);
    const __m128 reach = _mm_set1_ps(k.r + 0.5f), zero = _mm_setzero_ps(), one = _mm_set1_ps(1);
    const __m128 scale = _mm_set1_ps(255), half = _mm_set1_ps(0.5f), tiny = _mm_set1_ps(1e-12f);
    const __m128i last = _mm_set1_epi32(x1);
    for (int x = x0; x <= x1; x += 4) {
        const __m128 wx = _mm_add_ps(_mm_set1_ps(wx0 + float(x)), lanes);
        const __m128 t = _mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_add_ps(_mm_mul_ps(wx, dx), wyDy), inv), zero), one);
        const __m128 ex = _mm_sub_ps(wx, _mm_mul_ps(t, dx)), ey = _mm_sub_ps(vwy, _mm_mul_ps(t, dy));
        // The distance as d²·(1/√d²): the reciprocal root is several times quicker than the root
        // and its error (under 0.04 %) is far below a coverage step.
        const __m128 d2 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(ex, ex), _mm_mul_ps(ey, ey)), tiny);
        const __m128 d = _mm_mul_ps(d2, _mm_rsqrt_ps(d2));
        const __m128 c = _mm_min_ps(_mm_max_ps(_mm_sub_ps(reach, d), zero), one);
        __m128i v = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(c, scale), half));
        const __m128i index = _mm_add_epi32(_mm_set1_epi32(x), _mm_set_epi32(3, 2, 1, 0));
        v = _mm_andnot_si128(_mm_cmpgt_epi32(index, last), v);
        v = _mm_packus_epi16(_mm_packs_epi32(v, v), v);
        uint32_t old;
        std::memcpy(&old, row + x, 4);
        const uint32_t now = uint32_t(_mm_cvtsi128_si32(_mm_max_epu8(v, _mm_cvtsi32_si128(int(old)))));
        std::memcpy(row + x, &now, 4);
    }
#else
    for (int x = x0; x <= x1; ++x)
        row[x] = std::max(row[x], toByte(k.thick(wx0 + float(x), wy)));
#endif
}

// Coverage of one capsule into the band. Coordinates are made relative to the band so that
// floats keep sub-pixel precision (the capsule was cut to the band beforehand).
void rasterCapsule(const Band& band, const Capsule& cap)
{
    const double r = cap.radius;
    const double reach = r + 0.5;
    const double ax = cap.ax - band.left, ay = cap.ay - band.top;
    const double bx = cap.bx - band.left, by = cap.by - band.top;
    const double top = std::min(ay, by) - reach - 0.5, bottom = std::max(ay, by) + reach - 0.5;
    if (bottom < 0 || top > band.height - 1)
        return;
    const int y0 = ceilInt(std::max(0.0, top)), y1 = floorInt(std::min(band.height - 1.0, bottom));
    Kernel k{};
    k.dx = float(bx - ax);
    k.dy = float(by - ay);
    const float len2 = k.dx * k.dx + k.dy * k.dy;
    k.inv = len2 > 0 ? 1 / len2 : 0;
    k.r = float(r);
    const bool thin = r < 0.5;
    if (thin) {
        k.len = std::sqrt(len2);
        k.ux = k.len > 0 ? k.dx / k.len : 1; // along a dot any direction serves
        k.uy = k.len > 0 ? k.dy / k.len : 0;
    }
    // Short segments (most of a flattened curve) take the columns of their box on every row;
    // longer ones those within reach of the part of the segment near the row.
    const bool perRow = std::abs(by - ay) > 2;
    const double invDy = perRow ? 1 / (by - ay) : 0;
    const double boxLeft = std::min(ax, bx) - reach - 0.5, boxRight = std::max(ax, bx) + reach - 0.5;
    if (boxRight < 0 || boxLeft > band.width - 1)
        return;
    const float wx0 = 0.5f - float(ax);
    const int boxX0 = ceilInt(std::max(0.0, boxLeft)), boxX1 = floorInt(std::min(band.width - 1.0, boxRight));
    for (int y = y0; y <= y1; ++y) {
        const double py = y + 0.5;
        int x0, x1;
        if (!perRow) {
            // Trimming each row to the chord of the reach circle costs more than the few pixels
            // it skips (they take no coverage).
            x0 = boxX0;
            x1 = boxX1;
        } else {
            double t0 = (py - reach - ay) * invDy, t1 = (py + reach - ay) * invDy;
            if (t0 > t1)
                std::swap(t0, t1);
            t0 = std::max(t0, 0.0);
            t1 = std::min(t1, 1.0);
            if (t0 > t1)
                continue;
            const double xa = ax + t0 * (bx - ax), xb = ax + t1 * (bx - ax);
            const double left = std::min(xa, xb) - reach - 0.5, right = std::max(xa, xb) + reach - 0.5;
            if (right < 0 || left > band.width - 1)
                continue;
            x0 = ceilInt(std::max(0.0, left));
            x1 = floorInt(std::min(band.width - 1.0, right));
        }
        if (x0 > x1)
            continue;
        uint8_t* row = band.cover + size_t(y) * size_t(band.width);
        const float wy = float(py - ay);
        if (thin)
            coverRowThin(row, x0, x1, wx0, wy, k);
        else
            coverRowThick(row, x0, x1, wx0, wy, k);
        band.spanLo[y] = std::min(band.spanLo[y], x0);
        band.spanHi[y] = std::max(band.spanHi[y], x1);
    }
}

// The part of a capsule's segment that can cover pixels of the band: the segment cut to the
// band grown by the radius and a pixel (Liang–Barsky). Any pixel of the band nearest to a cut
// away part lies beyond the radius, so the coverage is unchanged, and the numbers stay small.
std::optional<Capsule> clippedToBand(const Capsule& c, const Band& band)
{
    const double m = c.radius + 1;
    const double xmin = band.left - m, xmax = band.left + band.width + m;
    const double ymin = band.top - m, ymax = band.top + band.height + m;
    const auto inside = [&](double x, double y) { return x >= xmin && x <= xmax && y >= ymin && y <= ymax; };
    if (inside(c.ax, c.ay) && inside(c.bx, c.by))
        return c; // the usual case, without a division
    if (std::max(c.ax, c.bx) < xmin || std::min(c.ax, c.bx) > xmax || std::max(c.ay, c.by) < ymin || std::min(c.ay, c.by) > ymax)
        return std::nullopt; // beside the band (a stroke crossing into a neighbouring tile)
    const double dx = c.bx - c.ax, dy = c.by - c.ay;
    double t0 = 0, t1 = 1;
    const auto edge = [&](double q, double d) { // keeps the part where q + t·d ≥ 0
        if (d == 0)
            return q >= 0;
        const double t = -q / d;
        if (d > 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    if (!edge(c.ax - xmin, dx) || !edge(xmax - c.ax, -dx) || !edge(c.ay - ymin, dy) || !edge(ymax - c.ay, -dy))
        return std::nullopt;
    return Capsule{c.ax + t0 * dx, c.ay + t0 * dy, c.ax + t1 * dx, c.ay + t1 * dy, c.radius};
}

// x · a / 255 on each of the four channels at once (the raster engine's own rounding).
inline uint32_t byteMul(uint32_t x, uint32_t a)
{
    uint32_t t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

// Blends the band's coverage in the premultiplied colour (alpha `alpha`), clearing it behind.
void blendBand(const RasterTarget& target, const Band& band, uint32_t premul, uint32_t alpha)
{
    for (int y = 0; y < band.height; ++y) {
        const int lo = band.spanLo[y], hi = band.spanHi[y];
        if (lo > hi)
            continue;
        band.spanLo[y] = INT_MAX;
        band.spanHi[y] = INT_MIN;
        uint8_t* cov = band.cover + size_t(y) * size_t(band.width);
        auto* dst = reinterpret_cast<uint32_t*>(target.bits + qsizetype(band.top + y) * target.bytesPerLine) + band.left;
        for (int x = lo; x <= hi; ++x) {
            const uint32_t c = cov[x];
            if (!c)
                continue;
            cov[x] = 0;
            if (c == 255 && alpha == 255) {
                dst[x] = premul;
                continue;
            }
            const uint32_t s = c == 255 ? premul : byteMul(premul, c);
            dst[x] = s + byteMul(dst[x], 255 - (s >> 24));
        }
    }
}

} // namespace

void CapsuleRaster::fill(const RasterTarget& target, std::span<const Capsule> capsules, QRgb color)
{
    const double alphaF = qAlpha(color) / 255.0 * std::clamp(target.opacity, 0.0, 1.0);
    const uint32_t alpha = uint32_t(std::lround(alphaF * 255));
    if (alpha == 0 || target.clip.isEmpty() || !target.bits)
        return;
    // The union's box, clipped first: nothing is ever allocated beyond the clip.
    double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
    for (const Capsule& c : capsules) {
        if (!finite(c))
            continue;
        const double reach = c.radius + 1;
        l = std::min(l, std::min(c.ax, c.bx) - reach);
        r = std::max(r, std::max(c.ax, c.bx) + reach);
        t = std::min(t, std::min(c.ay, c.by) - reach);
        b = std::max(b, std::max(c.ay, c.by) + reach);
    }
    const QRect& clip = target.clip;
    l = std::max(l, double(clip.left()));
    t = std::max(t, double(clip.top()));
    r = std::min(r, double(clip.right() + 1));
    b = std::min(b, double(clip.bottom() + 1));
    if (!(l < r) || !(t < b))
        return;
    const int left = int(std::floor(l)), top = int(std::floor(t));
    const int width = int(std::ceil(r)) - left, height = int(std::ceil(b)) - top;
    const int bandHeight = std::clamp(kCoverageBufferPixels / width, 1, height);

    Buffers& buf = buffers();
    const size_t need = size_t(width) * size_t(bandHeight);
    if (buf.cover.size() < need + 4)
        buf.cover.assign(need + 4, 0); // kept zero between strokes: blending clears what it read
    if (buf.lo.size() < size_t(bandHeight)) {
        buf.lo.assign(size_t(bandHeight), INT_MAX);
        buf.hi.assign(size_t(bandHeight), INT_MIN);
    }
    const uint32_t premul = qPremultiply(qRgba(qRed(color), qGreen(color), qBlue(color), int(alpha)));
    for (int bandTop = top; bandTop < top + height; bandTop += bandHeight) {
        const Band band{left,          bandTop,      width, std::min(bandHeight, top + height - bandTop), buf.cover.data(),
                        buf.lo.data(), buf.hi.data()};
        for (const Capsule& c : capsules) {
            if (!finite(c))
                continue;
            if (const auto part = clippedToBand(c, band))
                rasterCapsule(band, *part);
        }
        blendBand(target, band, premul, alpha);
    }
}

} // namespace brivo::board
