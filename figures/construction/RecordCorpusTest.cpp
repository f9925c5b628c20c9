// The problem corpus drawn through the plane figure record, with every fault listed.
#include "figures/construction/ConstructionPipeline.h"
#include "figures/problem/CorpusPredicates.h"
#include "figures/problem/PlaneRuleCatalogue.h"
#include "figures/problem/ProblemTextEngine.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <iostream>

namespace brivo::figures::construction {
namespace {

using namespace brivo::figures::problem;

// Why the full figure was not drawn, for a problem that came out partial.
QString whyPartial(const QString& text)
{
    // Reads the problem text again and collects the point names of the clauses that carry
    // geometry, so the full pipeline sees the same named points as the record path.
    const ProblemReading reading = PlaneRuleCatalogue::instance().read(text);
    QStringList named;
    for (const Clause& c : reading.clauses)
        if (c.hasGeometry)
            named << pointNamesInClause(c.text);
    const PlaneOutcome full = ConstructionPipeline::run(reading.intents, named);
    // Only the first line of the detail is kept, as in "(reason: first line)", so each fault stays
    // on one line.
    return QStringLiteral("(%1: %2)").arg(full.reason, full.detail.section(u'\n', 0, 0));
}

QString problemFault(const QJsonObject& problem)
{
    const QString text = problem.value(u"text").toString();
    const ProblemResult r = generateFromProblem(text, RequestedMode::Plane, PlanePath::Record);
    QStringList faults = CorpusPredicates::problemFaults(problem, r);
    // An empty string means the problem passed; the caller counts it as a pass.
    if (faults.isEmpty())
        return {};
    // The pipeline's reason is added only when the problem was expected to succeed ("expect"
    // defaults to "ok") and a partial figure came out.
    if (r.ok && r.partial && problem.value(u"expect").toString(QStringLiteral("ok")) == u"ok")
        faults << whyPartial(text);
    return faults.join(QStringLiteral("; "));
}

// The test fails when fewer corpus problems than this pass on the record path.
constexpr int kRecordPathFloor = 209;

TEST(RecordCorpusTest, RecordPathKeepsItsShareOfTheCorpus)
{
    const QString dir = QStringLiteral(BRIVO_SOURCE_DIR "/figures/testdata/problems");
    int total = 0, passed = 0;
    QStringList faults;
    // Files are read in name order, so the count and fault list come out the same on each run.
    for (const QString& name : QDir(dir).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile file(dir + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // A file that does not parse as JSON gives an empty problems array and adds nothing to the
        // total.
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
    // Setting BRIVO_LIST_FAULTS prints every fault even when the floor is met; otherwise they
    // appear only in the failure message.
    if (qEnvironmentVariableIsSet("BRIVO_LIST_FAULTS"))
        std::cout << faults.join(u'\n').toStdString() << "\n";
    EXPECT_GE(passed, kRecordPathFloor) << faults.join(u'\n').toStdString();
}

} // namespace
} // namespace brivo::figures::construction
