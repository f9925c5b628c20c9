// Points placed on sides, rays and segments by a length, a ratio or a note, and the lines
// drawn through them: each rule here reads a narrower statement than the general readings of
// points on a carrier, and places its points so that those readings leave them alone.
#include "figures/problem/PlaneRule.h"
#include "figures/problem/PointConditions.h"
#include "figures/problem/TextRepairs.h"

#include <QPointF>

#include <cmath>
#include <numbers>

namespace brivo::figures::problem {
namespace {

// A segment as two labels, each a capital with an optional digit and any number of primes, e.g.
// AB, A1B' or B'C'.
const QString kSeg = QStringLiteral("[A-Z][0-9]?'*[A-Z][0-9]?'*");

// Reads `condition` for points put on the carrier just for it; the carrier entries are taken
// back unless `keep`, so that the general readings of the clause find the points placed.
bool placeByCondition(const QStringList& points, const Carrier& c, const QString& condition, RuleContext& ctx,
                      std::vector<Intent>& out, bool keep = false)
{
    // Each point must be new, or already sit on a carrier from an earlier reading. A point defined
    // any other way cannot be placed again.
    for (const QString& p : points)
        if (!ctx.fresh(p) && !ctx.carriers.contains(p))
            return false;
    // Earlier carriers are saved so they can be put back once the condition has been read.
    QHash<QString, Carrier> before;
    for (const QString& p : points) {
        if (ctx.carriers.contains(p))
            before.insert(p, ctx.carriers.value(p));
        // The points are put on c first, so readPointConditions finds them on this carrier when it
        // reads the condition.
        ctx.carriers.insert(p, c);
    }
    std::vector<Intent> local;
    // Intents go to local, so a condition that cannot be read adds nothing to out.
    const bool ok = readPointConditions(condition, points, ctx, local);
    // Unless keep is set and the reading worked, the temporary carriers are taken out again and
    // any saved ones restored. The general carrier readings then still see the points as placed by
    // this rule.
    if (!keep || !ok)
        for (const QString& p : points) {
            ctx.carriers.remove(p);
            if (before.contains(p))
                ctx.carriers.insert(p, before.value(p));
        }
    if (!ok)
        return false;
    out.insert(out.end(), local.begin(), local.end());
    // Marks the condition as read, so it is not read a second time.
    ctx.conditionRead = true;
    return true;
}

// A side with fewer than two labels gives an empty b; pointsOnTwoSides tests for that.
Carrier sideCarrier(const QString& side)
{
    const QStringList e = splitPointNames(side);
    return Carrier{Carrier::Kind::Segment, e.value(0), e.value(1)};
}

// --- two points on one side ------------------------------------------------------------------

// "BD = DE = EC": the side cut in three equal parts; "BD = CE": two points equally far from
// the two ends.
void twoOnSide(const QString& side, const QString& p1, const QString& p2, const QString& condition, RuleContext& ctx,
               std::vector<Intent>& out)
{
    // Three equal pieces such as BD = DE = EC. Each piece must be a whole segment name, and the
    // text must match from end to end.
    static const QRegularExpression chain =
        engineRegex(QStringLiteral("^(?<first>%1)\\s*=\\s*(?<second>%1)\\s*=\\s*(?<third>%1)$").arg(kSeg));
    // Two equal pieces such as BD = CE.
    static const QRegularExpression pair = engineRegex(QStringLiteral("^(?<first>%1)\\s*=\\s*(?<second>%1)$").arg(kSeg));
    const QStringList e = splitPointNames(side);
    // Both points must be new, distinct, and not ends of the side.
    if (e.size() != 2 || p1 == p2 || e.contains(p1) || e.contains(p2) || !freshPoints({p1, p2}, ctx))
        return;
    const QSet<QString> points{p1, p2}, ends{e[0], e[1]};
    // Returns the label of a two-label piece that is not x.
    auto other = [](const QStringList& s, const QString& x) { return s[0] == x ? s[1] : s[0]; };
    const QString text = condition.trimmed();
    // Side BC, points D and E, "BD = DE = EC": start B, q1 D, q2 E, and EC ends at C, the end
    // opposite B. Written from C instead ("CE = ED = DB"), start is C, forward is false, and E
    // gets 2/3 while D gets 1/3.
    if (const auto m = chain.match(text); m.hasMatch()) {
        const QStringList s1 = splitPointNames(m.captured(u"first")), s2 = splitPointNames(m.captured(u"second")),
                          s3 = splitPointNames(m.captured(u"third"));
        // The chain's first piece must begin at an end of the side; the next line rejects it
        // otherwise.
        const QString start = ends.contains(s1[0]) ? s1[0] : s1[1];
        const QString q1 = other(s1, start);
        if (!ends.contains(start) || !points.contains(q1) || !s2.contains(q1))
            return;
        const QString q2 = other(s2, q1);
        // Each piece must share its inner point with the next one, and the last must close at the
        // far end. Any other chain is left to other readings.
        if (!points.contains(q2) || q2 == q1 || !s3.contains(q2) || other(s3, q2) != other(e, start))
            return;
        const bool forward = start == e[0];
        // Parameters are measured from e[0], the side's first written end, so a chain started from
        // e[1] swaps 1/3 and 2/3.
        define(pointIntent(q1, QStringLiteral("onLine"), {side}, 0, forward ? 1.0 / 3 : 2.0 / 3), ctx, out);
        define(pointIntent(q2, QStringLiteral("onLine"), {side}, 0, forward ? 2.0 / 3 : 1.0 / 3), ctx, out);
        ctx.conditionRead = true;
        return;
    }
    // "BD = CE" on BC gives x = B, pi = D, y = C, pj = E. The two pieces must start at different
    // ends and end at different points.
    if (const auto m = pair.match(text); m.hasMatch()) {
        const QStringList s1 = splitPointNames(m.captured(u"first")), s2 = splitPointNames(m.captured(u"second"));
        const QString x = ends.contains(s1[0]) ? s1[0] : s1[1], y = ends.contains(s2[0]) ? s2[0] : s2[1];
        const QString pi = other(s1, x), pj = other(s2, y);
        if (x == y || !ends.contains(x) || !ends.contains(y) || !points.contains(pi) || !points.contains(pj) || pi == pj)
            return;
        // pi sits at 0.3 along the side written from x, e.g. D on BC 0.3 of the way from B.
        define(pointIntent(pi, QStringLiteral("onLine"), {x + y}, 0, 0.3), ctx, out);
        // pj has no fixed parameter. It is placed from y, with x as its second argument, at the
        // length of segment x+pi. That length is BD in the example, so the equality holds when D
        // moves.
        Intent far = pointIntent(pj, QStringLiteral("pointAtDistance"), {y, x, x + pi}, 0, 1);
        far.variant = QStringLiteral("segment");
        define(far, ctx, out);
        ctx.conditionRead = true;
    }
}

// --- one point on a side by a ratio ----------------------------------------------------------

double fraction(QString text)
{
    // Blanks are dropped and a decimal comma becomes a point: "2 : 3" gives 2/3, "1,5" gives 1.5,
    // and "2" gives 2.
    text.remove(u' ');
    text.replace(u',', u'.');
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[/:]")));
    bool ok1 = false, ok2 = true;
    const double a = parts.value(0).toDouble(&ok1);
    const double b = parts.size() > 1 ? parts.value(1).toDouble(&ok2) : 1;
    // A bad number, a zero or negative divisor, or more than two parts gives −1. Callers reject
    // any value that is not above 0.
    return ok1 && ok2 && b > 0 && parts.size() <= 2 ? a / b : -1;
}

// The parameter of P on side ab (0 at a) from a ratio of two of its pieces: `pieces` for
// AM : MB, else AM : AB (a part of the whole side).
void ratioOnSide(const QString& side, const QString& p, const QString& num, const QString& den, double k, bool pieces,
                 RuleContext& ctx, std::vector<Intent>& out)
{
    // k must be positive. The !(k > 0) test also catches a NaN.
    const QStringList e = splitPointNames(side);
    if (e.size() != 2 || e.contains(p) || !freshPoints({p}, ctx) || !(k > 0))
        return;
    // Classifies a piece of side AB for point M: AM is 'a', MB is 'b', AB is 'w', and anything
    // else is '?'.
    auto kind = [&](const QString& seg) {
        const QStringList s = splitPointNames(seg);
        if (s.size() != 2)
            return u'?';
        if (s.contains(p) && s.contains(e[0]))
            return u'a';
        if (s.contains(p) && s.contains(e[1]))
            return u'b';
        if (s.contains(e[0]) && s.contains(e[1]))
            return u'w';
        return u'?';
    };
    // In pieces mode, "AM : MB = 2 : 3" gives k = 2/3 and t = 0.4, while "MB/MA = 2" gives t =
    // 1/3. As a part of the side, "AM/AB = 1/3" gives t = 1/3 and "BM/AB = 1/4" gives t = 0.75.
    const QChar n = kind(num), d = kind(den);
    double t = -1;
    if (pieces && n == u'a' && d == u'b')
        t = k / (1 + k);
    else if (pieces && n == u'b' && d == u'a')
        t = 1 / (1 + k);
    else if (!pieces && n == u'a' && d == u'w')
        t = k;
    else if (!pieces && n == u'b' && d == u'w')
        t = 1 - k;
    // A parameter at an end or outside the side is dropped, e.g. AM/AB = 1 or 3/2. Pairs of pieces
    // that fit no case leave t at −1 and end here too.
    if (!(t > 1e-6 && t < 1 - 1e-6))
        return;
    define(pointIntent(p, QStringLiteral("onLine"), {side}, 0, t), ctx, out);
    ctx.conditionRead = true;
}

// "MB/MC = 2", "AM : MB = 2 : 3" (two pieces); "AM/AB = 1/3", "AM = 1/3 AB", "AM = AB/3" (a part).
void ratioCondition(const QString& side, const QString& p, const QString& condition, bool pieces, RuleContext& ctx,
                    std::vector<Intent>& out)
{
    // num / den = k, where k is a number or a fraction such as 2 : 3. It is read in both modes.
    static const QRegularExpression quotient = engineRegex(
        QStringLiteral("^(?<num>%1)\\s*[/:]\\s*(?<den>%1)\\s*=\\s*(?<k>\\d+(?:[.,]\\d+)?(?:\\s*[/:]\\s*\\d+(?:[.,]\\d+)?)?)$")
            .arg(kSeg));
    // "AM = 1/3 AB" or "AM = 0,5 . AB". The factor must be a fraction or a decimal; a whole number
    // is not read.
    static const QRegularExpression times =
        engineRegex(QStringLiteral("^(?<num>%1)\\s*=\\s*(?<k>\\d+\\s*/\\s*\\d+|\\d+[.,]\\d+)\\s*\\.?\\s*(?<den>%1)$").arg(kSeg));
    // "AM = AB/3" becomes the part 1/3.
    static const QRegularExpression over =
        engineRegex(QStringLiteral("^(?<num>%1)\\s*=\\s*(?<den>%1)\\s*[/:]\\s*(?<divisor>\\d+(?:[.,]\\d+)?)$").arg(kSeg));
    const QString text = condition.trimmed();
    if (const auto m = quotient.match(text); m.hasMatch())
        return ratioOnSide(side, p, m.captured(u"num"), m.captured(u"den"), fraction(m.captured(u"k")), pieces, ctx, out);
    // Only the quotient form states two pieces, so the remaining forms are tried only when a part
    // of the side is meant.
    if (pieces)
        return;
    if (const auto m = times.match(text); m.hasMatch())
        return ratioOnSide(side, p, m.captured(u"num"), m.captured(u"den"), fraction(m.captured(u"k")), false, ctx, out);
    if (const auto m = over.match(text); m.hasMatch()) {
        const double d = fraction(m.captured(u"divisor"));
        if (d > 0)
            ratioOnSide(side, p, m.captured(u"num"), m.captured(u"den"), 1 / d, false, ctx, out);
    }
}

// --- a named point of a segment -----------------------------------------------------------

void pointOfSegment(const QString& p, const QString& segment, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList e = splitPointNames(segment);
    if (e.size() != 2 || e.contains(p) || !freshPoints({p}, ctx))
        return;
    // The count of points already put on this segment is passed as the point's index and then
    // raised, so each further point gets the next index.
    define(pointIntent(p, QStringLiteral("onSegment"), {segment}, ctx.pointsOnLine[segment]++), ctx, out);
}

// "M thỏa mãn vectơ MA + vectơ MB = vectơ 0", "2 vectơ MA + vectơ MB = vectơ 0",
// "vectơ MA - 2 vectơ MB = vectơ 0": M divides AB, M = A + t·(B − A).
void vectorRatio(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString p = m.captured(u"point");
    const QStringList s1 = splitPointNames(m.captured(u"first")), s2 = splitPointNames(m.captured(u"second"));
    // Both vectors must start at the point and end at two other, distinct labels A and B.
    if (s1.size() != 2 || s2.size() != 2 || s1[0] != p || s2[0] != p || s1[1] == s2[1] || s1[1] == p || s2[1] == p
        || !freshPoints({p}, ctx))
        return;
    const double k = m.captured(u"firstFactor").isEmpty() ? 1 : m.captured(u"firstFactor").toDouble();
    const double l = m.captured(u"secondFactor").isEmpty() ? 1 : m.captured(u"secondFactor").toDouble();
    const bool plus = m.captured(u"sign") == u"+";
    // k·MA + l·MB = 0 gives t = l/(k+l), e.g. 2·MA + MB = 0 gives t = 1/3. k·MA − l·MB = 0 gives t
    // = l/(l−k), e.g. MA − 2·MB = 0 gives t = 2, past B with MA = 2·MB.
    const double t = plus ? l / (k + l) : (std::abs(l - k) > 1e-12 ? l / (l - k) : -1);
    // Factors are digit strings, so only a zero factor fails the first test. Equal factors with a
    // minus sign describe no point.
    if (!(k > 0 && l > 0) || (!plus && std::abs(l - k) < 1e-12))
        return;
    const QString ab = s1[1] + s2[1];
    // Equal factors with a plus sign give the midpoint of AB.
    if (plus && std::abs(k - l) < 1e-12)
        define(pointIntent(p, QStringLiteral("midpoint"), {ab}), ctx, out);
    else
        define(pointIntent(p, QStringLiteral("onLine"), {ab}, 0, t), ctx, out);
    // The segment AB is always drawn, since M is placed relative to it.
    out.push_back(connectIntent(s1[1], s2[1]));
}

// --- a point at a distance along a carrier -------------------------------------------------

void atDistanceOnCarrier(const QString& p, const QString& word, const QString& name, const QString& from, const QString& distance,
                         RuleContext& ctx, std::vector<Intent>& out)
{
    // The point must be one label and must differ from the point the distance is measured from.
    if (splitPointNames(p).size() != 1 || p == from)
        return;
    std::vector<Intent> local;
    // Any intents readCarrier needs for the carrier go into local, so they are dropped if the
    // condition fails.
    const auto c = readCarrier(word, name, ctx, local);
    if (!c)
        return;
    // The distance becomes an equality for the condition reader: from A, point M and "3 cm" give
    // "AM = 3 cm". The carrier is not kept afterwards.
    if (!placeByCondition({p}, *c, from + p + QStringLiteral(" = ") + distance.trimmed(), ctx, local))
        return;
    out.insert(out.end(), local.begin(), local.end());
}

// --- points on the extension of a segment ----------------------------------------------------

// "kéo dài AB về phía B": beyond B, on the ray opposite to BA; without a side named, beyond the
// end the condition measures from, else beyond the second end.
std::optional<Carrier> extension(const QString& segment, const QString& towards, const QString& condition)
{
    const QStringList e = splitPointNames(segment);
    if (e.size() != 2)
        return std::nullopt;
    QString end = towards;
    // With no side named, the end is the first label of the condition's left-hand side when it is
    // an end. Segment AB with "BD = BC" extends beyond B; with no usable condition it extends
    // beyond the second end.
    if (end.isEmpty()) {
        const QStringList measured = splitPointNames(condition.section(u'=', 0, 0));
        end = !measured.isEmpty() && e.contains(measured.front()) ? measured.front() : e[1];
    }
    if (!e.contains(end))
        return std::nullopt;
    // The carrier's a is the end the extension starts from and b is the other end, e.g. AB towards
    // B gives OppositeRay(B, A).
    return Carrier{Carrier::Kind::OppositeRay, end, e[0] == end ? e[1] : e[0]};
}

void extendedPoint(const QString& segment, const QString& towards, const QString& p, RuleContext& ctx, std::vector<Intent>& out)
{
    // An empty condition means an unnamed side falls back to the second end.
    const auto c = extension(segment, towards, QString());
    if (!c || !freshPoints({p}, ctx) || p == c->a || p == c->b)
        return;
    out.push_back(connectIntent(c->a, c->b));
    // The point takes a default place on the opposite ray. The counter is keyed by the carrier's
    // line reference.
    Intent i = defaultOnCarrier(p, *c, ctx.pointsOnLine[c->lineRef()]++);
    define(i, ctx, out);
    // Drawn from the end it extends from, so the segment and its extension read as one line.
    out.push_back(connectIntent(c->a, p));
}

// "một đoạn BD = BC": the new point is the end of the condition's segment that is not on AB.
void extendedAtLength(const QString& segment, const QString& towards, QString p, const QString& condition, RuleContext& ctx,
                      std::vector<Intent>& out)
{
    // The condition decides the direction when no side is named.
    const auto c = extension(segment, towards, condition);
    if (!c)
        return;
    // "kéo dài AB một đoạn BD = BC": the measured piece BD must start at the extended end B, and
    // its other label D is the new point.
    if (p.isEmpty()) {
        const QStringList measured = splitPointNames(condition.section(u'=', 0, 0));
        if (measured.size() != 2 || !measured.contains(c->a))
            return;
        p = measured[0] == c->a ? measured[1] : measured[0];
    }
    if (p == c->a || p == c->b)
        return;
    // The segment is drawn only if placeByCondition succeeds, since local is discarded otherwise.
    std::vector<Intent> local{connectIntent(c->a, c->b)};
    if (placeByCondition({p}, *c, condition, ctx, local))
        out.insert(out.end(), local.begin(), local.end());
}

// --- two points on two sides with a parallel -------------------------------------------------

void pointsOnTwoSides(const QString& s1, const QString& s2, const QString& p1, const QString& p2, const QString& condition,
                      RuleContext& ctx, std::vector<Intent>& out)
{
    const Carrier c1 = sideCarrier(s1), c2 = sideCarrier(s2);
    // A side without two labels leaves c.b empty.
    if (c1.b.isEmpty() || c2.b.isEmpty() || p1 == p2 || !freshPoints({p1, p2}, ctx))
        return;
    for (const QString& p : {p1, p2})
        if (p == c1.a || p == c1.b || p == c2.a || p == c2.b)
            return;
    // The first point is placed freely on its side; the condition fixes the second.
    std::vector<Intent> local{pointIntent(p1, QStringLiteral("onSegment"), {s1}, ctx.pointsOnLine[s1]++)};
    // The first point must be visible as defined and on its side while the condition (e.g. MN //
    // BC) is read, because the condition fixes the second point from it.
    ctx.defined.insert(p1);
    ctx.carriers.insert(p1, c1);
    // keep is set, so on success the second point's carrier stays for later readings, just as the
    // first point's carrier does.
    if (!placeByCondition({p2}, c2, condition, ctx, local, true)) {
        // On failure the temporary entries for the first point are undone, and the intent in local
        // is never emitted.
        ctx.defined.remove(p1);
        ctx.carriers.remove(p1);
        return;
    }
    out.insert(out.end(), local.begin(), local.end());
}

// --- a line drawn with a bracketed note on where its second point lies -----------------------

// "Kẻ DE // AB (E ∈ AC)": E is where the parallel through D meets AC.
void segmentWithNote(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList seg = splitPointNames(m.captured(u"segment"));
    const QString how = m.captured(u"how"), reference = m.captured(u"reference"), p = m.captured(u"point"),
                  line = m.captured(u"line");
    // The drawn segment must end at the noted point ("DE … (E ∈ AC)"). That point must be new and
    // must not be a label of the line it lies on.
    if (seg.size() != 2 || seg[1] != p || !ctx.fresh(p) || splitPointNames(line).contains(p))
        return;
    // Anything that is neither ⊥ nor "vuông góc" counts as a parallel: //, ∥ and "song song với".
    const bool parallel = !how.contains(u'⊥') && !how.contains(u"vuông");
    const QStringList ref = splitPointNames(reference), on = splitPointNames(line);
    if (!parallel && QSet<QString>(ref.begin(), ref.end()) == QSet<QString>(on.begin(), on.end()))
        return; // the foot of the perpendicular: read with the perpendiculars
    // The helper line is named after the new point, e.g. d_E.
    const QString name = QStringLiteral("d_") + p;
    Intent l =
        lineIntent(name, parallel ? QStringLiteral("parallelThrough") : QStringLiteral("perpThrough"), {seg[0], reference});
    l.which = 1;
    out.push_back(l);
    // E is where the line through D meets AC. Only DE is drawn, not the whole helper line.
    define(pointIntent(p, QStringLiteral("intersection"), {name, line}), ctx, out);
    out.push_back(connectIntent(seg[0], p));
}

// --- lines through one point -------------------------------------------------------------

// "xx'" → {"x", "x'"}; "mn" → {"m", "n"}.
QStringList lineEnds(const QString& name)
{
    // A prime as the second character ends the first label there: "x'y" gives x' and y, and "xx'"
    // gives x and x'.
    const int cut = name.size() > 1 && name[1] == u'\'' ? 2 : 1;
    // A single letter, or a single primed letter such as x', gets two hidden end labels, e.g. a_1
    // and a_2.
    if (name.size() == cut) // "a": a hidden point gives the direction, reflected in O for the other side
        return {name + QStringLiteral("_1"), name + QStringLiteral("_2")};
    const QStringList ends{name.left(cut), name.mid(cut)};
    // Two equal ends, as in "xx", make the name unreadable, and the caller then drops the whole
    // statement.
    return ends[1].isEmpty() || ends[0] == ends[1] ? QStringList() : ends;
}

// The size of angle xOy stated in the problem, or -1.
double statedAngle(const QString& x, const QString& o, const QString& y, const RuleContext& ctx)
{
    // Both orders, xOy and yOx, are tried. Each search matches forms such as "góc xOy = 40°" or
    // "∠yOx bằng 40,5°" anywhere in the problem text. The degree sign is required and the first
    // match wins.
    for (const QString& angle : {x + o + y, y + o + x}) {
        const QRegularExpression stated = engineRegex(
            QStringLiteral("(?:góc|∠)?\\s*%1\\s*(?:=|bằng)\\s*(\\d+(?:[.,]\\d+)?)\\s*°").arg(QRegularExpression::escape(angle)));
        if (const auto m = stated.match(ctx.problem); m.hasMatch())
            return QString(m.captured(1)).replace(u',', u'.').toDouble();
    }
    return -1;
}

// Lines named by their two end labels, all through O: the first end of the first line is free,
// each other line's first end is it turned about O, each second end the first reflected in O,
// so that the lines keep meeting at O when anything is dragged.
void linesThroughPoint(const QStringList& names, const QString& o, RuleContext& ctx, std::vector<Intent>& out)
{
    // Default directions in degrees for the first end of each line, one per line, for up to four
    // lines.
    static const double kDirections[] = {10, 70, 130, 165};
    // Two to four lines, and O must still be undefined, since it is placed at the origin.
    if (names.size() < 2 || names.size() > 4 || ctx.defined.contains(o))
        return;
    QList<QStringList> lines;
    QSet<QString> labels;
    for (const QString& n : names) {
        const QStringList e = lineEnds(n);
        // Any unreadable name, or any line already named, drops the statement.
        if (e.isEmpty() || ctx.namedLines.contains(n))
            return;
        // Every end label must be new and must not repeat across the lines.
        for (const QString& x : e)
            if (ctx.defined.contains(x) || labels.contains(x))
                return;
        labels.insert(e[0]);
        labels.insert(e[1]);
        lines << e;
    }
    std::vector<Intent> local;
    Intent po = pointIntent(o, QStringLiteral("free"), {});
    po.explicitCoords.insert(o, QPointF(0, 0));
    local.push_back(po);
    // The first end of the first line sits 4 units from O at 10°.
    const QString first = lines[0][0];
    const double a0 = kDirections[0] * std::numbers::pi / 180;
    Intent px = pointIntent(first, QStringLiteral("free"), {});
    px.explicitCoords.insert(first, QPointF(4 * std::cos(a0), 4 * std::sin(a0)));
    local.push_back(px);
    bool stated = false;
    for (int k = 0; k < lines.size(); ++k) {
        const QStringList& e = lines[k];
        if (k > 0) {
            // Lines xx' and yy' with "góc xOy = 40°" put y at x turned 40° about O. With no usable
            // angle the defaults give turns of 60°, 120° and 155°.
            double turn = statedAngle(first, o, e[0], ctx);
            stated = stated || (turn > 0 && turn < 180);
            if (!(turn > 0 && turn < 180))
                turn = kDirections[k] - kDirections[0];
            local.push_back(pointIntent(e[0], QStringLiteral("rotate"), {first, o}, 0, turn));
        }
        // The second end is the first one reflected in O, so each line passes through O.
        local.push_back(pointIntent(e[1], QStringLiteral("reflectPoint"), {e[0], o}));
        local.push_back(lineIntent(names[k], QStringLiteral("through2"), {e[0], e[1]}));
    }
    // O and every end label are recorded only after all checks have passed.
    for (const Intent& i : local)
        if (i.op == Intent::Op::AddPoint)
            ctx.defined.insert(i.name);
    for (const QString& n : names)
        ctx.namedLines << n;
    if (stated)
        ctx.conditionRead = true;
    out.insert(out.end(), local.begin(), local.end());
}

// --- rays from one origin ----------------------------------------------------------------

void ray(const QString& o, const QString& end, std::vector<Intent>& out, RuleContext& ctx)
{
    // The ray is named origin plus end, e.g. Ox, and is registered as a named line.
    Intent r = lineIntent(o + end, QStringLiteral("through2"), {o, end});
    r.variant = QStringLiteral("ray");
    out.push_back(r);
    ctx.namedLines << o + end;
}

// "Vẽ hai tia đối nhau Ox và Ox'", "Vẽ ba tia chung gốc Ox, Oy, Oz", "Trên cùng một nửa mặt
// phẳng bờ chứa tia Ox, vẽ hai tia Oy, Oz sao cho góc xOy = 30°, góc xOz = 70°".
void raysFromOrigin(const QString& o, const QString& base, const QStringList& ends, const QString& condition, bool opposite,
                    RuleContext& ctx, std::vector<Intent>& out)
{
    std::vector<Intent> local;
    // A new origin goes to (0, 0) and a new base end to (5, 0). Ends already known keep their
    // places.
    if (!ctx.defined.contains(o)) {
        Intent po = pointIntent(o, QStringLiteral("free"), {});
        po.explicitCoords.insert(o, QPointF(0, 0));
        local.push_back(po);
        ctx.defined.insert(o);
    }
    if (!ctx.defined.contains(base)) {
        Intent px = pointIntent(base, QStringLiteral("free"), {});
        px.explicitCoords.insert(base, QPointF(5, 0));
        local.push_back(px);
        ctx.defined.insert(base);
    }
    if (!ctx.namedLines.contains(o + base))
        ray(o, base, local, ctx);
    // k counts every listed end, including one equal to the base, and it sets the default turns.
    int k = 0;
    for (const QString& end : ends) {
        ++k;
        if (end == base)
            continue;
        // A ray some point was taken on before it was said how it lies: its end label only
        // waited for this.
        if (!ctx.defined.contains(end) || ctx.provisional.contains(end)) {
            ctx.provisional.remove(end);
            double turn = opposite ? 180 : -1;
            // With a condition, each new ray needs its own stated angle to the base. If one is
            // missing, nothing in local is emitted.
            if (!condition.isEmpty()) {
                turn = statedAngle(base, o, end, ctx);
                if (!(turn > 0 && turn < 180))
                    return; // a ray whose angle the condition does not give
            } else if (!opposite) {
                // Without a condition, the k-th end is turned 65·k° from the base: for Ox, Oy, Oz,
                // y is at 65° and z at 130°.
                turn = 65.0 * k;
            }
            // An opposite ray is the base end reflected in O.
            local.push_back(opposite ? pointIntent(end, QStringLiteral("reflectPoint"), {base, o})
                                     : pointIntent(end, QStringLiteral("rotate"), {base, o}, 0, turn));
            ctx.defined.insert(end);
        }
        ray(o, end, local, ctx); // drawn once however often it is named
    }
    // The condition counts as read only when it was given.
    if (!condition.isEmpty())
        ctx.conditionRead = true;
    out.insert(out.end(), local.begin(), local.end());
}

QStringList rayEnds(const QString& list, const QString& o)
{
    // Collects the end labels of items such as "Oy và Oz". Any item with another origin makes the
    // whole list empty, and callers then skip the clause.
    QStringList ends;
    static const QRegularExpression item = engineRegex(QStringLiteral("(?<origin>[A-Z])(?<end>[a-z]'?)"));
    for (auto it = item.globalMatch(list); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(u"origin") != o)
            return {};
        ends << m.captured(u"end");
    }
    return ends;
}

// "Trên cùng một nửa mặt phẳng bờ AB, vẽ hai tia Ax và By vuông góc với AB": both rays turned a
// quarter turn the same way from AB.
void perpendicularRays(const QString& side, const QString& a, const QString& x, const QString& b, const QString& y,
                       const QString& to, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList e = splitPointNames(side), t = splitPointNames(to);
    // The half-plane edge and the line the rays are perpendicular to must be the same two labels.
    // The rays must start at its two distinct ends and have distinct end labels.
    if (e.size() != 2 || QSet<QString>(e.begin(), e.end()) != QSet<QString>(t.begin(), t.end()) || a == b || !e.contains(a)
        || !e.contains(b) || x == y)
        return;
    // A point already taken on one of the rays placed it (and its end label) for the ray alone;
    // the turns below replace that end label.
    for (const auto& [p, at] : {std::pair{a, QPointF(0, 0)}, std::pair{b, QPointF(5, 0)}})
        if (!ctx.knows(p)) {
            Intent i = pointIntent(p, QStringLiteral("free"), {});
            i.explicitCoords.insert(p, at);
            define(i, ctx, out);
        }
    out.push_back(connectIntent(a, b));
    // x is B turned +90° about A, and y is A turned −90° about B. Since A→B and B→A point opposite
    // ways, the opposite turns put both ends on the same side of AB.
    define(pointIntent(x, QStringLiteral("rotate"), {b, a}, 0, 90), ctx, out);
    define(pointIntent(y, QStringLiteral("rotate"), {a, b}, 0, -90), ctx, out);
    ray(a, x, out, ctx);
    ray(b, y, out, ctx);
}

// --- two lines through two points that meet ---------------------------------------------------

void twoLinesMeet(const QString& p1, const QString& p2, const QString& how, const QString& s1, const QString& s2,
                  const QString& meet, RuleContext& ctx, std::vector<Intent>& out)
{
    if (p1 == p2 || meet == p1 || meet == p2 || !freshPoints({meet}, ctx))
        return;
    // Any text starting with "song" is a parallel and anything else a perpendicular. Both lines
    // are of the same kind.
    const QString kind = how.startsWith(u"song") ? QStringLiteral("parallelThrough") : QStringLiteral("perpThrough");
    const QString l1 = QStringLiteral("d_") + p1, l2 = QStringLiteral("d_") + p2;
    // "qua B, C lần lượt song song với AC, AB cắt nhau tại D": d_B ∥ AC and d_C ∥ AB, and D is
    // their intersection.
    out.push_back(lineIntent(l1, kind, {p1, s1}));
    out.push_back(lineIntent(l2, kind, {p2, s2}));
    define(pointIntent(meet, QStringLiteral("intersection"), {l1, l2}), ctx, out);
}

// --- cevians through one point ----------------------------------------------------------------

// "AO, BO, CO cắt BC, CA, AB lần lượt tại D, E, F".
void linesCutSides(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    std::vector<Intent> local;
    const QString lines[] = {m.captured(u"line1"), m.captured(u"line2"), m.captured(u"line3")};
    const QString sides[] = {m.captured(u"side1"), m.captured(u"side2"), m.captured(u"side3")};
    const QString points[] = {m.captured(u"point1"), m.captured(u"point2"), m.captured(u"point3")};
    for (int k = 0; k < 3; ++k) {
        const QString line = lines[k], side = sides[k], p = points[k];
        const QStringList l = splitPointNames(line), s = splitPointNames(side);
        // Each foot must be new, must not lie on its own line or side, and each line must differ
        // from its side.
        if (l.contains(p) || s.contains(p) || !ctx.fresh(p) || line == side)
            return;
        local.push_back(pointIntent(p, QStringLiteral("intersection"), {line, side}));
        // The segment is drawn from the line's first label, e.g. A for AO, to the foot.
        local.push_back(connectIntent(l[0], p));
    }
    // The feet enter defined only after all three passed. A failure on the third line emits
    // nothing and changes nothing.
    for (const Intent& i : local)
        if (i.op == Intent::Op::AddPoint)
            ctx.defined.insert(i.name);
    out.insert(out.end(), local.begin(), local.end());
}

// "Lấy D, E, F lần lượt trên BC, CA, AB sao cho AD, BE, CF đồng quy tại O": D and E are free on
// their sides, O is where AD and BE meet, F where CO meets AB.
void concurrentCevians(const QStringList& feet, const QStringList& sides, const QStringList& cevians, const QString& o,
                       RuleContext& ctx, std::vector<Intent>& out)
{
    // The feet and O must all be new.
    if (feet.size() != 3 || sides.size() != 3 || cevians.size() != 3 || !freshPoints(feet, ctx) || !freshPoints({o}, ctx))
        return;
    QStringList vertex(3);
    for (int k = 0; k < 3; ++k) {
        const QStringList c = splitPointNames(cevians[k]), s = splitPointNames(sides[k]);
        if (c.size() != 2 || s.size() != 2 || !c.contains(feet[k]) || s.contains(feet[k]))
            return;
        // The vertex is the cevian's other end: foot D with cevian AD gives A, which must not lie
        // on side BC.
        vertex[k] = c[0] == feet[k] ? c[1] : c[0];
        if (s.contains(vertex[k]))
            return;
    }
    std::vector<Intent> local;
    for (int k = 0; k < 2; ++k)
        local.push_back(pointIntent(feet[k], QStringLiteral("onSegment"), {sides[k]}, ctx.pointsOnLine[sides[k]]++ + k));
    // O comes from the first two cevians, so it must be placed before F, which is defined from
    // line CO.
    local.push_back(pointIntent(o, QStringLiteral("intersection"), {vertex[0] + feet[0], vertex[1] + feet[1]}));
    // F is where the line from the third vertex through O meets the third side, so the three
    // cevians meet by construction.
    local.push_back(pointIntent(feet[2], QStringLiteral("intersection"), {vertex[2] + o, sides[2]}));
    for (int k = 0; k < 3; ++k)
        local.push_back(connectIntent(vertex[k], feet[k]));
    for (const QString& p : feet)
        ctx.defined.insert(p);
    ctx.defined.insert(o);
    ctx.conditionRead = true;
    out.insert(out.end(), local.begin(), local.end());
}

// --- a triangle equal to a given one on the other side of their common side --------------------

void congruentOpposite(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    static const QRegularExpression sameSide = engineRegex(QStringLiteral("(?i:cùng phía|cùng một nửa|cùng nửa)"));
    static const QRegularExpression otherSide =
        engineRegex(QStringLiteral("(?i:khác phía|không chứa|đối nhau|phía ngoài|bên ngoài)"));
    const QString around = m.captured(u"before") + u' ' + m.captured(u"after");
    // Only a statement about the opposite side of the common side is read. Any mention of the same
    // side wins over that.
    if (sameSide.match(around).hasMatch() || !otherSide.match(around).hasMatch())
        return;
    const QStringList t1 = splitPointNames(m.captured(u"first")), t2 = splitPointNames(m.captured(u"second"));
    // The second triangle must have three distinct labels.
    if (t1.size() != 3 || t2.size() != 3 || QSet<QString>(t2.begin(), t2.end()).size() != 3)
        return;
    // Exactly one label of the first triangle may be missing from the second. That label is the
    // new point, and it must be new to the context.
    int k = -1;
    for (int j = 0; j < 3; ++j)
        if (!t2.contains(t1[j])) {
            if (k >= 0)
                return;
            k = j;
        }
    if (k < 0 || !ctx.fresh(t1[k]))
        return;
    const QString n = t1[k], image = t2[k];
    const QString s1 = t1[(k + 1) % 3], s2 = t1[(k + 2) % 3];
    if (image == s1 || image == s2)
        return;
    // "ABD = ABC" gives k = 2, n = D, image C and s1s2 = AB; the order matches, so D is C
    // reflected in AB. "ABD = BAC" swaps the common labels, so D = A + B − C.
    if (t2[(k + 1) % 3] == s1 && t2[(k + 2) % 3] == s2)
        define(pointIntent(n, QStringLiteral("reflectLine"), {image, s1 + s2}), ctx, out); // the mirror image in the side
    else if (t2[(k + 1) % 3] == s2 && t2[(k + 2) % 3] == s1)
        define(pointIntent(n, QStringLiteral("translate"), {s1, image, s2}), ctx, out); // s1 + s2 − image
    else
        return;
    // Drawn here unless the clause names it once more ("vẽ tam giác ABD sao cho tam giác ABD = …").
    if (!m.captured(u"before").contains(m.captured(u"first"))) {
        // The triangle is marked as a shape, not built again.
        Intent mark = shapeIntent(QStringLiteral("triangle"), t1, QStringLiteral("any"));
        mark.op = Intent::Op::MarkShape;
        out.push_back(mark);
    }
    // Any other pairing of labels returned above, so the condition is read only when n was placed.
    ctx.conditionRead = true;
}

// "Nối các điểm A, B, C, D theo thứ tự đó ta được tứ giác": the quadrilateral of given points.
void quadOfPoints(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    // Names may come separated ("A, B, C, D") or joined; each item is split into labels and the
    // results are concatenated.
    QStringList v;
    for (const QString& p : splitNameList(m.captured(u"points")))
        v << splitPointNames(p);
    // Exactly four distinct labels are needed.
    if (v.size() != 4 || QSet<QString>(v.begin(), v.end()).size() != 4)
        return;
    // A named quadrilateral must use the same four labels, and its order then replaces the joining
    // order, e.g. points A, B, C, D with "tứ giác ACBD" gives ACBD.
    if (!m.captured(u"quad").isEmpty()) {
        const QStringList named = splitPointNames(m.captured(u"quad"));
        if (QSet<QString>(named.begin(), named.end()) != QSet<QString>(v.begin(), v.end()))
            return;
        v = named;
    }
    // Each point must already be known, because the rule only marks the shape.
    for (const QString& p : v)
        if (!ctx.knows(p))
            return;
    Intent mark = shapeIntent(QStringLiteral("quadrilateral"), v, QStringLiteral("any"));
    mark.op = Intent::Op::MarkShape;
    out.push_back(mark);
    // The quadrilateral is listed once under its joined labels.
    if (!ctx.quads.contains(v.join(QString())))
        ctx.quads << v.join(QString());
}

// Statement pieces.
#define TAKE u"(?i:lấy|chọn)\\s+"
// The macros are pasted into the patterns below and undefined at the end.
#define SIDE u"(?:cạnh|đoạn thẳng|đoạn|đường chéo)\\s+"
#define ON u"(?:thuộc|trên|nằm trên)\\s+"
#define SUCH u"\\s*,?\\s*(?:sao cho|such that)\\s+"
// A length is either a number with an optional unit (5cm, 3,5 cm) or a segment of two labels (BC).
// It must not run on into a letter, digit or prime.
#define LENGTH(name) u"(?<" #name u">\\d+(?:[.,]\\d+)?\\s*(?:cm|mm|dm|m)?|(?:[A-Z][0-9]?'*){2})(?![\\pL0-9'])"

} // namespace

namespace {

// Figures and lines given outright: congruent triangles, angle pairs, crossing lines, cevians.
std::vector<PlaneRuleSource> givenFigureRules()
{
    using enum RuleBand;
    // Each entry pairs a pattern, whose {X:name} slots are the captures its handler reads, with
    // the handler, a band and an order within the band.
    return {
        {"congruentTriangleOpposite",
         {Figures, 0},
         false,
         u"tam giác",
         u"(?<before>[^.;]*?)(?i:tam giác)\\s+{T:first}\\s*(?:=|bằng)\\s*(?:(?i:tam giác)\\s+)?{T:second}(?<after>[^.;]*)",
         congruentOpposite},
        // "Cho hai góc kề bù xOy và yOz": the rays not shared are opposite; "hai góc đối đỉnh xOy
        // và x'Oy'": two lines through O.
        {"basicAnglePair",
         {Frames, 1},
         false,
         u"kề bù|đối đỉnh",
         u"(?:hai\\s+)?góc\\s+(?<kind>kề bù|đối "
         u"đỉnh)\\s+(?<x>[a-z]'?)(?<vertex>[A-Z])(?<y>[a-z]'?)\\s*(?:và|,)\\s*(?<u>[a-z]'?)\\k<vertex>(?<v>[a-z]'?)(?![\\pL0-9']"
         u")",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             const QString o = m.captured(u"vertex"), x = m.captured(u"x"), y = m.captured(u"y"), u = m.captured(u"u"),
                           v = m.captured(u"v");
             // Vertical angles xOy and x'Oy' give the lines xx' and yy' through O, and the primed
             // rays may be written in either order. Any other pairing reads nothing.
             if (m.captured(u"kind") == u"đối đỉnh") {
                 // x' opposite x and y' opposite y, in either order of writing.
                 if (u == x + u'\'' && v == y + u'\'')
                     linesThroughPoint({x + u, y + v}, o, ctx, out);
                 else if (u == y + u'\'' && v == x + u'\'')
                     linesThroughPoint({x + v, y + u}, o, ctx, out);
                 return;
             }
             // The shared ray, and the two rays that make a straight angle.
             QString shared, first, second;
             // Adjacent angles xOy and yOz share y, so first is x and second is z.
             if (u == y)
                 shared = y, first = x, second = v;
             else if (v == y)
                 shared = y, first = x, second = u;
             else if (u == x)
                 shared = x, first = y, second = v;
             else if (v == x)
                 shared = x, first = y, second = u;
             // A shared ray is required, and the two outer rays must differ.
             if (shared.isEmpty() || first == second)
                 return;
             // The shared ray is turned 65° from the first by default.
             raysFromOrigin(o, first, {shared}, QString(), false, ctx, out);
             // A stated angle between the first and shared rays replaces that default. Every
             // rotate intent in out that adds the shared point is changed.
             double turn = statedAngle(first, o, shared, ctx);
             if (turn > 0 && turn < 180)
                 for (Intent& i : out)
                     if (i.op == Intent::Op::AddPoint && i.name == shared && i.kind == u"rotate")
                         i.number = turn;
             // The second outer ray is the first reflected in O, so the two outer rays make a
             // straight angle.
             raysFromOrigin(o, first, {second}, QString(), true, ctx, out);
         }},
        {"basicLinesCross",
         {Frames, 1},
         false,
         u"cắt nhau",
         u"(?:hai\\s+)?đường thẳng\\s+(?<first>[a-z]'?(?:[a-z]'?)?)\\s*(?:,|và)\\s*(?<second>[a-z]'?(?:[a-z]'?)?)\\s+cắt "
         u"nhau\\s+(?:tại|ở)\\s+(?:điểm\\s+)?{P:point}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // Lines such as xx' and yy', or single letters a and b, meet at the point named.
             linesThroughPoint({m.captured(u"first"), m.captured(u"second")}, m.captured(u"point"), ctx, out);
         }},
        {"quadFromPoints",
         {Fallbacks, 3},
         false,
         u"tứ giác",
         u"(?i:nối)\\s+(?:các\\s+|bốn\\s+)?(?:điểm\\s+)?{L:points}\\s+(?:theo thứ tự(?:\\s+đó)?\\s*,?\\s*)?(?:ta\\s+|để\\s+)?"
         u"(?:được|thu được|tạo thành)\\s+(?:một\\s+)?tứ giác(?:\\s+{Q:quad})?",
         quadOfPoints},
        {"cevaLinesCutSides",
         {Constructions, 4},
         false,
         u"cắt|đồng quy",
         u"(?:(?i:các|ba)\\s+)?(?:đường thẳng\\s+|tia\\s+)?{S:line1}\\s*,\\s*{S:line2}\\s*(?:,|và)\\s*{S:line3}\\s+(?:lần "
         u"lượt\\s+)?cắt\\s+"
         u"(?:các\\s+cạnh\\s+|các\\s+đường thẳng\\s+)?{S:side1}\\s*,\\s*{S:side2}\\s*(?:,|và)\\s*{S:side3}\\s+(?:lần "
         u"lượt\\s+|theo thứ tự\\s+)?"
         u"(?:tại|ở)\\s+{P:point1}\\s*,\\s*{P:point2}\\s*(?:,|và)\\s*{P:point3}",
         linesCutSides},
        {"cevaPointsInTurn",
         {Constructions, 4},
         false,
         u"cắt|đồng quy",
         TAKE u"(?:các\\s+|ba\\s+)?(?:điểm\\s+)?{P:foot1}\\s*,\\s*{P:foot2}\\s*(?:,|và)\\s*{P:foot3}\\s+(?:lần lượt\\s+|theo thứ tự\\s+)?" ON u"(?:các\\s+cạnh\\s+)?{S:side1}\\s*,\\s*{S:side2}\\s*(?:,|và)\\s*{S:side3}" SUCH u"{S:cevian1}\\s*,\\s*{S:cevian2}\\s*(?:,|và)\\s*{S:cevian3}\\s+(?:đồng quy|cắt nhau)\\s+tại\\s+(?:điểm\\s+)?{P:point}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // The feet are listed first, then their sides, then the cevians; each list is matched
             // by position.
             concurrentCevians({m.captured(u"foot1"), m.captured(u"foot2"), m.captured(u"foot3")},
                               {m.captured(u"side1"), m.captured(u"side2"), m.captured(u"side3")},
                               {m.captured(u"cevian1"), m.captured(u"cevian2"), m.captured(u"cevian3")}, m.captured(u"point"),
                               ctx, out);
         }},
        {"cevaConcurrent",
         {Constructions, 4},
         false,
         u"cắt|đồng quy",
         TAKE u"(?:điểm\\s+)?{P:foot1}\\s+" ON u"(?:cạnh\\s+)?{S:side1}\\s*,\\s*(?:điểm\\s+)?{P:foot2}\\s+" ON u"(?:cạnh\\s+)?{S:side2}\\s*(?:,|và)\\s*(?:điểm\\s+)?{P:foot3}\\s+" ON u"(?:cạnh\\s+)?{S:side3}" SUCH u"{S:cevian1}\\s*,\\s*{S:cevian2}\\s*(?:,|và)\\s*{S:cevian3}\\s+(?:đồng quy|cắt nhau)\\s+tại\\s+(?:điểm\\s+)?{P:point}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // The same construction, with each foot written next to its own side.
             concurrentCevians({m.captured(u"foot1"), m.captured(u"foot2"), m.captured(u"foot3")},
                               {m.captured(u"side1"), m.captured(u"side2"), m.captured(u"side3")},
                               {m.captured(u"cevian1"), m.captured(u"cevian2"), m.captured(u"cevian3")}, m.captured(u"point"),
                               ctx, out);
         }},
    };
}

// Points taken on a side by a condition: vectors, ratios, lengths.
std::vector<PlaneRuleSource> sideConditionRules()
{
    using enum RuleBand;
    // Rules that take a point by a condition on a side.
    return {
        {"pointVectorRatio",
         {Constructions, 4},
         false,
         u"vectơ",
         u"{P:point}\\s+(?:là\\s+(?:một\\s+)?điểm\\s+)?(?:thỏa mãn|thoả mãn|sao cho)\\s+(?:đẳng "
         u"thức\\s+)?(?<firstFactor>\\d+)?\\s*\\.?\\s*vectơ\\s+{S:first}\\s*(?<sign>[+-])\\s*"
         u"(?<secondFactor>\\d+)?\\s*\\.?\\s*vectơ\\s+{S:second}\\s*=\\s*(?:vectơ\\s+)?0",
         vectorRatio},
        {"twoPointsOneSide",
         {Constructions, 4},
         false,
         u"sao cho",
         u"(?i:trên)\\s+" SIDE u"{S:side}\\s*,?\\s*(?:ta\\s+)"
         u"?" TAKE u"(?:hai\\s+|các\\s+)(?:điểm\\s+)?{P:first}\\s*(?:,|và)\\s*{P:"
         u"second}" SUCH u"(?<condition>[^.;]+)",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // The condition runs to the next full stop or semicolon and must fit one of
             // twoOnSide's two forms exactly.
             twoOnSide(m.captured(u"side"), m.captured(u"first"), m.captured(u"second"), m.captured(u"condition"), ctx, out);
         }},
        {"twoPointsOneSidePointFirst",
         {Constructions, 4},
         false,
         u"sao cho",
         TAKE u"(?:hai\\s+|các\\s+)(?:điểm\\s+)?{P:first}\\s*(?:,|và)\\s*{P:second}\\s+" ON
             SIDE u"{S:side}" SUCH u"(?<condition>[^.;]+)",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             twoOnSide(m.captured(u"side"), m.captured(u"first"), m.captured(u"second"), m.captured(u"condition"), ctx, out);
         }},
        {"pointRatio",
         {Constructions, 4},
         false,
         u"/|:",
         u"(?i:trên)"
         u"\\s"
         u"+" SIDE u"{S:side}\\s*,?\\s*(?:ta\\s+)"
         u"?" TAKE u"(?:một\\s+)?(?:điểm\\s+)?{P:point}" SUCH u"(?<condition>[^.;,]*[/:][^.;,]*)",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // The same pattern as "pointOnSideAtRatio". Here the ratio is read as two pieces, so
             // "AM/AB = 1/3" yields t = −1 and nothing, and only the part reading places M.
             ratioCondition(m.captured(u"side"), m.captured(u"point"), m.captured(u"condition"), true, ctx, out);
         }},
        {"pointRatioPointFirst",
         {Constructions, 4},
         false,
         u"/|:",
         u"(?:" TAKE u"|(?i:gọi)\\s+)?(?:điểm\\s+)?{P:point}\\s+(?:là\\s+(?:một\\s+)?điểm\\s+)?" ON
             SIDE u"{S:side}" SUCH u"(?<condition>[^.;,]*[/:][^.;,]*)",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             ratioCondition(m.captured(u"side"), m.captured(u"point"), m.captured(u"condition"), true, ctx, out);
         }},
        {"pointOnSideAtLength",
         {Constructions, 5},
         false,
         u"sao cho",
         u"(?i:trên)\\s+" SIDE u"{S:side}\\s*,?\\s*(?:ta\\s+)"
         u"?" TAKE u"(?:một\\s+)?(?:điểm\\s+)?{P:"
         u"point}" SUCH u"(?<condition>(?:[A-Z][0-9]?'*){2}\\s*=\\s*" LENGTH(length) u")\\s*(?=$|[.;,])",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // Freshness is tested first because placeByCondition also accepts a point that
             // already has a carrier.
             if (freshPoints({m.captured(u"point")}, ctx))
                 placeByCondition({m.captured(u"point")}, sideCarrier(m.captured(u"side")), m.captured(u"condition"), ctx, out);
         }},
        {"pointOnSideAtLengthPointFirst",
         {Constructions, 5},
         false,
         u"sao cho",
         TAKE u"(?:một\\s+)?(?:điểm\\s+)?{P:point}\\s+" ON
             SIDE u"{S:side}" SUCH u"(?<condition>(?:[A-Z][0-9]?'*){2}\\s*=\\s*" LENGTH(length) u")\\s*(?=$|[.;,])",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             if (freshPoints({m.captured(u"point")}, ctx))
                 placeByCondition({m.captured(u"point")}, sideCarrier(m.captured(u"side")), m.captured(u"condition"), ctx, out);
         }},
        {"pointOnSideAtRatio",
         {Constructions, 4},
         false,
         u"/|:",
         u"(?i:trên)"
         u"\\s"
         u"+" SIDE u"{S:side}\\s*,?\\s*(?:ta\\s+)"
         u"?" TAKE u"(?:một\\s+)?(?:điểm\\s+)?{P:point}" SUCH u"(?<condition>[^.;,]*[/:][^.;,]*)",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             ratioCondition(m.captured(u"side"), m.captured(u"point"), m.captured(u"condition"), false, ctx, out);
         }},
        {"pointOnSideAtRatioPointFirst",
         {Constructions, 4},
         false,
         u"/|:",
         u"(?:" TAKE u"|(?i:gọi)\\s+)?(?:điểm\\s+)?{P:point}\\s+(?:là\\s+(?:một\\s+)?điểm\\s+)?" ON
             SIDE u"{S:side}" SUCH u"(?<condition>[^.;,]*[/:][^.;,]*)",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             ratioCondition(m.captured(u"side"), m.captured(u"point"), m.captured(u"condition"), false, ctx, out);
         }},
        {"pointNamedOnSegment",
         {Constructions, 7},
         false,
         u"của|di động|thay đổi|nằm giữa",
         u"{P:point}\\s+là\\s+(?:một\\s+)?điểm\\s+(?:bất kì\\s+|bất kỳ\\s+|tùy ý\\s+|tuỳ ý\\s+|cố "
         u"định\\s+)?của\\s+" SIDE u"{S:segment}|"
         u"(?:điểm\\s+)?{P:movingPoint}\\s+(?:di động|thay đổi|chuyển động|chạy)\\s+trên\\s+" SIDE u"{S:movingSegment}|"
         u"{P:betweenPoint}\\s+là\\s+(?:một\\s+)?điểm\\s+(?:bất kì\\s+|bất kỳ\\s+|tùy ý\\s+|tuỳ ý\\s+)?nằm "
         u"giữa\\s+(?:hai\\s+điểm\\s+)?{P:from}\\s+và\\s+{P:to}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // The three forms capture different names, and the first non-empty one decides. "M
             // nằm giữa A và B" is read as a point of AB, and is ignored when both ends are the
             // same label.
             if (!m.captured(u"point").isEmpty())
                 pointOfSegment(m.captured(u"point"), m.captured(u"segment"), ctx, out);
             else if (!m.captured(u"movingPoint").isEmpty())
                 pointOfSegment(m.captured(u"movingPoint"), m.captured(u"movingSegment"), ctx, out);
             else if (m.captured(u"from") != m.captured(u"to"))
                 pointOfSegment(m.captured(u"betweenPoint"), m.captured(u"from") + m.captured(u"to"), ctx, out);
         }},
    };
}

// Points at a distance, on the extension of a segment, on two sides by a parallel.
std::vector<PlaneRuleSource> extensionRules()
{
    using enum RuleBand;
    // Rules that place points at a distance, on the extension of a segment, or on two sides by a
    // parallel.
    return {
        {"pointAtDistancePointFirst",
         {Secants, 4},
         false,
         u"cách",
         u"(?:" TAKE u"|(?i:gọi)\\s+)?(?:điểm\\s+)?{P:point}\\s+(?:là\\s+(?:một\\s+)?điểm\\s+)?" ON u"(?<word>tia|đường "
         u"thẳng|cạnh|đoạn "
         u"thẳng|đoạn)\\s+(?<carrier>("
         u"?:[A-Z][0-9]?'*){2}|[A-Z]["
         u"a-z]'?)(?![\\pL0-9'])\\s*,?"
         u"\\s*(?:sao cho\\s+)?"
         u"(?:{P:restated}\\s+)?cách\\s+(?:điểm\\s+)?{P:from}\\s+(?:một\\s+(?:khoảng|đoạn)\\s+)?(?:bằng\\s+)?" LENGTH(distance),
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // "lấy M sao cho M cách A 3 cm" is read only when the restated point is the point
             // taken. A different label leaves the clause to other rules.
             if (m.captured(u"restated").isEmpty() || m.captured(u"restated") == m.captured(u"point"))
                 atDistanceOnCarrier(m.captured(u"point"), m.captured(u"word"), m.captured(u"carrier"), m.captured(u"from"),
                                     m.captured(u"distance"), ctx, out);
         }},
        {"pointAtDistance",
         {Secants, 4},
         false,
         u"cách",
         u"(?i:trên)\\s+(?<word>tia|đường thẳng|cạnh|đoạn "
         u"thẳng|đoạn)\\s+(?<carrier>(?:[A-Z][0-9]?'*){2}|[A-Z][a-z]'?)(?![\\pL0-9'])\\s*,?\\s*"
         u"(?:ta\\s+)"
         u"?" TAKE u"(?:một\\s+)?(?:điểm\\s+)?{P:point}\\s*,?\\s*(?:sao "
         u"cho\\s+{P:restated}\\s+)?cách\\s+(?:điểm\\s+)?{P:from}\\s+"
         u"(?:một\\s+(?:khoảng|đoạn)\\s+)?(?:bằng\\s+)?" LENGTH(distance),
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // The same restating check for the form that names the carrier first.
             if (m.captured(u"restated").isEmpty() || m.captured(u"restated") == m.captured(u"point"))
                 atDistanceOnCarrier(m.captured(u"point"), m.captured(u"word"), m.captured(u"carrier"), m.captured(u"from"),
                                     m.captured(u"distance"), ctx, out);
         }},
        {"oppositeRayPoint",
         {Secants, 3},
         false,
         u"kéo dài|keo dai",
         u"(?i:trên\\s+(?:phần\\s+|đoạn\\s+)?(?i:kéo dài|keo dai)\\s+(?:của\\s+)?|kéo dài\\s+|keo dai\\s+)(?:cạnh\\s+|đoạn "
         u"thẳng\\s+|đoạn\\s+)?{S:segment}"
         u"(?:\\s+(?i:về phía|vẽ phia|ve "
         u"phia)\\s+(?:điểm\\s+)?{P:towards})?\\s*,?\\s*(?:ta\\s+)?lấy\\s+(?:một\\s+)?(?:điểm\\s+)?{P:point}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // No condition here, so an unnamed side means the second end.
             extendedPoint(m.captured(u"segment"), m.captured(u"towards"), m.captured(u"point"), ctx, out);
         }},
        {"oppositeRayAtLength",
         {Secants, 2},
         false,
         u"kéo dài|keo dai",
         u"(?i:kéo dài|keo dai)\\s+(?:cạnh\\s+|đoạn thẳng\\s+|đoạn\\s+|(?:đường\\s+)?trung tuyến\\s+|(?:đường\\s+)?cao\\s+|phân "
         u"giác\\s+)?{S:segment}"
         u"(?:\\s+(?i:về phía|vẽ phia|ve phia)\\s+(?:điểm\\s+)?{P:towards})?\\s*,?\\s*"
         u"(?:(?:ta\\s+)?lấy\\s+(?:một\\s+)?(?:điểm\\s+)?{P:point}" SUCH u"|một\\s+đoạn\\s+(?:thẳng\\s+)?)"
         u"(?<condition>(?:[A-Z][0-9]?'*){2}\\s*=\\s*[^.;,]+?)\\s*(?=$|[.;,])",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // The point may be unnamed, as in "kéo dài AB một đoạn BD = BC", and is then taken
             // from the condition.
             extendedAtLength(m.captured(u"segment"), m.captured(u"towards"), m.captured(u"point"), m.captured(u"condition"), ctx,
                              out);
         }},
        {"oppositeRayTakeAtLength",
         {Secants, 2},
         false,
         u"kéo dài|keo dai",
         u"(?i:trên)\\s+(?:phần\\s+|đoạn\\s+)?(?i:kéo dài|keo dai)\\s+(?:của\\s+)?(?:cạnh\\s+|đoạn "
         u"thẳng\\s+|đoạn\\s+)?{S:segment}(?:\\s+(?i:về phía|vẽ phia|ve phia)\\s+(?:điểm\\s+)?{P:towards})?"
         u"\\s*,?\\s*(?:ta\\s+)?lấy\\s+(?:một\\s+)?(?:điểm\\s+)?{P:"
         u"point}" SUCH u"(?<condition>(?:[A-Z][0-9]?'*){2}\\s*=\\s*[^.;,]+?)\\s*(?=$|[.;,])",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // Here the point is always named, and the condition still picks the end when no side
             // is given.
             extendedAtLength(m.captured(u"segment"), m.captured(u"towards"), m.captured(u"point"), m.captured(u"condition"), ctx,
                              out);
         }},
        {"parallelSidePoints",
         {Secants, 4},
         false,
         u"//|∥|song song",
         u"(?i:trên)\\s+(?:các\\s+|hai\\s+)cạnh\\s+{S:first}\\s*(?:,|và)\\s*{S:second}\\s*,?\\s*(?:ta\\s+)?(?:lần lượt\\s+|theo thứ tự\\s+)?" TAKE u"(?:các\\s+|hai\\s+)?(?:điểm\\s+)?{P:firstPoint}\\s*(?:,|và)\\s*{P:secondPoint}" SUCH u"(?<condition>[^.;]*?(?://|∥|song song)[^.;]*)",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // The parallel condition must follow the two points in the same sentence.
             pointsOnTwoSides(m.captured(u"first"), m.captured(u"second"), m.captured(u"firstPoint"), m.captured(u"secondPoint"),
                              m.captured(u"condition"), ctx, out);
         }},
        {"parallelSidePointsPointFirst",
         {Secants, 4},
         false,
         u"//|∥|song song",
         TAKE u"(?:các\\s+|hai\\s+)?(?:điểm\\s+)?{P:firstPoint}\\s*(?:,|và)\\s*{P:secondPoint}\\s+(?:lần lượt\\s+|theo thứ "
              u"tự\\s+)"
              u"?" ON u"(?:các\\s+|hai\\s+)?cạnh\\s+{S:first}\\s*(?:,|và)\\s*{S:"
              u"second}" SUCH u"(?<condition>[^.;]*?(?://|∥|song song)[^.;]*)",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // Points written first, then their sides.
             pointsOnTwoSides(m.captured(u"first"), m.captured(u"second"), m.captured(u"firstPoint"), m.captured(u"secondPoint"),
                              m.captured(u"condition"), ctx, out);
         }},
        {"pointOnSegmentNote",
         {Fallbacks, 1},
         false,
         u"(",
         u"(?i:kẻ|vẽ|dựng)\\s+{S:segment}\\s*(?<how>//|∥|song song\\s+với|⊥|vuông góc\\s+với)\\s*(?:cạnh\\s+|đường "
         u"thẳng\\s+)?{S:reference}\\s*"
         u"\\(\\s*{P:point}\\s*(?:∈|thuộc|nằm trên|trên)\\s*(?:cạnh\\s+|đường thẳng\\s+|đoạn thẳng\\s+|đoạn\\s+)?{S:line}\\s*\\)",
         segmentWithNote},
    };
}

// Lines and rays through a point.
std::vector<PlaneRuleSource> lineAndRayRules()
{
    using enum RuleBand;
    // Rules for lines and rays through a point.
    return {
        {"lineConcurrency",
         {Constructions, 0},
         false,
         u"đồng quy|cùng đi qua|cắt nhau",
         u"(?:ba|bốn|các)\\s+đường thẳng\\s+(?:phân biệt\\s+)?(?<lines>[a-z]'?[a-z]'?(?:\\s*(?:,|và)\\s*[a-z]'?[a-z]'?){2,3})\\s+"
         u"(?:đồng quy|cùng đi qua|cắt nhau)\\s+(?:tại\\s+)?(?:điểm\\s+)?{P:point}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // Three or four lines named by two lowercase labels each (xx', yy', zz') meeting at
             // one point.
             linesThroughPoint(splitNameList(m.captured(u"lines")), m.captured(u"point"), ctx, out);
         }},
        {"namedRayLines",
         {Secants, 2},
         false,
         u"tia",
         u"(?i:vẽ|cho|kẻ)\\s+(?:hai\\s+)?tia\\s+(?:đối "
         u"nhau\\s+)?(?<origin>[A-Z])(?<end>[a-z]'?)\\s*(?:và|,)\\s*\\k<origin>(?<oppositeEnd>[a-z]'?)(?:\\s+đối nhau)?"
         u"|(?i:vẽ|cho|kẻ)\\s+(?:hai|ba|bốn)\\s+tia\\s+(?:chung gốc\\s+|phân "
         u"biệt\\s+)?(?<commonOrigin>[A-Z])(?<firstEnd>[a-z]'?)(?<otherEnds>(?:\\s*(?:,|và)\\s*\\k<commonOrigin>[a-z]'?)+)"
         u"|nửa mặt phẳng\\s+bờ\\s+(?:là\\s+)?(?:đường "
         u"thẳng\\s+)?(?:chứa\\s+)?(?:tia\\s+)?(?<planeOrigin>[A-Z])(?<planeEdge>[a-z]'?)\\s*,?\\s*(?:(?i:vẽ|kẻ|dựng)\\s+)?"
         u"(?:hai\\s+|các\\s+|ba\\s+)?tia\\s+(?<planeRays>(?:\\k<planeOrigin>[a-z]'?)(?:\\s*(?:,|và)\\s*\\k<planeOrigin>[a-z]'?)*"
         u")" SUCH u"(?<condition>[^.;]+)",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             if (!m.captured(u"origin").isEmpty()) {
                 // Two rays from one origin are read only as opposite rays. "đối nhau" may come
                 // before or after them, and the clause is skipped without it.
                 if (m.captured().contains(u"đối nhau"))
                     raysFromOrigin(m.captured(u"origin"), m.captured(u"end"), {m.captured(u"oppositeEnd")}, QString(), true, ctx,
                                    out);
             } else if (!m.captured(u"commonOrigin").isEmpty()) {
                 // Common-origin rays are skipped when said to be opposite.
                 if (!m.captured().contains(u"đối nhau"))
                     raysFromOrigin(m.captured(u"commonOrigin"), m.captured(u"firstEnd"),
                                    rayEnds(m.captured(u"otherEnds"), m.captured(u"commonOrigin")), QString(), false, ctx, out);
             } else if (!m.captured(u"condition").contains(u"đối")) {
                 // Rays in a half-plane need all their items to share the origin, and are skipped
                 // when the condition mentions "đối".
                 const QStringList ends = rayEnds(m.captured(u"planeRays"), m.captured(u"planeOrigin"));
                 if (!ends.isEmpty())
                     raysFromOrigin(m.captured(u"planeOrigin"), m.captured(u"planeEdge"), ends, m.captured(u"condition"), false,
                                    ctx, out);
             }
         }},
        {"namedRay",
         {Secants, 2},
         false,
         u"tia",
         u"(?i:vẽ|cho)\\s+(?:một\\s+)?tia\\s+(?<origin>[A-Z])(?<end>[a-z]'?)(?![\\pL0-9'])(?!\\s*(?:,|và|là|cắt|song song|vuông "
         u"góc|//|⊥))",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // A ray some point was already taken on is drawn once; this reads the clause that draws it.
             if (ctx.namedLines.contains(m.captured(u"origin") + m.captured(u"end")))
                 ray(m.captured(u"origin"), m.captured(u"end"), out, ctx);
             else
                 raysFromOrigin(m.captured(u"origin"), m.captured(u"end"), {}, QString(), false, ctx, out);
         }},
        {"namedRaysPerpendicular",
         {Secants, 2},
         false,
         u"vuông góc",
         u"nửa mặt phẳng\\s+bờ\\s+(?:là\\s+)?(?:đường "
         u"thẳng\\s+)?{S:side}\\s*,?\\s*(?:(?i:vẽ|kẻ|dựng)\\s+)?(?:hai\\s+|các\\s+)?tia\\s+"
         u"(?<firstOrigin>[A-Z])(?<firstEnd>[a-z]'?)\\s*(?:,|và)\\s*(?<secondOrigin>[A-Z])(?<secondEnd>[a-z]'?)\\s+(?:cùng\\s+)?"
         u"vuông góc\\s+với\\s+(?:đường thẳng\\s+|đoạn thẳng\\s+)?{S:to}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // Nothing is read when the clause mentions "đối" anywhere, since the two rays must
             // lie on the same side.
             if (!m.captured().contains(u"đối"))
                 perpendicularRays(m.captured(u"side"), m.captured(u"firstOrigin"), m.captured(u"firstEnd"),
                                   m.captured(u"secondOrigin"), m.captured(u"secondEnd"), m.captured(u"to"), ctx, out);
         }},
        {"linesAtPointsMeet",
         {Secants, 3},
         false,
         u"cắt nhau",
         u"(?i:các|hai)\\s+đường thẳng\\s+(?:đi\\s+)?qua\\s+{P:first}\\s*(?:,|và)\\s*{P:second}\\s+(?:lần lượt\\s+|theo thứ "
         u"tự\\s+)?"
         u"(?<how>song song|vuông góc)\\s+với\\s+(?:các\\s+cạnh\\s+|các\\s+đường "
         u"thẳng\\s+)?{S:firstTo}\\s*(?:,|và)\\s*{S:secondTo}\\s*,?\\s*cắt nhau\\s+(?:tại|ở)\\s+{P:point}"
         u"|(?i:các|hai)\\s+đường thẳng\\s+vuông góc\\s+với\\s+(?:các\\s+cạnh\\s+|các\\s+đường "
         u"thẳng\\s+)?{S:perpFirstTo}\\s*(?:,|và)\\s*{S:perpSecondTo}\\s+"
         u"(?:lần lượt\\s+|theo thứ tự\\s+)?tại\\s+{P:perpFirst}\\s*(?:,|và)\\s*{P:perpSecond}\\s*,?\\s*cắt "
         u"nhau\\s+(?:tại|ở)\\s+{P:perpPoint}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // The first form names the points before the directions. The second names
             // perpendiculars at points, and its captures are read only when the first form's are
             // empty.
             if (!m.captured(u"first").isEmpty())
                 twoLinesMeet(m.captured(u"first"), m.captured(u"second"), m.captured(u"how"), m.captured(u"firstTo"),
                              m.captured(u"secondTo"), m.captured(u"point"), ctx, out);
             else
                 twoLinesMeet(m.captured(u"perpFirst"), m.captured(u"perpSecond"), QStringLiteral("vuông góc"),
                              m.captured(u"perpFirstTo"), m.captured(u"perpSecondTo"), m.captured(u"perpPoint"), ctx, out);
         }},
    };
}

} // namespace

std::vector<PlaneRuleSource> placementRuleSources()
{
    // The four tables are joined in one list.
    return joinRuleTables({givenFigureRules(), sideConditionRules(), extensionRules(), lineAndRayRules()});
}

#undef TAKE
#undef SIDE
#undef ON
#undef SUCH
#undef LENGTH

} // namespace brivo::figures::problem
