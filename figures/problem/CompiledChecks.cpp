/*
 * Compiles figure code once and reports where the drawing departs from the problem: points of
 * different names at one place, points given by coordinates that stand elsewhere, and points whose
 * stated incidences fail. ModelView wraps the compiled figure with a tolerance scaled to its size
 * and answers point, line and circle lookups. incidenceFault checks one intent through those
 * lookups. coincideWhenDragged recompiles the source with each free point nudged, to tell a
 * coincidence the construction forces from one the drawing happened to produce. A point defined by
 * several intents is reported only when none of its readings holds.
 */
#include "figures/problem/CompiledChecks.h"

#include "figures/language/FigureCompiler.h"

#include <QLineF>
#include <QSet>

#include <cmath>
#include <optional>

namespace brivo::figures::problem {
namespace {

using construction::Intent;

// An absolute distance tolerance over the compiled figure; compiledModelFaults replaces the
// default with 1e-6 times the figure's extent before any check runs.
struct ModelView {
    const CompiledFigure& fig;
    double tol = 1e-6;

    std::optional<QPointF> at(const QString& name) const
    {
        // A missing point or non-finite coordinates give nullopt, so every check that needs this
        // point is skipped rather than failed.
        const auto p = fig.point(name);
        if (!p || !std::isfinite(p->x) || !std::isfinite(p->y))
            return std::nullopt;
        return QPointF(p->x, p->y);
    }
    // The two ends of a line written "AB" (or "A'B"), when both are drawn.
    std::optional<std::pair<QPointF, QPointF>> line(const QString& ref) const
    {
        const QStringList ends = construction::splitPointNames(ref);
        // A reference containing '_' is a circle reference such as "O_c", not a line, and anything
        // that does not split into exactly two names cannot be one.
        if (ends.size() != 2 || ref.contains(u'_'))
            return std::nullopt;
        const auto a = at(ends[0]), b = at(ends[1]);
        // Ends closer than tol give no line, because onLineOf and withinSegment divide by the
        // line's length.
        if (!a || !b || QLineF(*a, *b).length() <= tol)
            return std::nullopt;
        return std::make_pair(*a, *b);
    }
    // The drawn circles centred at the centre a circle reference names: "O", "(O)", "O_c".
    std::vector<std::pair<QPointF, double>> circles(QString ref) const
    {
        // Normalises the reference to a centre name, e.g. "(O; R)" becomes "O" and "O_c" becomes
        // "O". It then keeps every drawn circle whose centre lies within tol of that point, each
        // paired with its radius.
        if (ref.startsWith(u'(') && ref.endsWith(u')'))
            ref = ref.mid(1, ref.size() - 2);
        ref = ref.section(u';', 0, 0).trimmed();
        for (const char16_t* suffix : {u"_c", u"_t"})
            if (ref.endsWith(QStringView(suffix)))
                ref.chop(2);
        std::vector<std::pair<QPointF, double>> out;
        const auto c = at(ref);
        if (!c)
            return out;
        for (const Circle& k : fig.circles) {
            const auto centre = at(k.c);
            if (centre && QLineF(*centre, *c).length() <= tol)
                out.emplace_back(*c, k.r);
        }
        return out;
    }
};

double crossOf(QPointF a, QPointF b)
{
    return a.x() * b.y() - a.y() * b.x();
}

double dotOf(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}

// Distance from p to the line is |cross(d, p − a)| / |d|, compared with the absolute tolerance;
// line() has already ruled out a zero-length d.
bool onLineOf(const ModelView& v, QPointF p, const std::pair<QPointF, QPointF>& l)
{
    const QPointF d = l.second - l.first;
    return std::abs(crossOf(d, p - l.first)) / std::hypot(d.x(), d.y()) <= v.tol;
}

bool withinSegment(const ModelView& v, QPointF p, const std::pair<QPointF, QPointF>& l)
{
    const QPointF d = l.second - l.first;
    // t is p's projection parameter along the line: 0 at the first end, 1 at the second. For
    // A(0,0), B(4,0), P(2,0), t = 0.5. The slack on t is in parameter units, not distance.
    const double t = dotOf(p - l.first, d) / dotOf(d, d);
    return onLineOf(v, p, l) && t >= -v.tol && t <= 1 + v.tol;
}

// On one of the circles, or true when no drawn circle is found to check against.
std::optional<bool> onCircleOf(const ModelView& v, QPointF p, const QString& ref)
{
    const auto cs = v.circles(ref);
    if (cs.empty())
        return std::nullopt;
    for (const auto& [c, r] : cs)
        if (std::abs(QLineF(c, p).length() - r) <= v.tol * std::max(1.0, r))
            return true;
    return false;
}

// Which stated incidence of the point an intent defines does not hold; empty when all hold or
// cannot be checked.
QString incidenceFault(const ModelView& v, const Intent& i)
{
    const auto p = v.at(i.name);
    if (!p)
        return {};
    const QString& k = i.kind;
    const QStringList& r = i.refs;
    // A line or circle that cannot be resolved never counts as a fault; only a resolved one the
    // point misses does.
    auto offLine = [&](const QString& ref) {
        const auto l = v.line(ref);
        return l && !onLineOf(v, *p, *l);
    };
    auto offCircle = [&](const QString& ref) {
        const auto on = onCircleOf(v, *p, ref);
        return on && !*on;
    };
    if (k == u"midpoint") {
        // A midpoint's ends are given either as one "AB" reference or as two separate names.
        const QStringList ab = r.size() == 1 ? construction::splitPointNames(r[0]) : r;
        const auto a = ab.size() == 2 ? v.at(ab[0]) : std::nullopt, b = ab.size() == 2 ? v.at(ab[1]) : std::nullopt;
        // Compares p with the average of the ends, e.g. A(0,0) and B(4,2) require p at (2,1).
        if (a && b && QLineF(*p, (*a + *b) / 2).length() > v.tol)
            return QStringLiteral("%1 không là trung điểm %2").arg(i.name, ab.join(QString()));
        return {};
    }
    if (k == u"onSegment") {
        const auto l = v.line(r.value(0));
        if (l && !withinSegment(v, *p, *l))
            return QStringLiteral("%1 không nằm trên đoạn %2").arg(i.name, r.value(0));
        return {};
    }
    // For lineCircle and secondIntersection, refs[0] is the line and refs[1] the circle, which is
    // tested further down.
    if ((k == u"onLine" || k == u"lineCircle" || k == u"secondIntersection") && offLine(r.value(0)))
        return QStringLiteral("%1 không nằm trên %2").arg(i.name, r.value(0));
    if (k == u"intersection" && (offLine(r.value(0)) || offLine(r.value(1))))
        return QStringLiteral("%1 không là giao của %2 và %3").arg(i.name, r.value(0), r.value(1));
    // These kinds name their line in refs[1], except rightAngleViewing, which names it in refs[2].
    if ((k == u"perpFoot" || k == u"tangencyPoint" || k == u"angleBisectorFoot" || k == u"externalAngleBisectorFoot"
         || k == u"angleOnLine" || k == u"rightAngleViewing")
        && offLine(r.value(k == u"rightAngleViewing" ? 2 : 1)))
        return QStringLiteral("%1 không nằm trên %2").arg(i.name, r.value(k == u"rightAngleViewing" ? 2 : 1));
    if (k == u"perpFoot") {
        const auto from = v.at(r.value(0));
        const auto l = v.line(r.value(1));
        if (from && l && QLineF(*from, *p).length() > v.tol) {
            const QPointF d = l->second - l->first;
            // The cosine of the angle between (from − p) and the line must be at most 1e-6. The
            // test is skipped when from coincides with p, where no direction exists.
            if (std::abs(dotOf(*from - *p, d)) / (std::hypot(d.x(), d.y()) * QLineF(*from, *p).length()) > 1e-6)
                return QStringLiteral("%1%2 không vuông góc với %3").arg(r.value(0), i.name, r.value(1));
        }
        return {};
    }
    if ((k == u"onCircle" || k == u"onArc" || k == u"arcMidpoint" || k == u"tangencyPoint") && offCircle(r.value(0)))
        return QStringLiteral("%1 không nằm trên đường tròn %2").arg(i.name, r.value(0));
    if ((k == u"lineCircle" || k == u"secondIntersection" || k == u"tangentPoint") && offCircle(r.value(1)))
        return QStringLiteral("%1 không nằm trên đường tròn %2").arg(i.name, r.value(1));
    if (k == u"circleIntersection" || k == u"circleSecondIntersection") {
        if (offCircle(r.value(0)) || offCircle(r.value(1)))
            return QStringLiteral("%1 không là giao của %2 và %3").arg(i.name, r.value(0), r.value(1));
        return {};
    }
    // Only the first circle found at the named centre is used for the perpendicularity test.
    if (k == u"tangentPoint") {
        // The radius to a point of tangency is perpendicular to the tangent from the outer point.
        const auto from = v.at(r.value(0));
        const auto cs = v.circles(r.value(1));
        if (from && !cs.empty()) {
            const QPointF c = cs.front().first;
            // The product of the two lengths normalises the dot product into the cosine of the
            // angle at p.
            const double scale = QLineF(*p, *from).length() * QLineF(*p, c).length();
            if (scale > v.tol && std::abs(dotOf(*from - *p, c - *p)) / scale > 1e-6)
                return QStringLiteral("%1%2 không là tiếp tuyến của %3").arg(r.value(0), i.name, r.value(1));
        }
        return {};
    }
    if (k == u"reflectPoint") {
        const auto of = v.at(r.value(0)), through = v.at(r.value(1));
        // The midpoint of the source and p must be the centre of reflection, e.g. source (1,0)
        // through (2,0) requires p at (3,0).
        if (of && through && QLineF((*of + *p) / 2, *through).length() > v.tol)
            return QStringLiteral("%1 không đối xứng với %2 qua %3").arg(i.name, r.value(0), r.value(1));
    }
    return {};
}

// Whether two points drawn at one place stay together when each free point is moved a little:
// then the figure makes them one point, whatever the drawing.
bool coincideWhenDragged(const QString& code, const CompiledFigure& fig, const QString& a, const QString& b, double tol)
{
    // Each free point is moved on its own from its original position by this fixed offset.
    constexpr double kNudgeX = 0.31, kNudgeY = -0.19;
    for (auto it = fig.free.cbegin(); it != fig.free.cend(); ++it) {
        const Vec3 p = fig.pts.value(it.key());
        const CompiledFigure moved =
            compileFigureCode(updateFreePointInSource(code, fig, it.key(), Vec3{p.x + kNudgeX, p.y + kNudgeY, 0}));
        const auto pa = moved.point(a), pb = moved.point(b);
        // A failed recompile or a missing point counts as not forced together, so the coincidence
        // is still reported.
        if (!moved.errs.empty() || !pa || !pb)
            return false;
        if (std::hypot(pa->x - pb->x, pa->y - pb->y) > tol)
            return false;
    }
    return true;
}

} // namespace

std::vector<ModelFault> compiledModelFaults(const QString& code, const std::vector<Intent>& intents,
                                            const QStringList& namedPoints, const QHash<QString, QPointF>& given)
{
    const CompiledFigure figure = compileFigureCode(code);
    // A compile error ends the check with a single fault that names no point.
    if (!figure.errs.empty())
        return {{QString(), QStringLiteral("compile: ") + figure.errorTexts().join(u' ')}};
    ModelView v{figure};
    // The tolerance grows with the size of the figure: coordinates can be large.
    double extent = 1;
    for (auto it = figure.pts.cbegin(); it != figure.pts.cend(); ++it)
        if (std::isfinite(it->x) && std::isfinite(it->y))
            extent = std::max({extent, std::abs(it->x), std::abs(it->y)});
    v.tol = 1e-6 * extent;
    std::vector<ModelFault> out;
    QStringList drawn;
    // Points are compared in the order given, each with the earlier drawn ones, so the later name
    // carries the fault. break keeps one report per point. Dereferencing v.at(m) is sound because
    // m was only added after at() returned a value.
    for (const QString& n : namedPoints) {
        const auto p = v.at(n);
        if (!p)
            continue;
        for (const QString& m : drawn)
            if (QLineF(*v.at(m), *p).length() <= 1e3 * v.tol && !coincideWhenDragged(code, figure, m, n, 1e3 * v.tol)) {
                out.push_back({n, QStringLiteral("%1 trùng %2").arg(n, m)});
                break;
            }
        drawn << n;
    }
    for (auto it = given.cbegin(); it != given.cend(); ++it)
        if (const auto p = v.at(it.key()); p && QLineF(*p, it.value()).length() > v.tol)
            out.push_back({it.key(), QStringLiteral("%1 không ở toạ độ (%2; %3)").arg(it.key()).arg(it->x()).arg(it->y())});
    // Each point with the readings of it that do not hold, and whether one reading holds.
    QHash<QString, QStringList> wrong;
    QSet<QString> held;
    QStringList order;
    for (const Intent& i : intents) {
        // Only point-adding intents with a name are checked; order keeps each name's first
        // appearance so reports follow the intents.
        if (i.op != Intent::Op::AddPoint || i.name.isEmpty())
            continue;
        if (!order.contains(i.name))
            order << i.name;
        // An intent that cannot be checked yields an empty reason and so counts as holding.
        if (const QString why = incidenceFault(v, i); !why.isEmpty())
            wrong[i.name] << why;
        else
            held.insert(i.name);
    }
    // A point is reported only when no reading held and at least one failed, with all its failures
    // joined.
    for (const QString& n : order)
        if (!held.contains(n) && wrong.contains(n))
            out.push_back({n, wrong.value(n).join(QStringLiteral("; "))});
    return out;
}

} // namespace brivo::figures::problem
