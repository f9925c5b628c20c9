// Centres of a triangle: circumcentre, incentre, centroid, orthocentre, excentre, and the
// centre and point of contact of a mixtilinear incircle.
#include "figures/construction/KindFamilies.h"
#include "figures/construction/RecordWriting.h"

namespace brivo::figures::construction {

namespace evaluation {

optional<QPointF> inOrEx(const std::array<QPointF, 3>& t, int opposite)
{
    // A collinear triangle has no incentre or excentre.
    if (geo::collinear(t[0], t[1], t[2]))
        return nullopt;
    // w[i] is the length of the side opposite vertex i, and the incentre is the vertex average
    // weighted by these lengths. For (0,0), (4,0), (0,3) the weights are 5, 3, 4, giving
    // (12,12)/12 = (1,1).
    double w[3] = {geo::dist(t[1], t[2]), geo::dist(t[2], t[0]), geo::dist(t[0], t[1])};
    // Negating the weight of the opposite vertex gives the excentre. For the same triangle
    // opposite vertex 0, the weights are −5, 3, 4 with sum 2, giving (12,12)/2 = (6,6). A negative
    // `opposite` keeps the incentre.
    if (opposite >= 0)
        w[opposite] = -w[opposite];
    const double s = w[0] + w[1] + w[2];
    // This guards the division when the negated weight cancels the others.
    if (std::abs(s) < 1e-12)
        return nullopt;
    return (t[0] * w[0] + t[1] * w[1] + t[2] * w[2]) / s;
}

} // namespace evaluation

namespace kinds {
namespace {

using evaluation::Inputs;
using std::nullopt;
using std::optional;
using writing::RecordWriting;

optional<QPointF> circumcentre(const Inputs& in, const JsonObject& e)
{
    const auto t = in.triangle(e);
    return t ? geo::circumcentre((*t)[0], (*t)[1], (*t)[2]) : nullopt;
}

optional<QPointF> incentre(const Inputs& in, const JsonObject& e)
{
    const auto t = in.triangle(e);
    return t ? evaluation::inOrEx(*t, -1) : nullopt;
}

optional<QPointF> centroid(const Inputs& in, const JsonObject& e)
{
    const auto t = in.triangle(e);
    return t ? optional<QPointF>(((*t)[0] + (*t)[1] + (*t)[2]) / 3) : nullopt;
}

optional<QPointF> orthocentre(const Inputs& in, const JsonObject& e)
{
    const auto t = in.triangle(e);
    const auto o = t ? geo::circumcentre((*t)[0], (*t)[1], (*t)[2]) : nullopt;
    // With O the circumcentre, the orthocentre is A + B + C − 2O. Collinear vertices have no
    // circumcentre, so no point results.
    return o ? optional<QPointF>((*t)[0] + (*t)[1] + (*t)[2] - *o * 2) : nullopt;
}

optional<QPointF> excentre(const Inputs& in, const JsonObject& e)
{
    const auto t = in.triangle(e);
    return t ? evaluation::inOrEx(*t, in.oppositeIndex(e)) : nullopt;
}

// `function` of the figure language over the written vertices; for an excentre, the vertex
// opposite first.
QString writeCentre(RecordWriting& w, const JsonObject& e, const char* function, bool excentre)
{
    QStringList v = namesIn(e.value(u"vertices"));
    // The result is empty until every vertex is written.
    for (const QString& n : v)
        if (!w.written(n))
            return {};
    if (excentre) {
        const QString opposite = RecordWriting::field(e, "opposite");
        // An "opposite" that is not one of the vertices falls back to the first vertex, as
        // oppositeIndex does. For example, vertices A, B, C with opposite B become B, A, C.
        const QString opp = v.contains(opposite) ? opposite : v[0];
        v.removeAll(opp);
        v.prepend(opp);
    }
    return QStringLiteral("%1(%2, %3, %4)").arg(QString::fromLatin1(function), w.S(v[0]), w.S(v[1]), w.S(v[2]));
}

QString writeCircumcentre(RecordWriting& w, const JsonObject& e, QPointF)
{
    return writeCentre(w, e, "tamngoai", false);
}
QString writeIncentre(RecordWriting& w, const JsonObject& e, QPointF)
{
    return writeCentre(w, e, "tamnoi", false);
}
QString writeCentroid(RecordWriting& w, const JsonObject& e, QPointF)
{
    return writeCentre(w, e, "trongtam", false);
}
QString writeOrthocentre(RecordWriting& w, const JsonObject& e, QPointF)
{
    return writeCentre(w, e, "tructam", false);
}
QString writeExcentre(RecordWriting& w, const JsonObject& e, QPointF)
{
    return writeCentre(w, e, "tambangtiep", true);
}

// --- mixtilinearPoint --------------------------------------------------------------------------

optional<QPointF> mixtilinear(const Inputs& in, const JsonObject& e)
{
    const auto t = in.triangle(e);
    if (!t || geo::collinear((*t)[0], (*t)[1], (*t)[2]))
        return nullopt;
    const QPointF A = (*t)[0], B = (*t)[1], C = (*t)[2];
    const bool given = e.contains(u"center");
    // With "center" given, that point is the big circle's centre and its radius is the distance to
    // B. Otherwise the circumcentre is used, with the radius measured to A.
    const auto O = given ? in.P(e, "center") : geo::circumcentre(A, B, C);
    if (!O)
        return nullopt;
    const double R = given ? geo::dist(*O, B) : geo::dist(*O, A);
    const QPointF ub = *geo::unit(B - A), uc = *geo::unit(C - A);
    const auto w = geo::unit(ub + uc);
    if (!w)
        return nullopt;
    // w is the bisector direction of angle A, c is cos A, m = sin(A/2) and f = cos²(A/2). The max
    // calls keep rounding from producing a negative root or a zero divisor.
    const double c = geo::dot(ub, uc);
    const double m = std::sqrt(std::max(0.0, (1 - c) / 2));
    const double f = std::max(1e-9, (1 + c) / 2);
    // A centre A + w·d touches AB and AC with radius d·m. Touching the big circle from inside
    // needs |A + w·d − O| = R − d·m, where x is the projection of O − A on w.
    const double x = geo::dot(*w, *O - A);
    double d = 0;
    if (!given) {
        // When A is on the big circle, |O − A|² = R², so the quadratic loses its constant term and
        // d = 2(x − R·m)/f.
        d = 2 * (x - R * m) / f;
    } else {
        // Otherwise the equation is f·d² − 2v·d + (|O − A|² − R²) = 0, and the larger root is
        // taken. A negative discriminant is clamped to 0.
        const double v = x - R * m;
        const double oa2 = geo::dot(*O - A, *O - A);
        d = (v + std::sqrt(std::max(0.0, v * v - f * (oa2 - R * R)))) / f;
    }
    const QPointF centre = A + *w * d;
    if (e.value(u"which").toString() == u"center")
        return centre;
    // The contact point is at distance R from O along the ray through the small circle's centre.
    // Coinciding centres give no point.
    const auto u = geo::unit(centre - *O);
    return u ? optional<QPointF>(*O + *u * R) : nullopt;
}

// The circle in the angle at A tangent to AB, AC and inside the circumcircle: its points
// of contact with AB and AC have the incentre I as midpoint, so the contact on AB is where
// the perpendicular to AI at I meets AB, and the centre lies on AI above it. The point of
// contact with the circumcircle is on the ray from the circumcentre through that centre.
// Only about the circumcircle of the same vertices; any other circle is solved numerically.
QString writeMixtilinear(RecordWriting& w, const JsonObject& e, QPointF)
{
    const QStringList v = namesIn(e.value(u"vertices"));
    for (const QString& n : v)
        if (!w.written(n))
            return {};
    QString circumcentre = e.value(u"center").toString();
    // A given centre is only used when it is a written circumcenter entry of the same three
    // vertices. The lists are sorted before comparing, so vertex order does not matter. Anything
    // else gives an empty result.
    if (!circumcentre.isEmpty()) {
        const JsonObject* c = w.record().find(circumcentre);
        QStringList cv = c ? namesIn(c->value(u"vertices")) : QStringList(), sorted = v;
        cv.sort();
        sorted.sort();
        if (!c || PlaneRecord::kindOf(*c) != u"circumcenter" || cv != sorted || !w.written(circumcentre))
            return {};
    }
    // The incentre is computed from the written places, weighting each vertex by the length of the
    // opposite side, as inOrEx does.
    const QPointF pa = w.placeOf(w.S(v[0])), pb = w.placeOf(w.S(v[1])), pc = w.placeOf(w.S(v[2]));
    const double la = geo::dist(pb, pc), lb = geo::dist(pa, pc), lc = geo::dist(pa, pb);
    if (la + lb + lc < 1e-12)
        return {};
    const QPointF pi = (pa * la + pb * lb + pc * lc) / (la + lb + lc);
    const auto ph = geo::lineLine(pi, pi + geo::turn(pi - pa), pa, pb);
    const auto pk = ph ? geo::lineLine(pa, pi, *ph, *ph + geo::turn(pb - pa)) : std::nullopt;
    const auto po = geo::circumcentre(pa, pb, pc);
    if (!pk || !po)
        return {};
    const QString a = w.S(v[0]), b = w.S(v[1]), c = w.S(v[2]);
    // The incentre and the contact on AB become helpers placed at their computed positions.
    const QString in = w.aux("c", QStringLiteral("tamnoi(%1, %2, %3)").arg(a, b, c), pi);
    const QString touchAB = w.aux("h", QStringLiteral("giaodiem(%1, vuonggoc(%1, %2, %1), %2, %3)").arg(in, a, b), *ph);
    // For "center" the centre is written inline rather than as a helper.
    const QString centre = QStringLiteral("giaodiem(%1, %2, %3, vuonggoc(%3, %1, %4))").arg(a, in, touchAB, b);
    if (e.value(u"which").toString() != u"touch")
        return centre;
    const QString o =
        circumcentre.isEmpty() ? w.aux("c", QStringLiteral("tamngoai(%1, %2, %3)").arg(a, b, c), *po) : w.S(circumcentre);
    // Here the centre becomes a helper so that the line from O through it can meet the circle
    // centred at O through a, using branch 1.
    const QString k = w.aux("c", centre, *pk);
    return QStringLiteral("giao_dt_tron(%1, %2, %1, %3, 1)").arg(o, k, a);
}

} // namespace

std::vector<KindInfo> centreKinds()
{
    const auto three = refs("vertices", 3, 3);
    const auto nonDegenerate = verticesMakeATriangle;
    // Centroid has no degenerate check: collinear vertices still have a mean.
    return {
        pointKind("circumcenter", "center", {three},
                  {.point = circumcentre, .writePoint = writeCircumcentre, .helperTag = "c", .sound = nonDegenerate}),
        pointKind("incenter", "center", {three},
                  {.point = incentre, .writePoint = writeIncentre, .helperTag = "c", .sound = nonDegenerate}),
        pointKind("centroid", "center", {three}, {.point = centroid, .writePoint = writeCentroid}),
        pointKind("orthocenter", "center", {three},
                  {.point = orthocentre, .writePoint = writeOrthocentre, .sound = nonDegenerate}),
        pointKind("excenter", "center", {three, ref("opposite")},
                  {.point = excentre, .writePoint = writeExcentre, .helperTag = "c", .sound = nonDegenerate}),
        pointKind("mixtilinearPoint", "center",
                  {three, choice("which", {"center", "touch"}), ref("center", RefRole::Point, true)},
                  {.point = mixtilinear, .writePoint = writeMixtilinear, .sound = nonDegenerate}),
    };
}

} // namespace kinds
} // namespace brivo::figures::construction
