/*
 * The code builds, reads, writes and searches the plane figure record. fromJson and toJson move
 * between one JSON object and the two entry vectors (points, then shapes). find, entries, remove
 * and replacePoint locate or edit entries only by their "name" field. references walks the field
 * rules that ConstructionKinds lists for the entry's kind, and turns each string found in a
 * reference field into a path, name and role.
 */
#include "figures/construction/PlaneRecord.h"

#include <algorithm>

namespace brivo::figures::construction {

// "name" and "kind" are appended before the caller's fields, and the fields follow in the order
// given, so the written object keeps that key order.
JsonObject makeEntry(const QString& name, const QString& kind, std::initializer_list<JsonObject::Member> fields)
{
    JsonObject e;
    e.append(QStringLiteral("name"), name);
    e.append(QStringLiteral("kind"), kind);
    for (const auto& [k, v] : fields)
        e.append(k, v);
    return e;
}

JsonValue nameList(const QStringList& names)
{
    JsonArray a;
    for (const QString& n : names)
        a.push_back(n);
    return JsonValue(std::move(a));
}

QStringList namesIn(const JsonValue& list)
{
    QStringList out;
    for (const JsonValue& v : list.array())
        out << v.toString();
    return out;
}

PlaneRecord PlaneRecord::fromJson(const JsonValue& value)
{
    PlaneRecord r;
    const JsonObject& o = value.object();
    // A missing "version" reads as 1. A fractional value is truncated by the int cast, so 1.9
    // becomes 1.
    r.version = int(o.value(u"version").toDouble(1));
    for (const JsonValue& v : o.value(u"points").array())
        r.points.push_back(v.object());
    for (const JsonValue& v : o.value(u"shapes").array())
        r.shapes.push_back(v.object());
    return r;
}

JsonValue PlaneRecord::toJson() const
{
    JsonArray p, s;
    for (const JsonObject& e : points)
        p.push_back(e);
    for (const JsonObject& e : shapes)
        s.push_back(e);
    JsonObject o;
    o.append(QStringLiteral("version"), version);
    o.append(QStringLiteral("points"), JsonValue(std::move(p)));
    o.append(QStringLiteral("shapes"), JsonValue(std::move(s)));
    return JsonValue(std::move(o));
}

// Points are searched before shapes and the first match wins. The returned pointer points into a
// vector, so adding or removing entries afterwards can invalidate it.
const JsonObject* PlaneRecord::find(const QString& name) const
{
    for (const std::vector<JsonObject>* list : {&points, &shapes})
        for (const JsonObject& e : *list)
            if (nameOf(e) == name)
                return &e;
    return nullptr;
}

// The pointers are listed in record order, all points and then all shapes. They are subject to the
// same invalidation as find.
std::vector<const JsonObject*> PlaneRecord::entries() const
{
    std::vector<const JsonObject*> out;
    for (const JsonObject& e : points)
        out.push_back(&e);
    for (const JsonObject& e : shapes)
        out.push_back(&e);
    return out;
}

bool PlaneRecord::remove(const QStringList& names)
{
    // Comparing the total size before and after tells whether anything went. Every entry whose
    // name is listed is erased, duplicates included.
    const size_t before = points.size() + shapes.size();
    auto gone = [&](const JsonObject& e) { return names.contains(nameOf(e)); };
    points.erase(std::remove_if(points.begin(), points.end(), gone), points.end());
    shapes.erase(std::remove_if(shapes.begin(), shapes.end(), gone), shapes.end());
    return points.size() + shapes.size() != before;
}

// Only the first point with this name is replaced, and shapes are not searched. The new entry's
// own name is not compared with `name`. With no match, the entry is appended at the end.
void PlaneRecord::replacePoint(const QString& name, JsonObject entry)
{
    for (JsonObject& e : points)
        if (nameOf(e) == name) {
            e = std::move(entry);
            return;
        }
    points.push_back(std::move(entry));
}

std::vector<Reference> PlaneRecord::references(const JsonObject& e)
{
    std::vector<Reference> out;
    const KindInfo* info = ConstructionKinds::find(kindOf(e));
    // An unknown kind has no field rules, so it yields no references.
    if (!info)
        return out;
    for (const FieldRule& f : info->fields) {
        const QString field = QString::fromLatin1(f.name);
        const JsonValue v = e.value(field);
        // A single reference counts only when its value is a string. Other values add nothing
        // here.
        if (f.type == FieldType::Ref && v.isString()) {
            out.push_back({field, v.toString(), f.role});
        } else if (f.type == FieldType::RefList) {
            const JsonArray& a = v.array();
            // Each string item in a list gets an indexed path such as "vertices[2]". Non-string
            // items are skipped, but the indices of later items stay unchanged.
            for (size_t k = 0; k < a.size(); ++k)
                if (a[k].isString())
                    out.push_back({QStringLiteral("%1[%2]").arg(field).arg(k), a[k].toString(), f.role});
        } else if (f.type == FieldType::Distance) {
            // A distance object yields references only for its "circleRadius" circle (role Circle)
            // and its "segmentLength" endpoints p1 and p2 (role Point). Other distance kinds, such
            // as "literal", yield none.
            const JsonObject& d = v.object();
            const QString dk = d.value(u"kind").toString();
            if (dk == u"circleRadius" && d.value(u"circle").isString())
                out.push_back({field + QStringLiteral(".circle"), d.value(u"circle").toString(), RefRole::Circle});
            if (dk == u"segmentLength")
                for (const char* p : {"p1", "p2"})
                    if (d.value(QString::fromLatin1(p)).isString())
                        out.push_back(
                            {field + u'.' + QString::fromLatin1(p), d.value(QString::fromLatin1(p)).toString(), RefRole::Point});
        }
    }
    return out;
}

} // namespace brivo::figures::construction
