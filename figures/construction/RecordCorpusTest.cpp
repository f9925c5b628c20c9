// The problem corpus drawn through the plane figure record instead of the direct figure path.
// Disabled: it lists, problem by problem, what the record path does not yet draw as the
// corpus expects. Run with --gtest_also_run_disabled_tests --gtest_filter=RecordCorpus*.
#include "figures/construction/ConstructionPipeline.h"
#include "figures/language/FigureCompiler.h"
#include "figures/problem/PlaneRuleCatalogue.h"
#include "figures/problem/ProblemTextEngine.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <iostream>

#include <cmath>
#include <numbers>

namespace brivo::figures::construction {
namespace {

using namespace brivo::figures::problem;

double d(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
double dot2(Vec3 a, Vec3 b, Vec3 c, Vec3 e) { return (b.x - a.x) * (e.x - c.x) + (b.y - a.y) * (e.y - c.y); }
double cross2(Vec3 a, Vec3 b, Vec3 c, Vec3 e) { return (b.x - a.x) * (e.y - c.y) - (b.y - a.y) * (e.x - c.x); }
bool close(double a, double b, double tol = 1e-6) { return std::abs(a - b) <= tol * (1 + std::abs(a) + std::abs(b)); }

// The corpus predicates, as the corpus test reads them; empty when the predicate holds.
QString failing(const QJsonArray& c, const CompiledFigure& f)
{
    const QString kind = c.at(0).toString();
    std::vector<Vec3> p;
    double number = 0;
    for (int k = 1; k < c.size(); ++k) {
        if (c.at(k).isDouble()) {
            number = c.at(k).toDouble();
            continue;
        }
        const auto v = f.point(c.at(k).toString());
        if (!v)
            return QStringLiteral("no point ") + c.at(k).toString();
        p.push_back(*v);
    }
    const double e = 1e-6;
    bool ok = false;
    if (kind == u"midpoint")
        ok = d(p[0], {(p[1].x + p[2].x) / 2, (p[1].y + p[2].y) / 2, 0}) < e * (1 + d(p[1], p[2]));
    else if (kind == u"perp")
        ok = std::abs(dot2(p[0], p[1], p[2], p[3])) <= e * d(p[0], p[1]) * d(p[2], p[3]) && d(p[0], p[1]) > e;
    else if (kind == u"parallel")
        ok = std::abs(cross2(p[0], p[1], p[2], p[3])) <= e * d(p[0], p[1]) * d(p[2], p[3]);
    else if (kind == u"collinear")
        ok = std::abs(cross2(p[0], p[1], p[0], p[2])) <= e * (1 + d(p[0], p[1]) * d(p[0], p[2]));
    else if (kind == u"equal")
        ok = close(d(p[0], p[1]), d(p[2], p[3]));
    else if (kind == u"ratio")
        ok = close(d(p[0], p[1]) / d(p[2], p[3]), number, 1e-4);
    else if (kind == u"angle")
        ok = close(std::atan2(std::abs(cross2(p[1], p[0], p[1], p[2])), dot2(p[1], p[0], p[1], p[2])) * 180 / std::numbers::pi, number, 1e-4);
    else if (kind == u"concyclic") {
        const double ax = p[0].x, ay = p[0].y, bx = p[1].x, by = p[1].y, cx = p[2].x, cy = p[2].y;
        const double q = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
        if (std::abs(q) > e) {
            const double ux = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) + (cx * cx + cy * cy) * (ay - by)) / q;
            const double uy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) + (cx * cx + cy * cy) * (bx - ax)) / q;
            ok = close(d({ux, uy, 0}, p[3]), d({ux, uy, 0}, p[0]));
        }
    } else if (kind == u"tangent")
        ok = d(p[0], p[1]) > e && close(std::abs(cross2(p[0], p[1], p[0], p[2])) / d(p[0], p[1]), d(p[2], p[3]));
    else if (kind == u"between")
        ok = std::abs(cross2(p[1], p[2], p[1], p[0])) <= e * (1 + d(p[1], p[2]) * d(p[1], p[0])) && dot2(p[1], p[0], p[1], p[2]) > 0
             && dot2(p[2], p[0], p[2], p[1]) > 0;
    else if (kind == u"outsideSegment")
        ok = dot2(p[1], p[0], p[1], p[2]) < 0 || dot2(p[2], p[0], p[2], p[1]) < 0;
    else if (kind == u"oppositeSides")
        ok = cross2(p[2], p[3], p[2], p[0]) * cross2(p[2], p[3], p[2], p[1]) < 0;
    else if (kind == u"distinct")
        ok = d(p[0], p[1]) > 1e-3;
    else if (kind == u"outsideCircle")
        ok = d(p[0], p[1]) > d(p[2], p[1]) + 1e-3;
    else
        return QStringLiteral("unknown predicate ") + kind;
    return ok ? QString() : QString::fromUtf8(QJsonDocument(c).toJson(QJsonDocument::Compact));
}

// What is wrong with one problem drawn through the record; empty when nothing is.
QString problemFault(const QJsonObject& problem)
{
    const QString expect = problem.value(u"expect").toString(QStringLiteral("ok"));
    const ProblemResult r = generateFromProblem(problem.value(u"text").toString(), RequestedMode::Plane, PlanePath::Record);
    if (expect == u"fail")
        return !r.ok && r.reason == problem.value(u"reason").toString() ? QString() : QStringLiteral("expected failure ") + problem.value(u"reason").toString();
    if (!r.ok)
        return r.reason + QStringLiteral(": ") + r.message.left(60);
    if (r.partial != (expect == u"partial")) {
        // Why the full figure was not drawn.
        const ProblemReading reading = PlaneRuleCatalogue::instance().read(problem.value(u"text").toString());
        QStringList named;
        for (const Clause& c : reading.clauses)
            if (c.hasGeometry)
                named << pointNamesInClause(c.text);
        const PlaneOutcome full = ConstructionPipeline::run(reading.intents, named);
        return QStringLiteral("partial %1 (%2: %3): %4")
            .arg(r.partial)
            .arg(full.reason, full.detail.section(u'\n', 0, 0), r.partialMessage.section(u'\n', 2).replace(u'\n', u' '));
    }
    const CompiledFigure f = compileFigureCode(r.code);
    if (!f.errs.empty())
        return QStringLiteral("compile: ") + f.errorTexts().join(u' ');
    QStringList faults;
    for (const char* list : {"checks", "facts"})
        for (const QJsonValue& c : problem.value(QLatin1String(list)).toArray())
            if (const QString why = failing(c.toArray(), f); !why.isEmpty())
                faults << why;
    for (const QJsonValue& item : problem.value(u"todo").toArray())
        if (!r.partialMessage.contains(item.toString()))
            faults << QStringLiteral("todo lacks ") + item.toString();
    if (problem.contains(u"rightMarks") && int(f.rights.size()) != problem.value(u"rightMarks").toInt())
        faults << QStringLiteral("%1 right marks").arg(f.rights.size());
    if (!faults.isEmpty())
        return faults.join(QStringLiteral("; "));
    for (auto it = f.free.begin(); it != f.free.end(); ++it) {
        const Vec3 p = f.pts.value(it.key());
        const CompiledFigure moved = compileFigureCode(updateFreePointInSource(r.code, f, it.key(), Vec3{p.x + 0.23, p.y - 0.17, 0}));
        for (const QJsonValue& c : problem.value(u"checks").toArray())
            if (const QString why = failing(c.toArray(), moved); !why.isEmpty())
                return QStringLiteral("after moving %1: %2").arg(it.key(), why);
    }
    return {};
}

// The engine still draws through its older builder; this keeps the record path from losing
// ground while it catches up. Raise the floor when more problems pass; every fault is listed.
constexpr int kRecordPathFloor = 161;

TEST(RecordCorpusTest, RecordPathKeepsItsShareOfTheCorpus)
{
    const QString dir = QStringLiteral(BRIVO_SOURCE_DIR "/figures/testdata/problems");
    int total = 0, passed = 0;
    QStringList faults;
    for (const QString& name : QDir(dir).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile file(dir + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const QJsonValue& p : QJsonDocument::fromJson(file.readAll()).object().value(u"problems").toArray()) {
            ++total;
            const QString fault = problemFault(p.toObject());
            if (fault.isEmpty())
                ++passed;
            else
                faults << name + u'#' + p.toObject().value(u"id").toString() + QStringLiteral(": ") + fault;
        }
    }
    std::cout << "record path: " << passed << " of " << total << " corpus problems pass\n";
    EXPECT_GE(passed, kRecordPathFloor) << faults.join(u'\n').toStdString();
}

} // namespace
} // namespace brivo::figures::construction
