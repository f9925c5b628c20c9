// One object of the notebook: an immutable JSON record shared between the board, its
// undo history, caches and the autosave worker. Edits make a new BoardObject, which gets
// a new revision; caches key on (id, revision) and so miss after any change or undo.
#pragma once

#include "common/JsonValue.h"

#include <QString>

#include <memory>

namespace brivo::board {

class BoardObject {
public:
    BoardObject() = default;
    explicit BoardObject(JsonObject data);

    const JsonObject& data() const { return m_d->data; }
    QString id() const { return m_d->data.value(u"id").toString(); }
    QString type() const { return m_d->data.value(u"type").toString(); }
    bool locked() const { return m_d->data.value(u"locked").toBool(); }
    quint64 revision() const { return m_d->revision; }
    bool isNull() const { return !m_d; }

    JsonValue value(QStringView key) const { return m_d->data.value(key); }
    JsonValue toJson() const { return JsonValue(m_d->data); }

    // A copy with one field replaced (a new revision).
    BoardObject with(const QString& key, JsonValue v) const;

    bool sameAs(const BoardObject& other) const { return m_d == other.m_d; }

private:
    struct Data {
        JsonObject data;
        quint64 revision;
    };
    std::shared_ptr<const Data> m_d;
};

quint64 nextObjectRevision();

} // namespace brivo::board
