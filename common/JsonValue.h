// An immutable, implicitly shared JSON value that keeps the key order of objects.
// Copies are cheap (reference counts), so lists of objects can be shared between
// the board, its undo history and the autosave worker.
#pragma once

#include <QString>
#include <QStringView>

#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace brivo {

class JsonValue;
class JsonObject;
using JsonArray = std::vector<JsonValue>;

class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool b) : m_v(b) {}
    JsonValue(double d) : m_v(d) {}
    JsonValue(int i) : m_v(double(i)) {}
    JsonValue(qint64 i) : m_v(double(i)) {}
    JsonValue(const QString& s) : m_v(s) {}
    JsonValue(QString&& s) : m_v(std::move(s)) {}
    JsonValue(const char* s) : m_v(QString::fromUtf8(s)) {}
    JsonValue(JsonArray a);
    JsonValue(JsonObject o);

    Type type() const { return Type(m_v.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    bool toBool(bool fallback = false) const;
    double toDouble(double fallback = 0) const; // the number, or fallback when not a number
    QString toString(const QString& fallback = {}) const;
    const JsonArray& array() const;   // empty when not an array
    const JsonObject& object() const; // empty when not an object

    // JavaScript truthiness: false, 0, NaN, "", null count as false.
    bool truthy() const;

    friend bool operator==(const JsonValue& a, const JsonValue& b);
    friend bool operator!=(const JsonValue& a, const JsonValue& b) { return !(a == b); }

private:
    using ArrayPtr = std::shared_ptr<const JsonArray>;
    using ObjectPtr = std::shared_ptr<const JsonObject>;
    std::variant<std::monostate, bool, double, QString, ArrayPtr, ObjectPtr> m_v;
};

// A JSON object whose members keep the order they were read or inserted in.
class JsonObject {
public:
    using Member = std::pair<QString, JsonValue>;

    JsonObject() = default;
    JsonObject(std::initializer_list<Member> members);
    // Takes the members as they are: the caller guarantees the keys are distinct.
    explicit JsonObject(std::vector<Member>&& members) : m_members(std::move(members)) {}

    const JsonValue* find(QStringView key) const;
    bool contains(QStringView key) const { return find(key) != nullptr; }
    JsonValue value(QStringView key) const; // null when absent
    JsonValue operator[](QStringView key) const { return value(key); }

    // Replaces the member in place (order kept) or appends it.
    void set(const QString& key, JsonValue v);
    bool remove(QStringView key);
    void append(QString key, JsonValue v) { m_members.emplace_back(std::move(key), std::move(v)); }

    qsizetype size() const { return qsizetype(m_members.size()); }
    bool isEmpty() const { return m_members.empty(); }
    auto begin() const { return m_members.begin(); }
    auto end() const { return m_members.end(); }
    void reserve(qsizetype n) { m_members.reserve(size_t(n)); }

    friend bool operator==(const JsonObject& a, const JsonObject& b) { return a.m_members == b.m_members; }

private:
    std::vector<Member> m_members;
};

} // namespace brivo
