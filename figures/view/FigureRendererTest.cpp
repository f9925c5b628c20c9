// The display list of figures: which segments are dashed, fit, solids of revolution, texts,
// bounded axes, and painting it.
#include "figures/view/FigureRenderer.h"
#include "figures/language/FigureCompiler.h"
#include "figures/language/FigureTemplates.h"
#include "figures/view/DisplayListPainter.h"
#include "figures/view/FigureNumberFormat.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <set>

namespace brivo::figures {
namespace {

// Tests build display lists from compiled figure code, taken from a template or written inline,
// under chosen view angles and boxes, and check what the items say. They cover which segments come
// out dashed, where a flat point lands, which rims, equators and silhouettes appear, the texts of
// measures, coordinates and ticks, and how many items axes produce. The helpers build lists in a
// fixed 400 by 360 box and turn segment keys into sorted name pairs, so expected sets match
// whatever order the endpoints were written in. The number formatter is tested on its own, and a
// last test paints a figure into an image and samples pixels.
QString renderText(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Segment keys as sorted pairs, so that "DA" and "AD" are the same edge.
std::string edgeKey(const QString& key, const CompiledFigure& fig)
{
    // Tries each point name in figure order as a prefix and accepts a split only when the rest is
    // also a point name. A key like "C'C" therefore fails with prefix C (rest "'C") and splits as
    // C' and C; the first working prefix in fig.order wins.
    for (const QString& a : fig.order)
        if (key.startsWith(a) && fig.pts.contains(key.mid(a.size()))) {
            const QString b = key.mid(a.size());
            return (a < b ? a + u'-' + b : b + u'-' + a).toStdString();
        }
    // A key that splits into no two known names comes back unchanged, so it can only equal an
    // expected entry written exactly the same way.
    return key.toStdString();
}

// Collects only Segment items drawn dashed, normalised by edgeKey; rims, equators and other roles
// are not looked at.
std::set<std::string> dashedSegments(const CompiledFigure& fig, const FigureViewState& view)
{
    const DisplayList list = buildFigureDisplayList(fig, view, QRectF(0, 0, 400, 360));
    std::set<std::string> out;
    for (const DisplayItem* item : list.all(DisplayRole::Segment))
        if (item->dashed())
            out.insert(edgeKey(item->key, fig));
    return out;
}

// Sorts each "X-Y" entry the same way edgeKey does, so "D-A" and "A-D" both become "A-D". Each
// entry needs a dash between the two names.
std::set<std::string> edges(std::initializer_list<const char*> pairs)
{
    std::set<std::string> out;
    for (const char* p : pairs) {
        const QStringList ab = renderText(p).split(u'-');
        out.insert((ab[0] < ab[1] ? ab[0] + u'-' + ab[1] : ab[1] + u'-' + ab[0]).toStdString());
    }
    return out;
}

// One hidden-line case: optional template plus extra code, the view angles th and ph, the 3D flag,
// and the exact set of segments expected dashed.
struct HiddenCase {
    const char* name;
    const char* templateId; // or nullptr: code alone
    const char* extraCode;
    double th, ph;
    bool mode3;
    std::set<std::string> dashed;
};

class HiddenLines : public ::testing::TestWithParam<HiddenCase> {};

TEST_P(HiddenLines, DashExactlyTheHiddenSegments)
{
    const HiddenCase& c = GetParam();
    // The template code comes first and the extra code follows after a newline, so the extra lines
    // can use the template's point names.
    QString code = c.templateId ? renderText(findFigureTemplate(c.templateId)->code) : QString();
    code += u'\n' + renderText(c.extraCode);
    const CompiledFigure fig = compileFigureCode(code);
    // A compile error stops the case here and prints every error text, rather than comparing dash
    // sets of a broken figure.
    ASSERT_TRUE(fig.errs.empty()) << fig.errorTexts().join(u'\n').toStdString();
    FigureViewState view;
    view.th = c.th;
    view.ph = c.ph;
    view.mode3 = c.mode3;
    // Sets are compared for equality, so an extra dashed segment fails the case just as a missing
    // one does.
    EXPECT_EQ(dashedSegments(fig, view), c.dashed);
}

// A pyramid with two extra segments A-M and B-N and their crossing I, written without a template;
// both extra segments are expected dashed along with the hidden base edges.
constexpr const char* kSection =
    "A = (-2, -1.5, 0)\nB = (2, -1.5, 0)\nC = (2, 1.5, 0)\nD = (-2, 1.5, 0)\nS = (-2, -1.5, 3)\nkhoi S A B C D\n"
    "M = trungdiem(S, C)\nN = trungdiem(S, D)\ndoan A M\ndoan B N\nI = giaodiem(A, M, B, N)\nto A B M N cam";
// A tetrahedron given only by segments, with no solid line. The two cases below expect different
// hidden edges for the two views.
constexpr const char* kTetraBySegments =
    "A = (0,0,0)\nB = (3,0,0)\nC = (0,3,0)\nS = (0,0,3)\ndoan S A\ndoan S B\ndoan S C\ndoan A B C A";

// Most templates use the view -0.45, 0.32, and the oxyz ones use -2.0, 0.35. The lambda names each
// generated test after the case's name field.
INSTANTIATE_TEST_SUITE_P(
    Templates, HiddenLines,
    ::testing::Values(HiddenCase{"regularSquarePyramid", "chop_deu_sabcd", "", -0.45, 0.32, true,
                                 edges({"S-A", "A-B", "D-A", "A-C", "B-D", "S-O"})},
                      HiddenCase{"pyramid", "chop_sabcd", "", -0.45, 0.32, true, edges({"S-D", "D-A", "C-D"})},
                      HiddenCase{"pyramidSa", "chop_sabcd_sa", "", -0.45, 0.32, true, edges({"S-A", "A-B", "D-A"})},
                      HiddenCase{"triangularPyramid", "chop_sabc", "", -0.45, 0.32, true, edges({"S-C", "C-A", "B-C"})},
                      HiddenCase{"triangularPyramidSa", "chop_sabc_sa", "", -0.45, 0.32, true, edges({"C-A"})},
                      HiddenCase{"prism", "lang_tru", "", -0.45, 0.32, true, edges({"A-C", "C-B", "C'-C"})},
                      HiddenCase{"box", "hinh_hop", "", -0.45, 0.32, true, edges({"A-D", "D-C", "D'-D"})},
                      HiddenCase{"tetrahedron", "tu_dien_deu", "", -0.45, 0.32, true, edges({"D-C", "C-A", "B-C", "D-O"})},
                      HiddenCase{"octahedron", "bat_dien_deu", "", -0.45, 0.32, true, edges({"S-B", "A-B", "B-C", "S'-B"})},
                      HiddenCase{"hexagonalPyramid", "chop_luc_giac", "", -0.45, 0.32, true,
                                 edges({"S-D", "C-D", "S-E", "D-E", "E-F", "S-O", "A-D"})},
                      HiddenCase{"oxyzBox", "oxyz_hop", "", -2.0, 0.35, true, edges({"O-A", "O-C", "O-O'"})},
                      HiddenCase{"oxyzTetrahedron", "oxyz_chop", "", -2.0, 0.35, true, edges({"O-A", "O-B", "O-C"})}),
    [](const auto& test) { return std::string(test.param.name); });

// The extra lines restate S-A and S-C with trailing words. In every view, flat included, S-A stays
// solid and S-C is dashed, while the other hidden edges change with the view. Without them, flat
// mode dashes nothing, and a segment outside and behind the solid stays solid.
INSTANTIATE_TEST_SUITE_P(
    Rules, HiddenLines,
    ::testing::Values(
        HiddenCase{"forcedFlat", "chop_deu_sabcd", "doan S A lien\ndoan S C dut", -0.45, 0.32, false, edges({"S-C"})},
        HiddenCase{"forcedFromBelow", "chop_deu_sabcd", "doan S A lien\ndoan S C dut", -0.45, -0.5, true, edges({"S-C", "S-O"})},
        HiddenCase{"forcedFromAbove", "chop_deu_sabcd", "doan S A lien\ndoan S C dut", -0.45, 1.5, true,
                   edges({"S-C", "A-C", "B-D", "S-O"})},
        HiddenCase{"outsideBehindStaysSolid", "chop_deu_sabcd", "E = (-3, 4, 1)\nF = (3, 4, 1)\ndoan E F", -0.45, 0.32, true,
                   edges({"S-A", "A-B", "D-A", "A-C", "B-D", "S-O"})},
        HiddenCase{"flatNeverDashesUnforced", "chop_deu_sabcd", "", -0.45, 0.32, false, {}},
        HiddenCase{"sectionThroughInterior", nullptr, kSection, -0.45, 0.32, true, edges({"S-D", "D-A", "C-D", "A-M", "B-N"})},
        HiddenCase{"autoHullOxyzView", nullptr, kTetraBySegments, -2.0, 0.35, true, edges({"S-A", "A-B", "C-A"})},
        HiddenCase{"autoHullBookView", nullptr, kTetraBySegments, -0.45, 0.32, true, edges({"S-C", "B-C", "C-A"})}),
    [](const auto& test) { return std::string(test.param.name); });

// Point A must land at a fixed offset from the box's top-left corner, so the fit is measured in
// the box's own position, not from the origin.
TEST(FigureRenderer, FitsAFlatTriangleIntoItsBox)
{
    const CompiledFigure fig = compileFigureCode(renderText(findFigureTemplate("tam_giac_2d")->code));
    FigureViewState view;
    view.mode3 = false;
    const DisplayList list = buildFigureDisplayList(fig, view, QRectF(100, 50, 400, 360));
    const DisplayItem* a = list.find(DisplayRole::PointDot, renderText("A"));
    ASSERT_NE(a, nullptr);
    EXPECT_NEAR(a->points[0].x(), 100 + 172.75, 0.01);
    EXPECT_NEAR(a->points[0].y(), 50 + 91.44, 0.01);
    // A box only 9 wide yields an empty list rather than a squeezed figure.
    EXPECT_TRUE(buildFigureDisplayList(fig, view, QRectF(0, 0, 9, 300)).items.empty());
}

TEST(FigureRenderer, CylinderRimsAndSilhouettesFollowTheView)
{
    const CompiledFigure fig = compileFigureCode(renderText(findFigureTemplate("hinh_tru")->code));
    // Counts solid and dashed SolidRim pieces whose key is the given centre name, for the given
    // elevation ph.
    auto rimDashes = [&](double ph, const char* centre) {
        FigureViewState view;
        view.ph = ph;
        int solid = 0, dashed = 0;
        for (const DisplayItem* item : buildFigureDisplayList(fig, view, QRectF(0, 0, 400, 400)).all(DisplayRole::SolidRim))
            if (item->key == renderText(centre))
                (item->dashed() ? dashed : solid)++;
        return std::pair{solid, dashed};
    };
    EXPECT_EQ(rimDashes(0.32, "O'").second, 0); // top rim all solid seen from above
    EXPECT_GT(rimDashes(0.32, "O").first, 0);
    EXPECT_GT(rimDashes(0.32, "O").second, 0); // back of the bottom rim dashed
    // Seen from below (ph -0.4) the roles swap: the bottom rim has no dashes and the top rim gains
    // some.
    EXPECT_EQ(rimDashes(-0.4, "O").second, 0);
    EXPECT_GT(rimDashes(-0.4, "O'").second, 0);
    // In the default view the cylinder has two silhouette lines, and its axis segment OO' must
    // exist and be dashed.
    const DisplayList list = buildFigureDisplayList(fig, {}, QRectF(0, 0, 400, 400));
    EXPECT_EQ(list.all(DisplayRole::Silhouette).size(), 2u);
    EXPECT_TRUE(list.find(DisplayRole::Segment, renderText("OO'"))->dashed());

    // The cone also shows two silhouettes, and at least one rim piece is dashed.
    const CompiledFigure cone = compileFigureCode(renderText(findFigureTemplate("hinh_non")->code));
    const DisplayList coneList = buildFigureDisplayList(cone, {}, QRectF(0, 0, 400, 400));
    EXPECT_EQ(coneList.all(DisplayRole::Silhouette).size(), 2u);
    const auto rims = coneList.all(DisplayRole::SolidRim);
    EXPECT_TRUE(std::any_of(rims.begin(), rims.end(), [](const DisplayItem* i) { return i->dashed(); }));
}

TEST(FigureRenderer, SphereEquatorIsHalfDashed)
{
    const CompiledFigure fig = compileFigureCode(renderText(findFigureTemplate("mat_cau")->code));
    // In the default view the equator must be split into both dashed and solid items, while the
    // sphere outline stays one item.
    const DisplayList list = buildFigureDisplayList(fig, {}, QRectF(0, 0, 400, 400));
    const auto equator = list.all(DisplayRole::Equator);
    EXPECT_TRUE(std::any_of(equator.begin(), equator.end(), [](const DisplayItem* i) { return i->dashed(); }));
    EXPECT_TRUE(std::any_of(equator.begin(), equator.end(), [](const DisplayItem* i) { return !i->dashed(); }));
    EXPECT_EQ(list.all(DisplayRole::SphereOutline).size(), 1u);
}

TEST(FigureRenderer, WritesMeasuresAndCoordinateLabels)
{
    // Mixes flat points A to D with 3D points P, Q, R. In flat mode a length prints with a decimal
    // comma to two places (AB is √2, giving "1,41"), an area as "S = " plus the value, and a
    // coordinate label as name(x; y).
    const CompiledFigure fig = compileFigureCode(
        renderText("A = (0, 0)\nB = (1, 1)\nC = (4, 0)\nD = (0, 3)\nP = (0, 0, 0)\nQ = (2, 0, 0)\nR = (0, 0, 2)\n"
                   "dodai A B\ndientich A C D\ndientich P Q R\ntoado B"));
    FigureViewState flat;
    flat.mode3 = false;
    const DisplayList list = buildFigureDisplayList(fig, flat, QRectF(0, 0, 500, 500));
    EXPECT_EQ(list.find(DisplayRole::Measure, renderText("AB"))->text, renderText("AB = 1,41"));
    EXPECT_EQ(list.find(DisplayRole::Measure, renderText("ACD"))->text, renderText("S = 6"));
    EXPECT_EQ(list.find(DisplayRole::Measure, renderText("PQR"))->text, renderText("S = 2"));
    EXPECT_EQ(list.find(DisplayRole::PointLabel, renderText("B"))->text, renderText("B(1; 1)"));
    // The default 3D view writes three coordinates in the same label.
    EXPECT_EQ(buildFigureDisplayList(fig, {}, QRectF(0, 0, 500, 500)).find(DisplayRole::PointLabel, renderText("B"))->text,
              renderText("B(1; 1; 0)"));

    // O is built from the template's points. Its label reads O(0; 0,15): 0.15 prints as a comma
    // decimal, not as a fraction.
    const CompiledFigure hbh =
        compileFigureCode(renderText(findFigureTemplate("hbh_2d")->code) + renderText("\nO = giaodiem(A, C, B, D)\ntoado O"));
    EXPECT_EQ(buildFigureDisplayList(hbh, flat, QRectF(0, 0, 500, 500)).find(DisplayRole::PointLabel, renderText("O"))->text,
              renderText("O(0; 0,15)"));
}

TEST(FigureRenderer, HiddenPointsHaveNoDotOrLabel)
{
    const CompiledFigure fig = compileFigureCode(renderText(findFigureTemplate("chop_cut_tam_giac")->code));
    const DisplayList list = buildFigureDisplayList(fig, {}, QRectF(0, 0, 400, 400));
    // In the default view S gets neither a dot nor a label, while A' still gets its label.
    EXPECT_EQ(list.find(DisplayRole::PointDot, renderText("S")), nullptr);
    EXPECT_EQ(list.find(DisplayRole::PointLabel, renderText("S")), nullptr);
    EXPECT_NE(list.find(DisplayRole::PointLabel, renderText("A'")), nullptr);
}

TEST(FigureRenderer, AxesDrawABoundedNumberOfMarks)
{
    // Each code asks for huge axis ranges or points far out. In both modes with overlays.onBoard
    // set, the list must stay under 4000 items, so marks are bounded rather than drawn one per
    // unit.
    for (const char* code :
         {"truc 1000000", "truc2d 1000000", "O = (0, 0)\nA = (100000, 3)\ntruc2d 5", "A = (1e12, 1e12)\ntruc2d 5"}) {
        const CompiledFigure fig = compileFigureCode(renderText(code));
        for (bool mode3 : {true, false}) {
            FigureViewState view;
            view.mode3 = mode3;
            FigureOverlays overlays;
            overlays.onBoard = true;
            const DisplayList list = buildFigureDisplayList(fig, view, QRectF(0, 0, 800, 600), {}, overlays);
            EXPECT_LT(list.items.size(), 4000u) << code;
        }
    }
}

// A circle of radius 1e199 on small axes: the ticks' values are written digit for digit, far too
// long to stand under a tick (and hundreds of them took seconds to outline), so they go without.
TEST(FigureRenderer, TicksOfHugeValuesGoWithoutTheirTexts)
{
    const CompiledFigure fig = compileFigureCode(renderText("truc2d 3 khongluoi\nA = (0, 0)\ntron A 1e199"));
    FigureViewState view;
    view.mode3 = false;
    const DisplayList list = buildFigureDisplayList(fig, view, QRectF(0, 0, 160, 120));
    const std::vector<const DisplayItem*> ticks = list.all(DisplayRole::Tick);
    EXPECT_FALSE(ticks.empty());
    // Each tick text must be 16 characters at most. An empty text passes, which is how the long
    // values are left out.
    for (const DisplayItem* item : ticks)
        EXPECT_LE(item->text.size(), 16) << item->text.toStdString();
}

TEST(FigureRenderer, OxyFrameLabelsTicksAndTheOrigin)
{
    const CompiledFigure fig = compileFigureCode(renderText(findFigureTemplate("oxy_diem")->code));
    FigureViewState view;
    view.mode3 = false;
    // The oxy template in flat mode must show x and y axes, a grid and a label for O.
    const DisplayList list = buildFigureDisplayList(fig, view, QRectF(0, 0, 600, 600));
    EXPECT_NE(list.find(DisplayRole::Axis, renderText("x")), nullptr);
    EXPECT_NE(list.find(DisplayRole::Axis, renderText("y")), nullptr);
    EXPECT_FALSE(list.all(DisplayRole::Grid).empty());
    // The guide of A = (3, 2) writes 3 and 2 at the feet, so the ticks there give way.
    int ticksAt3 = 0;
    for (const DisplayItem* t : list.all(DisplayRole::Tick))
        ticksAt3 += t->shape == DisplayItem::Shape::Text && t->text == renderText("3") && t->key == renderText("x");
    EXPECT_EQ(ticksAt3, 0);
    EXPECT_NE(list.find(DisplayRole::PointLabel, renderText("O")), nullptr);
}

// A value and the exact text formatCoordinate must return for it.
struct NumberCase {
    double value;
    const char* text;
};

TEST(FigureNumberFormat, CoordinatesReadAsFractionsOrCommaDecimals)
{
    // Simple fractions print as p/q (0.5 gives 1/2, 1.2 gives 6/5). Other values print with a
    // decimal comma to at most three places (0.1234 gives "0,123"). Tiny values such as -8.9e-16
    // or 1e-4 print as "0" with no sign.
    const NumberCase cases[] = {{0.5, "1/2"},     {-3, "-3"},      {2.5, "5/2"},      {-0.25, "-1/4"},
                                {0.125, "1/8"},   {1.2, "6/5"},    {0.05, "0,05"},    {1.0 / 3, "1/3"},
                                {4.0 / 3, "4/3"}, {-8.9e-16, "0"}, {0.1234, "0,123"}, {1e-4, "0"}};
    for (const NumberCase& c : cases)
        EXPECT_EQ(formatCoordinate(c.value), renderText(c.text)) << c.value;
    // formatMeasure keeps two decimals with a comma and drops a zero fraction, so 6 prints as "6".
    EXPECT_EQ(formatMeasure(std::sqrt(2.0)), renderText("1,41"));
    EXPECT_EQ(formatMeasure(6), renderText("6"));
}

TEST(FigureNumberFormat, HugeAndUndefinedValuesReadPlainly)
{
    // Whole numbers past 1e15 are written digit for digit: no fraction "2e15/2", no 64-bit
    // overflow, no "inf" from scaling.
    const double whole[] = {1e15,    -1e15, 9007199254740993.0,     9.2233720368547758e18, -9.2233720368547758e18, 1e19, -1e19,
                            1.5e300, 1e308, -1.7976931348623157e308};
    // Each text must parse back to exactly the same double and hold no comma or exponent. For
    // example, 9007199254740993.0 is stored as 2^53, so the digits must be those of that double.
    for (const double v : whole) {
        for (const QString& text : {formatCoordinate(v), formatMeasure(v)}) {
            bool ok = false;
            EXPECT_EQ(text.toDouble(&ok), v) << text.toStdString();
            EXPECT_TRUE(ok && !text.contains(u',') && !text.contains(u'e')) << text.toStdString();
        }
    }
    // The sign must survive for values past the 64-bit integer range.
    EXPECT_EQ(formatCoordinate(-1e19).front(), u'-');
    // NaN and both infinities print as "?" from either formatter.
    for (const double v : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        EXPECT_EQ(formatCoordinate(v), renderText("?"));
        EXPECT_EQ(formatMeasure(v), renderText("?"));
    }
    // Just below 1e15 the text is still plain digits. A half above 1e11 still becomes a fraction
    // (-123456789012.5 gives -246913578025/2), and formatMeasure keeps both decimals at 1e12 +
    // 0.25.
    EXPECT_EQ(formatCoordinate(999999999999999.0), renderText("999999999999999"));
    EXPECT_EQ(formatCoordinate(-123456789012.5), renderText("-246913578025/2"));
    EXPECT_EQ(formatMeasure(1e12 + 0.25), renderText("1000000000000,25"));
}

TEST(FigureRenderer, PaintsIntoAnImage)
{
    // Paints the template into a white image, then builds the same list again to find where the
    // dot of S lies, so the sampled pixel matches what was painted.
    const CompiledFigure fig = compileFigureCode(renderText(findFigureTemplate("chop_deu_sabcd")->code));
    QImage image(400, 360, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderCompiledFigure(painter, fig, {}, QRectF(0, 0, 400, 360));
    // Ending the painter finishes the painting before the pixels are read.
    painter.end();
    const DisplayList list = buildFigureDisplayList(fig, {}, QRectF(0, 0, 400, 360));
    const QPointF s = list.find(DisplayRole::PointDot, renderText("S"))->points[0];
    EXPECT_LT(qGray(image.pixel(s.toPoint())), 100);   // the dot of S is ink
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255)); // the corner stays paper
}

} // namespace
} // namespace brivo::figures
