#include "figures/construction/ShapeVertices.h"

#include "figures/construction/PlaneGeometry.h"

#include <algorithm>
#include <cmath>

namespace brivo::figures::construction {
namespace {

using How = VertexStep::How;

// The component of d along the left normal of base, in lengths of base.
double across(QPointF d, QPointF base)
{
    return geo::dot(d, geo::turn(base)) / geo::dot(base, base);
}

class Planner {
public:
    Planner(const std::vector<QPointF>& at, const std::vector<bool>& fresh, const std::vector<bool>& given)
        : m_t(at), m_fresh(fresh), m_given(given), m_n(int(at.size()))
    {
    }

    std::vector<VertexStep> steps;

    int at(int k) const { return ((k % m_n) + m_n) % m_n; }
    bool fresh(int k) const { return m_fresh[size_t(at(k))]; }
    int freshCount() const { return int(std::count(m_fresh.begin(), m_fresh.end(), true)); }
    QPointF t(int k) const { return m_t[size_t(at(k))]; }

    // Both ends of a base defined before the shape: the template's side of it means nothing
    // there, so the new vertex turns away from the rest of the figure.
    bool onGivenBase(int a, int b) const { return m_given[size_t(at(a))] && m_given[size_t(at(b))]; }

    // v = origin + k·turn(b − a), the origin being a or the midpoint of ab: k is read off the
    // shape's proportions, so the shape keeps them when a or b moves.
    void offSide(int v, int a, int b, bool fromMidpoint)
    {
        const QPointF origin = fromMidpoint ? (t(a) + t(b)) / 2 : t(a);
        const double k = across(t(v) - origin, t(b) - t(a));
        VertexStep s{at(v),          How::Affine,
                     {at(a), at(b)}, fromMidpoint ? std::vector<double>{0.5, 0.5} : std::vector<double>{1, 0},
                     {-k, k},        onGivenBase(a, b)};
        steps.push_back(s);
    }

    // v = Σ weights·inputs (a translation: weights sum to 1).
    void sum(int v, std::vector<int> inputs, std::vector<double> weights)
    {
        for (int& k : inputs)
            k = at(k);
        steps.push_back({at(v), How::Affine, std::move(inputs), std::move(weights), {}, false});
    }

    // The one missing vertex of a parallelogram: v = previous + next − opposite.
    bool lastOfParallelogram()
    {
        if (m_n != 4 || freshCount() != 1)
            return false;
        const int v = int(std::find(m_fresh.begin(), m_fresh.end(), true) - m_fresh.begin());
        sum(v, {v - 1, v + 1, v + 2}, {1, 1, -1});
        return true;
    }

    // v = about + R(θ)·(of − about), θ the template's angle at `about` from `of` to v.
    void turnedAbout(int v, int of, int about)
    {
        const QPointF from = t(of) - t(about), to = t(v) - t(about);
        const double a = std::atan2(geo::cross(from, to), geo::dot(from, to));
        const double c = std::cos(a), s = std::sin(a);
        steps.push_back({at(v), How::Affine, {at(of), at(about)}, {c, 1 - c}, {s, -s}, onGivenBase(of, about)});
    }

    void rightTriangle(int a)
    {
        // The end of one leg is built on the perpendicular to the other at the right angle;
        // a right angle between two given ends is on the circle on them as diameter.
        const int x = a + 1, y = a + 2;
        if (fresh(y))
            offSide(y, a, x, false);
        else if (fresh(x))
            offSide(x, a, y, false);
        else if (fresh(a)) {
            const QPointF d = t(y) - t(x), m = (t(x) + t(y)) / 2;
            VertexStep s{at(a), How::OnDiameterCircle, {at(x), at(y)}, {}, {}, onGivenBase(x, y)};
            s.angle = std::atan2(geo::cross(d, t(a) - m), geo::dot(d, t(a) - m));
            steps.push_back(s);
        }
    }

    void isosceles(int apex)
    {
        const int x = apex + 1, y = apex + 2;
        if (fresh(apex))
            offSide(apex, x, y, true);
        else if (fresh(y) && !fresh(x))
            turnedAbout(y, x, apex);
        else if (fresh(x) && !fresh(y))
            turnedAbout(x, y, apex);
    }

    void equilateral()
    {
        for (int v = m_n - 1; v >= 0; --v)
            if (fresh(v))
                return offSide(v, v + 1, v + 2, true);
    }

    // Squares and rectangles: the third vertex on the perpendicular at the second, the fourth
    // completing the parallelogram.
    void rectangle()
    {
        if (lastOfParallelogram())
            return;
        if (fresh(2)) {
            const double k = across(t(2) - t(1), t(1) - t(0));
            steps.push_back({2, How::Affine, {0, 1}, {0, 1}, {-k, k}, onGivenBase(0, 1)});
        }
        if (fresh(3))
            sum(3, {0, 2, 1}, {1, 1, -1});
    }

    void parallelogram()
    {
        if (lastOfParallelogram())
            return;
        if (fresh(3))
            sum(3, {0, 2, 1}, {1, 1, -1});
    }

    void rhombus()
    {
        if (lastOfParallelogram())
            return;
        if (fresh(1))
            offSide(1, 0, 2, true);
        if (fresh(3))
            sum(3, {0, 2, 1}, {1, 1, -1});
    }

    void trapezoid(const QString& variant)
    {
        if (!fresh(3))
            return;
        if (variant == u"right") {
            steps.push_back({3, How::FootOnPerpendicular, {0, 1, 2}, {}, {}, false});
        } else if (variant == u"isoceles") {
            steps.push_back({3, How::MirrorInPerpBisector, {0, 1, 2}, {}, {}, false});
        } else {
            // On the parallel to AB through C, as far along as the template has it.
            const QPointF ab = t(0) - t(1);
            const double k = geo::dot(t(3) - t(2), ab) / geo::dot(ab, ab);
            sum(3, {2, 0, 1}, {1, k, -k});
        }
    }

private:
    const std::vector<QPointF>& m_t;
    const std::vector<bool>& m_fresh;
    const std::vector<bool>& m_given;
    int m_n;
};

} // namespace

std::vector<VertexStep> ShapeVertices::plan(const ShapeTemplate& shape, const std::vector<QPointF>& at,
                                            const std::vector<bool>& fresh, const std::vector<bool>& given)
{
    const size_t n = shape.points.size();
    if (n == 0 || at.size() != n || fresh.size() != n || given.size() != n)
        return {};
    Planner p(at, fresh, given);
    const QString& kind = shape.shape;
    const QString& variant = shape.variant;
    if (kind == u"triangle" && variant.startsWith(u"right-at-"))
        p.rightTriangle(int(QStringLiteral("ABC").indexOf(variant.back())));
    else if (kind == u"triangle" && variant.startsWith(u"isoceles-"))
        p.isosceles(variant.endsWith(u"BC") ? 0 : variant.endsWith(u"CA") ? 1 : 2);
    else if (kind == u"triangle" && variant == u"equilateral")
        p.equilateral();
    else if (kind == u"square" || kind == u"rectangle")
        p.rectangle();
    else if (kind == u"parallelogram")
        p.parallelogram();
    else if (kind == u"rhombus")
        p.rhombus();
    else if (kind == u"trapezoid")
        p.trapezoid(variant);
    return std::move(p.steps);
}

} // namespace brivo::figures::construction
