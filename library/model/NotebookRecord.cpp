/*
 * Converts notebook and folder records to and from JSON objects. Reading takes each known field
 * with a fallback for absent or mistyped values and keeps every other member in extra. Writing
 * emits the known fields, leaving out optional ones that are unset, then appends extra, so members
 * this code does not know survive a read and a write. The two field sets must list every key the
 * readers handle, or that key would also land in extra and be written twice.
 */
#include "library/model/NotebookRecord.h"

#include <QSet>

namespace brivo::library {

namespace {

const QSet<QString>& notebookFields()
{
    static const QSet<QString> fields{"id",  "name",   "subject", "cover", "paper", "created", "updated",
                                      "fav", "folder", "doc",     "lock",  "pages", "count"};
    return fields;
}

const QSet<QString>& folderFields()
{
    static const QSet<QString> fields{"id", "name", "note", "cover", "created"};
    return fields;
}

// Copies every member whose key is not in known.
JsonObject unknownMembers(const JsonObject& o, const QSet<QString>& known)
{
    JsonObject extra;
    for (const auto& [k, v] : o)
        if (!known.contains(k))
            extra.append(k, v);
    return extra;
}

std::optional<QString> optionalString(const JsonObject& o, QStringView key)
{
    const JsonValue* v = o.find(key);
    if (!v || !v->isString())
        return std::nullopt;
    return v->toString();
}

int countField(const JsonObject& o, QStringView key)
{
    const double d = o.value(key).toDouble(0);
    // Negative, NaN, non-numeric or larger than 1e9 gives 0, the record's "unknown" count.
    return d >= 0 && d <= 1e9 ? int(d) : 0;
}

std::optional<NotebookLock> lockFromJson(const JsonValue& v)
{
    if (!v.isObject())
        return std::nullopt;
    const JsonObject& o = v.object();
    NotebookLock lock{o.value(u"salt").toString(), o.value(u"hash").toString(), o.value(u"kdf").toString(), 0};
    const double iter = o.value(u"iter").toDouble(0);
    // An iteration count outside 1 to 99,999,999 becomes 0, which checkLock refuses for a PBKDF2
    // lock.
    lock.iter = iter > 0 && iter < 1e8 ? int(iter) : 0;
    return lock;
}

JsonValue lockToJson(const NotebookLock& lock)
{
    JsonObject o{{"salt", lock.salt}, {"hash", lock.hash}};
    // A lock without kdf is the older form and is written back with salt and hash only.
    if (!lock.kdf.isEmpty()) {
        o.append("kdf", lock.kdf);
        o.append("iter", lock.iter);
    }
    return o;
}

} // namespace

QString cutText(const QString& text, int n)
{
    if (text.size() <= n)
        return text;
    int end = n;
    // If the last kept unit is the first half of a pair, it is dropped too: cutting "ab" followed
    // by one two-unit character to 3 keeps "ab", not a lone half.
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end);
}

JsonValue toJson(const NotebookRecord& r)
{
    JsonObject o{{"id", r.id}, {"name", r.name}};
    if (r.subject)
        o.append("subject", *r.subject);
    if (r.cover)
        o.append("cover", *r.cover);
    o.append("paper", r.paper);
    o.append("created", r.created);
    o.append("updated", r.updated);
    if (r.fav)
        o.append("fav", true);
    if (r.folder)
        o.append("folder", *r.folder);
    if (r.doc)
        o.append("doc", true);
    if (r.lock)
        o.append("lock", lockToJson(*r.lock));
    // count is only written together with pages, so a record with pages 0 reads back with count 0.
    if (r.pages > 0) {
        o.append("pages", r.pages);
        o.append("count", r.count);
    }
    for (const auto& [k, v] : r.extra)
        o.append(k, v);
    return o;
}

std::optional<NotebookRecord> notebookFromJson(const JsonValue& v)
{
    if (!v.isObject())
        return std::nullopt;
    const JsonObject& o = v.object();
    NotebookRecord r;
    r.id = o.value(u"id").toString();
    // A record without a string id is dropped.
    if (r.id.isEmpty())
        return std::nullopt;
    r.name = o.value(u"name").toString();
    r.subject = optionalString(o, u"subject");
    r.cover = optionalString(o, u"cover");
    r.paper = o.value(u"paper").toString();
    r.created = o.value(u"created").toDouble(0);
    r.updated = o.value(u"updated").toDouble(0);
    r.fav = o.value(u"fav").truthy();
    r.folder = optionalString(o, u"folder");
    r.doc = o.value(u"doc").truthy();
    r.lock = lockFromJson(o.value(u"lock"));
    r.pages = countField(o, u"pages");
    r.count = countField(o, u"count");
    r.extra = unknownMembers(o, notebookFields());
    return r;
}

JsonValue toJson(const FolderRecord& f)
{
    JsonObject o{{"id", f.id}, {"name", f.name}, {"note", f.note}, {"cover", f.cover}, {"created", f.created}};
    for (const auto& [k, v] : f.extra)
        o.append(k, v);
    return o;
}

std::optional<FolderRecord> folderFromJson(const JsonValue& v)
{
    if (!v.isObject())
        return std::nullopt;
    const JsonObject& o = v.object();
    FolderRecord f;
    f.id = o.value(u"id").toString();
    if (f.id.isEmpty())
        return std::nullopt;
    f.name = o.value(u"name").toString();
    f.note = o.value(u"note").toString();
    // Falls back to "br", the same default FolderRecord uses.
    f.cover = o.value(u"cover").toString(QStringLiteral("br"));
    f.created = o.value(u"created").toDouble(0);
    f.extra = unknownMembers(o, folderFields());
    return f;
}

} // namespace brivo::library
