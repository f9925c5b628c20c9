/*
 * Serializes JsonValue trees into UTF-8 JSON bytes. An inner Writer walks values recursively and
 * appends into a growable byte buffer that it writes through a raw cursor. Strings are transcoded
 * from UTF-16 with JSON escapes, and numbers are formatted by formatEcmaNumber straight into the
 * buffer. The free functions and JsonTextWriter each drive a Writer: compact with indent 0, or
 * pretty with indent 2. They either copy its bytes into a caller's array or hand over the buffer
 * itself through take().
 */
#include "common/JsonWriter.h"

#include "common/EcmaNumber.h"

#include <algorithm>
#include <cstring>

namespace brivo {
namespace {

} // namespace

// The writer appends to a byte buffer through a raw cursor: single characters and short runs are
// inline and cheap, which matters for notebooks with hundreds of thousands of stroke points.
// A growable byte buffer written through a raw cursor: the final text is handed out
// without another copy of what may be tens of megabytes.
class ByteSink {
public:
    void reserve(qsizetype n) { grow(n); }
    // The buffer's size is used as capacity and m_len counts the bytes written. Growth is at least
    // double, or the need plus 4096. From empty, ensure(1) grows to 4097 bytes.
    void ensure(qsizetype n)
    {
        if (m_len + n > m_buf.size())
            grow(std::max<qsizetype>(m_buf.size() * 2, m_len + n + 4096));
    }
    ByteSink& operator+=(char c)
    {
        ensure(1);
        // Safe only because ensure(1) has just guaranteed room past m_len.
        m_p[m_len++] = c;
        return *this;
    }
    ByteSink& operator+=(const char* text)
    {
        append(text, qsizetype(std::strlen(text)));
        return *this;
    }
    void append(const char* data, qsizetype n)
    {
        ensure(n);
        std::memcpy(m_p + m_len, data, size_t(n));
        m_len += n;
    }
    void append(qsizetype n, char c)
    {
        ensure(n);
        std::memset(m_p + m_len, c, size_t(n));
        m_len += n;
    }
    // Direct access for writers that know how much they need (after ensure()).
    char* cursor() { return m_p + m_len; }
    // The caller must have called ensure() for at least n bytes before writing through cursor().
    void advance(qsizetype n) { m_len += n; }
    const char* data() const { return m_p; }
    qsizetype size() const { return m_len; }
    // The buffer is cut to the written length and moved out. The sink is reset so that later
    // writes start a fresh buffer.
    QByteArray take()
    {
        m_buf.truncate(m_len);
        QByteArray out = std::move(m_buf);
        m_buf = QByteArray();
        m_p = nullptr;
        m_len = 0;
        return out;
    }

private:
    void grow(qsizetype capacity)
    {
        if (capacity <= m_buf.size())
            return;
        // Resizing may reallocate, so m_p is refreshed here; any cursor obtained before a grow no
        // longer points into the buffer.
        m_buf.resize(capacity);
        m_p = m_buf.data();
    }

    QByteArray m_buf;
    char* m_p = nullptr;
    qsizetype m_len = 0;
};

class JsonTextWriter::Writer {
public:
    explicit Writer(int indent) : m_indent(indent) {}

    ByteSink& text() { return m_out; }

    void value(const JsonValue& v, int depth)
    {
        switch (v.type()) {
        case JsonValue::Type::Null:
            m_out += "null";
            break;
        case JsonValue::Type::Bool:
            m_out += v.toBool() ? "true" : "false";
            break;
        case JsonValue::Type::Number:
            number(v.toDouble());
            break;
        case JsonValue::Type::String:
            string(v.toString());
            break;
        case JsonValue::Type::Array:
            array(v.array(), depth);
            break;
        case JsonValue::Type::Object:
            object(v.object(), depth);
            break;
        }
    }

    // Empty objects print as {} with no newline inside, even in pretty mode. Otherwise each member
    // goes on its own line at depth+1, and the closing brace goes back at depth.
    void object(const JsonObject& o, int depth)
    {
        if (o.isEmpty()) {
            m_out += "{}";
            return;
        }
        m_out += '{';
        bool first = true;
        for (const auto& [key, item] : o) {
            if (!first)
                m_out += ',';
            first = false;
            newline(depth + 1);
            string(key);
            // Pretty output puts a space after the colon, as JSON.stringify with an indent does;
            // compact output does not.
            m_out += m_indent ? ": " : ":";
            value(item, depth + 1);
        }
        newline(depth);
        m_out += '}';
    }

    void array(const JsonArray& a, int depth)
    {
        if (a.empty()) {
            m_out += "[]";
            return;
        }
        m_out += '[';
        bool first = true;
        for (const JsonValue& item : a) {
            if (!first)
                m_out += ',';
            first = false;
            newline(depth + 1);
            value(item, depth + 1);
        }
        newline(depth);
        m_out += ']';
    }

    void number(double d)
    {
        // formatEcmaNumber writes through the cursor, so 32 bytes are reserved first, and the sink
        // is advanced by the length it returns.
        m_out.ensure(32);
        m_out.advance(formatEcmaNumber(m_out.cursor(), d));
    }

    void string(const QString& s)
    {
        const char16_t* p = reinterpret_cast<const char16_t*>(s.utf16());
        const qsizetype n = s.size();
        m_out += '"';
        qsizetype i = 0;
        while (i < n) {
            // Plain ASCII runs go straight through the cursor.
            m_out.ensure(n - i);
            char* w = m_out.cursor();
            const qsizetype start = i;
            while (i < n) {
                const char16_t c = p[i];
                // Control characters, quote, backslash and anything non-ASCII stop the fast run
                // and go through special().
                if (c < 0x20 || c >= 0x80 || c == u'"' || c == u'\\')
                    break;
                *w++ = char(c);
                ++i;
            }
            m_out.advance(i - start);
            if (i < n) {
                special(p, n, i);
                // This steps past the unit special() handled; for a surrogate pair, special() has
                // already stepped past the first unit.
                ++i;
            }
        }
        m_out += '"';
    }

private:
    void newline(int depth)
    {
        if (!m_indent)
            return;
        m_out += '\n';
        // With indent 2 at depth 3 this writes a newline and 6 spaces.
        m_out.append(qsizetype(depth * m_indent), ' ');
    }

    void escapeUnit(char16_t c)
    {
        static const char hex[] = "0123456789abcdef";
        const char e[6] = {'\\', 'u', hex[(c >> 12) & 0xf], hex[(c >> 8) & 0xf], hex[(c >> 4) & 0xf], hex[c & 0xf]};
        m_out.append(e, 6);
    }

    // Escapes and characters outside ASCII; may consume a second unit (a surrogate pair).
    void special(const char16_t* p, qsizetype n, qsizetype& i)
    {
        const char16_t c = p[i];
        switch (c) {
        case u'"':
            m_out += "\\\"";
            return;
        case u'\\':
            m_out += "\\\\";
            return;
        case u'\b':
            m_out += "\\b";
            return;
        case u'\f':
            m_out += "\\f";
            return;
        case u'\n':
            m_out += "\\n";
            return;
        case u'\r':
            m_out += "\\r";
            return;
        case u'\t':
            m_out += "\\t";
            return;
        default:
            break;
        }
        if (c < 0x20) {
            escapeUnit(c);
        } else if (c < 0x800) {
            // Two-byte UTF-8: U+00E9 gives 0xC3 0xA9.
            m_out += char(0xC0 | (c >> 6));
            m_out += char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
            // A valid high/low pair is combined into one code point. For D83D DE00: 0x10000 +
            // (0x3D << 10) + 0x200 = 0x1F600, written as F0 9F 98 80.
            const char32_t cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(p[i + 1]) - 0xDC00);
            m_out += char(0xF0 | (cp >> 18));
            m_out += char(0x80 | ((cp >> 12) & 0x3F));
            m_out += char(0x80 | ((cp >> 6) & 0x3F));
            m_out += char(0x80 | (cp & 0x3F));
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            escapeUnit(c); // a lone surrogate, escaped as JSON.stringify does
        } else {
            // Any other unit below 0x10000 becomes three UTF-8 bytes.
            m_out += char(0xE0 | (c >> 12));
            m_out += char(0x80 | ((c >> 6) & 0x3F));
            m_out += char(0x80 | (c & 0x3F));
        }
    }

    int m_indent;
    ByteSink m_out;
};

namespace {
using Writer = JsonTextWriter::Writer;

void appendTo(QByteArray& out, Writer& w)
{
    out.append(w.text().data(), w.text().size());
}
} // namespace

// This writer is always compact (indent 0). The reserve only presizes the buffer and does not
// limit output.
JsonTextWriter::JsonTextWriter(qsizetype reserveBytes) : m_w(std::make_unique<Writer>(0))
{
    m_w->text().reserve(reserveBytes);
}
JsonTextWriter::~JsonTextWriter() = default;
void JsonTextWriter::raw(const char* text)
{
    // The text is copied in without escaping or validation, so the caller is responsible for its
    // being valid JSON at that point.
    m_w->text() += text;
}
void JsonTextWriter::string(const QString& s)
{
    m_w->string(s);
}
void JsonTextWriter::number(double d)
{
    m_w->number(d);
}
void JsonTextWriter::value(const JsonValue& v)
{
    m_w->value(v, 0);
}
void JsonTextWriter::object(const JsonObject& o)
{
    m_w->object(o, 0);
}
QByteArray JsonTextWriter::take()
{
    return m_w->text().take();
}

void appendJsonString(QByteArray& out, const QString& s)
{
    // Each append helper builds the text in a temporary Writer and then copies those bytes onto
    // the end of out.
    Writer w(0);
    w.string(s);
    appendTo(out, w);
}

void appendJsonObject(QByteArray& out, const JsonObject& object)
{
    Writer w(0);
    w.text().reserve(256);
    w.object(object, 0);
    appendTo(out, w);
}

void appendJson(QByteArray& out, const JsonValue& value)
{
    Writer w(0);
    w.value(value, 0);
    appendTo(out, w);
}

QByteArray writeJson(const JsonValue& value)
{
    QByteArray out;
    appendJson(out, value);
    return out;
}

QByteArray writeJsonPretty(const JsonValue& value)
{
    Writer w(2);
    w.value(value, 0);
    // take() hands over the buffer itself, so the pretty text is not copied a second time.
    return w.text().take();
}

} // namespace brivo
