/*
 * Shared helpers of the plane rule tables: they expand the name placeholders of a rule pattern
 * into a regular expression, split point and name lists, build intents, and record in a
 * RuleContext what handlers have placed. Handlers record through define and noteCircle and query
 * through knows, fresh, triangleWith and twoCircles. A rule therefore sees only what the rules
 * that ran before it recorded.
 */
#include "figures/problem/PlaneRule.h"

namespace brivo::figures::problem {
namespace {

// A point name is one capital, at most one digit and any number of primes: "A", "B1", "C'",
// "D1''".
const QString kPointName = QStringLiteral("[A-Z][0-9]?'*");

} // namespace

QString RuleContext::triangleWith(const QString& vertex) const
{
    // The first triangle listing the vertex wins: with "ABC" and "ABD", vertex D gives "ABD". When
    // no triangle holds the vertex, the only triangle is the fallback; with two or more, none is
    // chosen.
    for (const QString& t : triangles)
        if (splitPointNames(t).contains(vertex))
            return t;
    return triangles.size() == 1 ? triangles.front() : QString();
}

bool RuleContext::knows(const QString& point) const
{
    if (defined.contains(point) || circles.contains(point))
        return true;
    // Vertices of named triangles and quadrilaterals count as placed even though no intent of
    // their own defines them.
    for (const QStringList* shapes : {&triangles, &quads})
        for (const QString& s : *shapes)
            if (splitPointNames(s).contains(point))
                return true;
    return false;
}

QString expandRulePattern(const QString& pattern)
{
    // The lookarounds stop a placeholder from matching part of a longer run of names: {P} does not
    // match the "A" of "AB", so each placeholder takes whole names only.
    const QString pre = QStringLiteral("(?<![A-Za-z0-9'])");
    const QString post = QStringLiteral("(?![A-Za-z0-9'])");
    // List items are separated by a comma, "và" or "and", with any spaces around them.
    const QString sep = QStringLiteral("\\s*(?:,|và|and)\\s*");
    const QString one = pre + kPointName + post;
    const QString two = pre + kPointName + kPointName + post;
    // A placeholder with a name ("{S:side}") opens a named group, one without it a numbered group.
    static const QRegularExpression placeholder(
        QStringLiteral("\\{(?<kind>LS|L|C|Q|T|S|P)(?::(?<name>[A-Za-z][A-Za-z0-9]*))?\\}"));
    QString out;
    qsizetype at = 0;
    for (auto it = placeholder.globalMatch(pattern); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Pattern text between placeholders is copied unchanged, so it stays regular-expression
        // syntax.
        out += QStringView(pattern).mid(at, m.capturedStart() - at);
        at = m.capturedEnd();
        const QString name = m.captured(u"name");
        const QString open = name.isEmpty() ? QStringLiteral("(") : QStringLiteral("(?<%1>").arg(name);
        const QString kind = m.captured(u"kind");
        // LS and L repeat their item with separators, so "AB, BC and CA" is one capture. C
        // captures only the centre inside the brackets, so "(O; R)" gives "O". Q, T, S and P
        // repeat the name four, three, two or one times between the same lookarounds, so {T} does
        // not match "ABCD".
        if (kind == u"LS")
            out += QStringLiteral("%1%2(?:%3%2)*)").arg(open, two, sep);
        else if (kind == u"L")
            out += QStringLiteral("%1%2(?:%3%2)*)").arg(open, one, sep);
        else if (kind == u"C")
            out += QStringLiteral("\\(%1%2)(?:;[^)]*)?\\)").arg(open, kPointName);
        else
            out += pre + open + kPointName.repeated(kind == u"Q" ? 4 : kind == u"T" ? 3 : kind == u"S" ? 2 : 1) + u')' + post;
    }
    // This is the text after the last placeholder, or the whole pattern when it has none.
    out += QStringView(pattern).mid(at);
    return out;
}

std::vector<PlaneRuleSource> joinRuleTables(std::initializer_list<std::vector<PlaneRuleSource>> tables)
{
    std::vector<PlaneRuleSource> out;
    for (const std::vector<PlaneRuleSource>& t : tables)
        out.insert(out.end(), t.begin(), t.end());
    return out;
}

QStringList splitPointNames(const QString& joined)
{
    // A digit binds to the capital before it: "AB1" gives "A", "B1". Characters outside names are
    // skipped.
    static const QRegularExpression name(QStringLiteral("[A-Z][0-9]?'*"));
    QStringList out;
    for (auto it = name.globalMatch(joined); it.hasNext();)
        out << it.next().captured();
    return out;
}

bool freshPoints(const QStringList& points, const RuleContext& ctx)
{
    // An item that does not split into exactly one name, such as "AB" or "", fails the whole list.
    for (const QString& p : points)
        if (splitPointNames(p).size() != 1 || !ctx.fresh(p))
            return false;
    return true;
}

void define(const Intent& i, RuleContext& ctx, std::vector<Intent>& out)
{
    out.push_back(i);
    // Nothing is removed from provisional here, so a point that was placed provisionally still
    // counts as fresh after this.
    ctx.defined.insert(i.name);
}

void noteCircle(const QString& name, RuleContext& ctx)
{
    // A circle keeps the position where it was first noted; twoCircles depends on this order when
    // it takes the last two.
    if (!ctx.circles.contains(name))
        ctx.circles << name;
}

QStringList splitNameList(const QString& list)
{
    // The \b around "và" and "and" keeps words containing them whole, and the Unicode option lets
    // \b treat "à" as a letter. Items are trimmed and empty ones dropped, so "M, N và P," gives M,
    // N, P.
    static const QRegularExpression sep(QStringLiteral("\\s*(?:,|\\bvà\\b|\\band\\b)\\s*"),
                                        QRegularExpression::UseUnicodePropertiesOption);
    QStringList out;
    for (const QString& s : list.split(sep))
        if (!s.trimmed().isEmpty())
            out << s.trimmed();
    return out;
}

Intent shapeIntent(const QString& shape, const QStringList& labels, const QString& variant)
{
    Intent i;
    i.op = Intent::Op::DrawShape;
    i.kind = shape;
    i.refs = labels;
    i.variant = variant;
    return i;
}

Intent pointIntent(const QString& name, const QString& kind, const QStringList& refs, int which, double number)
{
    Intent i;
    i.op = Intent::Op::AddPoint;
    i.name = name;
    i.kind = kind;
    i.refs = refs;
    i.which = which;
    i.number = number;
    return i;
}

Intent circleIntent(const QString& name, const QString& kind, const QStringList& refs, double number)
{
    Intent i;
    i.op = Intent::Op::DrawCircle;
    i.name = name;
    i.kind = kind;
    i.refs = refs;
    i.number = number;
    return i;
}

Intent lineIntent(const QString& name, const QString& kind, const QStringList& refs)
{
    Intent i;
    i.op = Intent::Op::DrawLine;
    i.name = name;
    i.kind = kind;
    i.refs = refs;
    return i;
}

// The style goes into kind and the two ends into refs.
Intent connectIntent(const QString& a, const QString& b, const QString& style)
{
    Intent i;
    i.op = Intent::Op::Connect;
    i.kind = style;
    i.refs = {a, b};
    return i;
}

bool RuleContext::twoCircles(QString& c1, QString& c2) const
{
    if (c1.isEmpty()) {
        if (circles.size() < 2)
            return false;
        c1 = circles[circles.size() - 2];
        c2 = circles.back();
    }
    // A circle named twice, or a name that was never noted, gives false; c2 is not filled in when
    // only c1 is named.
    return c1 != c2 && circles.contains(c1) && circles.contains(c2);
}

} // namespace brivo::figures::problem
