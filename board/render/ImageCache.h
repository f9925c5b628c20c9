// Decoded pictures by their source text, each decoded once, on a worker thread unless a
// synchronous decode is asked for (export, command line).
#pragma once

#include "board/model/BoardObject.h"

#include <QFuture>
#include <QHash>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>

namespace brivo::board {

enum class ImageState { Pending, Ready, Failed };

class ImageCache {
public:
    ImageCache() = default;
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // Called on the UI thread when a background decode finishes (the board requests a view render).
    void setReadyCallback(std::function<void()> cb) { m_onReady = std::move(cb); }

    // The state of an image object's picture; starts its decode on first sight.
    ImageState state(const BoardObject& obj, bool synchronous);
    // The picture once ready (null otherwise).
    QImage image(const BoardObject& obj, bool synchronous);

    void clear();
    int size() const { return int(m_bySrc.size()); }
    int decodes() const { return m_decodes; }
    void waitForAll();   // tests and shutdown

private:
    struct Entry {
        QFuture<QImage> future;
        QImage image;
        ImageState state = ImageState::Pending;
    };
    std::shared_ptr<Entry> entryFor(const BoardObject& obj, bool synchronous);
    void settle(Entry& e);

    QHash<QString, std::shared_ptr<Entry>> m_bySrc;
    struct Memo { quint64 revision; std::shared_ptr<Entry> entry; };
    QHash<QString, Memo> m_byObject;   // id → entry, so a multi-megabyte src is hashed once per revision
    std::function<void()> m_onReady;
    int m_decodes = 0;
};

} // namespace brivo::board
