// The problem corpus: textbook-style statements kept as data in figures/testdata/problems.
// Each problem is drawn, compiled, and checked by geometric predicates; the relations in
// "checks" must survive dragging every free point, the given measures in "facts" hold for the
// figure as drawn.
#include "figures/problem/CorpusPredicates.h"
#include "figures/problem/ProblemTextEngine.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace brivo::figures::problem {
namespace {

QString corpusDir()
{
    return QStringLiteral(BRIVO_SOURCE_DIR "/figures/testdata/problems");
}

void runProblem(const QJsonObject& problem, const QString& file)
{
    const QString id = file + u'#' + problem.value(u"id").toString();
    const ProblemResult r = generateFromProblem(problem.value(u"text").toString(), RequestedMode::Plane);
    const QStringList faults = CorpusPredicates::problemFaults(problem, r);
    EXPECT_TRUE(faults.isEmpty()) << id.toStdString() << ": " << faults.join(u'\n').toStdString();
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
                EXPECT_FALSE(p.toObject().value(u"checks").toArray().isEmpty()
                             && p.toObject().value(u"facts").toArray().isEmpty())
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
