#include "figures/problem/ShapeComparisons.h"

#include "figures/construction/ShapeTemplates.h"
#include "figures/problem/PlaneRule.h"
#include "figures/problem/TextRepairs.h"

#include <cmath>

namespace brivo::figures::problem {
namespace {

constexpr double kTolerance = 1e-9;

// "XY < ZW" read as the shorter and the longer side, each by the names of its ends.
struct Comparison {
    QStringList shorter, longer;
};

std::vector<Comparison> comparisonsIn(const QString& problem)
{
    // The second side is a look-ahead, so that "AB < AC < BC" gives two comparisons.
    static const QRegularExpression rx = engineRegex(QStringLiteral(
        "(?<![\\pL0-9'])([A-Z][0-9]?'*[A-Z][0-9]?'*)\\s*([<>])\\s*(?=([A-Z][0-9]?'*[A-Z][0-9]?'*)(?![\\pL0-9']))"));
    std::vector<Comparison> out;
    for (auto it = rx.globalMatch(problem); it.hasNext();) {
        const auto m = it.next();
        const QStringList a = splitPointNames(m.captured(1)), b = splitPointNames(m.captured(3));
        if (m.captured(2) == u"<")
            out.push_back({a, b});
        else
            out.push_back({b, a});
    }
    // A trapezoid's "đáy nhỏ AB" and "đáy lớn CD".
    static const QRegularExpression base =
        engineRegex(QStringLiteral("(?i:đáy)\\s+(nhỏ|bé|lớn)\\s+(?:là\\s+)?([A-Z][0-9]?'*[A-Z][0-9]?'*)(?![\\pL0-9'])"));
    QStringList small, large;
    for (auto it = base.globalMatch(problem); it.hasNext();) {
        const auto m = it.next();
        (m.captured(1) == u"lớn" ? large : small) = splitPointNames(m.captured(2));
    }
    if (!small.isEmpty() && !large.isEmpty())
        out.push_back({small, large});
    return out;
}

double length(const QHash<QString, QPointF>& at, const QStringList& side)
{
    const QPointF d = at.value(side[0]) - at.value(side[1]);
    return std::hypot(d.x(), d.y());
}

double dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}
double cross(QPointF a, QPointF b)
{
    return a.x() * b.y() - a.y() * b.x();
}

// Whether corners `p` (in label order) still have what the variant says.
bool keepsVariant(const QString& shape, const QString& variant, const std::vector<QPointF>& p)
{
    auto near0 = [](double v) { return std::abs(v) < 1e-6; };
    if (shape == u"triangle" && variant.startsWith(u"right-at-")) {
        const int a = int(QStringLiteral("ABC").indexOf(variant.back()));
        return near0(dot(p[size_t((a + 1) % 3)] - p[size_t(a)], p[size_t((a + 2) % 3)] - p[size_t(a)]));
    }
    if (shape == u"triangle" && variant.startsWith(u"isoceles-")) {
        // isoceles-AB has its apex at the third label, BC at the first, CA at the second.
        const int apex = variant.endsWith(u"AB") ? 2 : variant.endsWith(u"BC") ? 0 : 1;
        const QPointF x = p[size_t((apex + 1) % 3)] - p[size_t(apex)], y = p[size_t((apex + 2) % 3)] - p[size_t(apex)];
        return near0(dot(x, x) - dot(y, y));
    }
    if (shape == u"trapezoid") {
        if (!near0(cross(p[1] - p[0], p[3] - p[2])))
            return false;
        if (variant == u"right")
            return near0(dot(p[1] - p[0], p[3] - p[0]));
        if (variant == u"isoceles")
            return near0(dot(p[3] - p[0], p[3] - p[0]) - dot(p[2] - p[1], p[2] - p[1]));
    }
    // Turns and mirror images keep squares, rectangles, rhombi, parallelograms and the rest.
    return true;
}

bool satisfies(const QHash<QString, QPointF>& at, const std::vector<Comparison>& comparisons)
{
    for (const Comparison& c : comparisons)
        if (length(at, c.shorter) + kTolerance >= length(at, c.longer))
            return false;
    return true;
}

void orderShape(Intent& shape, const std::vector<Comparison>& all)
{
    const QStringList& labels = shape.refs;
    std::vector<Comparison> own;
    for (const Comparison& c : all) {
        const QStringList ends = c.shorter + c.longer;
        if (std::all_of(ends.begin(), ends.end(), [&](const QString& n) { return labels.contains(n); }))
            own.push_back(c);
    }
    const std::vector<QPointF> outline = construction::ShapeTemplates::find(shape.kind, shape.variant).points;
    const int n = int(labels.size());
    if (own.empty() || int(outline.size()) != n)
        return;
    // The turns and mirror images of the outline, the outline itself first.
    for (int mirror = 0; mirror < 2; ++mirror)
        for (int turn = 0; turn < n; ++turn) {
            std::vector<QPointF> p;
            QHash<QString, QPointF> at;
            for (int k = 0; k < n; ++k) {
                p.push_back(outline[size_t(mirror ? (turn - k + n) % n : (turn + k) % n)]);
                at.insert(labels[k], p.back());
            }
            if (!keepsVariant(shape.kind, shape.variant, p) || !satisfies(at, own))
                continue;
            if (mirror || turn)
                shape.explicitCoords = at;
            return;
        }
}

} // namespace

void orderShapesBySideComparisons(std::vector<Intent>& intents, const QString& problem)
{
    const std::vector<Comparison> comparisons = comparisonsIn(problem);
    if (comparisons.empty())
        return;
    for (Intent& i : intents)
        if (i.op == Intent::Op::DrawShape && i.explicitCoords.isEmpty())
            orderShape(i, comparisons);
}

} // namespace brivo::figures::problem
