// Shapes drawn through the plane figure record keep what their kind says when a free vertex is
// dragged: the vertices the kind fixes are written as constructions from the others, at the
// places of the shape's template.
#include "figures/construction/ConstructionPipeline.h"
#include "figures/construction/FigurePredicates.h"
#include "figures/construction/ShapeTemplates.h"
#include "figures/language/FigureCompiler.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace brivo::figures::construction {
namespace {

Intent drawShape(const char* shape, const char* variant, const QStringList& labels, QHash<QString, QPointF> coords = {})
{
    Intent i;
    i.op = Intent::Op::DrawShape;
    i.kind = QString::fromLatin1(shape);
    i.variant = QString::fromLatin1(variant);
    i.refs = labels;
    i.explicitCoords = std::move(coords);
    return i;
}

CompiledFigure drawn(const std::vector<Intent>& intents, QString* code)
{
    const PlaneOutcome o = ConstructionPipeline::run(intents, {});
    EXPECT_TRUE(o.ok) << o.reason.toStdString() << ": " << o.detail.toStdString();
    *code = o.figure.code;
    const CompiledFigure f = compileFigureCode(o.figure.code);
    EXPECT_TRUE(f.errs.empty()) << f.errorTexts().join(u' ').toStdString() << "\n" << code->toStdString();
    return f;
}

// Every relation holds on the figure as drawn and after each free point is dragged.
void expectRelationsLive(const QString& code, const CompiledFigure& f, const QJsonArray& relations)
{
    auto expectAll = [&](const CompiledFigure& g, const std::string& where) {
        for (const QJsonValue& r : relations)
            EXPECT_EQ(FigurePredicates::fault(r.toArray(), g), QString())
                << where << ": " << FigurePredicates::describe(r.toArray()).toStdString() << "\n"
                << code.toStdString();
    };
    expectAll(f, "as drawn");
    for (auto it = f.free.begin(); it != f.free.end(); ++it) {
        const Vec3 p = f.pts.value(it.key());
        const CompiledFigure moved =
            compileFigureCode(updateFreePointInSource(code, f, it.key(), Vec3{p.x + 0.37, p.y - 0.29, 0}));
        ASSERT_TRUE(moved.errs.empty()) << it.key().toStdString();
        expectAll(moved, "after moving " + it.key().toStdString());
    }
}

struct ShapeCase {
    const char* name;
    const char* shape;
    const char* variant;
    const char* labels;
    int freeVertices;      // what the kind leaves free to drag
    const char* relations; // corpus predicates, as JSON
};

class KindKept : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(KindKept, AtTheTemplatePlacesAndAfterDragging)
{
    const ShapeCase& c = GetParam();
    QStringList labels;
    for (const QChar ch : QString::fromLatin1(c.labels))
        labels << QString(ch);
    QString code;
    const CompiledFigure f = drawn({drawShape(c.shape, c.variant, labels)}, &code);
    EXPECT_EQ(int(f.free.size()), c.freeVertices) << code.toStdString();
    const ShapeTemplate t = ShapeTemplates::find(QString::fromLatin1(c.shape), QString::fromLatin1(c.variant));
    ASSERT_EQ(t.points.size(), size_t(labels.size()));
    for (int k = 0; k < labels.size(); ++k) {
        const auto p = f.point(labels[k]);
        ASSERT_TRUE(p.has_value()) << labels[k].toStdString();
        EXPECT_NEAR(p->x, t.points[size_t(k)].x(), 1e-4) << labels[k].toStdString();
        EXPECT_NEAR(p->y, t.points[size_t(k)].y(), 1e-4) << labels[k].toStdString();
    }
    expectRelationsLive(code, f, QJsonDocument::fromJson(c.relations).array());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, KindKept,
    ::testing::Values(
        ShapeCase{"rightAtA", "triangle", "right-at-A", "ABC", 2, R"([["perp","A","B","A","C"]])"},
        ShapeCase{"rightAtB", "triangle", "right-at-B", "ABC", 2, R"([["perp","B","A","B","C"]])"},
        ShapeCase{"rightAtC", "triangle", "right-at-C", "ABC", 2, R"([["perp","C","A","C","B"]])"},
        ShapeCase{"isoscelesAtC", "triangle", "isoceles-AB", "ABC", 2, R"([["equal","C","A","C","B"]])"},
        ShapeCase{"isoscelesAtA", "triangle", "isoceles-BC", "ABC", 2, R"([["equal","A","B","A","C"]])"},
        ShapeCase{"isoscelesAtB", "triangle", "isoceles-CA", "ABC", 2, R"([["equal","B","A","B","C"]])"},
        ShapeCase{"equilateral", "triangle", "equilateral", "ABC", 2, R"([["equal","A","B","B","C"],["equal","A","B","A","C"]])"},
        ShapeCase{
            "square", "square", "standard", "ABCD", 2,
            R"([["perp","A","B","B","C"],["equal","A","B","B","C"],["parallel","A","B","D","C"],["parallel","A","D","B","C"]])"},
        ShapeCase{
            "rectangle", "rectangle", "standard", "ABCD", 2,
            R"([["perp","A","B","B","C"],["parallel","A","B","D","C"],["parallel","A","D","B","C"],["ratio","A","B","B","C",1.6]])"},
        ShapeCase{"tallRectangle", "rectangle", "tall", "ABCD", 2, R"([["perp","A","B","B","C"],["perp","C","D","D","A"]])"},
        ShapeCase{
            "rhombus", "rhombus", "standard", "ABCD", 2,
            R"([["equal","A","B","B","C"],["equal","B","C","C","D"],["parallel","A","B","D","C"],["parallel","A","D","B","C"]])"},
        ShapeCase{"parallelogram", "parallelogram", "standard", "ABCD", 3,
                  R"([["parallel","A","B","D","C"],["parallel","A","D","B","C"]])"},
        ShapeCase{"rightTrapezoid", "trapezoid", "right", "ABCD", 3,
                  R"([["parallel","A","B","D","C"],["perp","A","B","A","D"]])"},
        ShapeCase{"isoscelesTrapezoid", "trapezoid", "isoceles", "ABCD", 3,
                  R"([["parallel","A","B","D","C"],["equal","A","D","B","C"]])"},
        ShapeCase{"trapezoid", "trapezoid", "general", "ABCD", 3, R"([["parallel","A","B","D","C"]])"},
        ShapeCase{"quadrilateral", "quadrilateral", "any", "ABCD", 4, R"([["distinct","A","C"]])"}),
    [](const auto& test) { return std::string(test.param.name); });

// A right triangle whose sides the problem gives (as coordinates the rules worked out) keeps
// them and stays right; coordinates that contradict the kind stay free where given, and the
// triangle is then refused as not right.
TEST(ShapeVertices, GivenCoordinatesAreKept)
{
    const QStringList abc{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    QString code;
    const CompiledFigure right =
        drawn({drawShape("triangle", "right-at-A", abc, {{"A", {0, 0}}, {"B", {3, 0}}, {"C", {0, 4}}})}, &code);
    EXPECT_EQ(right.free.size(), 2u) << code.toStdString();
    EXPECT_NEAR(right.point(QStringLiteral("C"))->y, 4, 1e-9);
    expectRelationsLive(code, right,
                        QJsonDocument::fromJson(R"([["perp","A","B","A","C"],["ratio","A","C","A","B",1.3333333333]])").array());

    const PlaneOutcome given =
        ConstructionPipeline::run({drawShape("triangle", "right-at-A", abc, {{"A", {0, 0}}, {"B", {3, 0}}, {"C", {1, 4}}})}, abc);
    EXPECT_EQ(PlaneRecord::kindOf(*given.record.find(QStringLiteral("C"))), QStringLiteral("free"));
    EXPECT_EQ(given.record.find(QStringLiteral("C"))->value(u"x").toDouble(), 1);
    EXPECT_EQ(given.reason, QStringLiteral("verify-fail"));
}

Intent freePoint(const char* name)
{
    Intent i;
    i.kind = QStringLiteral("free");
    i.name = QString::fromLatin1(name);
    return i;
}

// A shape on vertices that exist already: the missing vertex of a parallelogram is its
// fourth corner, a square on a side turns away from the rest of the figure, a right angle
// between two given points lies on the circle on them as diameter, and an isosceles triangle
// on its apex and one end of its base turns that end about the apex.
TEST(ShapeVertices, ShapesOnExistingVertices)
{
    QString code;
    const CompiledFigure parallelogram = drawn(
        {drawShape("triangle", "any", {"A", "B", "C"}), drawShape("parallelogram", "standard", {"A", "B", "C", "D"})}, &code);
    expectRelationsLive(code, parallelogram,
                        QJsonDocument::fromJson(R"([["parallel","A","B","D","C"],["parallel","A","D","B","C"]])").array());

    const CompiledFigure square = drawn(
        {drawShape("triangle", "right-at-A", {"A", "B", "C"}), drawShape("square", "standard", {"B", "C", "D", "E"})}, &code);
    expectRelationsLive(code, square,
                        QJsonDocument::fromJson(R"([["perp","B","C","C","D"],["equal","B","C","C","D"],["perp","B","E","B","C"],)"
                                                R"(["equal","B","E","B","C"],["oppositeSides","D","A","B","C"]])")
                            .array());

    const CompiledFigure thales =
        drawn({freePoint("B"), freePoint("C"), drawShape("triangle", "right-at-A", {"A", "B", "C"})}, &code);
    expectRelationsLive(
        code, thales, QJsonDocument::fromJson(R"([["perp","A","B","A","C"],["distinct","A","B"],["distinct","A","C"]])").array());

    const CompiledFigure isosceles =
        drawn({freePoint("A"), freePoint("B"), drawShape("triangle", "isoceles-BC", {"A", "B", "C"})}, &code);
    expectRelationsLive(code, isosceles, QJsonDocument::fromJson(R"([["equal","A","B","A","C"],["distinct","B","C"]])").array());
}

} // namespace
} // namespace brivo::figures::construction
