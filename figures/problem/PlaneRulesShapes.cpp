// Shapes and given points: triangles, quadrilaterals, cyclic quadrilaterals.
#include "figures/problem/PlaneRule.h"
#include "figures/problem/TextRepairs.h"
#include "figures/problem/TriangleMetrics.h"

#include <QPointF>

#include <algorithm>
#include <cmath>

#include <numbers>

namespace brivo::figures::problem {
namespace {

QString triangleVariant(const QString& kind, const QStringList& labels, const QString& apex)
{
    const int at = apex.isEmpty() ? 0 : std::max(0, int(labels.indexOf(apex)));
    static const char16_t* right[] = {u"right-at-A", u"right-at-B", u"right-at-C"};
    static const char16_t* isoceles[] = {u"isoceles-BC", u"isoceles-CA", u"isoceles-AB"};
    if (kind == u"đều" || kind == u"equilateral")
        return QStringLiteral("equilateral");
    if (kind.startsWith(u"vuông") || kind == u"right")
        return QString::fromUtf16(right[at]);
    if (kind == u"cân" || kind == u"isosceles")
        return QString::fromUtf16(isoceles[at]);
    return QStringLiteral("any");
}

// "tam giác ABC có AB < AC": the vertices of the free template are permuted so that the
// stated order of the sides holds (the template's three sides all differ).
QHash<QString, QPointF> orderedBySides(const QStringList& labels, const QString& text)
{
    static const QRegularExpression relation =
        engineRegex(QStringLiteral("(?<![A-Za-z0-9'])(?<left>[A-Z][0-9]?'*[A-Z][0-9]?'*)\\s*(?<sign>[<>])\\s*(?<right>[A-Z][0-9]?"
                                   "'*[A-Z][0-9]?'*)(?![A-Za-z0-9'])"));
    struct Order {
        QStringList shorter, longer;
    };
    std::vector<Order> orders;
    auto isSide = [&](const QStringList& e) {
        return e.size() == 2 && e[0] != e[1] && labels.contains(e[0]) && labels.contains(e[1]);
    };
    for (auto it = relation.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        QStringList a = splitPointNames(m.captured(u"left")), b = splitPointNames(m.captured(u"right"));
        if (!isSide(a) || !isSide(b))
            continue;
        if (m.captured(u"sign") == u">")
            std::swap(a, b);
        orders.push_back({a, b});
    }
    if (orders.empty())
        return {};
    const QPointF base[] = {{0, 0}, {5, 0}, {2, 3}};
    int p[] = {0, 1, 2};
    do {
        QHash<QString, QPointF> at;
        for (int k = 0; k < 3; ++k)
            at.insert(labels[k], base[p[k]]);
        auto length = [&](const QStringList& e) { return std::hypot(at[e[0]].x() - at[e[1]].x(), at[e[0]].y() - at[e[1]].y()); };
        if (std::all_of(orders.begin(), orders.end(),
                        [&](const Order& o) { return length(o.shorter) < length(o.longer) - 1e-9; }))
            return at;
    } while (std::next_permutation(p, p + 3));
    return {};
}

void addTriangle(const QStringList& labels, QString kind, const QString& apex, RuleContext& ctx, std::vector<Intent>& out)
{
    Intent shape = shapeIntent(QStringLiteral("triangle"), labels, triangleVariant(kind, labels, apex));
    shape.explicitCoords = solveTriangleFacts(labels, shape.variant, ctx.problem);
    if (shape.explicitCoords.isEmpty() && shape.variant == u"any")
        shape.explicitCoords = orderedBySides(labels, ctx.problem);
    if (kind == u"vuông cân" && shape.explicitCoords.isEmpty()) {
        const int at = apex.isEmpty() ? 0 : std::max(0, int(labels.indexOf(apex)));
        shape.explicitCoords = {
            {labels[at], QPointF(0, 0)}, {labels[(at + 1) % 3], QPointF(4, 0)}, {labels[(at + 2) % 3], QPointF(0, 4)}};
    }
    out.push_back(shape);
    const QString joined = labels.join(QString());
    if (!ctx.triangles.contains(joined))
        ctx.triangles << joined;
}

void triangle(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList labels = splitPointNames(m.captured(u"triangle"));
    QStringList unique = labels;
    if (labels.size() != 3 || unique.removeDuplicates() != 0)
        return;
    QString kind = !m.captured(u"kind").isEmpty() ? m.captured(u"kind") : m.captured(u"kindAfter");
    QString apex = m.captured(u"apex");
    const QStringList diameter = splitPointNames(m.captured(u"diameter"));
    if (diameter.size() == 2 && labels.contains(diameter[0]) && labels.contains(diameter[1]) && diameter[0] != diameter[1]
        && (kind.isEmpty() || kind == u"nhọn" || kind == u"vuông")) {
        for (const QString& x : labels)
            if (!diameter.contains(x))
                apex = x;
        kind = QStringLiteral("vuông");
    }
    addTriangle(labels, kind, apex, ctx, out);
}

void englishTriangle(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    // "Let ABC be a right triangle", "right triangle ABC at A", "Triangle ABC is right-angled at A".
    const QString labels = m.captured(u"letTriangle").isEmpty() ? m.captured(u"triangle") : m.captured(u"letTriangle");
    QString kind;
    for (const QString& word : {m.captured(u"letKind"), m.captured(u"kind"), m.captured(u"kindAt")})
        if (kind.isEmpty())
            kind = word.toLower();
    if (kind == u"right-angled" || kind == u"with a right angle")
        kind = QStringLiteral("right");
    const QStringList names = splitPointNames(labels);
    if (names.size() != 3)
        return;
    addTriangle(names, kind, m.captured(u"apex"), ctx, out);
    if (const QString circle = m.captured(u"circle"); !circle.isEmpty() && !names.contains(circle)) {
        out.push_back(circleIntent(circle, QStringLiteral("through3"), names));
        if (!ctx.circles.contains(circle))
            ctx.circles << circle;
        ctx.defined.insert(circle);
    }
}

struct QuadKind {
    const char16_t* word;
    const char* shape;
    const char* variant;
};

constexpr QuadKind kQuadKinds[] = {
    {u"hình vuông", "square", "standard"},
    {u"hình chữ nhật", "rectangle", "standard"},
    {u"hình thoi", "rhombus", "standard"},
    {u"hình thang vuông", "trapezoid", "right"},
    {u"hình thang cân", "trapezoid", "isoceles"},
    {u"hình thang", "trapezoid", "general"},
    {u"hình bình hành", "parallelogram", "standard"},
    {u"tứ giác", "quadrilateral", "any"},
    {u"square", "square", "standard"},
    {u"rectangle", "rectangle", "standard"},
    {u"rhombus", "rhombus", "standard"},
    {u"parallelogram", "parallelogram", "standard"},
    {u"trapezoid", "trapezoid", "general"},
    {u"quadrilateral", "quadrilateral", "any"},
};

// "hình chữ nhật ABCD có AB = 4 cm, BC = 1 cm": two adjacent sides given fix the rectangle's
// proportions (the longer side 4 units, as the template's); anything less keeps the template.
QHash<QString, QPointF> rectangleFromSides(const QStringList& v, const QString& text)
{
    static const QRegularExpression side =
        engineRegex(QStringLiteral("(?<![A-Za-z0-9'])(?<a>[A-Z]'?)(?<b>[A-Z]'?)\\s*=\\s*(?<length>\\d+(?:[.,]\\d+)?)(?!\\s*°)"));
    double width = 0, height = 0; // along v0v1 (= v3v2) and v1v2 (= v0v3)
    for (auto it = side.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const int a = int(v.indexOf(m.captured(u"a"))), b = int(v.indexOf(m.captured(u"b")));
        if (a < 0 || b < 0 || (a - b + 4) % 4 == 0 || (a - b + 4) % 4 == 2)
            continue; // not two neighbouring vertices
        QString number = m.captured(u"length");
        const double length = number.replace(u',', u'.').toDouble();
        if (!(length > 0) || !std::isfinite(length))
            continue;
        const bool first = std::min(a, b) == 0 ? std::max(a, b) == 1 : std::min(a, b) == 2; // v0v1 or v2v3
        (first ? width : height) = length;
    }
    if (width <= 0 || height <= 0)
        return {};
    const double unit = 4 / std::max(width, height);
    const double w = width * unit, h = height * unit;
    return {{v[0], QPointF(0, 0)}, {v[1], QPointF(w, 0)}, {v[2], QPointF(w, h)}, {v[3], QPointF(0, h)}};
}

// The lengths "XY = 4" stated for pairs of the shape's vertices, keyed by the pair in label order.
QHash<QString, double> statedSides(const QStringList& v, const QString& text)
{
    static const QRegularExpression side =
        engineRegex(QStringLiteral("(?<![A-Za-z0-9'])(?<a>[A-Z]'?)(?<b>[A-Z]'?)\\s*=\\s*(?<length>\\d+(?:[.,]\\d+)?)(?!\\s*°)"));
    QHash<QString, double> out;
    for (auto it = side.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        int a = int(v.indexOf(m.captured(u"a"))), b = int(v.indexOf(m.captured(u"b")));
        if (a < 0 || b < 0 || a == b)
            continue;
        if (a > b)
            std::swap(a, b);
        const double length = QString(m.captured(u"length")).replace(u',', u'.').toDouble();
        if (length > 0 && std::isfinite(length))
            out.insert(v[a] + v[b], length);
    }
    return out;
}

// "hình thang cân ABCD (AB // CD) có AD = 5, AB = 4, CD = 10": both bases and a leg fix an
// isosceles or right trapezoid (right at A and D); the longer base is drawn 5 units long.
QHash<QString, QPointF> trapezoidFromSides(const QStringList& v, const QString& variant, const QString& text)
{
    const QHash<QString, double> s = statedSides(v, text);
    const double b1 = s.value(v[0] + v[1]), b2 = s.value(v[2] + v[3]);
    const double leg = s.value(v[0] + v[3], s.value(v[1] + v[2]));
    if (!(b1 > 0 && b2 > 0 && leg > 0))
        return {};
    double h = 0;
    QPointF c, d;
    if (variant == u"isoceles") {
        const double offset = (b2 - b1) / 2;
        h = leg * leg - offset * offset;
        c = QPointF(b1 / 2 + b2 / 2, 0);
        d = QPointF(b1 / 2 - b2 / 2, 0);
    } else if (variant == u"right") {
        // The leg at the right angles is the height; the slanted one gives it otherwise.
        const double ad = s.value(v[0] + v[3]), bc = s.value(v[1] + v[2]);
        h = ad > 0 ? ad * ad : bc * bc - (b2 - b1) * (b2 - b1);
        c = QPointF(b2, 0);
        d = QPointF(0, 0);
    } else {
        return {};
    }
    if (!(h > 1e-12))
        return {};
    h = std::sqrt(h);
    const double unit = 5 / std::max(b1, b2);
    return {{v[0], QPointF(0, 0)},
            {v[1], QPointF(b1 * unit, 0)},
            {v[2], QPointF(c.x() * unit, h * unit)},
            {v[3], QPointF(d.x() * unit, h * unit)}};
}

void quad(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList labels = splitPointNames(m.captured(u"quad"));
    QStringList unique = labels;
    if (labels.size() != 4 || unique.removeDuplicates() != 0)
        return;
    const QString word = m.captured(u"word").toLower();
    // A square, rectangle or isosceles trapezoid inscribed in a circle is built on the circle.
    if (!m.captured(u"inscribed").isEmpty() && (word == u"hình vuông" || word == u"hình chữ nhật" || word == u"hình thang cân"))
        return;
    for (const QuadKind& k : kQuadKinds)
        if (word == QString::fromUtf16(k.word)) {
            Intent shape = shapeIntent(QString::fromLatin1(k.shape), labels, QString::fromLatin1(k.variant));
            if (shape.kind == u"rectangle")
                shape.explicitCoords = rectangleFromSides(labels, ctx.problem);
            if (shape.kind == u"trapezoid" && shape.variant == u"general") {
                // "hình thang ABCD (AB // CD) có góc D = 90°": right at the two ends of AD.
                const QRegularExpression right =
                    engineRegex(QStringLiteral("(?:(?i:góc)\\s+|∠\\s*)(?:%1|%2)\\s*=\\s*90\\s*°")
                                    .arg(QRegularExpression::escape(labels[0]), QRegularExpression::escape(labels[3])));
                if (right.match(ctx.problem).hasMatch())
                    shape.variant = QStringLiteral("right");
            }
            if (shape.kind == u"trapezoid")
                shape.explicitCoords = trapezoidFromSides(labels, shape.variant, ctx.problem);
            out.push_back(shape);
            if (!ctx.quads.contains(labels.join(QString())))
                ctx.quads << labels.join(QString());
            if (QLatin1String(k.shape) == QLatin1String("trapezoid"))
                ctx.trapezoids << labels.join(QString());
            return;
        }
}

void cyclicQuad(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList labels = splitPointNames(m.captured(u"quad"));
    const QString circle = !m.captured(u"circle").isEmpty() ? m.captured(u"circle") : m.captured(u"centre");
    if (labels.size() != 4 || circle.isEmpty() || labels.contains(circle))
        return;
    out.push_back(circleIntent(circle, QStringLiteral("centerRadius"), {}, 3));
    constexpr double kAngles[] = {210, 330, 40, 125};
    for (int i = 0; i < 4; ++i)
        out.push_back(pointIntent(labels[i], QStringLiteral("onCircle"), {circle}, 0, kAngles[i] * std::numbers::pi / 180));
    Intent mark = shapeIntent(QStringLiteral("quadrilateral"), labels, QStringLiteral("any"));
    mark.op = Intent::Op::MarkShape;
    out.push_back(mark);
    if (!ctx.quads.contains(labels.join(QString())))
        ctx.quads << labels.join(QString());
    if (!ctx.circles.contains(circle))
        ctx.circles << circle;
}

// "Cho đoạn thẳng AB", "Cho ba điểm A, B, C không thẳng hàng": given free points.
void givenPoints(const QStringList& names, RuleContext& ctx, std::vector<Intent>& out)
{
    for (const QString& n : names) {
        if (splitPointNames(n).size() != 1 || ctx.defined.contains(n))
            return;
    }
    // Three or four given points take the corners of the free triangle or quadrilateral, so
    // that no three of them are collinear and no two of the lines through them are parallel.
    static const QPointF corners[][4] = {{{0, 0}, {5, 0}, {2, 3}, {}}, {{0, 0}, {5, 0}, {4.5, 3.5}, {0.5, 3}}};
    const int n = int(names.size());
    for (int k = 0; k < n; ++k) {
        Intent p = pointIntent(names[k], QStringLiteral("free"), {});
        if (n == 3 || n == 4)
            p.explicitCoords.insert(names[k], corners[n - 3][k]);
        out.push_back(p);
        ctx.defined.insert(names[k]);
    }
}

// "Cho đoạn thẳng AB", "Cho hai đoạn thẳng AB và CD".
void givenSegment(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    for (const QString& segment : splitNameList(m.captured(u"segments"))) {
        const QStringList ends = splitPointNames(segment);
        if (ends.size() != 2 || ends[0] == ends[1])
            return;
        const size_t before = out.size();
        givenPoints(ends, ctx, out);
        if (out.size() > before)
            out.push_back(connectIntent(ends[0], ends[1]));
    }
}

// "Cho ba điểm A, B, C thẳng hàng (, B nằm giữa A và C)": the two outer points are free, the
// others lie between them (those placed by a "nằm giữa" statement are left to it).
void collinearPoints(const QStringList& names, RuleContext& ctx, std::vector<Intent>& out)
{
    static const QRegularExpression between =
        engineRegex(QStringLiteral("(?<![A-Za-z0-9'])(?<point>[A-Z][0-9]?'*)\\s+nằm "
                                   "giữa\\s+(?:hai\\s+điểm\\s+)?(?<first>[A-Z][0-9]?'*)\\s+và\\s+(?<second>[A-Z][0-9]?'*)"));
    for (const QString& n : names)
        if (splitPointNames(n).size() != 1 || ctx.defined.contains(n))
            return;
    QStringList ends{names.front(), names.back()}, inner = names.mid(1, names.size() - 2);
    QString stated;
    if (const auto b = between.match(ctx.problem); b.hasMatch() && names.contains(b.captured(u"point"))
                                                   && names.contains(b.captured(u"first"))
                                                   && names.contains(b.captured(u"second"))) {
        stated = b.captured(u"point");
        ends = {b.captured(u"first"), b.captured(u"second")};
        inner = names;
        inner.removeAll(ends[0]);
        inner.removeAll(ends[1]);
    }
    Intent a = pointIntent(ends[0], QStringLiteral("free"), {}), c = pointIntent(ends[1], QStringLiteral("free"), {});
    a.explicitCoords.insert(ends[0], QPointF(0, 0));
    c.explicitCoords.insert(ends[1], QPointF(6, 0));
    out.push_back(a);
    out.push_back(c);
    ctx.defined << ends[0] << ends[1];
    int k = 0;
    for (const QString& p : inner) {
        if (p == stated)
            continue;
        out.push_back(pointIntent(p, QStringLiteral("onSegment"), {ends[0] + ends[1]}, k++));
        ctx.defined.insert(p);
    }
}

void givenPointList(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList names = splitNameList(m.captured(u"points"));
    if (!m.captured(u"collinear").isEmpty() && names.size() >= 3)
        return collinearPoints(names, ctx, out);
    givenPoints(names, ctx, out);
}

// "lục giác đều ABCDEF": two free vertices, each next one the one before last turned by 120°
// about the last, so the hexagon stays regular when a vertex is dragged; "lục giác ABCDEF":
// six free vertices of a convex hexagon.
void hexagon(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList v = splitPointNames(m.captured(u"vertices"));
    if (v.size() != 6 || QSet<QString>(v.begin(), v.end()).size() != 6)
        return;
    for (const QString& p : v)
        if (ctx.defined.contains(p))
            return;
    static const QPointF corners[] = {{0, 0}, {3, 0}, {4.5, 2.2}, {3.2, 4.4}, {0.2, 4.6}, {-1.4, 2.4}};
    const bool regular = !m.captured(u"regular").isEmpty();
    for (int k = 0; k < 6; ++k) {
        if (regular && k >= 2) {
            out.push_back(pointIntent(v[k], QStringLiteral("rotate"), {v[k - 2], v[k - 1]}, 0, -120));
        } else {
            Intent p = pointIntent(v[k], QStringLiteral("free"), {});
            p.explicitCoords.insert(v[k], corners[k]);
            out.push_back(p);
        }
        ctx.defined.insert(v[k]);
    }
    Intent mark = shapeIntent(QStringLiteral("polygon"), v, QString());
    mark.op = Intent::Op::MarkShape;
    out.push_back(mark);
}

} // namespace

std::vector<PlaneRuleSource> shapeRuleSources()
{
    using enum RuleBand;
    return {
        // "tam giác ABD bằng tam giác ABC": a triangle equal to another is built from it, not drawn freely.
        {"triangle",
         {Figures, 1},
         false,
         u"tam giác",
         u"(?<!=\\s)(?<!=)(?<!bằng\\s)(?i:tam giác)\\s+(?:(?<kind>vuông "
         u"cân|nhọn|vuông|cân|đều|tù)\\s+)?{T:triangle}(?!\\s*(?:=|bằng)\\s*(?:(?i:tam giác)\\s*)?[A-Z])"
         u"(?:\\s+(?:có\\s+)?(?:là\\s+tam giác\\s+)?(?<kindAfter>vuông cân|nhọn|vuông|cân|đều|tù)(?!\\pL))?"
         u"(?:\\s+(?:tại|ở)\\s+{P:apex})?"
         // "… nội tiếp đường tròn (O) đường kính BC": the angle at the third vertex is right.
         u"(?:[^.;]{0,40}?nội tiếp\\s+(?:trong\\s+)?(?:đường tròn\\s*)?(?:\\([^)]*\\)\\s*)?,?\\s*(?:có\\s+)?đường "
         u"kính\\s+{S:diameter})?",
         triangle},
        {"triangleEn",
         {Figures, 1},
         true,
         u"triangle",
         u"(?:(?i:let)\\s+{T:letTriangle}\\s+be\\s+(?:an?\\s+)?(?:(?<letKind>right|isosceles|equilateral|acute|right-angled)\\s+)"
         u"?(?i:triangle)"
         u"|(?:(?<kind>right|isosceles|equilateral|acute|right-angled)\\s+)?(?i:triangle)\\s+{T:triangle})"
         u"(?:\\s+(?:is\\s+)?(?:(?<kindAt>right-angled|right|isosceles|with a right angle)\\s+)?(?:at|with apex)\\s+{P:apex})?"
         // "… inscribed in a circle (O)": the circle through its vertices.
         u"(?:\\s+(?:which\\s+is\\s+)?inscribed\\s+in\\s+(?:a\\s+|the\\s+)?(?:circle\\s*)?\\((?<circle>[A-Z][0-9]?'*)\\))?",
         englishTriangle},
        // Squares, rectangles and isosceles trapezoids inscribed in a circle keep their kind: read
        // with the inscribed polygons.
        {"cyclicQuad",
         {Figures, 0},
         false,
         u"nội tiếp",
         u"(?:tứ giác)\\s+{Q:quad}[^.;]{0,30}?nội tiếp\\s+(?:trong\\s+)?"
         u"(?:đường tròn\\s*)?(?:{C:circle}|tâm\\s+{P:centre})",
         cyclicQuad},
        {"hexagon",
         {Figures, 1},
         false,
         u"lục giác",
         u"(?i:lục giác)\\s+(?<regular>đều\\s+)?(?<vertices>(?:[A-Z][0-9]?'?){6})(?![\\pL0-9'])",
         hexagon},
        {"givenPoints",
         {Figures, 2},
         false,
         u"điểm",
         u"(?:(?i:cho)|^(?i:lấy))\\s+(?:hai|ba|bốn|\\d)\\s+điểm\\s+(?:phân biệt\\s+)?{L:points}(?!\\s+(?:thuộc|trên|nằm|ở))"
         u"(?<collinear>\\s*,?\\s*(?:cùng\\s+)?thẳng hàng)?",
         givenPointList},
        {"givenSegment",
         {Figures, 2},
         false,
         u"đoạn",
         u"(?i:cho|vẽ)\\s+(?:hai\\s+|ba\\s+|các\\s+)?(?:đoạn thẳng|đoạn)\\s+{LS:segments}",
         givenSegment},
        {"quad",
         {Figures, 1},
         true,
         u"tứ giác|hình|square|rectangle|rhombus|parallelogram|trapezoid|quadrilateral",
         // "… nối lại ta được tứ giác ABCD": the quadrilateral of points placed before, not a new one.
         u"(?<!được )(?i:(?<word>hình vuông|hình chữ nhật|hình thoi|hình thang vuông|hình thang cân|hình thang|hình bình hành|"
         u"tứ giác|square|rectangle|rhombus|parallelogram|trapezoid|quadrilateral))\\s+{Q:quad}"
         u"(?<inscribed>[^.;]{0,30}?nội tiếp\\s+(?:trong\\s+)?(?:đường tròn\\s*)?(?:\\(|tâm))?",
         quad},
    };
}

} // namespace brivo::figures::problem
