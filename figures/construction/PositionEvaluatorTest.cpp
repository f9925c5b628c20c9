// Positions of the point kinds whose construction is numeric: arcs, mixtilinear circles, common
// tangents, tangents from a point, turned affine points, radical axes and points kept off a circle.
#include "figures/construction/PositionEvaluator.h"
#include "common/JsonParser.h"
#include "figures/construction/DependencyOrder.h"
#include "figures/construction/PlaneGeometry.h"

#include <gtest/gtest.h>

#include <numbers>

namespace brivo::figures::construction {
namespace {

constexpr double kPi = std::numbers::pi;

// Wraps the given point and shape entries in version-1 record JSON and parses it. A parse error is
// reported but the test goes on with an empty value. The record is then evaluated in dependency
// order, so each entry sees its inputs.
Positions solve(const QString& points, const QString& shapes = {})
{
    const QByteArray text = QStringLiteral(R"({"version":1,"points":[%1],"shapes":[%2]})").arg(points, shapes).toUtf8();
    const JsonParseResult r = parseJson(text);
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    const PlaneRecord record = PlaneRecord::fromJson(r.value.value_or(JsonValue()));
    return PositionEvaluator::evaluate(record, DependencyOrder::of(record).names);
}

// Polar angle of p in degrees as atan2 gives it, in (-180, 180]; the arc test compares points
// about the origin with it.
double angleDeg(QPointF p)
{
    return std::atan2(p.y(), p.x()) * 180 / kPi;
}

TEST(PositionEvaluatorTest, ArcPointsFollowTheChosenArc)
{
    // Circle of radius 2 about the origin; a at 0°, b at 90°, a reference point at 180°.
    const QString base = R"({"name":"O","kind":"free","x":0,"y":0},{"name":"A","kind":"free","x":2,"y":0},
        {"name":"B","kind":"free","x":0,"y":2},{"name":"R","kind":"free","x":-2,"y":0},)";
    const QString circle = R"({"name":"c","kind":"circleCP","center":"O","surfacePoint":"A"})";
    struct Row {
        const char* mode;
        double t;
        double degrees;
    };
    // Each row gives mode, t and the expected angle. The minor arc from 0° to 90° at t 0.25 gives
    // 22.5°. The major arc runs the other way and is 270° long, so t 0.2 gives -0.2·270 = -54°. R
    // at 180° lies on the major arc, so containing matches major and notContaining matches minor.
    for (const Row row : {Row{"minor", 0.5, 45}, Row{"minor", 0.25, 22.5}, Row{"major", 0.5, -135}, Row{"major", 0.2, -54},
                          Row{"containing", 0.5, -135}, Row{"notContaining", 0.5, 45}}) {
        const Positions at =
            solve(base
                      + QStringLiteral(R"({"name":"P","kind":"onArc","circle":"c","a":"A","b":"B","mode":"%1","ref":"R","t":%2})")
                            .arg(QLatin1String(row.mode))
                            .arg(row.t),
                  circle);
        ASSERT_TRUE(at.points.contains("P")) << row.mode;
        // Every arc point must stay on the circle of radius 2, whatever the mode.
        EXPECT_NEAR(geo::length(at.points.value("P")), 2, 1e-12) << row.mode;
        EXPECT_NEAR(angleDeg(at.points.value("P")), row.degrees, 1e-9) << row.mode << " t=" << row.t;
    }
}

TEST(PositionEvaluatorTest, MixtilinearCircleTouchesBothSidesAndTheCircumcircle)
{
    const QString tri = R"({"name":"A","kind":"free","x":0,"y":0},{"name":"B","kind":"free","x":5,"y":0},
        {"name":"C","kind":"free","x":2,"y":3},{"name":"O","kind":"circumcenter","vertices":["A","B","C"]},)";
    // J and T are built from the three vertices alone; J2 also names the circumcentre O through
    // its center field.
    const Positions at = solve(tri + R"({"name":"J","kind":"mixtilinearPoint","vertices":["A","B","C"],"which":"center"},
        {"name":"T","kind":"mixtilinearPoint","vertices":["A","B","C"],"which":"touch"},
        {"name":"J2","kind":"mixtilinearPoint","vertices":["A","B","C"],"which":"center","center":"O"})");
    const QPointF A = at.points.value("A"), B = at.points.value("B"), C = at.points.value("C");
    const QPointF O = at.points.value("O"), J = at.points.value("J"), T = at.points.value("T");
    const double R = geo::dist(O, A);
    // rho, the mixtilinear radius, is read off as the distance from J to side AB.
    const double rho = geo::lineDistance(J, A, B);
    EXPECT_NEAR(geo::lineDistance(J, A, C), rho, 1e-9); // tangent to both sides
    EXPECT_NEAR(geo::dist(O, J), R - rho, 1e-9);        // inside the circumcircle, touching it
    EXPECT_NEAR(geo::dist(O, T), R, 1e-9);
    EXPECT_NEAR(geo::dist(J, T), rho, 1e-9);
    EXPECT_NEAR(geo::dist(at.points.value("J2"), J), 0, 1e-9); // the general formula agrees
    // Collinear vertices give no triangle and no circumcircle, so the touch point must not
    // compute.
    EXPECT_FALSE(solve(R"({"name":"A","kind":"free","x":0,"y":0},{"name":"B","kind":"free","x":1,"y":1},
        {"name":"C","kind":"free","x":2,"y":2},{"name":"J","kind":"mixtilinearPoint","vertices":["A","B","C"],"which":"touch"})")
                     .points.contains("J"));
}

TEST(PositionEvaluatorTest, CommonTangentPointsLieOnOneTangentLine)
{
    const QString circles =
        R"({"name":"c1","kind":"circleCR","center":"O1","radius":2},{"name":"c2","kind":"circleCR","center":"O2","radius":1})";
    // Both variants on both sides give four tangents. T1 is the touch point on c1 (on 0) and T2
    // the one on c2 (on 1).
    for (const char* variant : {"external", "internal"})
        for (int side : {0, 1}) {
            const Positions at =
                solve(QStringLiteral(R"({"name":"O1","kind":"free","x":0,"y":0},{"name":"O2","kind":"free","x":6,"y":1},
                {"name":"T1","kind":"commonTangentPoint","circles":["c1","c2"],"on":0,"variant":"%1","side":%2},
                {"name":"T2","kind":"commonTangentPoint","circles":["c1","c2"],"on":1,"variant":"%1","side":%2})")
                          .arg(QLatin1String(variant))
                          .arg(side),
                      circles);
            const QPointF t1 = at.points.value("T1"), t2 = at.points.value("T2");
            // The line T1T2 lies at each radius from that circle's centre, so it is tangent to
            // both circles.
            EXPECT_NEAR(geo::lineDistance(at.points.value("O1"), t1, t2), 2, 1e-9) << variant << side;
            EXPECT_NEAR(geo::lineDistance(at.points.value("O2"), t1, t2), 1, 1e-9) << variant << side;
            // The signed cross products place each centre on one side of T1T2; opposite signs mean
            // the line passes between the centres.
            const double s1 = geo::cross(t2 - t1, at.points.value("O1") - t1),
                         s2 = geo::cross(t2 - t1, at.points.value("O2") - t1);
            EXPECT_EQ(s1 * s2 < 0, QLatin1String(variant) == u"internal") << variant << side; // internal ones cross between
        }
    // The centres are 2 apart, below the radius sum 3.
    EXPECT_FALSE(solve(R"({"name":"O1","kind":"free","x":0,"y":0},{"name":"O2","kind":"free","x":2,"y":0},
        {"name":"T","kind":"commonTangentPoint","circles":["c1","c2"],"on":0,"variant":"internal","side":0})",
                       circles)
                     .points.contains("T")); // overlapping circles have no inner common tangent
}

TEST(PositionEvaluatorTest, TangentPointsFromOutsideAndTurnedPoints)
{
    // Circle c about O = (1,1) through R has radius 3, and M lies 6 to its right, so two tangent
    // points exist.
    const Positions at = solve(R"({"name":"O","kind":"free","x":1,"y":1},{"name":"M","kind":"free","x":7,"y":1},
        {"name":"R","kind":"free","x":4,"y":1},
        {"name":"T0","kind":"tangentPointExt","from":"M","circle":"c","which":0},
        {"name":"T1","kind":"tangentPointExt","from":"M","circle":"c","which":1},
        {"name":"Up","kind":"free","x":2,"y":5},
        {"name":"E","kind":"affine","points":["O","M"],"weights":[0.5,0.5],"rot":[-0.8660254037844386,0.8660254037844386],"awayFrom":"Up"})",
                               R"({"name":"c","kind":"circleCP","center":"O","surfacePoint":"R"})");
    const QPointF O = at.points.value("O"), M = at.points.value("M");
    for (const char* t : {"T0", "T1"}) {
        const QPointF T = at.points.value(t);
        EXPECT_NEAR(geo::dist(O, T), 3, 1e-9);
        // A zero dot product means OT is perpendicular to MT, which is the tangent condition.
        EXPECT_NEAR(geo::dot(T - O, T - M), 0, 1e-9);
    }
    EXPECT_GT(at.points.value("T0").y(), 1); // + acos(r/d) from the direction centre → point
    EXPECT_LT(at.points.value("T1").y(), 1);
    // rot carries ±sin 60°, which makes E the apex of an equilateral triangle on OM of side 6.
    const QPointF E = at.points.value("E"); // equilateral on OM, away from Up (below the line)
    EXPECT_NEAR(geo::dist(E, O), 6, 1e-9);
    EXPECT_NEAR(geo::dist(E, M), 6, 1e-9);
    EXPECT_LT(E.y(), 1);
}

TEST(PositionEvaluatorTest, RadicalAxisAndPointsKeptOffACircle)
{
    // X is taken on the radical axis of c1 and c2, and Q on line AB but kept off c1.
    const Positions at = solve(
        R"({"name":"O1","kind":"free","x":0,"y":0},{"name":"O2","kind":"free","x":5,"y":2},
        {"name":"X","kind":"onLine","lineId":"ax","t":0.3},
        {"name":"A","kind":"free","x":-6,"y":0},{"name":"B","kind":"free","x":6,"y":0},
        {"name":"Q","kind":"onLine","lineId":"dAB","t":0.5,"outsideCircle":"c1"})",
        R"({"name":"c1","kind":"circleCR","center":"O1","radius":2},{"name":"c2","kind":"circleCR","center":"O2","radius":3},
        {"name":"ax","kind":"radicalAxis","circle1":"c1","circle2":"c2"},{"name":"dAB","kind":"line","p1":"A","p2":"B"})");
    const LineGeometry ax = at.lines.value("ax");
    for (QPointF p : {ax.a, ax.b, at.points.value("X")}) {
        // Power of p with respect to c1 (radius 2, hence minus 4) and c2 (radius 3, hence minus
        // 9). The two powers must agree at both defining points of the axis and at X.
        const double power1 = geo::dot(p - at.points.value("O1"), p - at.points.value("O1")) - 4;
        const double power2 = geo::dot(p - at.points.value("O2"), p - at.points.value("O2")) - 9;
        EXPECT_NEAR(power1, power2, 1e-9);
    }
    // t = 0.5 falls on the centre: the point moves along the line to max(1.35 r, r + 1.2) = 3.2,
    // towards increasing x on this horizontal line.
    EXPECT_NEAR(at.points.value("Q").x(), 3.2, 1e-12);
    // Q must stay on line AB, which is the x-axis.
    EXPECT_NEAR(at.points.value("Q").y(), 0, 1e-12);
}

} // namespace
} // namespace brivo::figures::construction
