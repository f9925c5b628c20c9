// Thumbnails of the pages for the pages panel: small JPEGs (200 px wide, quality 70) made on a
// worker thread from a copy of the content, the pages asked for first (those in view), only
// the pages whose content changed since their last picture. The JPEG bytes of every page are
// kept (a few kilobytes each); decoded pictures only for the pages recently shown.
#pragma once

#include "board/model/NotebookContent.h"
#include "board/render/Theme.h"

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <memory>

namespace brivo::board {

class RenderCaches;

constexpr int kThumbWidth = 200;
constexpr int kThumbJpegQuality = 70;

// Page i as a thumbnail W wide and round(1260·W/900) high: the desk colour, the page turned in
// place, the paper with its number and every object over the page.
QImage renderPageThumbImage(const NotebookContent& content, int page, int width, Theme theme, RenderCaches* caches = nullptr);
QByteArray renderPageThumb(const NotebookContent& content, int page, int width = kThumbWidth, Theme theme = Theme::Light,
                           RenderCaches* caches = nullptr);

class PageThumbnails : public QObject {
    Q_OBJECT
public:
    explicit PageThumbnails(QObject* parent = nullptr);
    ~PageThumbnails() override;

    // Starts making the thumbnails of `content`, the pages in `first` before the others; a
    // picture still valid for its page (same objects, rotation, paper and theme) is kept.
    void update(const NotebookContent& content, Theme theme, QList<int> first);
    // Stops the work in progress and forgets every picture (the panel closed).
    void clear();
    // The decoded picture of a page, or a null image while it is being made.
    QImage image(int page);
    bool has(int page) const { return m_jpegs.contains(page); }
    qint64 jpegBytes() const;
    qint64 decodedBytes() const;
    bool busy() const { return m_running.load() > 0; }
    void waitForDone() { m_pool.waitForDone(); }

signals:
    void thumbnailReady(int page);

private:
    struct Job;
    void made(int generation, int page, quint64 signature, QByteArray jpeg);

    QThreadPool m_pool;
    std::shared_ptr<std::atomic<int>> m_generation = std::make_shared<std::atomic<int>>(0);
    QHash<int, QByteArray> m_jpegs;
    QHash<int, quint64> m_signatures;
    QCache<int, QImage> m_decoded;
    std::atomic<int> m_running{0};
};

} // namespace brivo::board
