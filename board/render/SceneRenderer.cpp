/*
 * Draws the notebook as pixels. renderScene fills the desk, applies pan and zoom, and for each
 * page meeting the view plus a margin draws the paper and either cached page tiles or box-culled
 * vector objects; the draft stroke, clipped to the pages, and the overlays come last.
 * renderPageImage draws one page alone into an image, cut into horizontal bands that the render
 * pool paints in parallel when every object on the page allows it. beginLiveStroke snapshots the
 * scene into the pen cache, and renderLiveFrame copies that snapshot and paints only the draft
 * over it while the view matches.
 */
#include "board/render/SceneRenderer.h"

#include "board/render/RenderPool.h"

#include "board/pens/DashPattern.h"
#include "board/pens/InkColor.h"
#include "board/pens/PenEngine.h"
#include "board/pens/StrokeData.h"
#include "board/render/CanvasText.h"
#include "board/render/ObjectRenderer.h"
#include "board/render/PageTiles.h"
#include "board/render/PaperPainter.h"
#include "board/render/RenderCaches.h"
#include "board/render/RenderPool.h"

#include <QPainter>
#include <QPainterPath>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

namespace brivo::board {
namespace {

// Display units added above and below the view when choosing pages, so a page whose slot only just
// misses the view is still drawn.
constexpr double kPageBandMargin = 60;
// Widens the visible rectangle for the box cull in vector drawing, and pads a turned page's stored
// area top and bottom.
constexpr double kCullMargin = 80;
constexpr int kPageImageBands = 8; // for the two cores to share the work evenly

QRectF storedPageRect(int i)
{
    return QRectF(0, getPageTopY(i), kPageW, kPageH);
}

RenderContext contextFor(const NotebookContent& c, const RenderOptions& opt)
{
    return RenderContext{paperSpec(c.paperTemplate).dark, opt.theme, opt.caches, opt.syncImages, false};
}

std::optional<QRectF> boundsOf(const BoardObject& o, RenderCaches* caches)
{
    return caches ? caches->bounds.get(o, &caches->strokes) : computeObjectBounds(o, nullptr);
}

void drawObjectsIn(QPainter& p, const NotebookContent& content, const QRectF& area, const RenderContext& ctx)
{
    for (const BoardObject& o : content.objects) {
        const auto b = boundsOf(o, ctx.caches);
        // An object with no box is drawn anyway, since it may cover anything.
        if (b && !b->intersects(area))
            continue;
        renderSingleObject(p, o, ctx);
    }
}

// The key holds the template, theme, a scale bucket of the device scale and the font generation,
// so onFontLoaded makes older pictures miss.
PaperKey paperKeyFor(const NotebookContent& c, const ViewTransform& view, const RenderOptions& opt)
{
    return PaperKey{QString::fromLatin1(paperSpec(c.paperTemplate).key), opt.theme, PaperCache::scaleFor(view.deviceScale()),
                    opt.caches ? opt.caches->fontGeneration : 0};
}

// A first frame: the paper picture (a blurred shadow) is drawn on a pool thread while the
// boxes of every object are worked out on the others, instead of one after the other.
void prepareColdFrame(const NotebookContent& c, const ViewTransform& view, const RenderOptions& opt)
{
    if (!opt.caches || !opt.useTiles)
        return;
    RenderCaches& caches = *opt.caches;
    const PaperKey key = paperKeyFor(c, view, opt);
    // Nothing to overlap when the paper picture is already held or the bounds cache already has at
    // least one box per object.
    if (caches.papers.holds(key) || size_t(caches.bounds.size()) >= c.objects.size())
        return;
    QFuture<void> paper = QtConcurrent::run(&renderPool(), [&caches, key] { (void)caches.papers.picture(key); });
    (void)objectBoxes(c.objects, caches);
    // The wait must stay before returning, because the job uses caches by reference.
    paper.waitForFinished();
}

void drawPaper(QPainter& p, const NotebookContent& c, int page, const ViewTransform& view, const RenderOptions& opt)
{
    const QRectF r = storedPageRect(page);
    const PaperSpec& paper = paperSpec(c.paperTemplate);
    if (opt.caches) {
        opt.caches->papers.draw(p, r, paperKeyFor(c, view, opt));
    } else {
        drawPaperBackground(p, r, paper, true);
    }
}

void drawAddPageButton(QPainter& p, const NotebookContent& c, bool darkPaper)
{
    const QRectF r = c.geometry().addPageButtonRect();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(r, 21, 21);
    p.fillPath(shape, darkPaper ? QColor(30, 41, 59, 230) : QColor(255, 255, 255, 224));
    p.setPen(QPen(QColor("#0284c7"), 1.5));
    p.drawPath(shape);
    drawCanvasText(p, QStringLiteral("＋ Thêm trang vở mới bên dưới"), r.center(), sansFont(14, 600), QColor("#0284c7"),
                   Baseline::Middle, Align::Center);
    p.restore();
}

void drawPredictedTail(QPainter& p, const BoardObject& draft, const std::vector<QPointF>& predicted, bool dark)
{
    if (predicted.empty())
        return;
    const StrokeData s = readStroke(draft);
    // Only solid, non-highlighter strokes with at least one point get a tail.
    if (s.points.empty() || !s.solid() || s.nib == u"pen_highlighter")
        return;
    // Starts at the last real point so the tail joins the stroke; non-finite predictions are
    // dropped.
    std::vector<QPointF> pts{s.points.back().pos()};
    for (const QPointF& q : predicted)
        if (std::isfinite(q.x()) && std::isfinite(q.y()))
            pts.push_back(q);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(0.65);
    // Width is 0.9 of the stroke's, at least 0.8: lw 4 gives 3.6, lw 0.5 gives 0.8.
    p.setPen(roundPen(resolveInk(s.color, dark), std::max(0.8, 0.9 * s.lw)));
    p.drawPolyline(pts.data(), int(pts.size()));
    p.restore();
}

// The pages whose display slot meets the band [top, bottom].
std::pair<int, int> visiblePages(const PageGeometry& g, double top, double bottom)
{
    int first = g.dispPageAt(top), last = g.dispPageAt(bottom);
    // The page found at top can start below it; walking back takes in each earlier page whose slot
    // still reaches top.
    while (first > 0 && g.dispTop(first - 1) + g.dispH(first - 1) >= top)
        --first;
    return {first, last};
}

void drawDraft(QPainter& p, const NotebookContent& c, const RenderOptions& opt, const QPainterPath& pagesClip)
{
    if (!opt.draft)
        return;
    RenderContext ctx = contextFor(c, opt);
    ctx.live = true;
    p.save();
    // Clipping to the union of page rectangles keeps draft ink off the desk and out of the gaps
    // between pages.
    p.setClipPath(pagesClip, Qt::IntersectClip);
    renderSingleObject(p, *opt.draft, ctx);
    drawPredictedTail(p, *opt.draft, opt.predicted, ctx.darkPaper);
    p.restore();
}

} // namespace

void drawPageContent(QPainter& p, const NotebookContent& content, int page, const QRectF& worldClip, const RenderContext& ctx,
                     const std::vector<PlacedObject>* placed)
{
    const QRectF r = storedPageRect(page);
    const PaperSpec& paper = paperSpec(content.paperTemplate);
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    drawPaperBackground(p, r, paper, false);
    drawPageNumber(p, r, page, paper);
    // Only objects whose box meets the part of the page inside worldClip are drawn; boxless ones
    // always are.
    const QRectF area = r.intersected(worldClip);
    if (placed) {
        for (const PlacedObject& po : *placed)
            if (!po.box || po.box->intersects(area))
                renderSingleObject(p, *po.obj, ctx);
    } else {
        drawObjectsIn(p, content, area, ctx);
    }
    p.restore();
}

void renderScene(QPainter& p, const NotebookContent& content, const ViewTransform& view, const RenderOptions& opt)
{
    const PaperSpec& paper = paperSpec(content.paperTemplate);
    const PageGeometry geo = content.geometry();
    const RenderContext ctx = contextFor(content, opt);
    p.save();
    if (opt.drawDesk)
        p.fillRect(QRectF(QPointF(0, 0), view.surface), deskColor(paper, opt.theme, opt.desk));
    p.translate(view.pan);
    p.scale(view.zoom, view.zoom);
    const QRectF visible = view.visibleDisplayRect();
    const QRectF cull = visible.adjusted(-kCullMargin, -kCullMargin, kCullMargin, kCullMargin);
    const auto [first, last] = visiblePages(geo, visible.top() - kPageBandMargin, visible.bottom() + kPageBandMargin);
    prepareColdFrame(content, view, opt);

    QPainterPath pagesClip; // display coordinates of the visible pages
    for (int i = first; i <= last; ++i) {
        const auto xf = geo.pageXform(i);
        const QRectF stored = storedPageRect(i);
        pagesClip.addRect(xf ? xf->mapRect(stored) : stored);
        p.save();
        if (xf)
            p.setTransform(*xf, true);
        drawPaper(p, content, i, view, opt);
        if (opt.caches && opt.useTiles) {
            // Restoring and saving again drops the page transform, because drawPageTiles receives
            // xf and places the tiles itself.
            p.restore();
            p.save();
            drawPageTiles(p, content, i, view, ctx, xf);
        } else {
            // cull is in display coordinates, which a turned page's stored coordinates do not
            // follow, so such a page culls against its own stored rectangle padded vertically.
            const QRectF area = xf ? stored.adjusted(0, -kCullMargin, 0, kCullMargin) : cull;
            drawPageContent(p, content, i, area, ctx);
        }
        p.restore();
    }
    drawDraft(p, content, opt, pagesClip);
    if (opt.overlays) {
        drawAddPageButton(p, content, paper.dark);
        if (opt.laser)
            drawLaserTrails(p, *opt.laser, opt.nowMs);
    }
    p.restore();
}

void renderOverlays(QPainter& p, const NotebookContent& content, const ViewTransform& view, const RenderOptions& opt)
{
    p.save();
    p.translate(view.pan);
    p.scale(view.zoom, view.zoom);
    drawAddPageButton(p, content, paperSpec(content.paperTemplate).dark);
    if (opt.laser)
        drawLaserTrails(p, *opt.laser, opt.nowMs);
    p.restore();
}

QImage renderPageImage(const NotebookContent& content, int pageIndex, double scale, Theme theme, RenderCaches* caches)
{
    // The negated comparison also rejects NaN; out-of-range pages and unusable scales give a null
    // image.
    if (!(scale > 0) || !std::isfinite(scale) || pageIndex < 0 || pageIndex >= content.pageCount)
        return {};
    // Caps the image size: scale 8 gives 7200 × 10080 pixels.
    scale = std::min(scale, 8.0);
    QImage img(int(std::lround(kPageW * scale)), int(std::lround(kPageH * scale)), QImage::Format_ARGB32_Premultiplied);
    if (img.isNull())
        return {};
    img.fill(Qt::transparent);
    // Without the board's caches, a cache of its own: every stroke's shape is built once even
    // when bands on several threads draw it.
    std::unique_ptr<RenderCaches> local;
    if (!caches) {
        local = std::make_unique<RenderCaches>();
        local->images.setBudget(kExportImageBudgetBytes);
        caches = local.get();
    }
    const RenderContext ctx{paperSpec(content.paperTemplate).dark, theme, caches, true, false};
    const QRectF page = storedPageRect(pageIndex);
    const auto boxes = objectBoxes(content.objects, *caches);
    bool workers = true;
    std::vector<PlacedObject> placed;
    for (size_t i = 0; i < content.objects.size(); ++i) {
        const BoardObject& o = content.objects[i];
        if (boxes[i] && !boxes[i]->intersects(page))
            continue;
        placed.push_back({&o, boxes[i]});
        // Any object that is neither text nor a stroke that draws on workers, such as an image,
        // forces a single band.
        workers = workers && ((o.type() == u"stroke" && strokeDrawsOnWorkers(o)) || o.type() == u"text");
    }
    // Horizontal bands drawn into views of the one image's rows, each with its own painter.
    const int bands = workers ? std::max(1, std::min(kPageImageBands, img.height() / 64)) : 1;
    std::vector<int> rows;
    // Band edges, bands + 1 of them: for 630 rows and 8 bands they are 0, 78, 157, 236, 315, 393,
    // 472, 551, 630, so every row belongs to exactly one band.
    for (int b = 0; b <= bands; ++b)
        rows.push_back(img.height() * b / bands);
    const auto drawBand = [&](int b) {
        const int top = rows[size_t(b)], h = rows[size_t(b) + 1] - top;
        // The band image wraps img's memory without copying, and bands hold disjoint rows, so each
        // painter writes only its own rows.
        QImage band(img.bits() + qsizetype(top) * img.bytesPerLine(), img.width(), h, img.bytesPerLine(), img.format());
        QPainter p(&band);
        // Maps the band's first row to 0, then scales stored units to pixels with the page top at
        // row 0.
        p.translate(0, -top);
        p.scale(scale, scale);
        p.translate(0, -getPageTopY(pageIndex));
        // The band's slice of the page in stored units, widened by one unit each way.
        const QRectF world(0, getPageTopY(pageIndex) + top / scale, kPageW, h / scale);
        drawPageContent(p, content, pageIndex, world.adjusted(-1, -1, 1, 1), ctx, &placed);
    };
    std::vector<int> order(static_cast<size_t>(bands));
    std::iota(order.begin(), order.end(), 0);
    runRenderJobs(order, drawBand);
    // Turned after drawing: a 90° turn makes 900 × 1260 into 1260 × 900 at scale 1.
    if (const int d = content.pageRot.value(pageIndex, 0))
        img = img.transformed(QTransform().rotate(d));
    return img;
}

void beginLiveStroke(const NotebookContent& content, const ViewTransform& view, const RenderOptions& opt)
{
    if (!opt.caches)
        return;
    PenCache& pen = opt.caches->pen;
    // The snapshot is in device pixels: a 1280 × 800 surface at dpr 2 gives 2560 × 1600.
    const QSize size(int(std::lround(view.surface.width() * view.dpr)), int(std::lround(view.surface.height() * view.dpr)));
    pen.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    pen.image.setDevicePixelRatio(view.dpr);
    pen.view = view;
    RenderOptions o = opt;
    o.overlays = false;
    o.draft = nullptr;
    QPainter p(&pen.image);
    renderScene(p, content, view, o);
}

bool renderLiveFrame(QPainter& p, const NotebookContent& content, const ViewTransform& view, const RenderOptions& opt)
{
    if (!opt.caches || !opt.draft || content.geometry().anyRotated())
        return false;
    const PenCache& pen = opt.caches->pen;
    // An empty pen cache, or any change to the view since beginLiveStroke, needs the full scene.
    if (!pen.valid() || !(pen.view == view))
        return false;
    p.save();
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // Drawing in device pixels places the snapshot one to one; Source mode replaces what is there
    // instead of blending.
    p.setTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPointF(0, 0), pen.image);
    p.restore();
    p.save();
    p.translate(view.pan);
    p.scale(view.zoom, view.zoom);
    QPainterPath pagesClip;
    const PageGeometry geo = content.geometry();
    const QRectF visible = view.visibleDisplayRect();
    const auto [first, last] = visiblePages(geo, visible.top(), visible.bottom());
    for (int i = first; i <= last; ++i)
        pagesClip.addRect(storedPageRect(i));
    drawDraft(p, content, opt, pagesClip);
    p.restore();
    return true;
}

} // namespace brivo::board
