// Angles given by their rays ("góc xOy"), the bisector of such an angle, lines named by a
// lower-case letter ("đường thẳng d", "đường thẳng xy") and points off or on them.
#include "figures/problem/PlaneRule.h"
#include "figures/problem/TextRepairs.h"

#include <QPointF>

namespace brivo::figures::problem {
namespace {

// The size of angle xOy stated anywhere in the problem ("góc xOy = 60°", "xOy có số đo 120°").
double statedAngle(const QString& angle, const RuleContext& ctx)
{
    const QRegularExpression stated =
        engineRegex(QStringLiteral("(?:góc|∠|\\^)?\\s*%1\\s*(?:=|bằng|có số đo(?:\\s+bằng|\\s+là)?)\\s*(\\d+(?:[.,]\\d+)?)\\s*°")
                        .arg(QRegularExpression::escape(angle)));
    const auto m = stated.match(ctx.problem);
    if (!m.hasMatch())
        return -1;
    return QString(m.captured(1)).replace(u',', u'.').toDouble();
}

// "Cho góc xOy", "góc nhọn xOy", "góc xOy = 60°": O at the origin, x five units right, y the
// turn of x about O by the angle, so that dragging x keeps the angle.
void angleByRays(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString x = m.captured(u"x"), o = m.captured(u"vertex"), y = m.captured(u"y");
    const QString angle = x + o + y;
    if (x == y || ctx.angles.contains(angle) || ctx.angles.contains(y + o + x) || ctx.defined.contains(o))
        return;
    const QString kind = m.captured(u"kind");
    double degrees = statedAngle(angle, ctx);
    if (degrees < 0)
        degrees = statedAngle(y + o + x, ctx);
    if (degrees < 0)
        degrees = kind == u"tù" ? 125 : kind == u"vuông" ? 90 : kind == u"bẹt" ? 180 : 70;
    if (!(degrees > 0 && degrees <= 180))
        return;
    Intent po = pointIntent(o, QStringLiteral("free"), {}), px = pointIntent(x, QStringLiteral("free"), {});
    po.explicitCoords.insert(o, QPointF(0, 0));
    px.explicitCoords.insert(x, QPointF(5, 0));
    out.push_back(po);
    out.push_back(px);
    out.push_back(pointIntent(y, QStringLiteral("rotate"), {x, o}, 0, degrees));
    for (const QString& end : {x, y}) {
        Intent ray = lineIntent(o + end, QStringLiteral("through2"), {o, end});
        ray.variant = QStringLiteral("ray");
        out.push_back(ray);
        ctx.namedLines << o + end;
    }
    ctx.angles << angle;
    ctx.angleSizes.insert(angle, degrees);
    ctx.defined << o << x << y;
}

// "Vẽ tia phân giác Oz của góc xOy", "Ot là tia phân giác của góc xOy".
void bisectorRay(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString o = m.captured(u"origin").isEmpty() ? m.captured(u"originIs") : m.captured(u"origin");
    const QString z = m.captured(u"origin").isEmpty() ? m.captured(u"endIs") : m.captured(u"end");
    const QString x = m.captured(u"x"), vertex = m.captured(u"vertex"), y = m.captured(u"y");
    if (o != vertex || (ctx.defined.contains(z) && !ctx.provisional.contains(z)) || !ctx.defined.contains(x)
        || !ctx.defined.contains(y))
        return;
    out.push_back(pointIntent(z, QStringLiteral("bisectorPoint"), {x, o, y}, 0,
                              ctx.angleSizes.value(x + o + y, ctx.angleSizes.value(y + o + x))));
    Intent ray = lineIntent(o + z, QStringLiteral("through2"), {o, z});
    ray.variant = QStringLiteral("ray");
    out.push_back(ray);
    ctx.namedLines << o + z;
    ctx.defined.insert(z);
}

// "Cho đường thẳng d", "Vẽ đường thẳng xy" (the ends x and y labelled).
void givenLine(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString name = m.captured(u"name");
    if (ctx.namedLines.contains(name))
        return;
    const QString bare = QString(name).remove(u'\'');
    if (bare.size() == 2 && bare[1].isLetter()) {
        const QString a = name.left(1), b = name.mid(1);
        if (ctx.defined.contains(a) || ctx.defined.contains(b))
            return;
        Intent pa = pointIntent(a, QStringLiteral("free"), {}), pb = pointIntent(b, QStringLiteral("free"), {});
        const double y = -1 - 2.5 * ctx.namedLines.size();
        pa.explicitCoords.insert(a, QPointF(-5, y));
        pb.explicitCoords.insert(b, QPointF(5, y + 0.5));
        out.push_back(pa);
        out.push_back(pb);
        out.push_back(lineIntent(name, QStringLiteral("through2"), {a, b}));
        ctx.defined << a << b;
    } else {
        out.push_back(lineIntent(name, QStringLiteral("free"), {}));
    }
    ctx.namedLines << name;
}

// "điểm A không thuộc d", "điểm A nằm ngoài đường thẳng d".
void pointOffLine(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList points = splitNameList(m.captured(u"points"));
    const QString line = m.captured(u"line");
    if (!ctx.namedLines.contains(line))
        return;
    for (const QString& p : points)
        if (splitPointNames(p).size() != 1 || ctx.defined.contains(p))
            return;
    for (const QString& p : points) {
        out.push_back(pointIntent(p, QStringLiteral("offLine"), {line}));
        ctx.defined.insert(p);
    }
}

// "Kẻ AH vuông góc với d (tại H)", "AH ⊥ d", "H là hình chiếu của A trên d".
void perpToNamedLine(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    QString from, foot, line;
    if (!m.captured(u"segment").isEmpty()) {
        const QStringList seg = splitPointNames(m.captured(u"segment"));
        if (seg.size() != 2 || (!m.captured(u"at").isEmpty() && m.captured(u"at") != seg[1]))
            return;
        from = seg[0];
        foot = seg[1];
        line = m.captured(u"line");
    } else {
        foot = m.captured(u"foot");
        from = m.captured(u"from");
        line = m.captured(u"projectionLine");
    }
    if (!ctx.namedLines.contains(line) || from == foot || ctx.defined.contains(foot))
        return;
    out.push_back(pointIntent(foot, QStringLiteral("perpFoot"), {from, line}));
    out.push_back(connectIntent(from, foot));
    ctx.defined.insert(foot);
}

// "Cho tam giác ABC và điểm O": a point given with nothing else said about it.
void arbitraryPoint(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString p = m.captured(u"point");
    if (ctx.knows(p) && !ctx.defined.contains(p))
        return; // a vertex or a centre: placed with its figure
    out.push_back(pointIntent(p, QStringLiteral("free"), {}));
    ctx.defined.insert(p);
}

// "điểm M nằm trong tam giác ABC", "… trong đường tròn (O)", "… trong góc xOy": a given point,
// placed inside the figure.
void interiorPoint(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString p = m.captured(u"point");
    QString figure = m.captured(u"triangle").isEmpty() ? m.captured(u"quad") : m.captured(u"triangle");
    if (figure.isEmpty())
        figure = m.captured(u"circle").isEmpty() ? m.captured(u"angle") : m.captured(u"circle");
    if (m.captured(u"figureWord") == u"đường tròn")
        figure = ctx.onlyCircle();
    else if (m.captured(u"figureWord") == u"tam giác")
        figure = ctx.triangles.size() == 1 ? ctx.triangles.front() : QString();
    if (figure.isEmpty() || ctx.knows(p) || splitPointNames(figure).contains(p))
        return;
    if (!m.captured(u"angle").isEmpty() && !ctx.angles.contains(figure))
        return;
    out.push_back(pointIntent(p, QStringLiteral("inside"), {figure}));
    ctx.defined.insert(p);
}

} // namespace

std::vector<PlaneRuleSource> rayRuleSources()
{
    using enum RuleBand;
    return {
        {"gocXOy",
         {Frames, 2},
         false,
         u"góc",
         u"(?i:góc)\\s+(?:(?<kind>nhọn|tù|vuông|bẹt)\\s+)?(?<x>[a-z]'?)(?<vertex>[A-Z])(?<y>[a-z]'?)(?![\\pL0-9'])",
         angleByRays},
        {"angleBisectorAngle",
         {Constructions, 7},
         false,
         u"phân giác",
         u"(?:(?i:tia phân giác|phân "
         u"giác)\\s+(?<origin>[A-Z])(?<end>[a-z]'?)|(?<originIs>[A-Z])(?<endIs>[a-z]'?)\\s+là\\s+(?:tia\\s+)?phân giác)"
         u"\\s+(?:của\\s+)?góc\\s+(?<x>[a-z]'?)(?<vertex>[A-Z])(?<y>[a-z]'?)(?![\\pL0-9'])",
         bisectorRay},
        {"namedLine",
         {Constructions, 6},
         false,
         u"đường thẳng",
         u"(?i:cho|vẽ|kẻ)\\s+(?:một\\s+)?đường thẳng\\s+(?<name>[a-z]'?|[a-z][0-9]|[a-z]{2}'?)(?![\\pL0-9'])"
         u"(?!\\s*(?:song song|vuông góc|đi qua|qua|//|⊥|cắt|tiếp xúc))",
         givenLine},
        {"arbitraryPoint",
         {Fallbacks, 4},
         false,
         u"điểm",
         u"(?:(?i:cho)|,|\\bvà)\\s+(?:một\\s+)?điểm\\s+{P:point}(?:\\s+(?:bất kì|bất kỳ|tùy ý|tuỳ ý))?\\s*(?=$|[.,;])",
         arbitraryPoint},
        {"interiorPoint",
         {Fallbacks, 2},
         false,
         u"trong",
         u"(?:điểm\\s+)?{P:point}\\s+(?:nằm\\s+)?(?:ở\\s+)?(?:bên\\s+)?(?:phía\\s+)?trong\\s+(?:(?:tam giác|tam "
         u"giac)\\s+{T:triangle}|"
         u"(?:tứ giác|hình vuông|hình chữ nhật|hình bình hành|hình thoi|hình thang)\\s+{Q:quad}|(?:đường "
         u"tròn\\s*)?{C:circle}|(?<figureWord>đường tròn|tam giác)|"
         u"góc\\s+(?<angle>[a-z]'?[A-Z][a-z]'?)(?![\\pL0-9']))",
         interiorPoint},
        {"pointOffLine",
         {Fallbacks, 2},
         false,
         u"thuộc|ngoài|nằm trên",
         u"(?:điểm\\s+)?{L:points}\\s+(?:không\\s+thuộc|không\\s+nằm\\s+trên|nằm\\s+ngoài|ở\\s+ngoài|ngoài)\\s+(?:đường "
         u"thẳng\\s+)?"
         u"(?<line>[a-z]'?|[a-z][0-9]|[a-z]{2}'?)(?![\\pL0-9'])",
         pointOffLine},
        {"perpNamedLine",
         {Constructions, 9},
         false,
         u"vuông góc|⊥|hình chiếu",
         u"{S:segment}\\s*(?:vuông góc\\s+với|⊥)\\s*(?:đường "
         u"thẳng\\s+|tia\\s+)?(?<line>[a-z]{1,2}'?|[a-z][0-9]|[A-Z][a-z]'?)(?![\\pL0-9'])(?:\\s*(?:tại|ở)\\s*{P:at})?|"
         u"{P:foot}\\s+là\\s+hình chiếu\\s+(?:vuông góc\\s+)?(?:của\\s+)?(?:điểm\\s+)?{P:from}\\s+(?:trên|lên|xuống)\\s+(?:đường "
         u"thẳng\\s+)?"
         u"(?<projectionLine>[a-z]{1,2}'?|[a-z][0-9])(?![\\pL0-9'])",
         perpToNamedLine},
    };
}

} // namespace brivo::figures::problem
