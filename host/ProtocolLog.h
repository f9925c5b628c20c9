// Appends every host event as one JSON line {"event":…,"payload":…} to a file, so that
// tests driving the whole program can see what the interface was told.
#pragma once

#include "common/JsonValue.h"

#include <QString>

namespace brivo::host {

class ProtocolLog {
public:
    explicit ProtocolLog(QString path = {}) : m_path(std::move(path)) {}
    bool enabled() const { return !m_path.isEmpty(); }
    void append(const QString& event, const JsonValue& payload) const;

private:
    QString m_path;
};

} // namespace brivo::host
