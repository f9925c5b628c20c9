/*
 * Turns the side lengths and angles written in a problem's text into coordinates for one
 * triangle's three vertices. scanFacts collects every side and angle statement of the text.
 * readFacts keeps those that name the triangle's vertices, caches them per vertex list for the
 * last text seen on the thread, and adds the right angle a "right-at-" variant names.
 * solveTriangleFacts then tries two sides with the angle between them, then two or three angles,
 * then three sides. It places the first that fits with placeSas, scaled so the longest side is 5
 * units.
 */
#include "figures/problem/TriangleMetrics.h"

#include "figures/problem/TextRepairs.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace brivo::figures::problem {
namespace {

double number(QString s)
{
    // A decimal comma reads like a point: "2,5" gives 2.5.
    s.replace(u',', u'.');
    return s.toDouble();
}

QString pairKey(const QString& a, const QString& b)
{
    // Order-independent key, so "AB" and "BA" both give "A|B".
    return a < b ? a + u'|' + b : b + u'|' + a;
}

struct Facts {
    QHash<QString, double> sides;  // pairKey → length
    QHash<QString, double> angles; // vertex → degrees
};

// Every "XY = 5" and "góc XYZ = 60°" of a text, in order.
struct WrittenFacts {
    struct Side {
        QString a, b;
        double length;
    };
    struct Angle {
        QString vertex;
        double degrees;
    };
    std::vector<Side> sides;
    std::vector<Angle> angles;
};

WrittenFacts scanFacts(const QString& text)
{
    static const QRegularExpression side =
        engineRegex(QStringLiteral("(?<![A-Za-z0-9'])([A-Z]'?)([A-Z]'?)\\s*=\\s*(\\d+(?:[.,]\\d+)?)(?!\\s*°)"));
    static const QRegularExpression angle = engineRegex(
        QStringLiteral("(?:(?i:góc)\\s*|∠\\s*|\\^)([A-Z]'?)(?:([A-Z]'?)([A-Z]'?))?\\s*=\\s*(\\d+(?:[.,]\\d+)?)\\s*°"));
    WrittenFacts facts;
    for (auto it = side.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        facts.sides.push_back({m.captured(1), m.captured(2), number(m.captured(3))});
    }
    for (auto it = angle.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // With three letters the middle one is the vertex: "góc ABC" gives B, "góc A" gives A.
        facts.angles.push_back({m.captured(2).isEmpty() ? m.captured(1) : m.captured(2), number(m.captured(4))});
    }
    return facts;
}

Facts readFacts(const QStringList& v, const QString& variant, const QString& text)
{
    // A reading asks about every triangle it finds in the same problem text: the text is
    // scanned once, and the facts of each triangle gathered once (per thread).
    thread_local QString scanned;
    thread_local bool haveScan = false;
    thread_local WrittenFacts written;
    thread_local QHash<QString, Facts> byTriangle;
    const bool sameText =
        haveScan && scanned.size() == text.size() && (scanned.constData() == text.constData() || scanned == text);
    if (!sameText) {
        written = scanFacts(text);
        byTriangle.clear();
        scanned = text;
        haveScan = true;
    }
    // The key keeps vertex order, so "A|B|C" and "B|C|A" are cached separately.
    const QString key = v.join(u'|');
    auto known = byTriangle.constFind(key);
    if (known == byTriangle.constEnd()) {
        Facts read;
        for (const WrittenFacts::Side& s : written.sides)
            if (v.contains(s.a) && v.contains(s.b) && s.a != s.b)
                read.sides.insert(pairKey(s.a, s.b), s.length);
        for (const WrittenFacts::Angle& a : written.angles)
            if (v.contains(a.vertex))
                read.angles.insert(a.vertex, a.degrees);
        known = byTriangle.insert(key, read);
    }
    // A copy, so the variant's right angle never enters the cache; it overrides a written angle at
    // that vertex.
    Facts f = *known;
    if (variant.startsWith(u"right-at-")) {
        // "right-at-B" gives k = 1, so v[1] gets 90°; a last letter other than A, B or C adds
        // nothing.
        const int k = QStringLiteral("ABC").indexOf(variant.back());
        if (k >= 0)
            f.angles.insert(v[k], 90);
    }
    return f;
}

QHash<QString, QPointF> scaled(QHash<QString, QPointF> pts)
{
    double longest = 0;
    const auto list = pts.values();
    for (int i = 0; i < list.size(); ++i)
        for (int j = i + 1; j < list.size(); ++j)
            longest = std::max(longest, std::hypot(list[i].x() - list[j].x(), list[i].y() - list[j].y()));
    // All points coinciding, or a NaN distance, fails this test and yields no coordinates.
    if (!(longest > 1e-9))
        return {};
    for (QPointF& p : pts)
        p *= 5.0 / longest;
    return pts;
}

// Vertex X at the origin, Y along +x at distance a, Z at distance b and angle t.
QHash<QString, QPointF> placeSas(const QString& x, const QString& y, const QString& z, double a, double b, double t)
{
    return scaled({{x, QPointF(0, 0)}, {y, QPointF(a, 0)}, {z, QPointF(b * std::cos(t), b * std::sin(t))}});
}

} // namespace

QHash<QString, QPointF> solveTriangleFacts(const QStringList& v, const QString& variant, const QString& text)
{
    if (v.size() != 3)
        return {};
    const Facts f = readFacts(v, variant, text);
    constexpr double kDeg = std::numbers::pi / 180;
    // Each vertex in turn as x, with the sides to its two neighbours and its own angle.
    for (int k = 0; k < 3; ++k) {
        const QString& x = v[k];
        const QString& y = v[(k + 1) % 3];
        const QString& z = v[(k + 2) % 3];
        const auto a = f.sides.constFind(pairKey(x, y));
        const auto b = f.sides.constFind(pairKey(x, z));
        const auto t = f.angles.constFind(x);
        if (a != f.sides.constEnd() && b != f.sides.constEnd() && t != f.angles.constEnd() && *t > 0 && *t < 180 && *a > 0
            && *b > 0)
            return placeSas(x, y, z, *a, *b, *t * kDeg);
    }
    // Two angles (or one beside the right angle of the variant) fix the shape: the third is what
    // the sum leaves, the sides are in the ratio of the sines of the opposite angles.
    if (f.angles.size() >= 2) {
        QHash<QString, double> angle = f.angles;
        double sum = 0;
        for (double a : angle)
            sum += a;
        // With 30° at A and 60° at B, C gets 90°; a sum of 180° or more leaves a non-positive
        // third angle, which returns nothing below rather than trying three sides.
        if (angle.size() == 2)
            for (const QString& x : v)
                if (!angle.contains(x))
                    angle.insert(x, 180 - sum);
        double total = 0;
        for (const QString& x : v) {
            const double a = angle.value(x, -1);
            if (!(a > 0 && a < 180))
                return {};
            total += a;
        }
        if (std::abs(total - 180) > 1e-6)
            return {};
        // Law of sines: side AB lies opposite C and AC opposite B, so A = 30°, B = 60°, C = 90°
        // gives AB = 1, AC ≈ 0.866 and an angle of 30° at A.
        return placeSas(v[0], v[1], v[2], std::sin(angle.value(v[2]) * kDeg), std::sin(angle.value(v[1]) * kDeg),
                        angle.value(v[0]) * kDeg);
    }
    // Three entries can only be the triangle's three pairs, since readFacts keeps only sides
    // between its vertices.
    if (f.sides.size() == 3) {
        const double c = f.sides.value(pairKey(v[0], v[1])), b = f.sides.value(pairKey(v[0], v[2])),
                     a = f.sides.value(pairKey(v[1], v[2]));
        if (a <= 0 || b <= 0 || c <= 0 || a >= b + c || b >= a + c || c >= a + b)
            return {};
        // Law of cosines: BC = 5, AC = 4, AB = 3 gives cosA = (16 + 9 − 25) / 24 = 0, a right
        // angle at A.
        const double cosA = (b * b + c * c - a * a) / (2 * b * c);
        return placeSas(v[0], v[1], v[2], c, b, std::acos(cosA));
    }
    return {};
}

} // namespace brivo::figures::problem
