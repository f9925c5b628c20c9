/*
 * Checks that FrameCache::draw paints the same pixels as renderScene with overlays off, and counts
 * how often it composes. Drawing again with the same content, view, options, caches and generation
 * must not compose. Scrolling, a new generation, an added stroke, the dark theme, a loaded font or
 * another paper template must each compose exactly once.
 */
#include "board/render/FrameCache.h"
#include "board/render/RenderCaches.h"
#include "board/render/SceneRenderer.h"

#include <QPainter>

#include <functional>

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::board;

namespace {

// A two-point stroke from (100, y) to (800, y + 40).
BoardObject line(const QString& id, double y)
{
    JsonArray pts{JsonObject{{"x", 100.0}, {"y", y}}, JsonObject{{"x", 800.0}, {"y", y + 40}}};
    return BoardObject(JsonObject{
        {"id", id}, {"type", "stroke"}, {"color", "#111827"}, {"lineWidth", 5.0}, {"points", JsonValue(std::move(pts))}});
}

// The surface matches the 1000 × 700 target; a positive scrollY pans the page up by that much.
ViewTransform view(double scrollY)
{
    ViewTransform v;
    v.surface = QSizeF(1000, 700);
    v.pan = QPointF(50, -scrollY);
    return v;
}

} // namespace

// Frames that change nothing of the notebook copy it; every change of what it shows composes it again.
TEST(FrameCache, ComposesOnlyWhenWhatItShowsChanged)
{
    NotebookContent c;
    c.pageCount = 2;
    c.objects = {line("a", 200)};
    RenderCaches caches;
    RenderOptions opt;
    opt.caches = &caches;
    FrameCache cache;
    QImage target(1000, 700, QImage::Format_ARGB32_Premultiplied);
    // A fresh painter on the same target for each frame, so every frame goes through cache.draw.
    const auto paint = [&](const ViewTransform& v, quint64 generation) {
        QPainter p(&target);
        cache.draw(p, c, v, opt, generation);
    };
    paint(view(0), 0);
    QImage expected(1000, 700, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&expected);
        // The reference is a plain scene render without overlays, which the composed frame must
        // equal pixel for pixel.
        RenderOptions o = opt;
        o.overlays = false;
        renderScene(p, c, view(0), o);
    }
    EXPECT_EQ(target, expected);
    paint(view(0), 0); // a hover, a tool switch, a popover
    EXPECT_EQ(cache.compositions(), 1);

    struct Step {
        const char* what;
        std::function<void()> change;
        ViewTransform view;
        quint64 generation;
    };
    // The changes add up: each step keeps the earlier ones and changes one thing more. "content
    // changed" only raises the generation from 0 to 1.
    const Step steps[] = {
        {"scrolled", [] {}, view(30), 0},
        {"content changed", [] {}, view(30), 1},
        {"a stroke added", [&] { c.objects.push_back(line("b", 400)); }, view(30), 1},
        {"dark theme", [&] { opt.theme = Theme::Dark; }, view(30), 1},
        {"a font loaded", [&] { caches.onFontLoaded(); }, view(30), 1},
        {"another paper", [&] { c.paperTemplate = "grid"; }, view(30), 1},
    };
    int expectedCompositions = 1;
    for (const Step& s : steps) {
        s.change();
        paint(s.view, s.generation);
        EXPECT_EQ(cache.compositions(), ++expectedCompositions) << s.what;
        // The same frame again, right after composing, must compose nothing.
        paint(s.view, s.generation);
        EXPECT_EQ(cache.compositions(), expectedCompositions) << s.what << ", then unchanged";
    }
}
