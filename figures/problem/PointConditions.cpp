/*
 * Turns a list of conditions on points still to be placed into construction intents, each placing
 * one such point on the carrier it was given in ctx. readPointConditions splits the text into
 * items and feeds them in turn to one ConditionReader. That reader tries the angle, midpoint,
 * quadrilateral, parallel/perpendicular and length-equality forms in a fixed order and records
 * each point it places in m_done and ctx.defined. A condition is usable only when exactly one of
 * its points is still open. If any item fails, ctx.defined is restored and every intent is
 * discarded. Literal lengths are measured against a stated segment, or else scaled to fit the
 * view.
 */
#include "figures/problem/PointConditions.h"

#include "figures/problem/TextRepairs.h"

#include <cmath>
#include <optional>

namespace brivo::figures::problem {
namespace {

// One point name: a capital letter, an optional digit and any primes. Two in a row make a segment,
// three an angle.
const QString kPoint = QStringLiteral("[A-Z][0-9]?'*");

// One side of an equality: k·|seg|, or a literal length in centimetres.
struct Side {
    // Coefficient on the segment's length; always positive once readSide accepts the side.
    double k = 1;
    // Empty when the side is a literal length.
    QString seg;
    // Length in centimetres, or -1 when the side names a segment.
    double literal = -1;
};

// Returns -1 for anything unreadable, including a zero denominator, so callers reject results that
// are not positive. "3/4" gives 0.75 and "1,5" gives 1.5.
double number(QString text)
{
    text = text.trimmed();
    text.replace(u',', u'.');
    const qsizetype slash = text.indexOf(u'/');
    bool ok = false;
    if (slash > 0) {
        bool ok2 = false;
        const double a = text.left(slash).toDouble(&ok), b = text.mid(slash + 1).toDouble(&ok2);
        return ok && ok2 && b != 0 ? a / b : -1;
    }
    const double v = text.toDouble(&ok);
    return ok ? v : -1;
}

// Reads "2AB", "2·AB", "1/2 AB", "AB/2", "AB:2" or "3 cm". The divided form stores 1/d, so "AB/2"
// becomes k = 0.5. A coefficient of zero, or one that did not parse (-1), rejects the side.
std::optional<Side> readSide(const QString& text)
{
    static const QRegularExpression scaled =
        engineRegex(QStringLiteral("^(\\d+(?:[.,]\\d+)?(?:\\s*/\\s*\\d+)?)?\\s*[.·*]?\\s*(%1%1)$").arg(kPoint));
    static const QRegularExpression divided = engineRegex(QStringLiteral("^(%1%1)\\s*[/:]\\s*(\\d+(?:[.,]\\d+)?)$").arg(kPoint));
    const QString t = text.trimmed();
    if (const auto m = scaled.match(t); m.hasMatch()) {
        Side s;
        s.seg = m.captured(2);
        // Spaces are stripped so that "1 / 2" reaches number as "1/2".
        s.k = m.captured(1).isEmpty() ? 1 : number(m.captured(1).remove(u' '));
        return s.k > 0 ? std::optional<Side>(s) : std::nullopt;
    }
    if (const auto m = divided.match(t); m.hasMatch()) {
        const double d = number(m.captured(2));
        if (!(d > 0))
            return std::nullopt;
        return Side{1 / d, m.captured(1), -1};
    }
    const double l = literalLength(t);
    if (l > 0)
        return Side{1, {}, l};
    return std::nullopt;
}

// A stated length of a segment whose ends are already placed, to measure literal lengths
// against, so that "AD = 2 cm" keeps its proportion to "AB = 6 cm" however the figure is scaled.
std::optional<std::pair<QString, double>> unitSegment(const RuleContext& ctx, const QStringList& exclude)
{
    // Scans the whole problem text for "XY = n unit" and returns the first statement whose two
    // ends are both placed and not excluded. Placed means defined, or a vertex of a known triangle
    // or quadrilateral. The lookbehind keeps the segment from starting inside a longer name.
    static const QRegularExpression stated = engineRegex(
        QStringLiteral("(?<![A-Za-z0-9'])(%1%1)\\s*=\\s*(\\d+(?:[.,]\\d+)?\\s*(?:cm|mm|dm|m)?)(?![\\pL0-9])").arg(kPoint));
    QSet<QString> placed = ctx.defined;
    for (const QString& t : ctx.triangles + ctx.quads)
        for (const QString& p : splitPointNames(t))
            placed.insert(p);
    for (auto it = stated.globalMatch(ctx.problem); it.hasNext();) {
        const auto m = it.next();
        const QStringList ends = splitPointNames(m.captured(1));
        const double len = literalLength(m.captured(2));
        if (ends.size() != 2 || !(len > 0))
            continue;
        bool usable = true;
        for (const QString& e : ends)
            usable = usable && placed.contains(e) && !exclude.contains(e);
        if (usable)
            return std::make_pair(m.captured(1), len);
    }
    return std::nullopt;
}

// Literal lengths with nothing to measure them against are drawn in units, scaled down when
// the largest length of the problem would not fit the view.
double literalScale(const RuleContext& ctx)
{
    static const QRegularExpression stated =
        engineRegex(QStringLiteral("=\\s*(\\d+(?:[.,]\\d+)?\\s*(?:cm|mm|dm|m)?)(?![\\pL0-9])"));
    double largest = 0;
    for (auto it = stated.globalMatch(ctx.problem); it.hasNext();)
        largest = std::max(largest, literalLength(it.next().captured(1)));
    // Every "= number" with an optional length unit in the problem counts. A largest value of 12
    // gives 6/12 = 0.5, so 12 is drawn as 6 units; anything up to 8 is drawn as is.
    return largest > 8 ? 6 / largest : 1;
}

// Reads one condition at a time and collects intents in out. It holds a reference to the caller's
// pending list, which must outlive it.
class ConditionReader {
public:
    ConditionReader(const QStringList& pending, RuleContext& ctx) : m_pending(pending), m_ctx(ctx) {}

    // The equal-angles and single-angle forms are tried before splitting at '=', since they
    // contain '=' themselves. Anything left over is read as an equality of lengths.
    bool read(const QString& item)
    {
        static const QRegularExpression midpoint = engineRegex(
            QStringLiteral("^(%1)\\s+là\\s+trung điểm\\s+(?:của\\s+)?(?:đoạn thẳng\\s+|đoạn\\s+|cạnh\\s+)?(%1%1)$").arg(kPoint));
        static const QRegularExpression quad = engineRegex(
            QStringLiteral(
                "^(?:tứ giác\\s+)?(%1%1%1%1)\\s+là\\s+(?:một\\s+)?(hình bình hành|hình chữ nhật|hình thoi|hình vuông)$")
                .arg(kPoint));
        static const QRegularExpression relation = engineRegex(
            QStringLiteral("^(%1%1)\\s*(//|∥|⊥|song song\\s+với|vuông góc\\s+với)\\s*(?:đường thẳng\\s+|cạnh\\s+)?(%1%1)$")
                .arg(kPoint));
        static const QRegularExpression angle = engineRegex(
            QStringLiteral("^(?:góc\\s+|∠\\s*)?(%1%1%1)\\s*(?:=\\s*(\\d+(?:[.,]\\d+)?)\\s*°|(?:là\\s+(?:góc\\s+)?)?(vuông))$")
                .arg(kPoint));
        static const QRegularExpression equalAngles =
            engineRegex(QStringLiteral("^(?:góc\\s+|∠\\s*)?(%1%1%1)\\s*=\\s*(?:góc\\s+|∠\\s*)?(%1%1%1)$").arg(kPoint));
        const QString t = item.trimmed();
        if (const auto m = equalAngles.match(t); m.hasMatch())
            return readEqualAngles(splitPointNames(m.captured(1)), splitPointNames(m.captured(2)));
        // "vuông" sets the angle to 90°; otherwise the number before "°" is used.
        if (const auto m = angle.match(t); m.hasMatch())
            return readAngle(splitPointNames(m.captured(1)), m.captured(3).isEmpty() ? number(m.captured(2)) : 90);
        if (const auto m = midpoint.match(t); m.hasMatch())
            return readMidpoint(m.captured(1), splitPointNames(m.captured(2)));
        if (const auto m = quad.match(t); m.hasMatch())
            return readQuad(splitPointNames(m.captured(1)), m.captured(2));
        if (const auto m = relation.match(t); m.hasMatch())
            return readRelation(splitPointNames(m.captured(1)), m.captured(2), m.captured(3));
        QStringList sides = t.split(u'=');
        // Exactly one '=' is accepted, so a chain such as "AB = BC = CD" fails.
        if (sides.size() != 2)
            return false;
        // "BC = R": the radius as the segment from the centre to an end of a diameter.
        static const QRegularExpression radius = engineRegex(QStringLiteral("^\\s*(\\d+(?:[.,]\\d+)?\\s*)?([Rr])\\s*$"));
        if (const auto r = radius.match(sides[1]); r.hasMatch()) {
            const QString unit = radiusSegment(r.captured(2));
            if (unit.isEmpty())
                return false;
            // The coefficient is kept in front of the segment: "2R" becomes "2OA", which readSide
            // then reads as a scaled side.
            sides[1] = r.captured(1) + unit;
        }
        const auto left = readSide(sides[0]), right = readSide(sides[1]);
        if (!left || !right)
            return false;
        return readEquality(*left, *right);
    }

    std::vector<Intent> out;

private:
    const QStringList& m_pending;
    RuleContext& m_ctx;
    // Points this reader has already placed, so no later item places them again.
    QSet<QString> m_done;

    // The segment that stands for the radius letter: "(O) đường kính AB = 2R" gives OA.
    QString radiusSegment(const QString& letter) const
    {
        // Built on each call because the pattern depends on the radius letter. It returns the
        // centre plus the first diameter end, or an empty string when the problem states no such
        // diameter.
        const QRegularExpression diameter =
            engineRegex(QStringLiteral("\\(([A-Z][0-9]?'*)\\)\\s*,?\\s*(?:có\\s+)?đường "
                                       "kính\\s+([A-Z][0-9]?'*)[A-Z][0-9]?'*\\s*=\\s*2\\s*%1(?![\\pL0-9'])")
                            .arg(letter));
        const auto m = diameter.match(m_ctx.problem);
        return m.hasMatch() && m.captured(1) != m.captured(2) ? m.captured(1) + m.captured(2) : QString();
    }

    // Keeps the names that are pending and not yet placed here, in their given order.
    QStringList open(const QStringList& names) const
    {
        QStringList pending;
        for (const QString& n : names)
            if (m_pending.contains(n) && !m_done.contains(n))
                pending << n;
        return pending;
    }

    void define(Intent i)
    {
        // A point on a carrier, unless its intent already has a variant, is tagged "side:" for a
        // segment carrier or "on:" otherwise, followed by the carrier's line.
        if (const auto c = m_ctx.carriers.constFind(i.name); c != m_ctx.carriers.constEnd() && i.variant.isEmpty())
            i.variant = (c->kind == Carrier::Kind::Segment ? QStringLiteral("side:") : QStringLiteral("on:")) + c->lineRef();
        m_done.insert(i.name);
        m_ctx.defined.insert(i.name);
        out.push_back(i);
    }

    // If the midpoint is open, it is placed between the two ends. If one end is open, it is the
    // reflection of the other end through the midpoint: for "M là trung điểm AD" with D open, D
    // mirrors A in M. Both or no points open fails.
    bool readMidpoint(const QString& mid, const QStringList& ends)
    {
        const QStringList o = open(QStringList(ends) << mid);
        if (ends.size() != 2 || o.size() != 1)
            return false;
        if (o.front() == mid) {
            define(pointIntent(mid, QStringLiteral("midpoint"), {ends.join(QString())}));
            return true;
        }
        const QString other = ends[0] == o.front() ? ends[1] : ends[0];
        define(pointIntent(o.front(), QStringLiteral("reflectPoint"), {other, mid}));
        out.push_back(connectIntent(other, o.front()));
        return true;
    }

    bool readQuad(const QStringList& v, const QString& kind)
    {
        const QStringList o = open(v);
        if (v.size() != 4 || o.size() != 1)
            return false;
        static const QHash<QString, QString> variants = {{QStringLiteral("hình bình hành"), QStringLiteral("parallelogram")},
                                                         {QStringLiteral("hình chữ nhật"), QStringLiteral("rectangle")},
                                                         {QStringLiteral("hình thoi"), QStringLiteral("rhombus")},
                                                         {QStringLiteral("hình vuông"), QStringLiteral("square")}};
        const int k = int(v.indexOf(o.front()));
        // The open vertex is built from the other three taken at k+3, k+2 and k+1. For ABCD with C
        // open (k = 2) the refs are {B, A, D}.
        Intent i = pointIntent(v[k], QStringLiteral("parallelogramVertex"), {v[(k + 3) % 4], v[(k + 2) % 4], v[(k + 1) % 4]});
        // The pattern allows only the four shapes in the table, so the lookup always finds one.
        i.variant = variants.value(kind);
        m_done.insert(i.name);
        m_ctx.defined.insert(i.name);
        out.push_back(i);
        return true;
    }

    // "góc BAD = 30°" with D pending on a line: D is where the arm turned about A meets it;
    // "góc AMB = 90°" with M pending: M sees AB at a right angle.
    bool readAngle(const QStringList& v, double degrees)
    {
        const QStringList o = open(v);
        // The angle must lie strictly between 0° and 180°. The open point needs a carrier, and a
        // point on an opposite ray is refused.
        if (v.size() != 3 || o.size() != 1 || !(degrees > 0 && degrees < 180))
            return false;
        const auto c = m_ctx.carriers.constFind(o.front());
        if (c == m_ctx.carriers.constEnd() || c->kind == Carrier::Kind::OppositeRay)
            return false;
        const QString p = o.front();
        // An open vertex is handled only for a right angle; any other measured angle at an unknown
        // vertex is refused.
        if (p == v[1]) {
            if (std::abs(degrees - 90) > 1e-9)
                return false;
            define(pointIntent(p, QStringLiteral("rightAngleViewing"), {v[0], v[2], c->lineRef()}));
            return true;
        }
        const QString arm = v[0] == p ? v[2] : v[0];
        const QStringList line = splitPointNames(c->lineRef());
        if (line.contains(v[1]) && c->kind != Carrier::Kind::NamedLine)
            return false; // the vertex on the line itself: not a turn about it
        define(pointIntent(p, QStringLiteral("angleOnLine"), {v[1], arm, c->lineRef()}, 0, degrees));
        out.push_back(connectIntent(v[1], p));
        return true;
    }

    // "góc BAD = góc DAC" with D pending on a carrier: AD is the bisector of angle BAC, and D is
    // where it meets the carrier.
    bool readEqualAngles(const QStringList& first, const QStringList& second)
    {
        if (first.size() != 3 || second.size() != 3 || first[1] != second[1])
            return false;
        QStringList o = open(first + second);
        o.removeDuplicates();
        if (o.size() != 1)
            return false;
        const QString p = o.front(), v = first[1];
        const auto c = m_ctx.carriers.constFind(p);
        // p is the common arm: the first angle's one end and the second angle's other end.
        const QString x = first[0] == p ? first[2] : first[2] == p ? first[0] : QString();
        const QString y = second[0] == p ? second[2] : second[2] == p ? second[0] : QString();
        if (c == m_ctx.carriers.constEnd() || x.isEmpty() || y.isEmpty() || x == y || v == p)
            return false;
        // When the carrier's own ends are x and y, the point is the foot of the bisector from v.
        // Otherwise a hidden bisector line "pg_" + p is cut with the carrier, and which = 1 keeps
        // it undrawn, as in readRelation.
        if (c->kind != Carrier::Kind::NamedLine && QSet<QString>{x, y} == QSet<QString>{c->a, c->b}) {
            define(pointIntent(p, QStringLiteral("angleBisectorFoot"), {v, c->lineRef()})); // on the opposite side
        } else {
            const QString line = QStringLiteral("pg_") + p;
            Intent bisector = lineIntent(line, QStringLiteral("angleBisector"), {x, v, y});
            bisector.which = 1;
            out.push_back(bisector);
            define(pointIntent(p, QStringLiteral("intersection"), {line, c->lineRef()}));
        }
        out.push_back(connectIntent(v, p));
        return true;
    }

    // "DE // BC" with E pending on a carrier: E is where the parallel through D meets it.
    bool readRelation(const QStringList& seg, const QString& how, const QString& to)
    {
        const QStringList o = open(seg);
        // The reference segment must be fully placed. Any word other than "//", "∥" or "song song"
        // means perpendicular.
        if (seg.size() != 2 || o.size() != 1 || !open(splitPointNames(to)).isEmpty())
            return false;
        const auto c = m_ctx.carriers.constFind(o.front());
        if (c == m_ctx.carriers.constEnd())
            return false;
        const QString p = o.front(), from = seg[0] == p ? seg[1] : seg[0];
        const bool parallel = how == u"//" || how == u"∥" || how.startsWith(u"song");
        const QString line = QStringLiteral("d_") + p;
        Intent l = lineIntent(line, parallel ? QStringLiteral("parallelThrough") : QStringLiteral("perpThrough"), {from, to});
        l.which = 1; // not drawn: only the segment to the new point is
        out.push_back(l);
        define(pointIntent(p, QStringLiteral("intersection"), {line, c->lineRef()}));
        out.push_back(connectIntent(from, p));
        return true;
    }

    bool readEquality(Side left, Side right)
    {
        QStringList l = open(splitPointNames(left.seg)), r = open(splitPointNames(right.seg));
        if (l.isEmpty() && r.size() == 1) {
            std::swap(left, right);
            std::swap(l, r);
        }
        if (l.size() != 1)
            return false;
        const QString p = l.front();
        const auto c = m_ctx.carriers.constFind(p);
        if (c == m_ctx.carriers.constEnd())
            return false;
        if (r == l)
            return readRatio(p, *c, left, right) || readEquidistant(p, *c, left, right);
        if (!r.isEmpty())
            return false;
        const QStringList ends = splitPointNames(left.seg);
        const QString from = ends[0] == p ? ends[1] : ends[0];
        QString through;
        int which = 0;
        // On a segment or line the known end must be an end of the carrier, and the distance runs
        // toward the other end. On a ray it must be the origin a, and an opposite ray sets which =
        // 1. A named line has no end to measure from.
        switch (c->kind) {
        case Carrier::Kind::Segment:
        case Carrier::Kind::Line:
            if (from != c->a && from != c->b)
                return false;
            through = from == c->a ? c->b : c->a;
            break;
        case Carrier::Kind::Ray:
        case Carrier::Kind::OppositeRay:
            if (from != c->a)
                return false;
            through = c->b;
            which = c->kind == Carrier::Kind::OppositeRay ? 1 : 0;
            break;
        case Carrier::Kind::NamedLine:
            return false;
        }
        QString unit = right.seg;
        // "2AM = AB" gives k = 1/2 with unit AB. A literal "AD = 2 cm" measured against "AB = 6
        // cm" gives unit AB and k = 2/6. With no unit and a largest length of 12, k becomes 2·0.5
        // = 1 and the unit stays empty.
        double k = right.k / left.k;
        if (unit.isEmpty()) {
            // Pending points are excluded so the unit segment is never one that is still unplaced.
            if (const auto u = unitSegment(m_ctx, m_pending)) {
                unit = u->first;
                k = right.literal / u->second / left.k;
            } else {
                k = right.literal * literalScale(m_ctx) / left.k;
            }
        }
        Intent i = pointIntent(p, QStringLiteral("pointAtDistance"), {from, through, unit}, which, k);
        if (c->kind == Carrier::Kind::Segment)
            i.variant = QStringLiteral("segment");
        else
            i.variant = QStringLiteral("on:") + c->lineRef();
        m_done.insert(p);
        m_ctx.defined.insert(p);
        out.push_back(i);
        // Only ray carriers get a drawn segment from the known end to the new point.
        if (c->kind == Carrier::Kind::Ray || c->kind == Carrier::Kind::OppositeRay)
            out.push_back(connectIntent(from, p));
        return true;
    }

    // "AD = DC" with D on AB: D is equally far from A and C, so it is where the perpendicular
    // bisector of AC meets the carrier (hidden: only the point is asked for).
    bool readEquidistant(const QString& p, const Carrier& c, const Side& left, const Side& right)
    {
        // The coefficients must match: "AD = 2DC" is not an equal distance.
        if (std::abs(left.k - right.k) > 1e-12)
            return false;
        const QStringList a = splitPointNames(left.seg), b = splitPointNames(right.seg);
        if (a.size() != 2 || b.size() != 2)
            return false;
        // x and y are the far ends, A and C for "AD = DC", whose perpendicular bisector is cut
        // with the carrier.
        const QString x = a[0] == p ? a[1] : a[0], y = b[0] == p ? b[1] : b[0];
        if (x == y || x == p || y == p)
            return false;
        const QString line = QStringLiteral("d_") + p;
        Intent bisector = lineIntent(line, QStringLiteral("perpBisector"), {x + y});
        bisector.which = 1;
        out.push_back(bisector);
        define(pointIntent(p, QStringLiteral("intersection"), {line, c.lineRef()}));
        return true;
    }

    // "BM = 2MC" with M on BC: both sides measure pieces of the carrier, t solves a linear equation.
    bool readRatio(const QString& p, const Carrier& c, const Side& left, const Side& right)
    {
        if (c.kind != Carrier::Kind::Segment && c.kind != Carrier::Kind::Line)
            return false;
        // |piece| = base + slope·t for M = a + t(b − a), 0 < t < 1.
        auto piece = [&](const QString& seg, double* base, double* slope) {
            const QStringList e = splitPointNames(seg);
            if (e.size() != 2)
                return false;
            const bool hasA = e.contains(c.a), hasB = e.contains(c.b), hasP = e.contains(p);
            if (hasA && hasP)
                return *base = 0, *slope = 1, true;
            if (hasB && hasP)
                return *base = 1, *slope = -1, true;
            if (hasA && hasB)
                return *base = 1, *slope = 0, true;
            return false;
        };
        double b1 = 0, s1 = 0, b2 = 0, s2 = 0;
        if (!piece(left.seg, &b1, &s1) || !piece(right.seg, &b2, &s2))
            return false;
        // For "BM = 2MC" on BC: BM gives (0, 1) and MC gives (1, −1). Then den = 1·1 − 2·(−1) = 3
        // and t = (2·1 − 1·0)/3 = 2/3.
        const double den = left.k * s1 - right.k * s2;
        if (std::abs(den) < 1e-12)
            return false;
        const double t = (right.k * b2 - left.k * b1) / den;
        // t must lie strictly between the ends; a solution at or beyond an end is refused.
        if (!(t > 1e-6 && t < 1 - 1e-6))
            return false;
        Intent i = pointIntent(p, QStringLiteral("onLine"), {c.a + c.b}, 0, t);
        m_done.insert(p);
        m_ctx.defined.insert(p);
        out.push_back(i);
        return true;
    }
};

} // namespace

// Converts to centimetres: "15 mm" gives 1.5, "1,5 dm" gives 15 and "2 m" gives 200. A number with
// no unit is taken as is. Unmatched text or a zero gives -1.
double literalLength(const QString& text)
{
    static const QRegularExpression length = engineRegex(QStringLiteral("^(\\d+(?:[.,]\\d+)?)\\s*(cm|mm|dm|m)?$"));
    const auto m = length.match(text.trimmed());
    if (!m.hasMatch())
        return -1;
    double v = number(m.captured(1));
    if (m.captured(2) == u"mm")
        v /= 10;
    else if (m.captured(2) == u"dm")
        v *= 10;
    else if (m.captured(2) == u"m")
        v *= 100;
    return v > 0 ? v : -1;
}

bool readPointConditions(const QString& text, const QStringList& pending, RuleContext& ctx, std::vector<Intent>& out)
{
    // Items are separated by commas, semicolons, "và" or "and".
    static const QRegularExpression separator = engineRegex(QStringLiteral("\\s*(?:,|;|\\bvà\\b|\\band\\b)\\s*"));
    const QSet<QString> definedBefore = ctx.defined;
    ConditionReader reader(pending, ctx);
    for (const QString& item : text.trimmed().split(separator, Qt::SkipEmptyParts)) {
        if (!reader.read(item)) {
            // Restores definitions made by earlier items, so a failed list places nothing. The
            // reader's intents are dropped along with it.
            ctx.defined = definedBefore;
            return false;
        }
    }
    // A list that produced no intents, such as empty text, counts as not read.
    if (reader.out.empty())
        return false;
    out.insert(out.end(), reader.out.begin(), reader.out.end());
    return true;
}

} // namespace brivo::figures::problem
