// Compiling a 200-line figure, drawing a 3D frame while orbiting, how the convex hull and
// the hidden-line rule grow with the number of points, and orbiting and snapping dynamic shapes.
#include "figures/dynamic/MagneticSnap.h"
#include "figures/dynamic/ShapeDisplay.h"
#include "figures/dynamic/ShapeEdits.h"
#include "figures/dynamic/ShapeFactory.h"
#include "figures/language/ConvexHull.h"
#include "figures/language/FigureCompiler.h"
#include "figures/language/FigureTemplates.h"
#include "figures/view/DisplayListPainter.h"
#include "figures/view/FigureRenderer.h"
#include "figures/view/SegmentVisibility.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <cmath>

using namespace brivo::figures;
using brivo::JsonObject;

namespace {

// 200 statements: free points, constructions on them, and elements.
QString twoHundredLines()
{
    QString code;
    // The 40 free points lie on a circle of radius 3 at angle 0.7·i, with z cycling 0, 0.6, 1.2,
    // 1.8, 2.4 through i % 5; for example, i = 6 gives z = 0.6.
    for (int i = 0; i < 40; ++i)
        code +=
            QStringLiteral("P%1 = (%2, %3, %4)\n").arg(i).arg(std::cos(i * 0.7) * 3).arg(std::sin(i * 0.7) * 3).arg(i % 5 * 0.6);
    // Each midpoint pairs P_i with the point seven places on, wrapping around, so i = 35 uses P2.
    for (int i = 0; i < 40; ++i)
        code += QStringLiteral("M%1 = trungdiem(P%1, P%2)\n").arg(i).arg((i + 7) % 40);
    for (int i = 0; i < 40; ++i)
        code += QStringLiteral("H%1 = hinhchieu(M%1, P%2, P%3)   # chân đường vuông góc\n")
                    .arg(i)
                    .arg((i + 1) % 40)
                    .arg((i + 13) % 40);
    // The counts 40 + 40 + 40 + 1 + 40 + 39 make the 200 statements.
    code += QStringLiteral("khoi P0 P1 P2 P3 P4 P5 P6 P7 P8 P9\n");
    for (int i = 0; i < 40; ++i)
        code += QStringLiteral("doan M%1 H%1 xanh\n").arg(i);
    for (int i = 0; i < 39; ++i)
        code += QStringLiteral("vuong M%1 H%1 P%2\n").arg(i).arg((i + 1) % 40);
    return code;
}

void BM_Compile200Lines(benchmark::State& state)
{
    const QString code = twoHundredLines();
    for (auto _ : state) {
        // The code is compiled afresh on each iteration, so the timing covers the whole compile
        // and not a cached result.
        CompiledFigure fig = compileFigureCode(code);
        benchmark::DoNotOptimize(fig);
    }
}
BENCHMARK(BM_Compile200Lines)->Unit(benchmark::kMillisecond);

CompiledFigure orbitFigure()
{
    // The appended statements add a midpoint, a segment, an angle and a coordinate label, then a
    // cone and a sphere beside the template's pyramid.
    return compileFigureCode(QString::fromUtf8(findFigureTemplate("chop_deu_sabcd")->code)
                             + QStringLiteral("\nM = trungdiem(S, C)\ndoan A M\ngoc A S C\ntoado S\n")
                             + QStringLiteral("O2 = (4, 0, 0)\nT = (4, 0, 2)\nnon T O2 1.2\ncau O 0.8\n"));
}

// One orbiting frame: display list built and painted into an 800x600 image.
void BM_Draw3dFrame(benchmark::State& state)
{
    const CompiledFigure fig = orbitFigure();
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    FigureViewState view;
    int frame = 0;
    for (auto _ : state) {
        // The angle th sweeps from -0.45 to -0.45 + 0.011 × 499 = 5.039 and then repeats every 500
        // frames.
        view.th = -0.45 + 0.011 * (frame++ % 500);
        image.fill(Qt::white);
        // The painter lives only for the iteration, so its painting ends before the next fill
        // clears the image.
        QPainter painter(&image);
        renderCompiledFigure(painter, fig, view, QRectF(0, 0, 800, 600));
    }
}
BENCHMARK(BM_Draw3dFrame)->Unit(benchmark::kMillisecond);

void BM_DisplayList3d(benchmark::State& state)
{
    const CompiledFigure fig = orbitFigure();
    FigureViewState view;
    int frame = 0;
    for (auto _ : state) {
        view.th = -0.45 + 0.011 * (frame++ % 500);
        // This uses the same sweep as the frame benchmark but builds the list without painting it,
        // so the difference between the two is the painting cost.
        DisplayList list = buildFigureDisplayList(fig, view, QRectF(0, 0, 800, 600));
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_DisplayList3d)->Unit(benchmark::kMicrosecond);

// Where a frame's time goes: painting the display list only, with one kind of item left out
// (0 nothing, 1 texts, 2 dashed strokes, 3 circles, 4 polygons).
void BM_Paint3dListWithout(benchmark::State& state)
{
    const CompiledFigure fig = orbitFigure();
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    FigureViewState view;
    // The list is built once at the default view; only the painting is timed.
    DisplayList list = buildFigureDisplayList(fig, view, QRectF(0, 0, 800, 600));
    std::vector<DisplayItem> kept;
    for (const DisplayItem& item : list.items) {
        // Argument 0 matches no condition and keeps every item, which gives the baseline.
        const bool skip = (state.range(0) == 1 && item.shape == DisplayItem::Shape::Text)
                          || (state.range(0) == 2 && item.dashed())
                          || (state.range(0) == 3 && item.shape == DisplayItem::Shape::Circle)
                          || (state.range(0) == 4 && item.shape == DisplayItem::Shape::Polygon);
        if (!skip)
            kept.push_back(item);
    }
    list.items = kept;
    // The kept count shows how many items each variant left to paint.
    state.counters["items"] = double(kept.size());
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        paintDisplayList(painter, list);
    }
}
// DenseRange registers the five variants, 0 to 4.
BENCHMARK(BM_Paint3dListWithout)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// One orbiting frame of a dynamic solid on the board: yaw changes, the projection and the
// hidden edges are recomputed from the record, the display list is built and painted.
void BM_DynamicSolidOrbitFrame(benchmark::State& state)
{
    JsonObject solid =
        createDynamicShape(QStringLiteral("s"), QStringLiteral("pyramid_quad_reg"), 100, 100, 600, 500, ShapeOptions{});
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    int frame = 0;
    for (auto _ : state) {
        // Each frame feeds the previous frame's record back in; the last two arguments cycle
        // through frame % 500 and through -30 to 29.
        solid = orbitSolid(solid, -0.52, 0.30, frame % 500, (frame % 60) - 30);
        ++frame;
        image.fill(Qt::white);
        QPainter painter(&image);
        paintDisplayList(painter, buildShapeDisplayList(readShape(solid), QColor(0x1e, 0x29, 0x3b)));
    }
}
BENCHMARK(BM_DynamicSolidOrbitFrame)->Unit(benchmark::kMillisecond);

// The snap under the pointer on a page with 40 shapes (recomputed on every pointer move).
void BM_DynamicSnap40Shapes(benchmark::State& state)
{
    std::vector<JsonObject> shapes;
    const char* kinds[] = {"box_3d", "triangle", "pyramid_quad_reg", "rect", "prism_tri"};
    // The shapes form a grid of 8 columns 110 apart and 5 rows 120 apart, each 100 × 110; for
    // example, i = 9 spans (110, 120) to (210, 230).
    for (int i = 0; i < 40; ++i)
        shapes.push_back(createDynamicShape(QStringLiteral("s%1").arg(i), QString::fromLatin1(kinds[i % 5]), (i % 8) * 110,
                                            (i / 8) * 120, (i % 8) * 110 + 100, (i / 8) * 120 + 110, ShapeOptions{}));
    // The refs point into shapes, so that vector must not grow once they are taken.
    ObjectRefs refs;
    for (const JsonObject& o : shapes)
        refs.push_back(&o);
    int i = 0;
    for (auto _ : state) {
        // The pointer positions step through (37i mod 880, 53i mod 600), so successive calls probe
        // different places.
        auto snap = findMagneticSnap(refs, QPointF((i * 37) % 880, (i * 53) % 600), 18);
        ++i;
        benchmark::DoNotOptimize(snap);
    }
}
BENCHMARK(BM_DynamicSnap40Shapes)->Unit(benchmark::kMicrosecond);

// The link sync that runs after every edit: a page of 3,000 strokes, 10 shapes and 30 points
// anchored to them (nothing moved: the common case).
void BM_LinkSync3000Objects(benchmark::State& state)
{
    std::vector<JsonObject> objects;
    // The strokes have empty point lists, so they add only to the number of objects the sync must
    // pass over.
    for (int i = 0; i < 3000; ++i)
        objects.push_back(JsonObject{{"id", QStringLiteral("k%1").arg(i)}, {"type", "stroke"}, {"points", brivo::JsonArray{}}});
    for (int i = 0; i < 10; ++i)
        objects.push_back(createDynamicShape(QStringLiteral("s%1").arg(i), QStringLiteral("box_3d"), i * 80, 0, i * 80 + 70, 70,
                                             ShapeOptions{}));
    // There are three anchored points per shape, on s0 to s9 through i % 10.
    for (int i = 0; i < 30; ++i)
        objects.push_back(JsonObject{
            {"id", QStringLiteral("p%1").arg(i)},
            {"type", "point"},
            {"x", 0.0},
            {"y", 0.0},
            {"anchor",
             JsonObject{
                 {"kind", "shape_edge"}, {"objId", QStringLiteral("s%1").arg(i % 10)}, {"k1", "A"}, {"k2", "B"}, {"t", 0.5}}}});
    // The refs point into objects; the update loop below assigns in place and never resizes, so
    // the pointers stay valid.
    ObjectRefs refs;
    for (const JsonObject& o : objects)
        refs.push_back(&o);
    // One sync run before timing applies any corrections, so the timed calls see settled geometry
    // where nothing has moved.
    for (LinkedUpdate& u : syncLinkedGeometry(refs))
        objects[u.index] = u.object;
    for (auto _ : state) {
        // The updates are discarded, so each iteration starts from the same settled state.
        auto updates = syncLinkedGeometry(refs);
        benchmark::DoNotOptimize(updates);
    }
}
BENCHMARK(BM_LinkSync3000Objects)->Unit(benchmark::kMicrosecond);

std::vector<Vec3> spherePoints(int n)
{
    // With seed 11 and z uniform in [-1, 1] with an angle uniform in [0, 2π), the points are
    // spread uniformly over the unit sphere.
    QRandomGenerator rng(11);
    std::vector<Vec3> pts;
    for (int i = 0; i < n; ++i) {
        const double z = rng.generateDouble() * 2 - 1, t = rng.generateDouble() * 2 * M_PI;
        const double r = std::sqrt(1 - z * z);
        pts.push_back({r * std::cos(t), r * std::sin(t), z});
    }
    return pts;
}

QStringList names(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("P%1").arg(i);
    return out;
}

void BM_ConvexHull(benchmark::State& state)
{
    // The range runs 16, 32, … 1024, which is seven sizes; SetComplexityN lets the library fit how
    // the time grows with n.
    const int n = int(state.range(0));
    const auto pts = spherePoints(n);
    const QStringList labels = names(n);
    for (auto _ : state) {
        auto hull = buildConvexHull(pts, labels);
        benchmark::DoNotOptimize(hull);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ConvexHull)->RangeMultiplier(2)->Range(16, 1024)->Complexity()->Unit(benchmark::kMicrosecond);

// Hull of n points plus the hidden-line decision for all its edges and n inner segments.
void BM_HiddenLineRule(benchmark::State& state)
{
    const int n = int(state.range(0));
    QString code;
    const auto pts = spherePoints(n);
    QString solid = QStringLiteral("khoi");
    for (int i = 0; i < n; ++i) {
        // Seventeen significant digits make the compiled points match the generated doubles.
        code += QStringLiteral("P%1 = (%2, %3, %4)\n")
                    .arg(i)
                    .arg(pts[i].x, 0, 'g', 17)
                    .arg(pts[i].y, 0, 'g', 17)
                    .arg(pts[i].z, 0, 'g', 17);
        solid += QStringLiteral(" P%1").arg(i);
    }
    code += solid + u'\n';
    // Each segment joins P_i to P_{(i + n/2) % n}; with n = 16 both P3–P11 and P11–P3 are written,
    // so each chord appears twice.
    for (int i = 0; i < n; ++i)
        code += QStringLiteral("doan P%1 P%2\n").arg(i).arg((i + n / 2) % n);
    const CompiledFigure fig = compileFigureCode(code);
    const Vec3 view{0.3, -0.9, 0.3};
    for (auto _ : state) {
        int hidden = 0;
        // Each bool adds 0 or 1, so hidden counts the hidden deduplicated segments.
        for (const MergedSegment& s : getDeduplicatedSegments(fig))
            hidden += isSegmentHidden(fig, s, true, view);
        benchmark::DoNotOptimize(hidden);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_HiddenLineRule)->RangeMultiplier(2)->Range(16, 512)->Complexity()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The platform is set before QGuiApplication is constructed, so the image painting runs
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
