/*
 * Holds an in-app copy of selected objects and exchanges data with the system clipboard.
 * copySelection stores copies without their lock flag, along with their union box and a new
 * sequence number, and puts marker text with that number on the system clipboard. pasteFromSystem
 * turns a clipboard image into a picture. Otherwise it pastes the stored objects only when the
 * marker is still current or the clipboard is empty. copyAsPng renders objects over the paper
 * colour and puts the image on the clipboard, or saves it in the downloads folder when no
 * clipboard is attached.
 */
#include "board/edit/ObjectClipboard.h"

#include "board/edit/PictureInsert.h"

#include "board/edit/ObjectTransform.h"
#include "board/edit/SelectionOps.h"
#include "board/edit/ToolContext.h"
#include "board/render/ObjectRenderer.h"
#include "board/render/PaperTable.h"
#include "board/render/RenderCaches.h"
#include "common/AtomicFile.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {
const QString kMarker = QStringLiteral("BRIVO_CLIP:");
constexpr double kPngMargin = 16;
constexpr double kPngMaxScale = 2;
constexpr double kPngMaxSide = 4096;

std::function<QString()> idMaker(ToolContext& ctx)
{
    // The maker captures ctx by reference, so it must not outlive the context. Each call derives a
    // fresh id from the context's clock.
    return [&ctx] { return BoardDocument::nextId(ctx.now()); };
}

void toast(ToolContext& ctx, const QString& text)
{
    emit ctx.doc.toast(text);
}

bool isTaken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink(); // a dangling link counts as taken too
}

// Under the first free name in the downloads folder. A name taken meanwhile, even by a link,
// is never replaced: the next one is tried.
bool saveToDownloads(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The PNG is encoded in memory first, so an encoding failure returns before anything touches
    // the disk.
    if (!image.save(&buffer, "PNG"))
        return false;
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // Without a downloads location, the home folder is used.
    if (dir.isEmpty())
        dir = QDir::homePath();
    AtomicWriteOptions fresh;
    // replace = false makes the atomic write refuse an existing file instead of overwriting it.
    fresh.replace = false;
    // Names are tried in order: "brivo-selection.png", then "brivo-selection-1.png" and so on, up
    // to 9999.
    for (int i = 0; i < 10000; ++i) {
        const QString path =
            i == 0 ? dir + QStringLiteral("/brivo-selection.png") : dir + QStringLiteral("/brivo-selection-%1.png").arg(i);
        if (isTaken(path))
            continue;
        if (writeFileAtomically(path, png, fresh))
            return true;
        // When the write failed but the name is still free, the cause is not a name clash, so no
        // further names are tried.
        if (!isTaken(path))
            return false;
    }
    return false;
}
} // namespace

bool ObjectClipboard::copySelection(ToolContext& ctx)
{
    const std::vector<BoardObject> objs = selectedObjects(ctx.doc);
    if (objs.empty())
        return false;
    m_objects.clear();
    for (const BoardObject& o : objs) {
        JsonObject data = o.data();
        // The "locked" key is dropped, so pasted copies come out unlocked.
        data.remove(u"locked");
        m_objects.emplace_back(std::move(data));
    }
    m_box = ctx.boxes.unionOf(m_objects).value_or(QRectF());
    ++m_sequence;
    // A new copy restarts the cascade of repeated pastes.
    m_pasteCount = 0;
    // Without a system clipboard, the copy lives only inside the app.
    if (m_system)
        m_system->setText(kMarker + QString::number(m_sequence));
    toast(ctx, m_objects.size() > 1 ? QStringLiteral("Đã sao chép %1 mục").arg(m_objects.size())
                                    : QStringLiteral("Đã sao chép đối tượng"));
    return true;
}

bool ObjectClipboard::pasteObjects(ToolContext& ctx, std::optional<QPointF> target, const VisibleSpan& view)
{
    if (m_objects.empty())
        return false;
    QPointF offset;
    if (target) {
        // With a target point, the centre of the copied box lands on it.
        offset = *target - m_box.center();
    } else if (m_box.top() >= view.top && m_box.bottom() <= view.bottom) {
        ++m_pasteCount;
        offset = QPointF(24, 24) * m_pasteCount;
    } else {
        // Otherwise the box centre moves to x 450 and 42% down the visible span, and the cascade
        // count is left unchanged.
        offset = QPointF(450, view.yAt(0.42)) - m_box.center();
    }
    std::vector<BoardObject> copies = cloneObjectsWithRemap(m_objects, offset.x(), offset.y(), idMaker(ctx));
    const int pages = ctx.doc.content().pageCount;
    QStringList ids;
    for (BoardObject& c : copies) {
        c = keepImageOnPaper(c, pages);
        ids << c.id();
    }
    // One snapshot before adding all the copies, so a single undo removes the whole paste.
    ctx.doc.pushUndoSnapshot();
    ctx.doc.addObjects(std::move(copies));
    const QString tool = ctx.settings().tool;
    // The tool switches to select only from other tools, so a lasso user stays in lasso.
    if (tool != u"select" && tool != u"lasso" && ctx.switchTool)
        ctx.switchTool(QStringLiteral("select"));
    setSelectionIds(ctx.doc, ids);
    toast(ctx, ids.size() > 1 ? QStringLiteral("Đã dán %1 mục").arg(ids.size()) : QStringLiteral("Đã dán đối tượng"));
    return true;
}

bool ObjectClipboard::pasteFromSystem(ToolContext& ctx, const VisibleSpan& view)
{
    const QMimeData* mime = m_system ? m_system->mimeData() : nullptr;
    // An image on the clipboard takes priority over the stored objects.
    if (mime && mime->hasImage())
        return insertPicture(ctx, qvariant_cast<QImage>(mime->imageData()), view);
    // No mime data, or mime data with no formats, counts as an empty clipboard, which lets the
    // stored objects paste.
    const bool nothingThere = !mime || mime->formats().isEmpty();
    const QString text = mime && mime->hasText() ? mime->text().trimmed() : QString();
    // Only our own marker (the current number) pastes the objects, so that text or files
    // copied elsewhere never bring back a stale copy.
    if (!m_objects.empty() && (nothingThere || text == kMarker + QString::number(m_sequence)))
        return pasteObjects(ctx, std::nullopt, view);
    return false;
}

bool ObjectClipboard::insertPicture(ToolContext& ctx, const QImage& source, const VisibleSpan& view)
{
    if (source.isNull() || source.width() <= 0 || source.height() <= 0
        || qint64(source.width()) * source.height() > kMaxPastePixels) {
        toast(ctx, QStringLiteral("Không dán được ảnh: ảnh hỏng hoặc quá lớn"));
        return false;
    }
    // The same placement as the picture button: sized, kept on the paper, turned on a turned page.
    const InsertedPicture placed = board::insertPicture(ctx.doc, pictureFromImage(source), {view.yAt(0.35)}, ctx.now());
    // An empty id means the shared insert placed nothing.
    if (placed.id.isEmpty()) {
        toast(ctx, QStringLiteral("Không dán được ảnh: ảnh hỏng hoặc quá lớn"));
        return false;
    }
    if (ctx.switchTool)
        ctx.switchTool(QStringLiteral("select"));
    setSelectionIds(ctx.doc, {placed.id});
    toast(ctx, placed.message);
    return true;
}

QImage ObjectClipboard::renderObjectsPng(const std::vector<BoardObject>& objects, const QString& paper)
{
    ObjectBoxCache boxes;
    const auto box = boxes.unionOf(objects);
    // No boxes give a null image, which copyAsPng reports as nothing to copy.
    if (!box)
        return {};
    const QRectF area = box->adjusted(-kPngMargin, -kPngMargin, kPngMargin, kPngMargin);
    // The scale is at most 2, and small enough that neither side exceeds 4096. Example: a 3000×500
    // area gives min(2, 1.365, 8.19) = 1.365, so the image is about 4096×683.
    const double k = std::min({kPngMaxScale, kPngMaxSide / area.width(), kPngMaxSide / area.height()});
    QImage image(std::max(1, int(std::lround(area.width() * k))), std::max(1, int(std::lround(area.height() * k))),
                 QImage::Format_ARGB32_Premultiplied);
    const PaperSpec& sheet = paperSpec(paper);
    // The image is filled with the paper colour first, so the PNG shows the page background behind
    // the objects.
    image.fill(sheet.paper);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(k, k);
    // The translation comes after the scale, so the area's top-left corner in stored coordinates
    // maps to the image origin.
    p.translate(-area.topLeft());
    RenderContext rc;
    rc.darkPaper = sheet.dark;
    rc.syncImages = true;
    for (const BoardObject& o : objects)
        renderSingleObject(p, o, rc);
    return image;
}

bool ObjectClipboard::copyAsPng(ToolContext& ctx, std::vector<BoardObject> objects, int currentPage)
{
    // The fallback order is the objects passed in, then the selection, then every object whose box
    // overlaps the current page's vertical span.
    if (objects.empty())
        objects = selectedObjects(ctx.doc);
    if (objects.empty()) {
        const double top = getPageTopY(currentPage), bottom = top + kPageH;
        for (const BoardObject& o : ctx.doc.content().objects) {
            const auto b = ctx.boxes.get(o);
            // Boxes that only touch the page's top or bottom edge are included too.
            if (b && b->bottom() >= top && b->top() <= bottom)
                objects.push_back(o);
        }
    }
    const QImage image = objects.empty() ? QImage() : renderObjectsPng(objects, ctx.doc.content().paperTemplate);
    if (image.isNull()) {
        toast(ctx, QStringLiteral("Chưa có nội dung để sao chép PNG"));
        return false;
    }
    // The system clipboard is preferred, and the downloads folder is used only when there is none.
    if (m_system) {
        m_system->setImage(image);
        toast(ctx, QStringLiteral("Đã sao chép ảnh PNG vào bộ nhớ tạm!"));
        return true;
    }
    if (!saveToDownloads(image)) {
        toast(ctx, QStringLiteral("Không lưu được ảnh PNG"));
        return false;
    }
    toast(ctx, QStringLiteral("Đã tải ảnh PNG xuống máy!"));
    return true;
}

} // namespace brivo::board
