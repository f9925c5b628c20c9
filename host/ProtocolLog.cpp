/*
 * Appends one JSON line per event, reopening the file on each call; with no path or a file that
 * cannot be opened, the event is dropped silently.
 */
#include "host/ProtocolLog.h"

#include "common/JsonWriter.h"

#include <QFile>

namespace brivo::host {

void ProtocolLog::append(const QString& event, const JsonValue& payload) const
{
    if (m_path.isEmpty())
        return;
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QByteArray line = writeJson(JsonObject{{QStringLiteral("event"), event}, {QStringLiteral("payload"), payload}});
    line.append('\n');
    file.write(line);
}

} // namespace brivo::host
