// Decoded pictures by their source text, held within a byte budget: each is decoded at the
// size it is drawn (re-decoded with more detail when a zoom needs it, never above its own
// size), and the least recently drawn are let go when the budget is exceeded. Decodes run on a
// worker thread unless a synchronous decode is asked for (export, command line). One thread
// uses a cache at a time.
#pragma once

#include "board/model/BoardObject.h"
#include "board/render/ImageDecode.h"

#include <QFuture>
#include <QHash>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace brivo::board {

enum class ImageState { Pending, Ready, Failed };

constexpr qint64 kImageCacheBudgetBytes = 128LL * 1024 * 1024; // the board window
constexpr qint64 kExportImageBudgetBytes = 64LL * 1024 * 1024; // page by page: exports, renders

class ImageCache {
public:
    explicit ImageCache(qint64 budgetBytes = kImageCacheBudgetBytes) : m_budget(budgetBytes) {}
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // Called on the UI thread when a background decode finishes (the board requests a view render).
    void setReadyCallback(std::function<void()> cb) { m_onReady = std::move(cb); }

    // The picture of an image object for drawing it over `drawn` device pixels (an empty size:
    // at its own size). Starts a decode when none is held or the one held has too little
    // detail; until a background decode lands this is the picture held before (maybe null).
    QImage image(const BoardObject& obj, QSizeF drawn, bool synchronous);

    // What drawing the object would show now, without starting anything: Pending while no
    // picture is held (none decoded yet, or let go for the budget).
    ImageState state(const BoardObject& obj);
    // Changes whenever a decode of the object's picture lands (first picture, more detail, or
    // failure); letting a picture go for the budget leaves it as it is. Tiles key on it.
    quint64 generation(const BoardObject& obj);

    void setBudget(qint64 bytes);
    qint64 budget() const { return m_budget; }
    qint64 bytes() const { return m_bytes; } // decoded pictures held
    void clear();
    int size() const { return int(m_bySrc.size()); }
    int held() const; // pictures held decoded
    int decodes() const { return m_decodes; }
    void waitForAll(); // tests and shutdown

private:
    struct Entry {
        QFuture<DecodedImage> future;
        QImage image;        // null: not decoded yet, failed, or let go
        QSize full;          // known after the first decode
        double detail = 0;   // of `image`
        double ceiling = 1;  // the most detail a decode gave (less when a larger one failed)
        bool failed = false; // nothing could be decoded
        quint64 generation = 0;
        quint64 lastUse = 0;
    };
    std::shared_ptr<Entry> entryFor(const BoardObject& obj);
    // Whether the picture held serves drawing over `drawn` device pixels.
    static bool enough(const Entry& e, QSizeF drawn);
    void settleFinished();
    void hold(Entry& e, DecodedImage decoded);
    // Lets go of the least recently drawn pictures, among those last drawn at or before
    // `lastUse`, until the budget holds.
    void evictOlderThan(quint64 lastUse);
    void forgetUnused();

    // The source text is held only as the key, so an entry whose key is no longer shared with
    // any object (deleted, and gone from the undo history) is known to be unused.
    QHash<QString, std::shared_ptr<Entry>> m_bySrc;
    std::vector<std::shared_ptr<Entry>> m_pending; // background decodes not yet settled
    struct Memo {
        quint64 revision;
        std::shared_ptr<Entry> entry;
    };
    QHash<QString, Memo> m_byObject; // id → entry, so a multi-megabyte src is hashed once per revision
    std::function<void()> m_onReady;
    qint64 m_budget;
    qint64 m_bytes = 0;
    quint64 m_clock = 0;    // counts the pictures asked for
    quint64 m_lastPass = 0; // the clock when background decodes last landed
    int m_decodes = 0;
};

} // namespace brivo::board
