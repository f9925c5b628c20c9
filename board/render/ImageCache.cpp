#include "board/render/ImageCache.h"

#include "board/render/ImageDecode.h"

#include <QCoreApplication>
#include <QPointer>
#include <QtConcurrent>

namespace brivo::board {

ImageCache::~ImageCache()
{
    waitForAll();
}

std::shared_ptr<ImageCache::Entry> ImageCache::entryFor(const BoardObject& obj, bool synchronous)
{
    const QString id = obj.id();
    const auto memo = m_byObject.constFind(id);
    if (memo != m_byObject.constEnd() && memo->revision == obj.revision())
        return memo->entry;
    const QString src = obj.value(u"src").toString();
    std::shared_ptr<Entry>& slot = m_bySrc[src];
    if (!slot) {
        slot = std::make_shared<Entry>();
        ++m_decodes;
        if (imageSrcKind(src) == ImageSrcKind::Unsupported) {
            slot->state = ImageState::Failed;
        } else if (synchronous) {
            slot->image = decodeImageSrc(src);
            slot->state = slot->image.isNull() ? ImageState::Failed : ImageState::Ready;
        } else {
            auto onReady = m_onReady;
            slot->future = QtConcurrent::run([src, onReady] {
                QImage img = decodeImageSrc(src);
                if (onReady && QCoreApplication::instance())
                    QMetaObject::invokeMethod(QCoreApplication::instance(), onReady, Qt::QueuedConnection);
                return img;
            });
        }
    }
    m_byObject.insert(id, Memo{obj.revision(), slot});
    return slot;
}

void ImageCache::settle(Entry& e)
{
    if (e.state != ImageState::Pending || !e.future.isValid() || !e.future.isFinished())
        return;
    e.image = e.future.result();
    e.future = {};
    e.state = e.image.isNull() ? ImageState::Failed : ImageState::Ready;
}

ImageState ImageCache::state(const BoardObject& obj, bool synchronous)
{
    auto e = entryFor(obj, synchronous);
    if (synchronous && e->state == ImageState::Pending && e->future.isValid())
        e->future.waitForFinished();
    settle(*e);
    return e->state;
}

QImage ImageCache::image(const BoardObject& obj, bool synchronous)
{
    auto e = entryFor(obj, synchronous);
    if (synchronous && e->state == ImageState::Pending && e->future.isValid())
        e->future.waitForFinished();
    settle(*e);
    return e->image;
}

void ImageCache::waitForAll()
{
    for (auto& e : m_bySrc)
        if (e && e->future.isValid())
            e->future.waitForFinished();
}

void ImageCache::clear()
{
    waitForAll();
    m_bySrc.clear();
    m_byObject.clear();
}

} // namespace brivo::board
