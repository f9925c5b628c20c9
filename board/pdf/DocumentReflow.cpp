/*
 * Moves chosen document pages to another layout while keeping each on its notebook page.
 * reflowDocPages keeps only listed image objects flagged doc. For each, it takes the page from the
 * centre of the current box, reads the picture's pixel size from its header, and asks docPageRect
 * for the new box. All changed copies replace the old objects together after one undo snapshot,
 * and the toast follows the layout actually stored.
 */
#include "board/pdf/DocumentReflow.h"

#include "board/model/BoardDocument.h"
#include "board/model/PageGeometry.h"
#include "board/pdf/DocumentLayout.h"
#include "board/render/ImageDecode.h"

#include <QBuffer>
#include <QImageReader>
#include <QSet>

#include <algorithm>

namespace brivo::board {
namespace {

// Normalized, so corners stored in either order give the same box.
QRectF reflowBoxOf(const BoardObject& o)
{
    return QRectF(QPointF(o.value(u"x1").toDouble(), o.value(u"y1").toDouble()),
                  QPointF(o.value(u"x2").toDouble(), o.value(u"y2").toDouble()))
        .normalized();
}

// The picture's pixel size from its header, without decoding it.
QSize naturalSize(const QString& src)
{
    const ImageSrcKind kind = imageSrcKind(src);
    // An unsupported kind or an over-long src gives an empty size, which the caller treats as
    // unknown.
    if (kind == ImageSrcKind::Unsupported || src.size() > kMaxImageSrcChars)
        return {};
    const qsizetype comma = src.indexOf(u',');
    QByteArray bytes = QByteArray::fromBase64(QStringView(src).mid(comma + 1).toLatin1());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, kind == ImageSrcKind::Png ? "png" : "jpeg");
    // QImageReader reads the size from the header alone; an unreadable header gives an invalid
    // size.
    return reader.size();
}

QString toastFor(DocLayout layout)
{
    switch (placedLayout(layout)) {
    case DocLayout::MarginRight:
        return QStringLiteral("Đã thu gọn PDF sang trái để chừa lề phải viết bài");
    case DocLayout::MarginBottom:
        return QStringLiteral("Đã thu gọn PDF lên trên để chừa nửa dưới viết bài");
    default:
        return QStringLiteral("Đã phóng PDF kín trang");
    }
}

} // namespace

ReflowResult reflowDocPages(BoardDocument& doc, const QStringList& ids, DocLayout layout, double ratio)
{
    const QSet<QString> wanted(ids.begin(), ids.end());
    const int pageCount = doc.content().pageCount;
    std::vector<BoardObject> changed;
    for (const BoardObject& o : doc.content().objects) {
        if (!wanted.contains(o.id()) || o.type() != u"image" || !o.value(u"doc").toBool())
            continue;
        const QRectF box = reflowBoxOf(o);
        // The page is clamped to [0, pageCount − 1], and to 0 when pageCount is 0.
        const int page = std::clamp(pageIdxAtY(box.center().y()), 0, std::max(0, pageCount - 1));
        QSizeF natural = naturalSize(o.value(u"src").toString());
        if (natural.isEmpty())
            natural = box.size();
        const QRectF r = docPageRect(layout, ratio, natural, page);
        changed.push_back(o.with(QStringLiteral("x1"), r.left())
                              .with(QStringLiteral("y1"), r.top())
                              .with(QStringLiteral("x2"), r.right())
                              .with(QStringLiteral("y2"), r.bottom())
                              .with(QStringLiteral("docLayout"), docLayoutName(placedLayout(layout))));
    }
    ReflowResult r;
    if (changed.empty())
        return r;
    // Reached only when something qualifies; the snapshot comes before replaceObjects, so undo
    // restores the old boxes.
    doc.pushUndoSnapshot();
    doc.replaceObjects(changed);
    r.changed = int(changed.size());
    r.message = toastFor(layout);
    return r;
}

} // namespace brivo::board
