// The problem corpus: textbook-style statements kept as data in figures/testdata/problems.
// Each problem is drawn, compiled, and checked by geometric predicates; the relations in
// "checks" must survive dragging every free point, the given measures in "facts" hold for the
// figure as drawn.
#include "figures/language/FigureCompiler.h"
#include "figures/problem/CorpusPredicates.h"
#include "figures/problem/PlaneRuleCatalogue.h"
#include "figures/problem/ProblemTextEngine.h"
#include "figures/problem/StatedMeasures.h"
#include "figures/problem/TextRepairs.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace brivo::figures::problem {
namespace {

// Builds the corpus folder from BRIVO_SOURCE_DIR, a macro the build must define, so the data files
// are read from the source tree whatever the working directory of the test run.
QString corpusDir()
{
    return QStringLiteral(BRIVO_SOURCE_DIR "/figures/testdata/problems");
}

// Draws one corpus problem in plane mode and records one failure that holds every fault
// CorpusPredicates reports. The "file#id" label names the entry. EXPECT_TRUE is used so that one
// bad problem does not stop the problems after it.
void runProblem(const QJsonObject& problem, const QString& file)
{
    const QString id = file + u'#' + problem.value(u"id").toString();
    const ProblemResult r = generateFromProblem(problem.value(u"text").toString(), RequestedMode::Plane);
    const QStringList faults = CorpusPredicates::problemFaults(problem, r);
    EXPECT_TRUE(faults.isEmpty()) << id.toStdString() << ": " << faults.join(u'\n').toStdString();
}

// Collects every problem object of every file in the corpus folder and tags each with its file
// name under "file". A file that cannot be opened is skipped. A file that is not valid JSON parses
// to an empty object, so it adds no problems. The second test is the one that asserts the files
// are well formed.
std::vector<QJsonObject> corpusProblems()
{
    std::vector<QJsonObject> out;
    // entryList sorts by name, so problems are gathered in file-name order.
    for (const QString& name : QDir(corpusDir()).entryList(QDir::Files, QDir::Name)) {
        QFile file(corpusDir() + u'/' + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QJsonValue& p : QJsonDocument::fromJson(file.readAll()).object().value(u"problems").toArray()) {
            QJsonObject o = p.toObject();
            o.insert(QStringLiteral("file"), name);
            out.push_back(o);
        }
    }
    return out;
}

// Every measure a drawn problem gives either holds on the compiled figure or is on the
// to-do list of a partial result; and every number of the given clauses belongs to a measure
// read (a number no measure explains was dropped), or to a clause left on the to-do list.
TEST(ProblemCorpusTest, EveryGivenMeasureShapesTheFigureOrIsOnTheToDoList)
{
    // The lookbehind refuses a digit that follows a letter, a digit or a prime. This keeps point
    // names such as "A1" out, and a number such as "12" is matched once and not again from its
    // inner "2". A decimal written "2,5" or "2.5" is matched whole.
    static const QRegularExpression number = engineRegex(QStringLiteral("(?<![A-Za-z0-9'])\\d+(?:[.,]\\d+)?"));
    int measures = 0;
    for (const QJsonObject& problem : corpusProblems()) {
        const QString id = problem.value(u"file").toString() + u'#' + problem.value(u"id").toString();
        const QString text = problem.value(u"text").toString();
        const ProblemResult r = generateFromProblem(text, RequestedMode::Plane);
        // A text the engine cannot draw at all has no figure to hold measures, so only drawn
        // results, full or partial, are counted here.
        if (!r.ok)
            continue;
        // The measures and the number scan below both run over this same stated text, so the
        // positions found by indexOf and globalMatch refer to one string.
        const QString stated = PlaneRuleCatalogue::instance().read(text).stated;
        const std::vector<StatedMeasure> given = statedMeasures(stated);
        measures += int(given.size());
        // Each measure that does not hold must appear quoted as «…» in the partial message. A full
        // result with an unmet measure therefore always fails.
        for (const QString& m : unmetMeasures(compileFigureCode(r.code), given, r.intents))
            EXPECT_TRUE(r.partial && r.partialMessage.contains(QStringLiteral("«%1»").arg(m)))
                << id.toStdString() << ": " << m.toStdString() << " neither holds nor is on the to-do list";
        for (auto it = number.globalMatch(stated); it.hasNext();) {
            const auto n = it.next();
            const bool read = std::any_of(given.begin(), given.end(), [&](const StatedMeasure& m) {
                // Only the first occurrence of a measure's text is located. A number counts as
                // read when it lies inside that span: for "AB = 5 cm" found at 10, the "5" at
                // 15–16 lies within 10–19.
                const qsizetype at = stated.indexOf(m.text);
                return at >= 0 && at <= n.capturedStart() && n.capturedEnd() <= at + m.text.size();
            });
            // This is a plain substring test, so a number is excused whenever its digits appear
            // anywhere in the partial message.
            const bool onToDo = r.partial && r.partialMessage.contains(n.captured());
            EXPECT_TRUE(read || onToDo) << id.toStdString() << ": the number " << n.captured().toStdString() << " of «"
                                        << stated.toStdString() << "» is not read";
        }
    }
    // A floor on the total, so a change that makes statedMeasures return nothing for every problem
    // cannot pass silently.
    EXPECT_GE(measures, 100);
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
            // Entries marked "expect": "fail" may carry neither checks nor facts. Any other entry
            // with neither would pass without testing anything.
            if (p.toObject().value(u"expect").toString() != u"fail") {
                EXPECT_FALSE(p.toObject().value(u"checks").toArray().isEmpty()
                             && p.toObject().value(u"facts").toArray().isEmpty())
                    << name.toStdString() << "#" << p.toObject().value(u"id").toString().toStdString() << " checks nothing";
            }
            runProblem(p.toObject(), name);
            ++problems;
        }
    }
    // A floor on how many problems ran, so an emptied or unreadable corpus folder fails.
    EXPECT_GE(problems, 40);
}

} // namespace
} // namespace brivo::figures::problem
