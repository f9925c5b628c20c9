#include "board/tools/StrokeCutter.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {

struct Pt {
    double x = NAN, y = NAN;
    bool valid() const { return std::isfinite(x) && std::isfinite(y); }
};

Pt readPt(const JsonValue& v)
{
    const JsonObject& o = v.object();
    return {o.value(u"x").toDouble(NAN), o.value(u"y").toDouble(NAN)};
}

// A point between two recorded points, carrying what the renderer needs.
JsonValue interpolate(const JsonValue& a, const JsonValue& b, double t)
{
    const JsonObject& oa = a.object();
    const JsonObject& ob = b.object();
    JsonObject o;
    o.append(QStringLiteral("x"), oa.value(u"x").toDouble() * (1 - t) + ob.value(u"x").toDouble() * t);
    o.append(QStringLiteral("y"), oa.value(u"y").toDouble() * (1 - t) + ob.value(u"y").toDouble() * t);
    const JsonValue pa = oa.value(u"p"), pb = ob.value(u"p");
    if (pa.isNumber() || pb.isNumber())
        o.append(QStringLiteral("p"), pa.toDouble(0.55) * (1 - t) + pb.toDouble(0.55) * t);
    if (const JsonValue* time = ob.find(u"t"))
        o.append(QStringLiteral("t"), *time);
    const JsonObject& near = t < 0.5 ? oa : ob;
    if (near.contains(u"tl") && near.contains(u"ta")) {
        o.append(QStringLiteral("tl"), near.value(u"tl"));
        o.append(QStringLiteral("ta"), near.value(u"ta"));
    }
    return JsonValue(std::move(o));
}

class PieceBuilder {
public:
    explicit PieceBuilder(CutResult& out) : m_out(out) {}
    void outside(const JsonValue& p, bool recorded)
    {
        if (recorded || m_current.empty()) {
            m_current.push_back(p);
            m_pendingEnd.reset();
        } else {
            m_pendingEnd = p;   // the last kept spot before a cut, kept only if a cut follows
        }
    }
    void inside()
    {
        m_out.touched = true;
        if (m_pendingEnd)
            m_current.push_back(*m_pendingEnd);
        close();
    }
    void close()
    {
        if (m_current.size() >= 2)
            m_out.pieces.push_back(std::move(m_current));
        m_current.clear();
        m_pendingEnd.reset();
    }

private:
    CutResult& m_out;
    JsonArray m_current;
    std::optional<JsonValue> m_pendingEnd;
};

} // namespace

CutResult cutStrokePoints(const JsonArray& points, QPointF at, double radius, double step)
{
    CutResult out;
    std::vector<size_t> usable;
    for (size_t i = 0; i < points.size(); ++i) {
        if (readPt(points[i]).valid())
            usable.push_back(i);
    }
    if (usable.empty())
        return out;
    const auto within = [&](double x, double y) { return std::hypot(x - at.x(), y - at.y()) <= radius; };
    if (usable.size() == 1) {
        const Pt p = readPt(points[usable[0]]);
        out.touched = within(p.x, p.y);
        if (!out.touched) {
            out.pieces.push_back({points[usable[0]]});
            out.firstKept = true;
        }
        return out;
    }
    const double s = step > 0 ? step : 1;
    PieceBuilder build(out);
    const Pt first = readPt(points[usable[0]]);
    if (within(first.x, first.y))
        build.inside();
    else
        build.outside(points[usable[0]], true);
    for (size_t k = 1; k < usable.size(); ++k) {
        const JsonValue& a = points[usable[k - 1]];
        const JsonValue& b = points[usable[k]];
        const Pt pa = readPt(a), pb = readPt(b);
        const double len = std::hypot(pb.x - pa.x, pb.y - pa.y);
        const int n = int(std::min(100000.0, std::ceil(len / s)));
        for (int i = 1; i <= n; ++i) {
            const double t = double(i) / n;
            const double x = pa.x + (pb.x - pa.x) * t, y = pa.y + (pb.y - pa.y) * t;
            if (within(x, y))
                build.inside();
            else if (i == n)
                build.outside(b, true);
            else
                build.outside(interpolate(a, b, t), false);
        }
    }
    build.close();
    if (!out.touched) {
        out.pieces.clear();
        out.pieces.push_back(points);
    }
    out.firstKept = !out.pieces.empty() && !out.pieces[0].empty() && out.pieces[0][0] == points[usable[0]]
        && !within(first.x, first.y);
    return out;
}

} // namespace brivo::board
