/*
 * Implements JSON values as a variant holding null, bool, double, string, or a shared pointer to
 * an immutable array or object, plus an object type that keeps its members in a vector in
 * insertion order. The typed accessors return the stored alternative or a caller-given fallback,
 * and the container accessors return a static empty container on a type mismatch. Equality
 * compares the variant alternative first and then the contents. Object lookups scan the members
 * linearly and act on the first matching key.
 */
#include "common/JsonValue.h"

#include <cmath>

namespace brivo {

// The array is moved into a shared const block, so copies of this value share one array and never
// copy its elements.
JsonValue::JsonValue(JsonArray a) : m_v(std::make_shared<const JsonArray>(std::move(a)))
{
}
JsonValue::JsonValue(JsonObject o) : m_v(std::make_shared<const JsonObject>(std::move(o)))
{
}

bool JsonValue::toBool(bool fallback) const
{
    if (auto b = std::get_if<bool>(&m_v))
        return *b;
    return fallback;
}

double JsonValue::toDouble(double fallback) const
{
    if (auto d = std::get_if<double>(&m_v))
        return *d;
    return fallback;
}

QString JsonValue::toString(const QString& fallback) const
{
    if (auto s = std::get_if<QString>(&m_v))
        return *s;
    return fallback;
}

const JsonArray& JsonValue::array() const
{
    // A function-local static gives the returned reference a lifetime that outlasts any temporary
    // JsonValue it was called on.
    static const JsonArray empty;
    if (auto a = std::get_if<ArrayPtr>(&m_v))
        return **a;
    return empty;
}

const JsonObject& JsonValue::object() const
{
    static const JsonObject empty;
    if (auto o = std::get_if<ObjectPtr>(&m_v))
        return **o;
    return empty;
}

bool JsonValue::truthy() const
{
    // type() casts the variant index, so this switch relies on the variant's alternatives being
    // declared in the same order as Type.
    switch (type()) {
    case Type::Null:
        return false;
    case Type::Bool:
        return std::get<bool>(m_v);
    case Type::Number: {
        const double d = std::get<double>(m_v);
        // Both 0 and -0 compare equal to 0, so both are false, as is NaN; every other double is
        // true.
        return d != 0 && !std::isnan(d);
    }
    case Type::String:
        return !std::get<QString>(m_v).isEmpty();
    case Type::Array:
    case Type::Object:
        // Containers are true even when empty, so [] and {} are truthy.
        return true;
    }
    return false;
}

bool operator==(const JsonValue& a, const JsonValue& b)
{
    // Different alternatives are never equal, so a number 1 never equals a string "1"; this check
    // also makes the std::get calls below safe.
    if (a.m_v.index() != b.m_v.index())
        return false;
    switch (a.type()) {
    case JsonValue::Type::Null:
        return true;
    case JsonValue::Type::Bool:
        return std::get<bool>(a.m_v) == std::get<bool>(b.m_v);
    case JsonValue::Type::Number:
        // Plain double comparison, so NaN never equals itself and 0 equals -0.
        return std::get<double>(a.m_v) == std::get<double>(b.m_v);
    case JsonValue::Type::String:
        return std::get<QString>(a.m_v) == std::get<QString>(b.m_v);
    case JsonValue::Type::Array: {
        const auto& pa = std::get<JsonValue::ArrayPtr>(a.m_v);
        const auto& pb = std::get<JsonValue::ArrayPtr>(b.m_v);
        // Identical pointers short-circuit the deep compare for shared copies. Object members
        // compare as an ordered vector, so {a,b} and {b,a} are unequal.
        return pa == pb || *pa == *pb;
    }
    case JsonValue::Type::Object: {
        const auto& pa = std::get<JsonValue::ObjectPtr>(a.m_v);
        const auto& pb = std::get<JsonValue::ObjectPtr>(b.m_v);
        return pa == pb || *pa == *pb;
    }
    }
    return false;
}

JsonObject::JsonObject(std::initializer_list<Member> members) : m_members(members)
{
}

const JsonValue* JsonObject::find(QStringView key) const
{
    for (const auto& m : m_members)
        if (m.first == key)
            return &m.second;
    return nullptr;
}

JsonValue JsonObject::value(QStringView key) const
{
    const JsonValue* v = find(key);
    return v ? *v : JsonValue();
}

// Only the first member with this key is replaced, and it keeps its position; a new key goes at
// the end.
void JsonObject::set(const QString& key, JsonValue v)
{
    for (auto& m : m_members) {
        if (m.first == key) {
            m.second = std::move(v);
            return;
        }
    }
    m_members.emplace_back(key, std::move(v));
}

bool JsonObject::remove(QStringView key)
{
    for (auto it = m_members.begin(); it != m_members.end(); ++it) {
        if (it->first == key) {
            m_members.erase(it);
            return true;
        }
    }
    return false;
}

} // namespace brivo
