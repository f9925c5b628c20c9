#include "board/model/BoardApi.h"

#include "board/model/Snapshot.h"
#include "common/KvStore.h"

#include <QDateTime>

namespace brivo::board {

BoardApi::BoardApi(BoardDocument& doc, KvStore& store, Autosaver& autosaver, QObject* parent)
    : QObject(parent), m_doc(doc), m_store(store), m_autosaver(autosaver)
{
}

QString BoardApi::storeKey(const QString& id)
{
    return id == QLatin1String("default") ? QStringLiteral("board") : QStringLiteral("nb:") + id;
}

bool BoardApi::keepUnreadableRecord(const QString& key, const QByteArray& text)
{
    const QString aside = QStringLiteral("recovery:") + key + u':' + QString::number(QDateTime::currentMSecsSinceEpoch());
    if (!m_store.set(aside, text)) {
        emit m_doc.toast(QStringLiteral("Không đọc được sổ đã lưu và không cất riêng được bản cũ; sổ này sẽ không được ghi đè"));
        return false;
    }
    emit m_doc.toast(QStringLiteral("Không đọc được sổ đã lưu; bản cũ đã được cất riêng để khôi phục"));
    return true;
}

void BoardApi::open(const std::optional<QString>& id, const QString& freshPaper)
{
    m_current = id;
    NotebookContent content;
    content.paperTemplate.clear(); // chosen below unless the stored notebook names one
    std::optional<QString> key;
    bool writable = true;
    bool loaded = false;
    if (id) {
        key = storeKey(*id);
        const KvRead read = m_store.get(*key);
        if (read.ok()) {
            if (auto parsed = parseSnapshot(read.value)) {
                content = std::move(*parsed);
                loaded = true;
            } else {
                // Only a record kept safe elsewhere may be written over.
                writable = keepUnreadableRecord(*key, read.value);
            }
        } else if (read.status == KvRead::Status::Error) {
            // The record may exist: never write over what could not be read.
            writable = false;
            emit m_doc.toast(QStringLiteral("Không đọc được sổ từ bộ nhớ máy; sổ này sẽ không được ghi đè"));
        }
    }
    if (content.paperTemplate.isEmpty())
        content.paperTemplate = isKnownPaper(freshPaper) ? freshPaper : QStringLiteral("ruled_margin");
    m_doc.resetContent(std::move(content));
    // Serialising a large notebook just to remember it costs a third of a second: a loaded one
    // is written again only after a change (opening alone never writes).
    m_autosaver.setTarget(writable ? key : std::nullopt, loaded ? QByteArray() : serializeBoard(m_doc.content()));
    emit opened(id.value_or(QString()));
}

bool BoardApi::flush()
{
    return m_autosaver.flush();
}

NotebookMeta BoardApi::meta() const
{
    const NotebookContent& c = m_doc.content();
    return {c.paperTemplate, c.pageCount, int(c.objects.size())};
}

} // namespace brivo::board
