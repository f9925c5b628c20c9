/*
 * Reads a stroke's JSON object into StrokeData, substituting defaults or clamping wherever a field
 * is missing, malformed or out of range, and computes the bounding box of the kept points.
 * readStroke reads the style fields first. It then samples the points array with a stride, so
 * roughly kMaxStrokePoints entries plus the true last one are kept. Each sampled entry goes
 * through readPoint, which drops it when a coordinate is absent, non-numeric or out of range.
 */
#include "board/pens/StrokeData.h"

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {

bool finiteCoord(double v)
{
    // Rejects NaN, infinities and magnitudes above kMaxCoordinate.
    return std::isfinite(v) && std::abs(v) <= kMaxCoordinate;
}

// One pass over the point's members (a point is read for every stroke drawn cold, so five
// lookups by name per point showed up in profiles). Later duplicates of a key are ignored,
// as lookups by name would.
std::optional<StrokePoint> readPoint(const JsonValue& v)
{
    const JsonValue* x = nullptr;
    const JsonValue* y = nullptr;
    const JsonValue* p = nullptr;
    const JsonValue* tl = nullptr;
    const JsonValue* ta = nullptr;
    for (const auto& [key, value] : v.object()) {
        const JsonValue** slot = nullptr;
        // Only the keys x, y and p, and two-letter keys that start with t and end in l or a, are
        // captured; every other key is ignored.
        if (key.size() == 1) {
            const char16_t c = key.front().unicode();
            slot = c == u'x' ? &x : c == u'y' ? &y : c == u'p' ? &p : nullptr;
        } else if (key.size() == 2 && key.front() == u't') {
            const char16_t c = key.back().unicode();
            slot = c == u'l' ? &tl : c == u'a' ? &ta : nullptr;
        }
        if (slot && !*slot)
            *slot = &value;
    }
    if (!x || !y || !x->isNumber() || !y->isNumber())
        return std::nullopt;
    StrokePoint pt;
    pt.x = x->toDouble();
    pt.y = y->toDouble();
    if (!finiteCoord(pt.x) || !finiteCoord(pt.y))
        return std::nullopt;
    // A missing p reads as -1 and fails the test, leaving pt.p at its default. Zero pressure is
    // kept, and values above 1 become 1.
    const double pressure = p ? p->toDouble(-1) : -1;
    if (std::isfinite(pressure) && pressure >= 0)
        pt.p = std::min(pressure, 1.0);
    const double tilt = tl ? tl->toDouble(0) : 0;
    // Unlike pressure, a tilt of zero is treated like an absent one and leaves the default.
    if (std::isfinite(tilt) && tilt > 0)
        pt.tl = std::min(tilt, 1.0);
    if (ta && ta->isNumber() && std::isfinite(ta->toDouble())) {
        // The angle is wrapped into [-π, π]; for example, 4 becomes 4 − 2π ≈ −2.28.
        pt.ta = std::remainder(ta->toDouble(), 2 * M_PI);
        pt.hasTa = true;
    }
    return pt;
}

} // namespace

QRectF StrokeData::pointBounds() const
{
    // No points gives a null rectangle.
    if (points.empty())
        return {};
    double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const StrokePoint& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

StrokeData readStroke(const BoardObject& obj)
{
    return obj.isNull() ? StrokeData{} : readStroke(obj.data());
}

StrokeData readStroke(const JsonObject& d)
{
    StrokeData s;
    const QString nib = d.value(u"nib").toString();
    if (!nib.isEmpty())
        s.nib = nib;
    s.color = d.value(u"color").toString();
    const double lw = d.value(u"lineWidth").toDouble(2.5);
    // A missing, NaN, zero or negative width falls back to 2.5, and anything larger is capped at
    // kMaxLineWidth.
    s.lw = std::isfinite(lw) && lw > 0 ? std::min(lw, kMaxLineWidth) : 2.5;
    const QString dash = d.value(u"dashStyle").toString();
    // Any other dash name leaves s.dash at its default.
    if (dash == u"dashed" || dash == u"dotted" || dash == u"dashdot")
        s.dash = dash;
    s.penInput = d.value(u"penInput").truthy();
    const JsonValue alpha = d.value(u"alpha");
    if (alpha.isNumber() && std::isfinite(alpha.toDouble()))
        s.alpha = std::clamp(alpha.toDouble(), 0.0, 1.0);
    s.arrow = d.value(u"arrow").toString();

    const JsonArray& raw = d.value(u"points").array();
    const size_t n = raw.size();
    // The stride is ⌈n / kMaxStrokePoints⌉: 1 up to the cap, so every point is read, and 2 for an
    // array one longer than the cap, so every other point is read.
    const size_t stride = std::max<size_t>(1, (n + kMaxStrokePoints - 1) / kMaxStrokePoints);
    // The +1 leaves room for the appended last point.
    s.points.reserve(std::min(n, size_t(kMaxStrokePoints)) + 1);
    for (size_t i = 0; i < n; i += stride)
        if (auto pt = readPoint(raw[i]))
            s.points.push_back(*pt);
    // The stepping loop skips the last index unless it is a multiple of the stride, so that point
    // is appended here. Entries that fail readPoint are dropped, not replaced by a neighbour.
    if (stride > 1 && n > 0 && (n - 1) % stride != 0)
        if (auto pt = readPoint(raw[n - 1]))
            s.points.push_back(*pt); // thinning keeps the end where it was
    return s;
}

} // namespace brivo::board
