/*
 * Keeps the mark as a JSON object with id and name under one settings key. clear stores an empty
 * string rather than removing the key, and read treats an empty, unparsable or id-less value as no
 * mark.
 */
#include "library/model/OpeningMark.h"

#include "common/JsonParser.h"
#include "common/JsonWriter.h"
#include "common/SettingsStore.h"

namespace brivo::library {
namespace {

const QString kKey = QStringLiteral("brOpening");

} // namespace

void OpeningMark::set(const OpeningNotebook& notebook)
{
    const JsonObject o{{"id", notebook.id}, {"name", notebook.name}};
    m_settings.setValue(kKey, QString::fromUtf8(writeJson(JsonValue(o))));
    m_settings.sync();
}

void OpeningMark::clear()
{
    const std::optional<QString> stored = m_settings.value(kKey);
    // Skipping an absent or already empty mark avoids a needless write and sync.
    if (!stored || stored->isEmpty())
        return;
    m_settings.setValue(kKey, QString());
    m_settings.sync();
}

std::optional<OpeningNotebook> OpeningMark::read() const
{
    const std::optional<QString> stored = m_settings.value(kKey);
    if (!stored || stored->isEmpty())
        return std::nullopt;
    const JsonParseResult parsed = parseJson(stored->toUtf8());
    if (!parsed.ok() || !parsed.value->isObject())
        return std::nullopt;
    const JsonObject& o = parsed.value->object();
    OpeningNotebook notebook{o.value(u"id").toString(), o.value(u"name").toString()};
    if (notebook.id.isEmpty())
        return std::nullopt;
    return notebook;
}

} // namespace brivo::library
