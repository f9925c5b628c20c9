/*
 * Converts a plane figure record into a 2D scene object map. build() walks the entries in the
 * given order and makes one scene object per entry, keyed by the entry's scene id. sceneObject()
 * moves name, kind and visibility to the top level and keeps every other field in attrs. withIds()
 * rewrites references to scene ids as it goes. The result lists the ids in the same order, with a
 * counter equal to the entry count and a fixed view with axis and grid off.
 */
#include "figures/construction/RecordScene.h"

namespace brivo::figures::construction {
namespace {

JsonValue withIds(const JsonValue& v, const QHash<QString, QString>& ids, bool isRef)
{
    // A referenced name with no id is left as the name itself.
    if (isRef && v.isString())
        return ids.value(v.toString(), v.toString());
    if (isRef && v.isArray()) {
        JsonArray a;
        for (const JsonValue& x : v.array())
            a.push_back(withIds(x, ids, true));
        return JsonValue(std::move(a));
    }
    // Objects are entered whether or not the field is a reference, so circle, p1 and p2 are mapped
    // inside any object value, even under a kind the catalogue does not know; other keys, such as
    // a literal value, pass through unchanged.
    if (v.isObject()) { // a distance: its circle and points are references
        JsonObject o;
        for (const auto& [k, x] : v.object())
            o.append(k, withIds(x, ids, k == u"circle" || k == u"p1" || k == u"p2"));
        return JsonValue(std::move(o));
    }
    return v;
}

JsonObject sceneObject(const JsonObject& e, const QString& id, const QHash<QString, QString>& ids)
{
    const KindInfo* info = ConstructionKinds::find(PlaneRecord::kindOf(e));
    JsonObject attrs;
    for (const auto& [key, value] : e) {
        // These three become the top-level kind, label and visible, so they are kept out of attrs.
        if (key == u"name" || key == u"kind" || key == u"visible")
            continue;
        bool isRef = false;
        // A field is treated as a reference only when its kind's rule types it Ref or RefList;
        // with an unknown kind no top-level string is rewritten.
        if (info)
            for (const FieldRule& f : info->fields)
                if (key == QLatin1String(f.name))
                    isRef = f.type == FieldType::Ref || f.type == FieldType::RefList;
        attrs.append(key, withIds(value, ids, isRef));
    }
    JsonObject o;
    o.append(QStringLiteral("id"), id);
    o.append(QStringLiteral("kind"), PlaneRecord::kindOf(e));
    o.append(QStringLiteral("label"), PlaneRecord::nameOf(e));
    // An entry without "visible" is shown.
    o.append(QStringLiteral("visible"), e.value(u"visible").toBool(true));
    o.append(QStringLiteral("locked"), false);
    o.append(QStringLiteral("layer"), QStringLiteral("default"));
    o.append(QStringLiteral("schemaVersion"), 1);
    o.append(QStringLiteral("attrs"), JsonValue(std::move(attrs)));
    return o;
}

} // namespace

JsonObject RecordScene::build(const PlaneRecord& record, const EntryOrder& order)
{
    JsonObject objects;
    JsonArray ids;
    for (const QString& name : order.names) {
        const JsonObject* e = record.find(name);
        const QString id = order.ids.value(name);
        // Each entry's own references are mapped with the same id table, so a reference and the
        // object it names carry the same id.
        objects.append(id, sceneObject(*e, id, order.ids));
        ids.push_back(id);
    }
    JsonObject view{{QStringLiteral("bbox"), JsonValue(JsonArray{-10, 10, 10, -10})},
                    {QStringLiteral("showAxis"), false},
                    {QStringLiteral("showGrid"), false}};
    JsonObject meta{{QStringLiteral("domain"), QStringLiteral("2d")},
                    {QStringLiteral("version"), 1},
                    {QStringLiteral("view"), JsonValue(view)}};
    JsonObject scene;
    scene.append(QStringLiteral("objects"), JsonValue(std::move(objects)));
    scene.append(QStringLiteral("order"), JsonValue(std::move(ids)));
    // The counter equals the number of entries written.
    scene.append(QStringLiteral("counter"), int(order.names.size()));
    scene.append(QStringLiteral("meta"), JsonValue(std::move(meta)));
    return scene;
}

} // namespace brivo::figures::construction
