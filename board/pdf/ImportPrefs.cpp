/*
 * Stores the import dialog's remembered choices as one JSON object under a single settings key,
 * and turns them into the options an import uses. Reading starts from the struct's defaults and
 * overrides only the fields that parse: missing or non-object text keeps every default, a
 * non-number or non-finite ratio keeps its default, and a non-bool lockDoc stays true. Writing
 * stores all four fields.
 */
#include "board/pdf/ImportPrefs.h"

#include "common/JsonParser.h"
#include "common/JsonWriter.h"
#include "common/SettingsStore.h"

#include <cmath>

namespace brivo::board {
namespace {

double numberOr(const JsonValue& v, double fallback)
{
    // Passing NaN as the fallback lets one isfinite test catch a missing value, a non-number and a
    // stored infinity alike.
    const double d = v.toDouble(NAN);
    return std::isfinite(d) ? d : fallback;
}

} // namespace

ImportOptions ImportPrefs::options() const
{
    ImportOptions o;
    o.layout = layout;
    // Only the two margin layouts carry a ratio; full, interleave and split get 1. Paper stays
    // "keep" and fresh stays false.
    o.ratio = layout == DocLayout::MarginRight ? ratioRight : layout == DocLayout::MarginBottom ? ratioBottom : 1;
    o.lockDoc = lockDoc;
    return o;
}

ImportPrefs readImportPrefs(const SettingsStore& settings)
{
    ImportPrefs p;
    const std::optional<QString> text = settings.value(QString::fromLatin1(kImportPrefsKey));
    if (!text)
        return p;
    const JsonParseResult parsed = parseJson(text->toUtf8());
    if (!parsed.ok() || !parsed.value->isObject())
        return p;
    const JsonObject& o = parsed.value->object();
    p.layout = docLayoutFromName(o.value(u"layout").toString());
    p.ratioRight = numberOr(o.value(u"ratioRight"), p.ratioRight);
    p.ratioBottom = numberOr(o.value(u"ratioBottom"), p.ratioBottom);
    if (o.value(u"lockDoc").isBool())
        p.lockDoc = o.value(u"lockDoc").toBool();
    return p;
}

void writeImportPrefs(SettingsStore& settings, const ImportPrefs& prefs)
{
    const JsonObject o{{"layout", docLayoutName(prefs.layout)},
                       {"ratioRight", prefs.ratioRight},
                       {"ratioBottom", prefs.ratioBottom},
                       {"lockDoc", prefs.lockDoc}};
    settings.setValue(QString::fromLatin1(kImportPrefsKey), QString::fromUtf8(writeJson(JsonValue(o))));
}

} // namespace brivo::board
