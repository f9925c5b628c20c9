#include "board/io/PageContent.h"

#include "board/pens/StrokeData.h"
#include "board/pens/StrokeGeometry.h"

#include <QRectF>

namespace brivo::board {
namespace {

bool pointInside(const JsonValue& point, const QRectF& page)
{
    const JsonObject& o = point.object();
    const JsonValue* x = o.find(u"x");
    const JsonValue* y = o.find(u"y");
    return x && y && x->isNumber() && y->isNumber() && page.contains(x->toDouble(), y->toDouble());
}

bool strokeMissesPage(const BoardObject& o, const QRectF& page)
{
    if (o.type() != u"stroke")
        return false;
    // Most strokes of the page start on it: no need to read all their points.
    const JsonArray& raw = o.data().value(u"points").array();
    if (!raw.empty() && pointInside(raw.front(), page))
        return false;
    const StrokeData s = readStroke(o);
    if (s.points.empty())
        return false; // the renderer decides what an empty stroke covers
    const double m = inkMargin(s);
    return !s.pointBounds().adjusted(-m, -m, m, m).intersects(page);
}

} // namespace

NotebookContent contentForPage(const NotebookContent& content, int pageIndex)
{
    NotebookContent page;
    page.paperTemplate = content.paperTemplate;
    page.pageCount = content.pageCount;
    page.bookmarks = content.bookmarks;
    page.pageRot = content.pageRot;
    // A unit of slack around the page: touching boxes are kept.
    const QRectF rect = QRectF(0, getPageTopY(pageIndex), kPageW, kPageH).adjusted(-1, -1, 1, 1);
    page.objects.reserve(content.objects.size());
    for (const BoardObject& o : content.objects)
        if (!strokeMissesPage(o, rect))
            page.objects.push_back(o);
    return page;
}

} // namespace brivo::board
