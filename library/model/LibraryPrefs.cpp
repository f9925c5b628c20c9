/*
 * Reads and writes the library's view choices as one JSON object under a single settings key. load
 * starts from the struct's defaults and changes a field only for a value it recognises. save
 * writes exactly the words load looks for, so a saved value reads back unchanged.
 */
#include "library/model/LibraryPrefs.h"

#include "common/JsonParser.h"
#include "common/JsonWriter.h"
#include "common/SettingsStore.h"

namespace brivo::library {

LibraryPrefs LibraryPrefs::load(const SettingsStore& settings)
{
    LibraryPrefs prefs;
    const auto text = settings.value(kKey);
    if (!text)
        return prefs;
    const JsonParseResult parsed = parseJson(text->toUtf8());
    if (!parsed.ok() || !parsed.value->isObject())
        return prefs;
    const JsonObject& o = parsed.value->object();
    // Any "sec" other than "fav", including a missing or non-string one, keeps the All section.
    if (o.value(u"sec").toString() == QLatin1String("fav"))
        prefs.section = LibrarySection::Favourites;
    prefs.listView = o.value(u"view").toString() == QLatin1String("list");
    const QString sort = o.value(u"sort").toString();
    if (sort == QLatin1String("created"))
        prefs.sort = LibrarySort::Created;
    else if (sort == QLatin1String("name"))
        prefs.sort = LibrarySort::Name;
    return prefs;
}

void LibraryPrefs::save(SettingsStore& settings) const
{
    // "updated" is the fallback name, matching the sort that load keeps for an unknown or missing
    // value.
    const char* sortName = sort == LibrarySort::Name ? "name" : sort == LibrarySort::Created ? "created" : "updated";
    const JsonObject o{
        {"sec", section == LibrarySection::Favourites ? "fav" : "all"}, {"view", listView ? "list" : "grid"}, {"sort", sortName}};
    settings.setValue(kKey, QString::fromUtf8(writeJson(JsonValue(o))));
}

} // namespace brivo::library
