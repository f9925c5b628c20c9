// The corpus predicates hold where the geometry says and fail where it does not, so that the
// tests that draw figures can catch one that breaks a stated relation.
#include "figures/construction/FigurePredicates.h"
#include "figures/language/FigureCompiler.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace brivo::figures::construction {
namespace {

// A right angle at A, M the midpoint of AB, the line AB and the circle about A through B drawn.
const char* const kFigure = "A = (0, 0)\nB = (4, 0)\nC = (0, 3)\nM = (2, 0)\nduong A B\ntron A B";

struct PredicateCase {
    const char* predicate;
    const char* fault; // empty when it holds, else how the fault starts
};

class Predicate : public ::testing::TestWithParam<PredicateCase> {};

TEST_P(Predicate, HoldsOrSaysWhy)
{
    static const CompiledFigure figure = compileFigureCode(QString::fromLatin1(kFigure));
    const QString fault = FigurePredicates::fault(QJsonDocument::fromJson(GetParam().predicate).array(), figure);
    const QString expected = QString::fromLatin1(GetParam().fault);
    if (expected.isEmpty())
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    else
        EXPECT_TRUE(fault.startsWith(expected)) << fault.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Corpus, Predicate,
    ::testing::Values(
        PredicateCase{R"(["perp","A","B","A","C"])", ""}, PredicateCase{R"(["perp","A","B","B","C"])", "does not hold"},
        PredicateCase{R"(["midpoint","M","A","B"])", ""}, PredicateCase{R"(["midpoint","M","A","C"])", "does not hold"},
        PredicateCase{R"(["equal","A","B","A","C"])", "does not hold"},
        PredicateCase{R"(["ratio","A","B","A","C",1.3333333])", ""}, PredicateCase{R"(["angle","B","A","C",90])", ""},
        PredicateCase{R"(["between","M","A","B"])", ""}, PredicateCase{R"(["outsideSegment","M","A","B"])", "does not hold"},
        PredicateCase{R"(["drawnLine","A","M"])", ""}, PredicateCase{R"(["drawnLine","A","C"])", "does not hold"},
        PredicateCase{R"(["onDrawnCircle","A","B"])", ""}, PredicateCase{R"(["onDrawnCircle","B","A"])", "does not hold"},
        PredicateCase{R"(["sameRatio","A","B","A","C","A","M","A","C"])", "does not hold"},
        PredicateCase{R"(["perp","A","B","A","X"])", "no point X"},
        PredicateCase{R"(["perp","A","B","A"])", "unknown predicate or wrong arity"},
        PredicateCase{R"(["parallelish","A","B","A","C"])", "unknown predicate or wrong arity"}));

} // namespace
} // namespace brivo::figures::construction
