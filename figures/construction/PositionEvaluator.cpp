#include "figures/construction/PositionEvaluator.h"

#include "figures/construction/PlaneGeometry.h"

#include <numbers>

namespace brivo::figures::construction {
namespace {

using std::nullopt;
using std::optional;
constexpr double kPi = std::numbers::pi;

class Evaluator {
public:
    Positions at;

    void entry(const JsonObject& e)
    {
        const QString name = PlaneRecord::nameOf(e);
        const KindInfo* info = ConstructionKinds::find(PlaneRecord::kindOf(e));
        if (!info)
            return (void)(at.failed << name);
        bool ok = false;
        if (info->point) {
            if (const auto p = point(e); p && geo::finite(*p)) {
                at.points.insert(name, *p);
                ok = true;
            }
        } else if (info->role == Role::Circle) {
            if (const auto c = circle(e); c && geo::finite(c->centre) && c->radius > 1e-9 && std::isfinite(c->radius)) {
                at.circles.insert(name, *c);
                ok = true;
            }
        } else if (info->role == Role::Polygon) {
            const QStringList vertices = namesIn(e.value(u"vertices"));
            ok = std::all_of(vertices.begin(), vertices.end(), [&](const QString& v) { return at.points.contains(v); });
        } else if (const auto l = line(e, info->role); l && geo::finite(l->a) && geo::finite(l->b) && geo::dist(l->a, l->b) > 1e-9) {
            at.lines.insert(name, *l);
            ok = true;
        }
        if (!ok)
            at.failed << name;
    }

private:
    optional<QPointF> P(const JsonObject& e, const char* field) const { return at.point(e.value(QString::fromLatin1(field)).toString()); }
    optional<LineGeometry> L(const JsonObject& e, const char* field) const
    {
        const auto it = at.lines.constFind(e.value(QString::fromLatin1(field)).toString());
        return it == at.lines.constEnd() ? nullopt : optional<LineGeometry>(*it);
    }
    optional<CircleGeometry> C(const QString& name) const
    {
        const auto it = at.circles.constFind(name);
        return it == at.circles.constEnd() ? nullopt : optional<CircleGeometry>(*it);
    }
    optional<CircleGeometry> C(const JsonObject& e, const char* field) const { return C(e.value(QString::fromLatin1(field)).toString()); }
    static double num(const JsonObject& e, const char* field, double fallback = 0)
    {
        return e.value(QString::fromLatin1(field)).toDouble(fallback);
    }
    optional<std::array<QPointF, 3>> triangle(const JsonObject& e) const
    {
        const QStringList v = namesIn(e.value(u"vertices"));
        if (v.size() != 3)
            return nullopt;
        const auto a = at.point(v[0]), b = at.point(v[1]), c = at.point(v[2]);
        if (!a || !b || !c)
            return nullopt;
        return std::array<QPointF, 3>{*a, *b, *c};
    }

    // Incentre (or excentre opposite vertex `opposite`, 0..2) of a triangle.
    static optional<QPointF> inOrEx(const std::array<QPointF, 3>& t, int opposite)
    {
        if (geo::collinear(t[0], t[1], t[2]))
            return nullopt;
        double w[3] = {geo::dist(t[1], t[2]), geo::dist(t[2], t[0]), geo::dist(t[0], t[1])};
        if (opposite >= 0)
            w[opposite] = -w[opposite];
        const double s = w[0] + w[1] + w[2];
        if (std::abs(s) < 1e-12)
            return nullopt;
        return (t[0] * w[0] + t[1] * w[1] + t[2] * w[2]) / s;
    }

    int oppositeIndex(const JsonObject& e) const
    {
        const int k = int(namesIn(e.value(u"vertices")).indexOf(e.value(u"opposite").toString()));
        return k < 0 ? 0 : k;
    }

    optional<QPointF> point(const JsonObject& e)
    {
        const QString k = PlaneRecord::kindOf(e);
        if (k == u"free")
            return QPointF(num(e, "x"), num(e, "y"));
        if (k == u"midpoint") {
            const auto a = P(e, "p1"), b = P(e, "p2");
            return a && b ? optional<QPointF>((*a + *b) / 2) : nullopt;
        }
        if (k == u"onPerpBisector") {
            const auto a = P(e, "p1"), b = P(e, "p2");
            const auto u = a && b ? geo::unit(*b - *a) : nullopt;
            return u ? optional<QPointF>((*a + *b) / 2 + geo::turn(*u) * num(e, "t", 3)) : nullopt;
        }
        if (k == u"onSegment") {
            const auto l = L(e, "segmentId");
            return l ? optional<QPointF>(l->a + (l->b - l->a) * num(e, "t")) : nullopt;
        }
        if (k == u"onLine")
            return onLine(e);
        if (k == u"onCircle") {
            const auto c = C(e, "circleId");
            const double t = num(e, "theta");
            return c ? optional<QPointF>(c->centre + QPointF(std::cos(t), std::sin(t)) * c->radius) : nullopt;
        }
        if (k == u"perpFoot" || k == u"tangencyPoint") {
            const auto from = k == u"perpFoot" ? P(e, "from") : (C(e, "circle") ? optional<QPointF>(C(e, "circle")->centre) : nullopt);
            const auto l = L(e, "onLine");
            return from && l ? optional<QPointF>(geo::foot(*from, l->a, l->b)) : nullopt;
        }
        if (k == u"circumcenter" || k == u"incenter" || k == u"centroid" || k == u"orthocenter" || k == u"excenter")
            return centre(e, k);
        if (k == u"intersection")
            return intersection(e);
        if (k == u"secondIntersection")
            return secondIntersection(e);
        if (k == u"circleIntersection" || k == u"circleSecondIntersection") {
            const auto c1 = C(e, "c1"), c2 = C(e, "c2");
            const auto both = c1 && c2 ? geo::circleCircle(c1->centre, c1->radius, c2->centre, c2->radius) : nullopt;
            if (!both)
                return nullopt;
            if (k == u"circleIntersection")
                return (*both)[num(e, "which") == 0 ? 0 : 1];
            const auto ex = P(e, "exclude");
            if (!ex)
                return nullopt;
            return geo::dist((*both)[1], *ex) > geo::dist((*both)[0], *ex) ? (*both)[1] : (*both)[0];
        }
        if (k == u"tangentPointExt") {
            const auto p = P(e, "from");
            const auto c = C(e, "circle");
            return p && c ? tangentPoint(*p, *c, int(num(e, "which"))) : nullopt;
        }
        if (k == u"arcMidpoint")
            return arcMidpoint(e);
        if (k == u"onArc")
            return onArc(e);
        if (k == u"mixtilinearPoint")
            return mixtilinear(e);
        if (k == u"reflectPoint") {
            const auto of = P(e, "of"), through = P(e, "through");
            return of && through ? optional<QPointF>(*through * 2 - *of) : nullopt;
        }
        if (k == u"reflectLine") {
            const auto of = P(e, "of");
            const auto l = L(e, "through");
            return of && l ? optional<QPointF>(geo::foot(*of, l->a, l->b) * 2 - *of) : nullopt;
        }
        if (k == u"pointAtDistance") {
            const auto from = P(e, "from"), through = P(e, "through");
            const auto d = PositionEvaluator::distance(e.value(u"distance").object(), at);
            const auto u = from && through ? geo::unit(*through - *from) : nullopt;
            if (!u || !d)
                return nullopt;
            return (e.value(u"origin").toString() == u"from" ? *from : *through) + *u * *d;
        }
        if (k == u"commonTangentPoint")
            return commonTangent(e);
        if (k == u"affine")
            return affine(e);
        return nullopt;
    }

    optional<QPointF> onLine(const JsonObject& e) const
    {
        const auto l = L(e, "lineId");
        if (!l)
            return nullopt;
        QPointF p = l->a + (l->b - l->a) * num(e, "t");
        const auto c = e.contains(u"outsideCircle") ? C(e, "outsideCircle") : nullopt;
        if (e.contains(u"outsideCircle") && !c)
            return nullopt;
        if (c && geo::dist(p, c->centre) < c->radius + 0.5) {
            const QPointF f = geo::foot(c->centre, l->a, l->b);
            QPointF d = *geo::unit(l->b - l->a);
            const bool horizontal = std::abs(d.y()) < 1e-9;
            if ((horizontal && d.x() < 0) || (!horizontal && d.y() < 0))
                d = -d;
            p = f + d * std::max(1.35 * c->radius, c->radius + 1.2);
        }
        return p;
    }

    optional<QPointF> centre(const JsonObject& e, const QString& k) const
    {
        const auto t = triangle(e);
        if (!t)
            return nullopt;
        if (k == u"centroid")
            return ((*t)[0] + (*t)[1] + (*t)[2]) / 3;
        if (k == u"incenter")
            return inOrEx(*t, -1);
        if (k == u"excenter")
            return inOrEx(*t, oppositeIndex(e));
        const auto o = geo::circumcentre((*t)[0], (*t)[1], (*t)[2]);
        if (!o || k == u"circumcenter")
            return o;
        return (*t)[0] + (*t)[1] + (*t)[2] - *o * 2;
    }

    optional<QPointF> intersection(const JsonObject& e) const
    {
        const auto l1 = L(e, "ref1"), l2 = L(e, "ref2");
        const auto c1 = C(e, "ref1"), c2 = C(e, "ref2");
        const int branch = num(e, "branch") == 0 ? 0 : 1;
        if (l1 && l2)
            return geo::lineLine(l1->a, l1->b, l2->a, l2->b);
        if ((l1 && c2) || (c1 && l2)) {
            const LineGeometry& l = l1 ? *l1 : *l2;
            const CircleGeometry& c = c1 ? *c1 : *c2;
            const auto both = geo::lineCircle(l.a, l.b, c.centre, c.radius);
            return both ? optional<QPointF>((*both)[branch]) : nullopt;
        }
        if (c1 && c2) {
            const auto both = geo::circleCircle(c1->centre, c1->radius, c2->centre, c2->radius);
            return both ? optional<QPointF>((*both)[branch]) : nullopt;
        }
        return nullopt;
    }

    optional<QPointF> secondIntersection(const JsonObject& e) const
    {
        const auto l = L(e, "line");
        const auto c = C(e, "circle");
        const auto other = P(e, "other");
        if (!l || !c || !other)
            return nullopt;
        if (std::abs(geo::dist(*other, c->centre) - c->radius) < 1e-6) {
            const auto both = geo::lineCircle(l->a, l->b, c->centre, c->radius);
            if (!both)
                return nullopt;
            return geo::dist((*both)[1], *other) > geo::dist((*both)[0], *other) ? (*both)[1] : (*both)[0];
        }
        // `other` is off the circle: the second meeting along the line from it towards the
        // line end farther from it.
        const QPointF far = geo::dist(l->a, *other) > geo::dist(l->b, *other) ? l->a : l->b;
        if (geo::dist(far, *other) < 1e-9)
            return nullopt;
        const auto both = geo::lineCircle(*other, far, c->centre, c->radius);
        return both ? optional<QPointF>((*both)[1]) : nullopt;
    }

    static optional<QPointF> tangentPoint(QPointF p, const CircleGeometry& c, int which)
    {
        const double d = geo::dist(p, c.centre);
        if (d < c.radius - 1e-9 || d < 1e-9)
            return nullopt;
        const double a = std::acos(std::clamp(c.radius / d, -1.0, 1.0)) * (which == 0 ? 1 : -1);
        const double base = std::atan2(p.y() - c.centre.y(), p.x() - c.centre.x()) + a;
        return c.centre + QPointF(std::cos(base), std::sin(base)) * c.radius;
    }

    // The same choice as the figure language's arc midpoint, so that the code reproduces it.
    optional<QPointF> arcMidpoint(const JsonObject& e) const
    {
        const auto c = C(e, "circle");
        const auto a = P(e, "a"), b = P(e, "b");
        if (!c || !a || !b)
            return nullopt;
        const QPointF m = (*a + *b) / 2;
        auto u = geo::unit(m - c->centre);
        if (!u)
            u = geo::unit(geo::turn(*b - *a));
        if (!u)
            return nullopt;
        const QPointF c1 = c->centre + *u * c->radius, c2 = c->centre - *u * c->radius;
        const bool containing = e.contains(u"containing");
        const auto ref = containing ? P(e, "containing") : P(e, "notContaining");
        if (!ref) {
            if (e.contains(u"containing") || e.contains(u"notContaining"))
                return nullopt;
            return c2.y() > c1.y() ? c2 : c1;
        }
        auto side = [&](QPointF q) { return geo::cross(*b - *a, q - *a); };
        const double sr = side(*ref);
        if (std::abs(sr) < 1e-9)
            return (geo::dist(c1, *ref) <= geo::dist(c2, *ref)) == containing ? c1 : c2;
        return ((side(c1) > 0) == (sr > 0)) == containing ? c1 : c2;
    }

    optional<QPointF> onArc(const JsonObject& e) const
    {
        const auto c = C(e, "circle");
        const auto a = P(e, "a"), b = P(e, "b");
        if (!c || !a || !b)
            return nullopt;
        auto angle = [&](QPointF p) { return std::atan2(p.y() - c->centre.y(), p.x() - c->centre.x()); };
        auto sweep = [](double from, double to) {
            double s = std::fmod(to - from, 2 * kPi);
            return s < 0 ? s + 2 * kPi : s;
        };
        const double aa = angle(*a), ab = angle(*b), s = sweep(aa, ab);
        const QString mode = e.value(u"mode").toString();
        bool fromA = false;
        if (mode == u"minor")
            fromA = s <= kPi;
        else if (mode == u"major")
            fromA = s > kPi;
        else {
            const auto ref = P(e, "ref");
            if (!ref)
                return nullopt;
            const bool inside = sweep(aa, angle(*ref)) < s;
            fromA = mode == u"containing" ? inside : !inside;
        }
        const double t = num(e, "t");
        const double theta = fromA ? aa + t * s : ab + (1 - t) * (2 * kPi - s);
        return c->centre + QPointF(std::cos(theta), std::sin(theta)) * c->radius;
    }

    optional<QPointF> mixtilinear(const JsonObject& e) const
    {
        const auto t = triangle(e);
        if (!t || geo::collinear((*t)[0], (*t)[1], (*t)[2]))
            return nullopt;
        const QPointF A = (*t)[0], B = (*t)[1], C = (*t)[2];
        const bool given = e.contains(u"center");
        const auto O = given ? P(e, "center") : geo::circumcentre(A, B, C);
        if (!O)
            return nullopt;
        const double R = given ? geo::dist(*O, B) : geo::dist(*O, A);
        const QPointF ub = *geo::unit(B - A), uc = *geo::unit(C - A);
        const auto w = geo::unit(ub + uc);
        if (!w)
            return nullopt;
        const double c = geo::dot(ub, uc);
        const double m = std::sqrt(std::max(0.0, (1 - c) / 2));
        const double f = std::max(1e-9, (1 + c) / 2);
        const double x = geo::dot(*w, *O - A);
        double d = 0;
        if (!given) {
            d = 2 * (x - R * m) / f;
        } else {
            const double v = x - R * m;
            const double oa2 = geo::dot(*O - A, *O - A);
            d = (v + std::sqrt(std::max(0.0, v * v - f * (oa2 - R * R)))) / f;
        }
        const QPointF centre = A + *w * d;
        if (e.value(u"which").toString() == u"center")
            return centre;
        const auto u = geo::unit(centre - *O);
        return u ? optional<QPointF>(*O + *u * R) : nullopt;
    }

    optional<QPointF> commonTangent(const JsonObject& e) const
    {
        const QStringList names = namesIn(e.value(u"circles"));
        const auto c1 = C(names.value(0)), c2 = C(names.value(1));
        if (!c1 || !c2)
            return nullopt;
        const double D = geo::dist(c1->centre, c2->centre);
        if (D < 1e-9)
            return nullopt;
        const bool external = e.value(u"variant").toString() == u"external";
        const double g = (external ? c1->radius - c2->radius : c1->radius + c2->radius) / D;
        if (std::abs(g) > 1)
            return nullopt;
        const double phi = std::atan2(c2->centre.y() - c1->centre.y(), c2->centre.x() - c1->centre.x());
        const double p = phi + (num(e, "side") == 0 ? 1 : -1) * std::acos(g);
        const QPointF n(std::cos(p), std::sin(p));
        if (num(e, "on") == 0)
            return c1->centre + n * c1->radius;
        return external ? c2->centre + n * c2->radius : c2->centre - n * c2->radius;
    }

    optional<QPointF> affine(const JsonObject& e) const
    {
        const QStringList names = namesIn(e.value(u"points"));
        const JsonArray& w = e.value(u"weights").array();
        const JsonArray& rot = e.value(u"rot").array();
        if (qsizetype(w.size()) != names.size() || (e.contains(u"rot") && qsizetype(rot.size()) != names.size()))
            return nullopt;
        QPointF sum, turned;
        std::vector<QPointF> p;
        for (int k = 0; k < names.size(); ++k) {
            const auto q = at.point(names[k]);
            if (!q)
                return nullopt;
            p.push_back(*q);
            sum += *q * w[size_t(k)].toDouble();
            if (!rot.empty())
                turned += geo::turn(*q) * rot[size_t(k)].toDouble();
        }
        if (rot.empty())
            return sum;
        if (const auto away = P(e, "awayFrom")) {
            const double sideAway = geo::cross(p[1] - p[0], *away - p[0]);
            if (geo::cross(p[1] - p[0], sum + turned - p[0]) * sideAway > 0)
                return sum - turned;
        } else if (e.contains(u"awayFrom")) {
            return nullopt;
        }
        return sum + turned;
    }

    optional<CircleGeometry> circle(const JsonObject& e) const
    {
        const QString k = PlaneRecord::kindOf(e);
        if (k == u"circleCP") {
            const auto o = P(e, "center"), s = P(e, "surfacePoint");
            return o && s ? optional<CircleGeometry>({*o, geo::dist(*o, *s)}) : nullopt;
        }
        if (k == u"circleCR") {
            const auto o = P(e, "center");
            return o ? optional<CircleGeometry>({*o, num(e, "radius")}) : nullopt;
        }
        if (k == u"circleDiameter") {
            const auto a = P(e, "p1"), b = P(e, "p2");
            return a && b ? optional<CircleGeometry>({(*a + *b) / 2, geo::dist(*a, *b) / 2}) : nullopt;
        }
        if (k == u"circle3") {
            const auto a = P(e, "p1"), b = P(e, "p2"), c = P(e, "p3");
            const auto o = a && b && c ? geo::circumcentre(*a, *b, *c) : nullopt;
            return o ? optional<CircleGeometry>({*o, geo::dist(*o, *a)}) : nullopt;
        }
        const auto t = triangle(e);
        if (!t)
            return nullopt;
        const int opposite = k == u"excircle" ? oppositeIndex(e) : -1;
        const auto o = inOrEx(*t, opposite);
        if (!o)
            return nullopt;
        // Touching the side opposite the chosen vertex (the second side for the incircle).
        const int side = opposite < 0 ? 0 : opposite;
        return CircleGeometry{*o, geo::lineDistance(*o, (*t)[(side + 1) % 3], (*t)[(side + 2) % 3])};
    }

    optional<LineGeometry> line(const JsonObject& e, Role role) const
    {
        const QString k = PlaneRecord::kindOf(e);
        auto make = [&](optional<QPointF> a, optional<QPointF> b) {
            return a && b ? optional<LineGeometry>({*a, *b, role}) : nullopt;
        };
        if (k == u"segment" || k == u"line")
            return make(P(e, "p1"), P(e, "p2"));
        if (k == u"ray")
            return make(P(e, "origin"), P(e, "through"));
        if (k == u"perpendicular" || k == u"parallel") {
            const auto p = P(e, "throughPoint");
            const auto l = L(e, "toLine");
            if (!p || !l)
                return nullopt;
            const QPointF d = l->b - l->a;
            return make(p, *p + (k == u"parallel" ? d : geo::turn(d)));
        }
        if (k == u"perpBisector") {
            const auto a = P(e, "p1"), b = P(e, "p2");
            if (!a || !b)
                return nullopt;
            const QPointF m = (*a + *b) / 2;
            return make(m, m + geo::turn(*b - *a));
        }
        if (k == u"angleBisector") {
            const auto a = P(e, "p1"), v = P(e, "vertex"), b = P(e, "p2");
            if (!a || !v || !b || geo::dist(*a, *v) < 1e-9 || geo::dist(*b, *v) < 1e-9)
                return nullopt;
            const double c = geo::dist(*v, *a), d = geo::dist(*v, *b);
            const QPointF footPoint = (*b * c + *a * d) / (c + d);
            if (geo::dist(footPoint, *v) < 1e-9)
                return make(v, *v + geo::turn(*b - *a));
            return make(v, footPoint);
        }
        if (k == u"lineThrough") {
            const QStringList names = namesIn(e.value(u"points"));
            optional<QPointF> best1, best2;
            double best = -1;
            for (int i = 0; i < names.size(); ++i)
                for (int j = i + 1; j < names.size(); ++j) {
                    const auto p = at.point(names[i]), q = at.point(names[j]);
                    if (p && q && geo::dist(*p, *q) > best) {
                        best = geo::dist(*p, *q);
                        best1 = p, best2 = q;
                    }
                }
            return make(best1, best2);
        }
        if (k == u"radicalAxis") {
            const auto c1 = C(e, "circle1"), c2 = C(e, "circle2");
            if (!c1 || !c2)
                return nullopt;
            const double d2 = geo::dot(c2->centre - c1->centre, c2->centre - c1->centre);
            if (d2 < 1e-18)
                return nullopt;
            const double k2 = (d2 + c1->radius * c1->radius - c2->radius * c2->radius) / (2 * d2);
            const QPointF base = c1->centre + (c2->centre - c1->centre) * k2;
            return make(base, base + geo::turn(c2->centre - c1->centre));
        }
        if (k == u"tangent") {
            const auto p = P(e, "throughPoint");
            const auto c = C(e, "toCircle");
            if (!p || !c)
                return nullopt;
            const JsonValue branch = e.value(u"branch");
            const bool on = branch.toString() == u"on" || (branch.isNull() && std::abs(geo::dist(*p, c->centre) - c->radius) < 1e-6);
            if (on)
                return make(p, *p + geo::turn(*p - c->centre));
            return make(p, tangentPoint(*p, *c, branch.toDouble() == 0 ? 0 : 1));
        }
        return nullopt;
    }
};

} // namespace

std::optional<double> PositionEvaluator::distance(const JsonObject& d, const Positions& at)
{
    const QString kind = d.value(u"kind").toString();
    double base = 0;
    if (kind == u"circleRadius") {
        const auto it = at.circles.constFind(d.value(u"circle").toString());
        if (it == at.circles.constEnd())
            return std::nullopt;
        base = it->radius;
    } else if (kind == u"segmentLength") {
        const auto a = at.point(d.value(u"p1").toString()), b = at.point(d.value(u"p2").toString());
        if (!a || !b)
            return std::nullopt;
        base = geo::dist(*a, *b);
    } else if (kind == u"literal") {
        base = d.value(u"value").toDouble();
    } else {
        return std::nullopt;
    }
    const double v = d.value(u"scale").toDouble(1) * base + d.value(u"offset").toDouble(0);
    if (!std::isfinite(v) || v < 0)
        return std::nullopt;
    return v;
}

Positions PositionEvaluator::evaluate(const PlaneRecord& record, const QStringList& order)
{
    Evaluator ev;
    for (const QString& name : order)
        if (const JsonObject* e = record.find(name))
            ev.entry(*e);
    return std::move(ev.at);
}

} // namespace brivo::figures::construction
