// The problem corpus: textbook-style statements kept as data in figures/testdata/problems.
// Each problem is drawn, compiled, and checked by geometric predicates; the relations in
// "checks" must survive dragging every free point, the given measures in "facts" hold for the
// figure as drawn.
#include "figures/language/FigureCompiler.h"
#include "figures/problem/ProblemTextEngine.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace brivo::figures::problem {
namespace {

constexpr double kEps = 1e-6;

QString corpusDir()
{
    return QStringLiteral(BRIVO_SOURCE_DIR "/figures/testdata/problems");
}

struct Geometry {
    const CompiledFigure& f;
    QString* why;

    std::optional<Vec3> pt(const QString& n) const
    {
        auto p = f.point(n);
        if (!p)
            *why = QStringLiteral("no point %1").arg(n);
        return p;
    }
};

double dist(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
double dot2(Vec3 a, Vec3 b, Vec3 c, Vec3 d) { return (b.x - a.x) * (d.x - c.x) + (b.y - a.y) * (d.y - c.y); }
double cross2(Vec3 a, Vec3 b, Vec3 c, Vec3 d) { return (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x); }
bool close(double a, double b, double tol = kEps) { return std::abs(a - b) <= tol * (1 + std::abs(a) + std::abs(b)); }

// Evaluates one predicate ["kind", names…, number?]; returns an empty string when it holds.
QString evaluate(const QJsonArray& check, const CompiledFigure& f)
{
    const QString kind = check.at(0).toString();
    std::vector<Vec3> p;
    double number = 0;
    for (int k = 1; k < check.size(); ++k) {
        if (check.at(k).isDouble()) {
            number = check.at(k).toDouble();
            continue;
        }
        const auto v = f.point(check.at(k).toString());
        if (!v)
            return QStringLiteral("no point %1").arg(check.at(k).toString());
        p.push_back(*v);
    }
    auto need = [&](size_t n) { return p.size() == n; };
    bool holds = false;
    if (kind == u"midpoint" && need(3))
        holds = dist(p[0], {(p[1].x + p[2].x) / 2, (p[1].y + p[2].y) / 2, 0}) < kEps * (1 + dist(p[1], p[2]));
    else if (kind == u"perp" && need(4))
        holds = std::abs(dot2(p[0], p[1], p[2], p[3])) <= kEps * dist(p[0], p[1]) * dist(p[2], p[3]) && dist(p[0], p[1]) > kEps;
    else if (kind == u"parallel" && need(4))
        holds = std::abs(cross2(p[0], p[1], p[2], p[3])) <= kEps * dist(p[0], p[1]) * dist(p[2], p[3]);
    else if (kind == u"collinear" && need(3))
        holds = std::abs(cross2(p[0], p[1], p[0], p[2])) <= kEps * (1 + dist(p[0], p[1]) * dist(p[0], p[2]));
    else if (kind == u"equal" && need(4))
        holds = close(dist(p[0], p[1]), dist(p[2], p[3]));
    else if (kind == u"ratio" && need(4))
        holds = close(dist(p[0], p[1]) / dist(p[2], p[3]), number, 1e-4);
    else if (kind == u"angle" && need(3)) {
        const double a = std::atan2(std::abs(cross2(p[1], p[0], p[1], p[2])), dot2(p[1], p[0], p[1], p[2]));
        holds = close(a * 180 / std::numbers::pi, number, 1e-4);
    } else if (kind == u"concyclic" && need(4)) {
        // The fourth point lies on the circle through the first three.
        const double ax = p[0].x, ay = p[0].y, bx = p[1].x, by = p[1].y, cx = p[2].x, cy = p[2].y;
        const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
        if (std::abs(d) > kEps) {
            const double ux = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) + (cx * cx + cy * cy) * (ay - by)) / d;
            const double uy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) + (cx * cx + cy * cy) * (bx - ax)) / d;
            holds = close(dist({ux, uy, 0}, p[3]), dist({ux, uy, 0}, p[0]));
        }
    } else if (kind == u"tangent" && need(4)) {
        // Line p0p1 touches the circle centred p2 through p3.
        const double l = dist(p[0], p[1]);
        holds = l > kEps && close(std::abs(cross2(p[0], p[1], p[0], p[2])) / l, dist(p[2], p[3]));
    } else if (kind == u"between" && need(3)) {
        holds = std::abs(cross2(p[1], p[2], p[1], p[0])) <= kEps * (1 + dist(p[1], p[2]) * dist(p[1], p[0]))
                && dot2(p[1], p[0], p[1], p[2]) > 0 && dot2(p[2], p[0], p[2], p[1]) > 0;
    } else if (kind == u"outsideSegment" && need(3)) {
        holds = dot2(p[1], p[0], p[1], p[2]) < 0 || dot2(p[2], p[0], p[2], p[1]) < 0;
    } else if (kind == u"oppositeSides" && need(4)) {
        holds = cross2(p[2], p[3], p[2], p[0]) * cross2(p[2], p[3], p[2], p[1]) < 0;
    } else if (kind == u"distinct" && need(2)) {
        holds = dist(p[0], p[1]) > 1e-3;
    } else if (kind == u"outsideCircle" && need(3)) {
        holds = dist(p[0], p[1]) > dist(p[2], p[1]) + 1e-3;
    } else if (kind == u"equalAngle" && need(6)) {
        auto angle = [&](int k) { return std::atan2(std::abs(cross2(p[k + 1], p[k], p[k + 1], p[k + 2])), dot2(p[k + 1], p[k], p[k + 1], p[k + 2])); };
        holds = close(angle(0), angle(3), 1e-6);
    } else if (kind == u"sameRatio" && need(8)) {
        // |p0p1| / |p2p3| = |p4p5| / |p6p7|, written as a product so that no length divides.
        holds = close(dist(p[0], p[1]) * dist(p[6], p[7]), dist(p[2], p[3]) * dist(p[4], p[5]));
    } else if (kind == u"drawnLine" && need(2)) {
        // Some drawn line (duong) passes through both points.
        for (const StraightLine& l : f.lines) {
            const auto a = f.point(l.a), b = f.point(l.b);
            if (!a || !b || dist(*a, *b) < kEps)
                continue;
            auto on = [&](Vec3 q) { return std::abs(cross2(*a, *b, *a, q)) <= 1e-6 * dist(*a, *b) * (1 + dist(*a, q)); };
            holds = holds || (on(p[0]) && on(p[1]));
        }
    } else if (kind == u"onDrawnCircle" && need(2)) {
        // A drawn circle centred at the first point passes through the second.
        for (const Circle& c : f.circles) {
            const auto o = f.point(c.c);
            holds = holds || (o && dist(*o, p[0]) < kEps && close(dist(*o, p[1]), c.r));
        }
    } else {
        return QStringLiteral("unknown predicate or wrong arity: %1").arg(kind);
    }
    return holds ? QString() : QStringLiteral("does not hold");
}

QString describe(const QJsonArray& check)
{
    return QString::fromUtf8(QJsonDocument(check).toJson(QJsonDocument::Compact));
}

bool expectAll(const QJsonArray& checks, const CompiledFigure& f, const QString& where)
{
    bool all = true;
    for (const QJsonValue& c : checks) {
        const QString failure = evaluate(c.toArray(), f);
        EXPECT_TRUE(failure.isEmpty()) << where.toStdString() << ": " << describe(c.toArray()).toStdString() << " "
                                       << failure.toStdString();
        all = all && failure.isEmpty();
    }
    return all;
}

// Moves each free point a little and checks that the stated relations still hold.
void expectLive(const QString& code, const CompiledFigure& fig, const QJsonArray& checks, const QString& id)
{
    for (auto it = fig.free.begin(); it != fig.free.end(); ++it) {
        const Vec3 p = fig.pts.value(it.key());
        const QString moved = updateFreePointInSource(code, fig, it.key(), Vec3{p.x + 0.23, p.y - 0.17, 0});
        const CompiledFigure again = compileFigureCode(moved);
        EXPECT_TRUE(again.errs.empty()) << id.toStdString() << " after moving " << it.key().toStdString() << ": "
                                        << again.errorTexts().join(u' ').toStdString();
        if (!expectAll(checks, again, id + QStringLiteral(" after moving ") + it.key()))
            return;
    }
}

void runProblem(const QJsonObject& problem, const QString& file)
{
    const QString id = file + u'#' + problem.value(u"id").toString();
    const QString expect = problem.value(u"expect").toString(QStringLiteral("ok"));
    const ProblemResult r = generateFromProblem(problem.value(u"text").toString(), RequestedMode::Plane);
    if (expect == u"fail") {
        EXPECT_FALSE(r.ok) << id.toStdString();
        EXPECT_EQ(r.reason, problem.value(u"reason").toString()) << id.toStdString();
        return;
    }
    ASSERT_TRUE(r.ok) << id.toStdString() << ": " << r.reason.toStdString() << " " << r.message.toStdString();
    if (r.partial != (expect == u"partial")) {
        ADD_FAILURE() << id.toStdString() << ": partial " << r.partial << "\n" << r.partialMessage.toStdString() << "\n"
                      << r.code.toStdString();
        return;
    }
    const CompiledFigure fig = compileFigureCode(r.code);
    ASSERT_TRUE(fig.errs.empty()) << id.toStdString() << ": " << fig.errorTexts().join(u' ').toStdString();
    const QJsonArray checks = problem.value(u"checks").toArray();
    if (!expectAll(checks, fig, id))
        ADD_FAILURE() << id.toStdString() << " drawn as:\n" << r.code.toStdString();
    expectAll(problem.value(u"facts").toArray(), fig, id);
    for (const QJsonValue& name : problem.value(u"absent").toArray())
        EXPECT_FALSE(fig.pts.contains(name.toString())) << id.toStdString() << ": " << name.toString().toStdString();
    for (const QJsonValue& item : problem.value(u"todo").toArray())
        EXPECT_TRUE(r.partialMessage.contains(item.toString())) << id.toStdString() << ": " << item.toString().toStdString();
    if (problem.contains(u"rightMarks")) {
        EXPECT_EQ(int(fig.rights.size()), problem.value(u"rightMarks").toInt()) << id.toStdString();
    }
    EXPECT_LE(fig.rights.size(), 4u) << id.toStdString();
    expectLive(r.code, fig, checks, id);
}

TEST(ProblemCorpusTest, EveryProblemIsDrawnAndItsRelationsHold)
{
    const QStringList files = QDir(corpusDir()).entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << corpusDir().toStdString();
    int problems = 0;
    for (const QString& name : files) {
        QFile file(corpusDir() + u'/' + name);
        ASSERT_TRUE(name.endsWith(u".json")) << "not a corpus file: " << name.toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << name.toStdString() << ": " << error.errorString().toStdString();
        const QJsonArray list = doc.object().value(u"problems").toArray();
        ASSERT_FALSE(list.isEmpty()) << "no problems read from " << name.toStdString();
        for (const QJsonValue& p : list) {
            ASSERT_TRUE(p.toObject().contains(u"text")) << name.toStdString();
            if (p.toObject().value(u"expect").toString() != u"fail") {
                EXPECT_FALSE(p.toObject().value(u"checks").toArray().isEmpty() && p.toObject().value(u"facts").toArray().isEmpty())
                    << name.toStdString() << "#" << p.toObject().value(u"id").toString().toStdString() << " checks nothing";
            }
            runProblem(p.toObject(), name);
            ++problems;
        }
    }
    EXPECT_GE(problems, 40);
}

} // namespace
} // namespace brivo::figures::problem
