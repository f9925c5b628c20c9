#include "common/JsonParser.h"

#include <QHash>
#include <QStringDecoder>

#include <charconv>
#include <cmath>
#include <limits>

namespace brivo {
namespace {

class Parser {
public:
    Parser(const QByteArray& text, int maxDepth)
        : m_p(text.constData()), m_begin(text.constData()), m_end(text.constData() + text.size()),
          m_maxDepth(maxDepth)
    {
    }

    JsonParseResult run()
    {
        JsonParseResult r;
        if (m_end - m_p >= 3 && uchar(m_p[0]) == 0xEF && uchar(m_p[1]) == 0xBB && uchar(m_p[2]) == 0xBF)
            m_p += 3;
        skipSpace();
        JsonValue v;
        if (!parseValue(v, 0)) {
            r.error = m_error;
            r.offset = m_p - m_begin;
            return r;
        }
        skipSpace();
        if (m_p != m_end) {
            r.error = QStringLiteral("garbage after the document");
            r.offset = m_p - m_begin;
            return r;
        }
        r.value = std::move(v);
        return r;
    }

private:
    bool fail(const char* message)
    {
        if (m_error.isEmpty())
            m_error = QString::fromLatin1(message);
        return false;
    }

    void skipSpace()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    bool literal(const char* word, JsonValue v, JsonValue& out)
    {
        const char* w = word;
        const char* p = m_p;
        while (*w) {
            if (p == m_end || *p != *w)
                return fail("invalid literal");
            ++p;
            ++w;
        }
        m_p = p;
        out = std::move(v);
        return true;
    }

    bool parseValue(JsonValue& out, int depth)
    {
        if (m_p == m_end)
            return fail("unexpected end of text");
        switch (*m_p) {
        case '{':
            return parseObject(out, depth + 1);
        case '[':
            return parseArray(out, depth + 1);
        case '"': {
            QString s;
            if (!parseString(s))
                return false;
            out = JsonValue(s);
            return true;
        }
        case 't':
            return literal("true", JsonValue(true), out);
        case 'f':
            return literal("false", JsonValue(false), out);
        case 'n':
            return literal("null", JsonValue(), out);
        default:
            return parseNumber(out);
        }
    }

    bool parseArray(JsonValue& out, int depth)
    {
        if (depth > m_maxDepth)
            return fail("nesting too deep");
        ++m_p;
        JsonArray items;
        skipSpace();
        if (m_p < m_end && *m_p == ']') {
            ++m_p;
            out = JsonValue(std::move(items));
            return true;
        }
        for (;;) {
            skipSpace();
            JsonValue v;
            if (!parseValue(v, depth))
                return false;
            items.push_back(std::move(v));
            skipSpace();
            if (m_p == m_end)
                return fail("unterminated array");
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p == ']') {
                ++m_p;
                out = JsonValue(std::move(items));
                return true;
            }
            return fail("expected , or ]");
        }
    }

    bool parseObject(JsonValue& out, int depth)
    {
        if (depth > m_maxDepth)
            return fail("nesting too deep");
        ++m_p;
        JsonObject obj;
        skipSpace();
        if (m_p < m_end && *m_p == '}') {
            ++m_p;
            out = JsonValue(std::move(obj));
            return true;
        }
        for (;;) {
            skipSpace();
            if (m_p == m_end || *m_p != '"')
                return fail("expected a key");
            QString key;
            if (!parseString(key))
                return false;
            key = intern(key);
            skipSpace();
            if (m_p == m_end || *m_p != ':')
                return fail("expected :");
            ++m_p;
            skipSpace();
            JsonValue v;
            if (!parseValue(v, depth))
                return false;
            // Duplicate keys: the last one wins, as in JSON.parse.
            if (obj.contains(key))
                obj.set(key, std::move(v));
            else
                obj.append(std::move(key), std::move(v));
            skipSpace();
            if (m_p == m_end)
                return fail("unterminated object");
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p == '}') {
                ++m_p;
                out = JsonValue(std::move(obj));
                return true;
            }
            return fail("expected , or }");
        }
    }

    QString intern(const QString& key)
    {
        if (key.size() > 32)
            return key;
        auto it = m_keys.constFind(key);
        if (it != m_keys.constEnd())
            return *it;
        m_keys.insert(key, key);
        return key;
    }

    bool decodeUtf8(const char* from, const char* to, QString& out)
    {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        out = decoder.decode(QByteArrayView(from, to - from));
        if (decoder.hasError())
            return fail("invalid UTF-8");
        return true;
    }

    static int hexValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    bool parseString(QString& out)
    {
        ++m_p;  // opening quote
        const char* start = m_p;
        while (m_p < m_end && *m_p != '"' && *m_p != '\\') {
            if (uchar(*m_p) < 0x20)
                return fail("control character in string");
            ++m_p;
        }
        if (m_p == m_end)
            return fail("unterminated string");
        if (!decodeUtf8(start, m_p, out))
            return false;
        if (*m_p == '"') {
            ++m_p;
            return true;
        }
        return parseEscapedTail(out);
    }

    bool parseEscapedTail(QString& out)
    {
        for (;;) {
            if (m_p == m_end)
                return fail("unterminated string");
            const char c = *m_p;
            if (c == '"') {
                ++m_p;
                return true;
            }
            if (c != '\\') {
                const char* start = m_p;
                while (m_p < m_end && *m_p != '"' && *m_p != '\\') {
                    if (uchar(*m_p) < 0x20)
                        return fail("control character in string");
                    ++m_p;
                }
                QString piece;
                if (!decodeUtf8(start, m_p, piece))
                    return false;
                out += piece;
                continue;
            }
            if (++m_p == m_end)
                return fail("unterminated string");
            switch (*m_p++) {
            case '"': out += u'"'; break;
            case '\\': out += u'\\'; break;
            case '/': out += u'/'; break;
            case 'b': out += u'\b'; break;
            case 'f': out += u'\f'; break;
            case 'n': out += u'\n'; break;
            case 'r': out += u'\r'; break;
            case 't': out += u'\t'; break;
            case 'u': {
                if (m_end - m_p < 4)
                    return fail("bad \\u escape");
                int code = 0;
                for (int i = 0; i < 4; ++i) {
                    const int h = hexValue(m_p[i]);
                    if (h < 0)
                        return fail("bad \\u escape");
                    code = code * 16 + h;
                }
                m_p += 4;
                out += QChar(char16_t(code));
                break;
            }
            default:
                return fail("bad escape");
            }
        }
    }

    bool parseNumber(JsonValue& out)
    {
        const char* start = m_p;
        const char* p = m_p;
        if (p < m_end && *p == '-')
            ++p;
        if (p == m_end || !(*p >= '0' && *p <= '9'))
            return fail("unexpected character");
        if (*p == '0') {
            ++p;
        } else {
            while (p < m_end && *p >= '0' && *p <= '9')
                ++p;
        }
        if (p < m_end && *p == '.') {
            ++p;
            if (p == m_end || !(*p >= '0' && *p <= '9'))
                return fail("bad number");
            while (p < m_end && *p >= '0' && *p <= '9')
                ++p;
        }
        bool bigExponent = false;
        if (p < m_end && (*p == 'e' || *p == 'E')) {
            ++p;
            if (p < m_end && (*p == '+' || *p == '-'))
                bigExponent = *p == '+', ++p;
            else
                bigExponent = true;
            if (p == m_end || !(*p >= '0' && *p <= '9'))
                return fail("bad number");
            while (p < m_end && *p >= '0' && *p <= '9')
                ++p;
        }
        double d = 0;
        auto res = std::from_chars(start, p, d);
        if (res.ec == std::errc::result_out_of_range) {
            // As JSON.parse: overflow is ±Infinity, underflow is ±0.
            const bool negative = *start == '-';
            d = bigExponent ? std::numeric_limits<double>::infinity() : 0.0;
            if (negative)
                d = -d;
        } else if (res.ec != std::errc() || res.ptr != p) {
            return fail("bad number");
        }
        m_p = p;
        out = JsonValue(d);
        return true;
    }

    const char* m_p;
    const char* m_begin;
    const char* m_end;
    int m_maxDepth;
    QString m_error;
    QHash<QString, QString> m_keys;
};

} // namespace

JsonParseResult parseJson(const QByteArray& text, int maxDepth)
{
    return Parser(text, maxDepth).run();
}

} // namespace brivo
