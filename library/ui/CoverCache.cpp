/*
 * Caches decoded cover images per id, together with a hash of the data URL they came from, so a
 * changed URL is decoded again. picture answers from m_done when the hash matches. Otherwise it
 * starts at most one background decode per id, tracked in m_pending, and meanwhile returns the
 * previous image or a null one. The continuation runs in this object's thread, stores the result
 * and emits ready so the caller can ask again.
 */
#include "library/ui/CoverCache.h"

#include <QBuffer>
#include <QImageReader>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace brivo::library {

QImage CoverCache::decodeDataUrl(const QByteArray& dataUrl)
{
    // Only "data:image/...,payload" is accepted; the part between the type and the comma is not
    // inspected.
    const qsizetype comma = dataUrl.indexOf(',');
    if (!dataUrl.startsWith("data:image/") || comma < 0)
        return {};
    QByteArray bytes = QByteArray::fromBase64(dataUrl.mid(comma + 1));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    // QImageReader::size reads only the header, so images over 4096 px on either side are rejected
    // before their pixels are decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > 4096 || size.height() > 4096)
        return {};
    // Images wider than 600 px are scaled inside 300×420 during the decode, keeping their aspect:
    // 1200×1600 becomes 300×400.
    if (size.width() > kCoverWidth * 2)
        reader.setScaledSize(size.scaled(kCoverWidth, kCoverHeight, Qt::KeepAspectRatio));
    return reader.read();
}

QImage CoverCache::picture(const QString& id, const QByteArray& dataUrl)
{
    const size_t hash = qHash(dataUrl);
    auto it = m_done.constFind(id);
    if (it != m_done.constEnd() && it->urlHash == hash)
        return it->image;
    // While a decode for this id is running, no second one starts, even for a different URL; a
    // later call after it finishes sees the hash mismatch and decodes again.
    if (m_pending.contains(id))
        return it != m_done.constEnd() ? it->image : QImage();
    m_pending.insert(id);
    // The QPointer turns to null if the cache is destroyed before the decode ends, and the
    // continuation then does nothing.
    QPointer<CoverCache> self(this);
    // The data URL is captured by value, so the worker owns its copy.
    auto future = QtConcurrent::run([dataUrl] { return decodeDataUrl(dataUrl); });
    // With this as the context, the continuation runs in this object's thread, which lets it touch
    // m_pending and m_done without locking.
    future.then(this, [self, id, hash](QImage image) {
        if (!self)
            return;
        self->m_pending.remove(id);
        self->m_done.insert(id, {hash, image});
        emit self->ready(id);
    });
    return it != m_done.constEnd() ? it->image : QImage();
}

} // namespace brivo::library
