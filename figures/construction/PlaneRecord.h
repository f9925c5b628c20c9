// The plane figure record: the engine's intermediate figure, a versioned list of named points
// and shapes, each an object {name, kind, fields of its kind} whose keys keep their order.
#pragma once

#include "common/JsonValue.h"
#include "figures/construction/ConstructionKinds.h"

#include <QString>

#include <vector>

namespace brivo::figures::construction {

// A name one entry refers to, with the field path it is written at ("vertices[1]",
// "distance.circle") and what it must be.
struct Reference {
    QString path;
    QString name;
    RefRole role = RefRole::Point;
};

class PlaneRecord {
public:
    int version = 1;
    std::vector<JsonObject> points;
    std::vector<JsonObject> shapes;

    /// Reads a record; entries that are not objects are kept as empty objects, so that the
    /// validator reports them. `version` and missing lists read as 1 and empty.
    static PlaneRecord fromJson(const JsonValue& value);
    JsonValue toJson() const;

    const JsonObject* find(const QString& name) const;
    bool contains(const QString& name) const { return find(name) != nullptr; }
    /// Every entry, points first.
    std::vector<const JsonObject*> entries() const;
    /// Removes the named entries; true when one was removed.
    bool remove(const QStringList& names);
    void replacePoint(const QString& name, JsonObject entry);

    static QString nameOf(const JsonObject& e) { return e.value(u"name").toString(); }
    static QString kindOf(const JsonObject& e) { return e.value(u"kind").toString(); }
    /// The names an entry refers to, from the schema of its kind (nothing for unknown kinds).
    static std::vector<Reference> references(const JsonObject& e);
};

/// A point or shape entry with its name and kind first.
JsonObject makeEntry(const QString& name, const QString& kind, std::initializer_list<JsonObject::Member> fields = {});
JsonValue nameList(const QStringList& names);
QStringList namesIn(const JsonValue& list);

} // namespace brivo::figures::construction
