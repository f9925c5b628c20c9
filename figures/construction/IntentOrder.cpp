/*
 * Normalises circle names, keeps one defining intent per point and per circle, and orders the rest
 * so that definitions come before uses. Names are turned into typed tokens (p:, c:, l:).
 * Scheduling then runs repeated passes that emit every intent whose used tokens are already
 * available, keeping the input order within each pass. Intents still blocked at the end are
 * appended, so nothing is dropped.
 */
#include "figures/construction/IntentOrder.h"

#include <QRegularExpression>
#include <QSet>

namespace brivo::figures::construction {
namespace {

// Rank used when several AddPoint intents name one point; the higher rank wins.
int pointStrength(const Intent& i)
{
    if (i.kind == u"free")
        return 0;
    if (i.kind == u"externalToCircle")
        return 1;
    if (i.kind == u"onCircle" || i.kind == u"onSegment" || (i.kind == u"onLine" && i.variant == u"default"))
        return 2;
    return 3;
}

int circleStrength(const Intent& i)
{
    return i.kind == u"centerRadius" ? 0 : 1;
}

// Circles whose centre is a construction of their own (a circumcentre, an excentre…).
bool constructsCentre(const Intent& i)
{
    // Circle kinds other than these three place their centre by a construction of their own.
    return i.kind != u"centerRadius" && i.kind != u"centerThrough" && i.kind != u"centerSegment";
}

bool isLabelName(const QString& ref)
{
    // A lower-case letter, an optional digit and an optional prime, such as "x" or "a1'".
    static const QRegularExpression label(QStringLiteral("^[a-z][0-9]?'?$"));
    return label.match(ref).hasMatch();
}

// What an intent defines and uses, as "p:NAME", "c:NAME" and "l:NAME" tokens.
struct Tokens {
    QStringList defines, uses;
};

// constructed holds the points some AddPoint defines; such names count as used, not defined, when
// a shape or circle mentions them.
Tokens tokensOf(const Intent& i, const QSet<QString>& circles, const QSet<QString>& lines, const QSet<QString>& constructed)
{
    Tokens t;
    auto useRef = [&](const QString& ref) {
        // Circle names, then line names, take precedence; otherwise a ref such as "AB" splits into
        // p:A and p:B.
        if (circles.contains(ref))
            t.uses << QStringLiteral("c:") + ref;
        else if (lines.contains(ref))
            t.uses << QStringLiteral("l:") + ref;
        else if (isLabelName(ref))
            t.uses << QStringLiteral("p:") + ref; // the end label of a ray, "x" of Ox
        else
            for (const QString& p : splitPointNames(ref))
                t.uses << QStringLiteral("p:") + p;
    };
    switch (i.op) {
    case Intent::Op::DrawShape:
        for (const QString& p : i.refs)
            (constructed.contains(p) ? t.uses : t.defines) << QStringLiteral("p:") + p;
        break;
    case Intent::Op::AddPoint:
        t.defines << QStringLiteral("p:") + i.name;
        for (const QString& r : i.refs)
            useRef(r);
        break;
    case Intent::Op::DrawCircle:
        t.defines << QStringLiteral("c:") + i.name;
        // A name in parentheses is not a point name; any other circle name is also its centre
        // point.
        if (!i.name.startsWith(u'('))
            (constructed.contains(i.name) ? t.uses : t.defines) << QStringLiteral("p:") + i.name;
        for (const QString& r : i.refs) {
            // The ends of a diameter that no AddPoint defines are placed by the circle itself.
            if (i.kind == u"diameter" && !constructed.contains(r))
                t.defines << QStringLiteral("p:") + r; // free ends placed by the circle
            else
                useRef(r);
        }
        break;
    case Intent::Op::DrawLine:
        t.defines << QStringLiteral("l:") + i.name;
        for (const QString& r : i.refs)
            useRef(r);
        break;
    case Intent::Op::Connect:
    case Intent::Op::MarkShape:
        for (const QString& r : i.refs)
            useRef(r);
        break;
    }
    return t;
}

// The reading names a circle apart from its centre ("O_c", centred at the point O); the
// builder knows a circle by its centre's name, so the suffix is dropped here.
std::vector<Intent> circlesNamedByCentre(std::vector<Intent> intents)
{
    const QString suffix = QString::fromUtf16(kCircleSuffix);
    QSet<QString> renamed;
    for (Intent& i : intents)
        if (i.op == Intent::Op::DrawCircle && i.name.endsWith(suffix)) {
            renamed.insert(i.name);
            i.name.chop(suffix.size());
        }
    if (renamed.isEmpty())
        return intents;
    for (Intent& i : intents)
        for (QString& r : i.refs)
            if (renamed.contains(r))
                r.chop(suffix.size());
    return intents;
}

} // namespace

std::vector<Intent> orderIntents(const std::vector<Intent>& read)
{
    const std::vector<Intent> intents = circlesNamedByCentre(read);
    // One definer per point and per circle.
    QHash<QString, int> pointDefiner, circleDefiner;
    for (int k = 0; k < int(intents.size()); ++k) {
        const Intent& i = intents[size_t(k)];
        if (i.op == Intent::Op::AddPoint) {
            const auto it = pointDefiner.constFind(i.name);
            // A later intent replaces the current definer only when strictly stronger, so the
            // first of equal ones stays; a free A followed by an onCircle A keeps the onCircle
            // one.
            if (it == pointDefiner.constEnd() || pointStrength(intents[size_t(*it)]) < pointStrength(i))
                pointDefiner.insert(i.name, k);
        } else if (i.op == Intent::Op::DrawCircle) {
            const auto it = circleDefiner.constFind(i.name);
            if (it == circleDefiner.constEnd() || circleStrength(intents[size_t(*it)]) < circleStrength(i))
                circleDefiner.insert(i.name, k);
        }
    }
    QSet<QString> circles, lines, tangentSources;
    std::vector<Intent> kept;
    for (int k = 0; k < int(intents.size()); ++k) {
        const Intent& i = intents[size_t(k)];
        // Drops every AddPoint or DrawCircle that lost the contest for its name.
        if (i.op == Intent::Op::AddPoint && pointDefiner.value(i.name) != k)
            continue;
        if (i.op == Intent::Op::DrawCircle && circleDefiner.value(i.name) != k)
            continue;
        // A centre that a circle defines by construction is not also a free circle centre.
        if (i.op == Intent::Op::AddPoint && circleDefiner.contains(i.name)
            && constructsCentre(intents[size_t(circleDefiner.value(i.name))]))
            continue;
        if (i.op == Intent::Op::DrawCircle)
            circles.insert(i.name);
        if (i.op == Intent::Op::DrawLine)
            lines.insert(i.name);
        if (i.op == Intent::Op::AddPoint && i.kind == u"tangentPoint")
            tangentSources.insert(i.refs.value(0));
        kept.push_back(i);
    }
    for (Intent& i : kept)
        if (i.kind == u"externalToCircle" && tangentSources.contains(i.name))
            i.which = 2;

    QSet<QString> constructed;
    for (const Intent& i : kept)
        if (i.op == Intent::Op::AddPoint)
            constructed.insert(i.name);
    std::vector<Tokens> tokens;
    QSet<QString> definable;
    for (const Intent& i : kept) {
        tokens.push_back(tokensOf(i, circles, lines, constructed));
        for (const QString& d : tokens.back().defines)
            definable.insert(d);
    }
    std::vector<Intent> out;
    std::vector<bool> done(kept.size(), false);
    QSet<QString> available;
    // Each pass keeps the input order, and an intent may use what an earlier one defined in the
    // same pass; passes repeat until one emits nothing.
    for (bool progress = true; progress;) {
        progress = false;
        for (size_t k = 0; k < kept.size(); ++k) {
            if (done[k])
                continue;
            bool ready = true;
            for (const QString& u : tokens[k].uses)
                if (definable.contains(u) && !available.contains(u) && !tokens[k].defines.contains(u))
                    ready = false;
            if (!ready)
                continue;
            done[k] = true;
            progress = true;
            out.push_back(kept[k]);
            for (const QString& d : tokens[k].defines)
                available.insert(d);
        }
    }
    for (size_t k = 0; k < kept.size(); ++k)
        if (!done[k])
            out.push_back(kept[k]); // a cycle: built as far as it goes, reported by the builder
    return out;
}

} // namespace brivo::figures::construction
