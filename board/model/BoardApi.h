/// The board's notebook interface for the library and the desktop bridge: open a
/// notebook from the store, flush it, and ask what is open.
#pragma once

#include "board/model/Autosaver.h"
#include "board/model/BoardDocument.h"

#include <QObject>

#include <optional>

namespace brivo {
class KvStore;
}

namespace brivo::board {

struct NotebookMeta {
    QString paper;
    int pageCount = 0;
    int objectCount = 0;
};

class BoardApi : public QObject {
    Q_OBJECT
public:
    BoardApi(BoardDocument& doc, KvStore& store, Autosaver& autosaver, QObject* parent = nullptr);

    /// Opens notebook id (none: an empty board that writes nowhere). freshPaper is the paper
    /// of a notebook that has not been saved yet. Opening alone never writes; a stored record
    /// that cannot be parsed is copied aside under a recovery key before anything can replace it,
    /// and when that copy fails the notebook is shown but never written back.
    void open(const std::optional<QString>& id, const QString& freshPaper = {});
    /// Writes the notebook now if it differs from what was last written.
    bool flush();
    std::optional<QString> current() const { return m_current; }
    NotebookMeta meta() const;
    QString tool() const { return m_doc.state().tools.tool; }

    /// The store key of a notebook: "board" for "default", "nb:<id>" otherwise.
    static QString storeKey(const QString& id);

signals:
    void opened(const QString& id);

private:
    // Copies text under a recovery key; false (and the record must stay as it is) when that fails.
    bool keepUnreadableRecord(const QString& key, const QByteArray& text);

    BoardDocument& m_doc;
    KvStore& m_store;
    Autosaver& m_autosaver;
    std::optional<QString> m_current;
};

} // namespace brivo::board
