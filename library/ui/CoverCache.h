// Decoded cover pictures, decoded lazily on a worker: a miss starts the decode and answers
// a null image; ready(id) follows when the picture can be drawn.
#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>

namespace brivo::library {

class CoverCache : public QObject {
    Q_OBJECT
public:
    static constexpr int kCoverWidth = 300;
    static constexpr int kCoverHeight = 420;

    using QObject::QObject;
    QImage picture(const QString& id, const QByteArray& dataUrl);
    static QImage decodeDataUrl(const QByteArray& dataUrl); // bounded size; null when not a picture

signals:
    void ready(const QString& id);

private:
    struct Entry {
        size_t urlHash = 0;
        QImage image;
    };
    QHash<QString, Entry> m_done;
    QSet<QString> m_pending;
};

} // namespace brivo::library
