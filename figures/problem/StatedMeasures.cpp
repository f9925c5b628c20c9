/*
 * Reads the measures a problem states and checks them against a drawn figure. statedMeasures runs
 * one regex pass per kind of phrase over the text and turns each match into a StatedMeasure
 * record. Lengths and ratios are parsed by the shared helpers lengthValue, lengthOf and
 * ratioValue. unmetMeasures then checks each record against a CompiledFigure through MeasureModel,
 * which reads point coordinates, circle radii and the drawn polygons and transformations from the
 * intents. Lengths in one unit share a scale, and the first length of that unit fixes it, so the
 * order of the measures affects which one is reported.
 */
#include "figures/problem/StatedMeasures.h"

#include "figures/problem/TextRepairs.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace brivo::figures::problem {
namespace {

using Kind = StatedMeasure::Kind;

// A length as written: "3 cm", "3,5", "2a", "a√3", "3a/2", "R/2", "2R".
const QString& lengthValue()
{
    // All groups are optional, so the pattern can match an empty string. lengthOf rejects such
    // matches. The trailing lookahead stops "3" from matching the start of "30" or "3°", and "a"
    // from matching the start of a word.
    static const QString v = QStringLiteral(
        "(?<coef>\\d+(?:[.,]\\d+)?)?\\s*(?<sym>[a-zR](?![\\pL]))?\\s*(?:√\\s*(?<root>\\d+))?\\s*(?:/\\s*(?<den>\\d+))?"
        "\\s*(?<unit>cm|mm|dm|km|m)?(?![\\pL0-9°])");
    return v;
}

std::optional<StatedMeasure> lengthOf(const QRegularExpressionMatch& m)
{
    // A match with only a unit, or an empty match, states no length.
    if (m.captured(u"coef").isEmpty() && m.captured(u"sym").isEmpty())
        return std::nullopt;
    StatedMeasure s;
    s.kind = Kind::Length;
    // Worked values: "3a/2" gives 3, then ÷2 = 1.5 with unit "a". "a√3" gives 1 × √3 ≈ 1.732 with
    // unit "a". "3,5 mm" gives 3.5 × 0.1 = 0.35 cm. A zero denominator is skipped rather than
    // divided by.
    s.value = m.captured(u"coef").isEmpty() ? 1 : QString(m.captured(u"coef")).replace(u',', u'.').toDouble();
    if (!m.captured(u"root").isEmpty())
        s.value *= std::sqrt(m.captured(u"root").toDouble());
    if (!m.captured(u"den").isEmpty() && m.captured(u"den").toDouble() != 0)
        s.value /= m.captured(u"den").toDouble();
    // A length that is a multiple of a letter keeps the letter as its unit and is never converted,
    // even if a unit follows it.
    if (!m.captured(u"sym").isEmpty()) {
        s.unit = m.captured(u"sym");
    } else {
        static const QHash<QString, double> toCm = {
            {QStringLiteral("mm"), 0.1}, {QStringLiteral("dm"), 10}, {QStringLiteral("m"), 100}, {QStringLiteral("km"), 1e5}};
        // A bare number has no unit capture and gets factor 1, so it is taken as centimetres.
        s.value *= toCm.value(m.captured(u"unit"), 1);
        s.unit = QStringLiteral("cm");
    }
    return s;
}

// Turns "3/2" into 1.5 and "2,5" into 2.5. A zero denominator yields 0, which callers drop through
// their value > 0 checks. bar > 0 means a leading slash is not read as a fraction.
double ratioValue(const QString& written)
{
    QString w = written;
    w.replace(u',', u'.');
    if (const qsizetype bar = w.indexOf(u'/'); bar > 0) {
        const double d = w.mid(bar + 1).toDouble();
        return d == 0 ? 0 : w.left(bar).toDouble() / d;
    }
    return w.toDouble();
}

QStringList sideNames(const QString& side)
{
    return construction::splitPointNames(side);
}

} // namespace

std::vector<StatedMeasure> statedMeasures(const QString& text)
{
    std::vector<StatedMeasure> out;
    // Two point names, each a capital with an optional digit and primes, e.g. "AB" or "A1B'".
    static const QString side = QStringLiteral("(?:[A-Z][0-9]?'*){2}");
    // "góc ABC = 60°", "góc B bằng 60°", "∠BAC = 120°", "góc ở đỉnh A bằng 120°", "góc xOy = 45°".
    static const QRegularExpression angle =
        engineRegex(QStringLiteral("(?:(?i:góc)\\s+(?:(?i:ở đỉnh)\\s+)?|∠\\s*)(?<name>(?:[A-Z][0-9]?'*){1,3}|[a-z][A-Z][a-z])\\s*"
                                   "(?<op>=|<|>|(?i:bằng))\\s*(?<v>\\d+(?:[.,]\\d+)?)\\s*°"));
    for (auto it = angle.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        StatedMeasure s;
        s.kind = Kind::Angle;
        s.text = m.captured().trimmed();
        const QString name = m.captured(u"name");
        // A name starting with a lowercase letter, such as "xOy", is split letter by letter into
        // x, O, y. Any other name goes through sideNames.
        s.points = name.front().isLower() ? QStringList{name.left(1), name.mid(1, 1), name.right(1)} : sideNames(name);
        s.value = QString(m.captured(u"v")).replace(u',', u'.').toDouble();
        // Only the strict bounds are recorded. "=" and "bằng" keep the default '='.
        if (m.captured(u"op") == u"<" || m.captured(u"op") == u">")
            s.bound = m.captured(u"op").front();
        // A two-point name like "góc AB" names no angle and is dropped.
        if (s.points.size() == 1 || s.points.size() == 3)
            out.push_back(s);
    }
    // "AB = …": another side (equal), a multiple of another side (ratio) or a length.
    static const QRegularExpression sideIs = engineRegex(QStringLiteral("(?<![\\pL0-9':/])(?<![:/]\\s)(?<s>%1)\\s*=\\s*").arg(side));
    static const QRegularExpression otherSide =
        engineRegex(QStringLiteral("(?<k>\\d+(?:[.,]\\d+)?(?:/\\d+)?)?\\s*\\.?\\s*(?<o>%1)(?![\\pL0-9'(])").arg(side));
    static const QRegularExpression length = engineRegex(lengthValue());
    for (auto it = sideIs.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const qsizetype at = m.capturedEnd();
        // Another side is tried before a length, so "AB = AC" is Equal and "AB = 2AC" is Ratio 2.
        // "AB = 2a" finds no capital side after the number and falls through to the length. The
        // anchor option makes each match start exactly at the end of "=".
        if (const auto o =
                otherSide.match(text, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            o.hasMatch()) {
            StatedMeasure s;
            s.kind = o.captured(u"k").isEmpty() ? Kind::Equal : Kind::Ratio;
            s.points = {m.captured(u"s"), o.captured(u"o")};
            s.value = o.captured(u"k").isEmpty() ? 1 : ratioValue(o.captured(u"k"));
            s.text = text.mid(m.capturedStart(), o.capturedEnd() - m.capturedStart()).trimmed();
            // Drops ratios that came out zero, such as a zero denominator.
            if (s.value > 0)
                out.push_back(s);
            continue;
        }
        const auto l = length.match(text, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!l.hasMatch())
            continue;
        if (auto s = lengthOf(l)) {
            s->points = {m.captured(u"s")};
            s->text = text.mid(m.capturedStart(), l.capturedEnd() - m.capturedStart()).trimmed();
            out.push_back(*s);
        }
    }
    // Radii: "(O; 3 cm)", "(O; R)", "tâm O bán kính 3 cm", "tâm O, bán kính R".
    static const QRegularExpression radius = engineRegex(
        QStringLiteral("\\(\\s*(?<c>[A-Z][0-9]?'*)\\s*[;,]\\s*(?=[^()]*\\))|(?i:tâm)\\s+(?<c2>[A-Z][0-9]?'*)\\s*,?\\s*"
                       "(?i:bán kính)\\s+(?:(?i:bằng|là)\\s+)?"));
    for (auto it = radius.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const auto l =
            length.match(text, m.capturedEnd(), QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!l.hasMatch())
            continue;
        if (auto s = lengthOf(l)) {
            s->radius = true;
            // One of the two alternatives captures the centre: c for "(O; …)", c2 for "tâm O … bán
            // kính".
            s->points = {m.captured(u"c").isEmpty() ? m.captured(u"c2") : m.captured(u"c")};
            s->text = text.mid(m.capturedStart(), l.capturedEnd() - m.capturedStart()).trimmed();
            // The length match stops before the closing parenthesis, so the parenthesis is added
            // back to make the text read as written.
            if (s->text.startsWith(u'('))
                s->text += u')';
            out.push_back(*s);
        }
    }
    // The side of a regular shape: "tam giác đều ABC cạnh a", "hình vuông ABCD có cạnh 4 cm".
    static const QRegularExpression shapeSide =
        engineRegex(QStringLiteral("(?<![\\pL0-9'])(?<s>%1)(?:[A-Z][0-9]?'*){1,4}\\s*,?\\s*(?:(?i:có)\\s+)?(?:(?i:độ dài)\\s+)?"
                                   "(?i:cạnh)\\s+(?:(?i:bằng|là)\\s+)?")
                        .arg(side));
    // The s group takes the first two letters of the shape's name, which has three to six points.
    // So "ABCD có cạnh 4 cm" records AB = 4 cm.
    for (auto it = shapeSide.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const auto l =
            length.match(text, m.capturedEnd(), QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!l.hasMatch())
            continue;
        if (auto s = lengthOf(l)) {
            s->points = {m.captured(u"s")};
            s->text = text.mid(m.capturedStart(), l.capturedEnd() - m.capturedStart()).trimmed();
            out.push_back(*s);
        }
    }
    // "A cách O một khoảng 5 cm", "lấy điểm M cách A một khoảng 2 cm": the distance from the
    // point named last before "cách".
    static const QRegularExpression apart = engineRegex(QStringLiteral(
        "(?i:cách)\\s+(?:(?i:điểm)\\s+)?(?<q>[A-Z][0-9]?'*)\\s+(?:(?i:một khoảng|một đoạn|khoảng)\\s+)?(?:(?i:bằng|là)\\s+)?"));
    static const QRegularExpression lone = engineRegex(QStringLiteral("(?<![\\pL0-9'])([A-Z][0-9]?'*)(?![\\pL0-9'])"));
    for (auto it = apart.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const auto l =
            length.match(text, m.capturedEnd(), QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!l.hasMatch())
            continue;
        QString from;
        // Looks back at most 80 characters before "cách". The last lone point name there, other
        // than the one after "cách", is the start of the distance. In "lấy điểm M cách A một
        // khoảng 2 cm", from is M and the side is "MA".
        const qsizetype start = std::max<qsizetype>(0, m.capturedStart() - 80);
        for (auto n = lone.globalMatch(text.mid(start, m.capturedStart() - start)); n.hasNext();)
            if (const QString name = n.next().captured(1); name != m.captured(u"q"))
                from = name;
        // Without a point before "cách" there is no segment to measure.
        if (from.isEmpty())
            continue;
        if (auto s = lengthOf(l)) {
            s->points = {from + m.captured(u"q")};
            s->text = text.mid(m.capturedStart(), l.capturedEnd() - m.capturedStart()).trimmed();
            out.push_back(*s);
        }
    }
    // "AM : MB = 1 : 3", "AM/MB = 2/3", "AM : AB = 1/3".
    static const QRegularExpression sideRatio = engineRegex(
        QStringLiteral(
            "(?<![\\pL0-9'])(?<a>%1)\\s*[:/]\\s*(?<b>%1)\\s*=\\s*(?<p>\\d+(?:[.,]\\d+)?)(?:\\s*[:/]\\s*(?<q>\\d+(?:[.,]\\d+)?))?")
            .arg(side));
    for (auto it = sideRatio.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        StatedMeasure s;
        s.kind = Kind::Ratio;
        s.text = m.captured().trimmed();
        s.points = {m.captured(u"a"), m.captured(u"b")};
        // "AM : MB = 1 : 3" gives 1/3 ≈ 0.333. "AM/MB = 2/3" gives 2 ÷ 3. A zero second number
        // gives an infinite or undefined value, which the check below filters out.
        s.value = ratioValue(m.captured(u"p")) / (m.captured(u"q").isEmpty() ? 1 : ratioValue(m.captured(u"q")));
        if (std::isfinite(s.value) && s.value > 0)
            out.push_back(s);
    }
    // "phép quay tâm O góc -90°", "phép vị tự tâm G tỉ số -1/2".
    static const QRegularExpression transform =
        engineRegex(QStringLiteral("(?i:phép (?<kind>quay|vị tự))\\s+(?i:tâm)\\s+(?<c>[A-Z][0-9]?'*)\\s*,?\\s*(?:(?i:góc "
                                   "(?:quay\\s+)?)(?<a>[-−]?\\d+(?:[.,]\\d+)?)\\s*°"
                                   "|(?i:tỉ số)\\s+(?<k>[-−]?\\d+(?:[.,]\\d+)?(?:/\\d+)?))"));
    for (auto it = transform.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        StatedMeasure s;
        s.kind = m.captured(u"kind").toCaseFolded() == u"quay" ? Kind::Rotation : Kind::Homothety;
        s.text = m.captured().trimmed();
        s.points = {m.captured(u"c")};
        QString v = s.kind == Kind::Rotation ? m.captured(u"a") : m.captured(u"k");
        // Both the ASCII hyphen and the Unicode minus sign count as a minus. "tỉ số -1/2" becomes
        // -(0.5) = -0.5.
        const bool negative = v.startsWith(u'-') || v.startsWith(u'−');
        if (negative)
            v = v.mid(1);
        s.value = (negative ? -1 : 1) * (s.kind == Kind::Rotation ? v.replace(u',', u'.').toDouble() : ratioValue(v));
        // Keeps the record only when its number fits its kind: a rotation with an angle, a
        // homothety with a ratio.
        if ((s.kind == Kind::Rotation) == !m.captured(u"a").isEmpty())
            out.push_back(s);
    }
    // "vectơ MA + vectơ MB = vectơ 0", "vectơ NA + 2 vectơ NC = vectơ 0", "vectơ AM = 2 vectơ MB".
    static const QRegularExpression vectorSum = engineRegex(
        QStringLiteral("(?:[-−]?\\s*(?:\\d+(?:[.,]\\d+)?(?:/"
                       "\\d+)?\\s*)?(?i:vectơ|vecto)\\s+(?:%1|0)\\s*[-+−=]\\s*)+[-−]?\\s*(?:\\d+(?:[.,]\\d+)?(?:/\\d+)?\\s*)?"
                       "(?i:vectơ|vecto)\\s+(?:%1|0)(?![\\pL0-9'])")
            .arg(side));
    static const QRegularExpression term = engineRegex(
        QStringLiteral("(?<sign>[-+−=])?\\s*(?<k>\\d+(?:[.,]\\d+)?(?:/\\d+)?)?\\s*(?i:vectơ|vecto)\\s+(?<v>%1|0)").arg(side));
    for (auto it = vectorSum.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // The pattern also matches a plain chain of vector terms. Only an equation is a stated
        // measure.
        if (!m.captured().contains(u'='))
            continue;
        StatedMeasure s;
        s.kind = Kind::Vectors;
        s.text = m.captured().trimmed();
        // Terms after "=" are moved to the left side by negating their coefficient. "vectơ AM = 2
        // vectơ MB" gives AM with coefficient 1 and MB with coefficient -2, meaning AM − 2·MB = 0.
        // The zero vector adds nothing and is skipped.
        bool right = false;
        for (auto t = term.globalMatch(m.captured()); t.hasNext();) {
            const auto x = t.next();
            if (x.captured(u"sign") == u"=")
                right = true;
            if (x.captured(u"v") == u"0")
                continue;
            const QStringList ends = sideNames(x.captured(u"v"));
            double k = x.captured(u"k").isEmpty() ? 1 : ratioValue(x.captured(u"k"));
            if (x.captured(u"sign") == u"-" || x.captured(u"sign") == u"−")
                k = -k;
            // Each term appends its two endpoints, so term t's ends sit at points 2t and 2t+1, in
            // step with coefficients.
            s.points << ends;
            s.coefficients.push_back(right ? -k : k);
        }
        if (!s.coefficients.empty())
            out.push_back(s);
    }
    // "AB > AC", "AB < AC".
    static const QRegularExpression order =
        engineRegex(QStringLiteral("(?<![\\pL0-9'])(?<a>%1)\\s*(?<op>[<>])\\s*(?<b>%1)(?![\\pL0-9'])").arg(side));
    for (auto it = order.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        StatedMeasure s;
        s.kind = Kind::Order;
        s.text = m.captured().trimmed();
        // The longer side is stored first. "AB < AC" gives {AC, AB}.
        s.points = m.captured(u"op") == u">" ? QStringList{m.captured(u"a"), m.captured(u"b")}
                                             : QStringList{m.captured(u"b"), m.captured(u"a")};
        out.push_back(s);
    }
    return out;
}

namespace {

// Holds references to the figure and the intents, so it must not outlive them.
struct MeasureModel {
    const CompiledFigure& fig;
    const std::vector<construction::Intent>& intents;

    // A point that is missing or has a non-finite coordinate gives nullopt. Every measure that
    // needs that point is then reported unmet.
    std::optional<QPointF> at(const QString& n) const
    {
        const auto p = fig.point(n);
        if (!p || !std::isfinite(p->x) || !std::isfinite(p->y))
            return std::nullopt;
        return QPointF(p->x, p->y);
    }
    std::optional<double> sideLength(const QString& s) const
    {
        const QStringList ends = sideNames(s);
        if (ends.size() != 2)
            return std::nullopt;
        const auto a = at(ends[0]), b = at(ends[1]);
        if (!a || !b)
            return std::nullopt;
        return std::hypot(a->x() - b->x(), a->y() - b->y());
    }
    // Matches a circle by the position of its centre, within 1e-9, not by its name, and returns
    // the radius of the first such circle.
    std::optional<double> radiusAt(const QString& centre) const
    {
        const auto c = at(centre);
        if (!c)
            return std::nullopt;
        for (const Circle& k : fig.circles)
            if (const auto kc = at(k.c); kc && std::hypot(kc->x() - c->x(), kc->y() - c->y()) < 1e-9)
                return k.r;
        return std::nullopt;
    }
    std::optional<double> lengthOf(const StatedMeasure& m) const
    {
        return m.radius ? radiusAt(m.points.value(0)) : sideLength(m.points.value(0));
    }
    // The largest absolute coordinate of any finite point, and at least 1. Position tolerances are
    // scaled by it.
    double extent() const
    {
        double e = 1;
        for (auto it = fig.pts.cbegin(); it != fig.pts.cend(); ++it)
            if (std::isfinite(it->x) && std::isfinite(it->y))
                e = std::max({e, std::abs(it->x), std::abs(it->y)});
        return e;
    }
    // Every image the problem takes by the transformation is where it sends its point, and
    // there is one.
    bool transformsHold(const StatedMeasure& m) const
    {
        // Checks each AddPoint intent of the matching kind centred at this point: refs[0] is the
        // source point and name is its image. The intent's number must equal the stated value.
        const QString kind = m.kind == StatedMeasure::Kind::Rotation ? QStringLiteral("rotate") : QStringLiteral("homothety");
        const auto o = at(m.points.value(0));
        int images = 0;
        for (const construction::Intent& i : intents) {
            if (i.op != construction::Intent::Op::AddPoint || i.kind != kind || i.refs.value(1) != m.points.value(0))
                continue;
            const auto x = at(i.refs.value(0)), y = at(i.name);
            if (!o || !x || !y || std::abs(i.number - m.value) > 1e-9)
                return false;
            // A homothety sends X to O + k(X − O). A rotation replaces this with X − O turned
            // counterclockwise. With O = (0,0), X = (1,0) and 90°, the image wanted is (0,1).
            QPointF want = *o + (*x - *o) * m.value;
            if (m.kind == StatedMeasure::Kind::Rotation) {
                const double a = m.value * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
                const QPointF d = *x - *o;
                want = *o + QPointF(c * d.x() - s * d.y(), s * d.x() + c * d.y());
            }
            if (std::hypot(want.x() - y->x(), want.y() - y->y()) > 1e-6 * extent())
                return false;
            ++images;
        }
        // When no image is drawn, nothing confirms the transformation, so it counts as unmet.
        return images > 0;
    }
    // The angle at its vertex in degrees; "góc B" is the angle of the polygon drawn through B.
    std::optional<double> angleOf(const QStringList& names) const
    {
        QStringList abc = names;
        if (abc.size() == 1) {
            for (const construction::Intent& i : intents)
                if (i.op == construction::Intent::Op::DrawShape && i.refs.size() >= 3 && i.refs.contains(abc[0])) {
                    // Takes the first drawn polygon with at least three corners that passes
                    // through the vertex, and uses its cyclic neighbours. For refs A, B, C, D, "A"
                    // gives D, A, B, since (0 + 4 − 1) % 4 = 3.
                    const qsizetype k = i.refs.indexOf(abc[0]), n = i.refs.size();
                    abc = {i.refs[(k + n - 1) % n], abc[0], i.refs[(k + 1) % n]};
                    break;
                }
        }
        if (abc.size() != 3)
            return std::nullopt;
        const auto a = at(abc[0]), o = at(abc[1]), b = at(abc[2]);
        if (!a || !o || !b)
            return std::nullopt;
        const QPointF u = *a - *o, v = *b - *o;
        const double lu = std::hypot(u.x(), u.y()), lv = std::hypot(v.x(), v.y());
        if (lu < 1e-12 || lv < 1e-12)
            return std::nullopt;
        // atan2 of the cross product's magnitude and the dot product gives the unsigned angle in
        // [0°, 180°]. For u = (1,0) and v = (0,1), atan2(1, 0) = 90°.
        return std::atan2(std::abs(u.x() * v.y() - u.y() * v.x()), u.x() * v.x() + u.y() * v.y()) * 180 / std::numbers::pi;
    }
};

bool nearlyEqual(double a, double b)
{
    // The tolerance is relative, with a floor of 1. For 100 and 100.0009, the difference 0.0009 is
    // within 1e-5 × 100.0009 ≈ 0.001, so they count as equal.
    return std::abs(a - b) <= 1e-5 * std::max({1.0, std::abs(a), std::abs(b)});
}

} // namespace

QStringList unmetMeasures(const CompiledFigure& figure, const std::vector<StatedMeasure>& measures,
                          const std::vector<construction::Intent>& intents)
{
    const MeasureModel model{figure, intents};
    QStringList out;
    // Two measures with the same text are reported once.
    auto unmet = [&](const StatedMeasure& m) {
        if (!out.contains(m.text))
            out << m.text;
    };
    // Lengths in one unit are checked together: the figure has its own scale, the ratios hold.
    QHash<QString, double> scale;
    for (const StatedMeasure& m : measures) {
        switch (m.kind) {
        case Kind::Angle: {
            const auto a = model.angleOf(m.points);
            const bool holds = a
                               && (m.bound == u'<'   ? *a < m.value
                                   : m.bound == u'>' ? *a > m.value
                                                     : std::abs(*a - m.value) <= 1e-3);
            if (!holds)
                unmet(m);
            break;
        }
        case Kind::Rotation:
        case Kind::Homothety:
            if (!model.transformsHold(m))
                unmet(m);
            break;
        case Kind::Vectors: {
            QPointF sum;
            bool all = true;
            // Stops at the first term with a missing endpoint.
            for (size_t t = 0; t < m.coefficients.size() && all; ++t) {
                const auto a = model.at(m.points.value(qsizetype(2 * t))), b = model.at(m.points.value(qsizetype(2 * t + 1)));
                all = a && b;
                if (all)
                    sum += (*b - *a) * m.coefficients[t];
            }
            // The weighted sum of Y − X over the terms must vanish within 1e-6 of the figure's
            // extent.
            if (!all || std::hypot(sum.x(), sum.y()) > 1e-6 * model.extent())
                unmet(m);
            break;
        }
        case Kind::Length: {
            const auto l = model.lengthOf(m);
            // A zero or negative stated length cannot set a scale.
            if (!l || m.value <= 0) {
                unmet(m);
                break;
            }
            if (!scale.contains(m.unit))
                scale.insert(m.unit, *l / m.value);
            else if (!nearlyEqual(*l, scale.value(m.unit) * m.value))
                unmet(m);
            break;
        }
        case Kind::Equal:
        case Kind::Ratio: {
            const auto a = model.sideLength(m.points.value(0)), b = model.sideLength(m.points.value(1));
            // Equal carries value 1, so this checks a ≈ b.
            if (!a || !b || !nearlyEqual(*a, m.value * *b))
                unmet(m);
            break;
        }
        case Kind::Order: {
            const auto a = model.sideLength(m.points.value(0)), b = model.sideLength(m.points.value(1));
            // The first side must be strictly longer. Equal lengths fail the order.
            if (!a || !b || *a <= *b)
                unmet(m);
            break;
        }
        }
    }
    return out;
}

} // namespace brivo::figures::problem
