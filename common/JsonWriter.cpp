#include "common/JsonWriter.h"

#include "common/EcmaNumber.h"

namespace brivo {
namespace {

void appendIndent(QByteArray& out, int depth)
{
    out.append('\n');
    out.append(QByteArray(depth * 2, ' '));
}

void appendValue(QByteArray& out, const JsonValue& v, int indent, int depth);

void appendArray(QByteArray& out, const JsonArray& a, int indent, int depth)
{
    if (a.empty()) {
        out.append("[]");
        return;
    }
    out.append('[');
    bool first = true;
    for (const JsonValue& item : a) {
        if (!first)
            out.append(',');
        first = false;
        if (indent)
            appendIndent(out, depth + 1);
        appendValue(out, item, indent, depth + 1);
    }
    if (indent)
        appendIndent(out, depth);
    out.append(']');
}

void appendObject(QByteArray& out, const JsonObject& o, int indent, int depth)
{
    if (o.isEmpty()) {
        out.append("{}");
        return;
    }
    out.append('{');
    bool first = true;
    for (const auto& [key, value] : o) {
        if (!first)
            out.append(',');
        first = false;
        if (indent)
            appendIndent(out, depth + 1);
        appendJsonString(out, key);
        out.append(indent ? ": " : ":");
        appendValue(out, value, indent, depth + 1);
    }
    if (indent)
        appendIndent(out, depth);
    out.append('}');
}

void appendValue(QByteArray& out, const JsonValue& v, int indent, int depth)
{
    switch (v.type()) {
    case JsonValue::Type::Null:
        out.append("null");
        break;
    case JsonValue::Type::Bool:
        out.append(v.toBool() ? "true" : "false");
        break;
    case JsonValue::Type::Number:
        appendEcmaNumber(out, v.toDouble());
        break;
    case JsonValue::Type::String:
        appendJsonString(out, v.toString());
        break;
    case JsonValue::Type::Array:
        appendArray(out, v.array(), indent, depth);
        break;
    case JsonValue::Type::Object:
        appendObject(out, v.object(), indent, depth);
        break;
    }
}

void appendEscapedUnit(QByteArray& out, char16_t u)
{
    static const char hex[] = "0123456789abcdef";
    out.append("\\u");
    out.append(hex[(u >> 12) & 0xf]);
    out.append(hex[(u >> 8) & 0xf]);
    out.append(hex[(u >> 4) & 0xf]);
    out.append(hex[u & 0xf]);
}

} // namespace

void appendJsonString(QByteArray& out, const QString& s)
{
    out.append('"');
    const char16_t* p = reinterpret_cast<const char16_t*>(s.utf16());
    const qsizetype n = s.size();
    qsizetype runStart = 0;
    auto flushRun = [&](qsizetype end) {
        if (end > runStart)
            out.append(QStringView(p + runStart, end - runStart).toUtf8());
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        const char* esc = nullptr;
        switch (c) {
        case u'"': esc = "\\\""; break;
        case u'\\': esc = "\\\\"; break;
        case u'\b': esc = "\\b"; break;
        case u'\f': esc = "\\f"; break;
        case u'\n': esc = "\\n"; break;
        case u'\r': esc = "\\r"; break;
        case u'\t': esc = "\\t"; break;
        default: break;
        }
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        const bool low = c >= 0xDC00 && c <= 0xDFFF;
        const bool paired = high && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF;
        const bool lone = (high && !paired) || (low && !(i > 0 && p[i - 1] >= 0xD800 && p[i - 1] <= 0xDBFF));
        if (!esc && c >= 0x20 && !lone) {
            if (paired)
                ++i;
            continue;
        }
        flushRun(i);
        if (esc)
            out.append(esc);
        else
            appendEscapedUnit(out, c);
        runStart = i + 1;
    }
    flushRun(n);
    out.append('"');
}

void appendJson(QByteArray& out, const JsonValue& value)
{
    appendValue(out, value, 0, 0);
}

QByteArray writeJson(const JsonValue& value)
{
    QByteArray out;
    appendValue(out, value, 0, 0);
    return out;
}

QByteArray writeJsonPretty(const JsonValue& value)
{
    QByteArray out;
    appendValue(out, value, 2, 0);
    return out;
}

} // namespace brivo
