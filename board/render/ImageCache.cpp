#include "board/render/ImageCache.h"

#include <QCoreApplication>
#include <QtConcurrent>

#include <algorithm>

namespace brivo::board {

ImageCache::~ImageCache()
{
    waitForAll();
}

std::shared_ptr<ImageCache::Entry> ImageCache::entryFor(const BoardObject& obj)
{
    const QString id = obj.id();
    const auto memo = m_byObject.constFind(id);
    if (memo != m_byObject.constEnd() && memo->revision == obj.revision())
        return memo->entry;
    const QString src = obj.value(u"src").toString();
    std::shared_ptr<Entry>& slot = m_bySrc[src];
    if (!slot) {
        slot = std::make_shared<Entry>();
        slot->failed = imageSrcKind(src) == ImageSrcKind::Unsupported;
    }
    m_byObject.insert(id, Memo{obj.revision(), slot});
    return slot;
}

void ImageCache::settleFinished()
{
    bool landed = false;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        Entry& e = **it;
        if (!e.future.isFinished()) {
            ++it;
            continue;
        }
        DecodedImage decoded = e.future.result();
        e.future = {};
        hold(e, std::move(decoded));
        it = m_pending.erase(it);
        landed = true;
    }
    if (landed) {
        // Pictures drawn since the last landing stay: letting go of one that a frame still needs
        // would start its decode again, and two of them could take turns forever.
        evictOlderThan(m_lastPass);
        m_lastPass = m_clock;
    }
}

void ImageCache::hold(Entry& e, DecodedImage decoded)
{
    ++e.generation;
    if (decoded.image.isNull()) {
        // A larger decode that failed (memory) leaves the picture held, at the detail it has.
        if (e.image.isNull())
            e.failed = true;
        else
            e.ceiling = e.detail;
        return;
    }
    m_bytes -= e.image.sizeInBytes();
    e.image = std::move(decoded.image);
    e.full = decoded.full;
    e.detail = decoded.detail;
    m_bytes += e.image.sizeInBytes();
}

bool ImageCache::enough(const Entry& e, QSizeF drawn)
{
    if (e.image.isNull())
        return false;
    if (e.detail >= e.ceiling)
        return true; // all the detail there is
    return drawn.width() > 0 && drawn.height() > 0 && e.image.width() + 1e-6 >= drawn.width()
           && e.image.height() + 1e-6 >= drawn.height();
}

QImage ImageCache::image(const BoardObject& obj, QSizeF drawn, bool synchronous)
{
    settleFinished();
    const std::shared_ptr<Entry> e = entryFor(obj);
    e->lastUse = ++m_clock;
    if (e->failed)
        return {};
    if (e->future.isValid()) {
        if (!synchronous)
            return e->image; // the decode under way lands first; a frame follows it
        e->future.waitForFinished();
        settleFinished();
    }
    if (enough(*e, drawn))
        return e->image;
    const QString src = obj.value(u"src").toString();
    ++m_decodes;
    if (synchronous) {
        hold(*e, decodeImageSrcFor(src, drawn));
        evictOlderThan(m_clock - 1);
        return e->image;
    }
    auto onReady = m_onReady;
    e->future = QtConcurrent::run([src, drawn, onReady] {
        DecodedImage decoded = decodeImageSrcFor(src, drawn);
        if (onReady && QCoreApplication::instance())
            QMetaObject::invokeMethod(QCoreApplication::instance(), onReady, Qt::QueuedConnection);
        return decoded;
    });
    m_pending.push_back(e);
    return e->image;
}

ImageState ImageCache::state(const BoardObject& obj)
{
    settleFinished();
    const std::shared_ptr<Entry> e = entryFor(obj);
    if (!e->image.isNull())
        return ImageState::Ready;
    return e->failed ? ImageState::Failed : ImageState::Pending;
}

quint64 ImageCache::generation(const BoardObject& obj)
{
    settleFinished();
    return entryFor(obj)->generation;
}

void ImageCache::evictOlderThan(quint64 lastUse)
{
    forgetUnused();
    while (m_bytes > m_budget) {
        Entry* oldest = nullptr;
        for (const auto& e : std::as_const(m_bySrc))
            if (e->lastUse <= lastUse && !e->image.isNull() && (!oldest || e->lastUse < oldest->lastUse))
                oldest = e.get();
        if (!oldest)
            return; // only pictures being drawn are held: they stay, even over the budget
        m_bytes -= oldest->image.sizeInBytes();
        oldest->image = QImage();
        oldest->detail = 0;
        oldest->ceiling = 1;
    }
}

void ImageCache::forgetUnused()
{
    for (auto it = m_bySrc.begin(); it != m_bySrc.end();) {
        // The key is the cache's only reference to the text while no object holds it any more
        // (a decode under way holds a copy too).
        if (!it.key().isDetached() || (*it)->future.isValid()) {
            ++it;
            continue;
        }
        const Entry* gone = it->get();
        m_bytes -= gone->image.sizeInBytes();
        m_byObject.removeIf([gone](QHash<QString, Memo>::iterator m) { return m->entry.get() == gone; });
        it = m_bySrc.erase(it);
    }
}

void ImageCache::setBudget(qint64 bytes)
{
    m_budget = bytes;
    evictOlderThan(m_clock);
}

int ImageCache::held() const
{
    return int(std::count_if(m_bySrc.cbegin(), m_bySrc.cend(), [](const auto& e) { return !e->image.isNull(); }));
}

void ImageCache::waitForAll()
{
    for (const auto& e : m_pending)
        e->future.waitForFinished();
    settleFinished();
}

void ImageCache::clear()
{
    for (const auto& e : m_pending)
        e->future.waitForFinished();
    m_pending.clear();
    m_bySrc.clear();
    m_byObject.clear();
    m_bytes = 0;
}

} // namespace brivo::board
