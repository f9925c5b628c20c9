#include "figures/problem/PlaneRule.h"

namespace brivo::figures::problem {
namespace {

const QString kName = QStringLiteral("[A-Z][0-9]?'*");

} // namespace

QString RuleContext::triangleWith(const QString& vertex) const
{
    for (const QString& t : triangles)
        if (splitPointNames(t).contains(vertex))
            return t;
    return triangles.size() == 1 ? triangles.front() : QString();
}

bool RuleContext::knows(const QString& point) const
{
    if (defined.contains(point) || circles.contains(point))
        return true;
    for (const QStringList* shapes : {&triangles, &quads})
        for (const QString& s : *shapes)
            if (splitPointNames(s).contains(point))
                return true;
    return false;
}

QString expandRulePattern(const QString& pattern)
{
    const QString pre = QStringLiteral("(?<![A-Za-z0-9'])");
    const QString post = QStringLiteral("(?![A-Za-z0-9'])");
    const QString sep = QStringLiteral("\\s*(?:,|và|and)\\s*");
    const QString one = pre + kName + post;
    const QString two = pre + kName + kName + post;
    const QString list = QStringLiteral("(%1(?:%2%1)*)").arg(one, sep);
    const QString segList = QStringLiteral("(%1(?:%2%1)*)").arg(two, sep);
    QString out = pattern;
    out.replace(QStringLiteral("{LS}"), segList);
    out.replace(QStringLiteral("{L}"), list);
    out.replace(QStringLiteral("{C}"), QStringLiteral("\\((%1)(?:;[^)]*)?\\)").arg(kName));
    out.replace(QStringLiteral("{Q}"), pre + QStringLiteral("(%1%1%1%1)").arg(kName) + post);
    out.replace(QStringLiteral("{T}"), pre + QStringLiteral("(%1%1%1)").arg(kName) + post);
    out.replace(QStringLiteral("{S}"), pre + QStringLiteral("(%1%1)").arg(kName) + post);
    out.replace(QStringLiteral("{P}"), pre + QStringLiteral("(%1)").arg(kName) + post);
    return out;
}

QStringList splitPointNames(const QString& joined)
{
    static const QRegularExpression name(QStringLiteral("[A-Z][0-9]?'*"));
    QStringList out;
    for (auto it = name.globalMatch(joined); it.hasNext();)
        out << it.next().captured();
    return out;
}

QStringList splitNameList(const QString& list)
{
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
    return c1 != c2 && circles.contains(c1) && circles.contains(c2);
}

} // namespace brivo::figures::problem
