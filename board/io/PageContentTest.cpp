/*
 * Tests contentForPage on a three-page notebook that holds strokes in various places, a text
 * object and an empty stroke. It checks which objects each page keeps and in what order, and that
 * a page rendered from the trimmed content is pixel-identical to the same page rendered from the
 * whole notebook.
 */
#include "board/io/PageContent.h"

#include "board/render/SceneRenderer.h"

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::board;

namespace {

// Width and nib are parameters so that cases can vary how far a stroke's ink spreads beyond its
// points.
BoardObject stroke(const char* id, std::initializer_list<QPointF> points, double width = 2.5, const char* nib = "pen_smooth")
{
    JsonArray pts;
    for (const QPointF& p : points)
        pts.emplace_back(JsonObject{{"x", p.x()}, {"y", p.y()}});
    return BoardObject(JsonObject{{"id", id},
                                  {"type", "stroke"},
                                  {"nib", nib},
                                  {"color", "#111827"},
                                  {"lineWidth", width},
                                  {"points", JsonValue(std::move(pts))}});
}

QStringList ids(const NotebookContent& c)
{
    QStringList out;
    for (const BoardObject& o : c.objects)
        out << o.id();
    return out;
}

// Page 0 spans y 24–1284 and page 1 y 1310–2570.
NotebookContent notebook()
{
    NotebookContent c;
    c.paperTemplate = QStringLiteral("blank");
    c.pageCount = 3;
    c.pageRot.insert(1, 90);
    // "gap" and "thinGap" share the same points at y 1297, 13 units from both page 0's bottom and
    // page 1's top, so only their width and nib decide whether a page keeps them.
    c.objects = {
        stroke("on0", {{100, 300}, {700, 900}}),
        stroke("on1", {{100, 1500}, {600, 2000}}, 30),
        stroke("enters0", {{450, 1400}, {450, 1200}}),                    // starts on page 1, ends on page 0
        stroke("gap", {{100, 1297}, {800, 1297}}, 40, "pen_highlighter"), // in the gap: a wide highlighter reaches both
        stroke("thinGap", {{100, 1297}, {800, 1297}}, 1),                 // a thin line in the gap touches neither
        BoardObject(JsonObject{{"id", "txt"}, {"type", "text"}, {"x", 100}, {"y", 1700}, {"text", "Bài 1"}}),
        BoardObject(JsonObject{{"id", "empty"}, {"type", "stroke"}, {"points", JsonArray{}}}),
    };
    return c;
}

} // namespace

TEST(PageContent, KeepsWhatMayDrawOnThePageInOrder)
{
    const NotebookContent c = notebook();
    // Non-strokes and the empty stroke are kept on every page, even on page 2, which no stroke
    // reaches. "enters0" is kept on page 0 although its first point lies on page 1, through the
    // bounds check.
    EXPECT_EQ(ids(contentForPage(c, 0)), QStringList({"on0", "enters0", "gap", "txt", "empty"}));
    EXPECT_EQ(ids(contentForPage(c, 1)), QStringList({"on1", "enters0", "gap", "txt", "empty"}));
    EXPECT_EQ(ids(contentForPage(c, 2)), QStringList({"txt", "empty"}));
    const NotebookContent page = contentForPage(c, 1);
    EXPECT_EQ(page.pageCount, 3);
    EXPECT_EQ(page.pageRot.value(1), 90);
    EXPECT_EQ(page.paperTemplate, QStringLiteral("blank"));
    // c.objects[1] is "on1", the first object kept for page 1.
    EXPECT_TRUE(page.objects.front().sameAs(c.objects[1])); // shared, not copied
}

TEST(PageContent, PagePictureIsTheSameAsFromTheWholeNotebook)
{
    const NotebookContent c = notebook();
    for (int page = 0; page < 2; ++page) {
        const QImage whole = renderPageImage(c, page, 0.5, Theme::Light);
        const QImage part = renderPageImage(contentForPage(c, page), page, 0.5, Theme::Light);
        ASSERT_FALSE(whole.isNull());
        EXPECT_EQ(whole, part) << "page " << page;
    }
}
