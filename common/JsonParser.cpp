#include "common/JsonParser.h"

#include "common/EcmaNumber.h"
#include "common/JsonArrayScan.h"
#include "common/JsonKeyTable.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <iterator>
#include <memory>
#include <system_error>
#include <thread>

namespace brivo {
namespace {

// Arrays near the top of a document this far from its end (a notebook's object list) are
// read in two parts on two threads.
constexpr std::ptrdiff_t kTwoThreadMinBytes = 4 << 20;
constexpr int kTwoThreadMaxDepth = 2;

bool hasTwoCores()
{
    static const bool two = std::thread::hardware_concurrency() > 1;
    return two;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// What the values cost against the memory budget, in bytes, as they take it: the growth of the
// parser's stacks is counted as well, since one huge list waits there whole before it is moved
// into place.
constexpr qint64 kItemCost = qint64(sizeof(JsonValue));
constexpr qint64 kMemberCost = qint64(sizeof(JsonObject::Member));
constexpr size_t kMinStackGrowth = 64;
constexpr qint64 kContainerCost = 48;   // the shared list or object, with its count block
constexpr qint64 kStringCost = 32;      // a string's block, beside two bytes per unit
constexpr qint64 kInternedKeyCost = 64; // the key table's entry for a new key
constexpr qint64 kKeyIndexCost = 32;    // an entry in the key index of a large object

// Objects up to this many members look for duplicate keys by comparing them all; larger ones
// build an index, so that an object with any number of keys is read in linear time.
constexpr size_t kLinearKeyLookups = 16;

using KeyIndex = std::unique_ptr<QHash<QStringView, size_t>>;

// Bytes a string can hold without escapes or decoding: printable ASCII but the backslash.
bool isPlainAscii(char c)
{
    return uchar(c) >= 0x20 && uchar(c) < 0x80 && c != '\\';
}

// Reads straight from the UTF-8 bytes. Children of the containers being read wait on two
// stacks (values, members) and each finished container takes exactly its own slice, so a
// 100-point stroke costs one allocation for its list instead of a doubling series.
class Parser {
public:
    Parser(const QByteArray& text, int maxDepth, qint64 budget)
        : Parser(text.constData(), text.constData(), text.constData() + text.size(), maxDepth, budget, true)
    {
    }

    JsonParseResult run()
    {
        JsonParseResult r;
        if (m_end - m_p >= 3 && uchar(m_p[0]) == 0xEF && uchar(m_p[1]) == 0xBB && uchar(m_p[2]) == 0xBF)
            m_p += 3;
        skipSpace();
        JsonValue v;
        const bool read = parseValue(v, 0);
        r.valueBytes = m_used;
        if (!read) {
            r.error = m_error;
            r.offset = m_p - m_begin;
            r.tooLarge = m_tooLarge;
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
    // A reader of the part [from, end) of the text starting at `begin`.
    Parser(const char* begin, const char* from, const char* end, int maxDepth, qint64 budget, bool twoThreads)
        : m_p(from), m_begin(begin), m_end(end), m_maxDepth(maxDepth), m_budget(budget), m_twoThreads(twoThreads)
    {
    }

    bool fail(const char* message)
    {
        if (m_error.isEmpty())
            m_error = QString::fromLatin1(message);
        return false;
    }

    // Counts bytes of values against the budget; false (and the error) when they do not fit.
    bool charge(qint64 bytes)
    {
        if (bytes <= m_budget - m_used) [[likely]] {
            m_used += bytes;
            return true;
        }
        return overBudget();
    }

    bool overBudget()
    {
        m_tooLarge = m_error.isEmpty();
        return fail("the values take more memory than the text may use");
    }

    static qint64 stringCost(const QString& s) { return kStringCost + 2 * qint64(s.size()); }

    // Makes room for one more entry on a full stack, doubling it as push_back would.
    template <typename T> bool growStack(std::vector<T>& stack)
    {
        const size_t more = std::max(stack.capacity(), kMinStackGrowth);
        if (!charge(qint64(more * sizeof(T))))
            return false;
        stack.reserve(stack.capacity() + more);
        return true;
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
            if (!parseString(s) || !charge(stringCost(s)))
                return false;
            out = JsonValue(std::move(s));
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

    // Moves the values from `mark` on off the stack into a list of exactly their number.
    JsonArray takeValues(size_t mark)
    {
        JsonArray items(std::make_move_iterator(m_values.begin() + std::ptrdiff_t(mark)),
                        std::make_move_iterator(m_values.end()));
        m_values.resize(mark);
        return items;
    }

    std::vector<JsonObject::Member> takeMembers(size_t mark)
    {
        std::vector<JsonObject::Member> members(std::make_move_iterator(m_members.begin() + std::ptrdiff_t(mark)),
                                                std::make_move_iterator(m_members.end()));
        m_members.resize(mark);
        return members;
    }

    bool parseArray(JsonValue& out, int depth)
    {
        if (depth > m_maxDepth)
            return fail("nesting too deep");
        if (!charge(kContainerCost))
            return false;
        if (m_twoThreads && depth <= kTwoThreadMaxDepth && m_end - m_p >= kTwoThreadMinBytes && hasTwoCores()) {
            switch (parseInHalves(out, depth)) {
            case Halves::Read:
                return true;
            case Halves::TooLarge:
                return false;
            case Halves::ReadAgain:
                break;
            }
        }
        ++m_p;
        const size_t mark = m_values.size();
        skipSpace();
        if (m_p < m_end && *m_p == ']') {
            ++m_p;
            out = JsonValue(JsonArray());
            return true;
        }
        JsonArray items;
        if (!parseItems(items, depth, true, mark))
            return false;
        out = JsonValue(std::move(items));
        return true;
    }

    // Both parts of a long array at once, each read strictly on its own: this thread reads
    // up to a comma near the middle of the text, a second one from there to the array's end.
    // When either fails the caller reads the whole array again on one thread, so errors and
    // their offsets are those of the plain reading. Each part may spend half of what is left of
    // the budget, so both together never take more than reading on one thread may; when both
    // run out, the whole would not fit either.
    enum class Halves { Read, ReadAgain, TooLarge };
    Halves parseInHalves(JsonValue& out, int depth)
    {
        const char* cut = findArrayCut(m_p, m_p + (m_end - m_p) / 2, m_end);
        if (!cut)
            return Halves::ReadAgain;
        const qint64 share = std::max<qint64>(0, m_budget - m_used) / 2;
        JsonArray first, second;
        const char* close = nullptr;
        qint64 used = 0;
        try {
            qint64 secondUsed = 0;
            bool secondTooLarge = false;
            std::thread worker([&] {
                Parser part(m_begin, cut + 1, m_end, m_maxDepth, share, false);
                if (part.parseItems(second, depth, true))
                    close = part.m_p;
                secondUsed = part.m_used;
                secondTooLarge = part.m_tooLarge;
            });
            Parser part(m_begin, m_p + 1, cut, m_maxDepth, share, false);
            const bool firstOk = part.parseItems(first, depth, false);
            worker.join();
            if (part.m_tooLarge && secondTooLarge) {
                m_used += part.m_used + secondUsed;
                m_p = part.m_p;
                overBudget();
                return Halves::TooLarge;
            }
            if (!firstOk || !close)
                return Halves::ReadAgain;
            used = part.m_used + secondUsed;
        } catch (const std::system_error&) {
            return Halves::ReadAgain; // no thread to be had
        }
        first.reserve(first.size() + second.size());
        std::move(second.begin(), second.end(), std::back_inserter(first));
        out = JsonValue(std::move(first));
        m_p = close;
        m_used += used;
        return Halves::Read;
    }

    // Values separated by commas up to the end of this reader's part or, with `toBracket`,
    // up to and past the ']' that closes the array; those read since `mark` become `items`.
    bool parseItems(JsonArray& items, int depth, bool toBracket, size_t mark = 0)
    {
        for (;;) {
            skipSpace();
            JsonValue v;
            if (!parseValue(v, depth) || !charge(kItemCost))
                return false;
            if (m_values.size() == m_values.capacity() && !growStack(m_values))
                return false;
            m_values.push_back(std::move(v));
            skipSpace();
            if (m_p == m_end && !toBracket)
                break;
            if (m_p == m_end)
                return fail("unterminated array");
            if (*m_p == ']' && toBracket) {
                ++m_p;
                break;
            }
            if (*m_p != ',')
                return fail("expected , or ]");
            ++m_p;
        }
        items = takeValues(mark);
        return true;
    }

    // Duplicate keys: the last value wins at the place of the first, as in JSON.parse. The
    // index of a large object refers to keys held in m_members: moving a QString keeps its
    // characters where they are, so the views stay valid while the stack grows.
    bool addMember(size_t mark, QString&& key, JsonValue&& v, KeyIndex& index)
    {
        if (index) {
            if (const auto it = index->constFind(QStringView(key)); it != index->constEnd()) {
                m_members[*it].second = std::move(v);
                return true;
            }
        } else {
            for (size_t i = mark; i < m_members.size(); ++i) {
                if (m_members[i].first == key) {
                    m_members[i].second = std::move(v);
                    return true;
                }
            }
        }
        if (!charge(kMemberCost + (index ? kKeyIndexCost : 0)))
            return false;
        if (m_members.size() == m_members.capacity() && !growStack(m_members))
            return false;
        m_members.emplace_back(std::move(key), std::move(v));
        if (index) {
            index->insert(QStringView(m_members.back().first), m_members.size() - 1);
        } else if (m_members.size() - mark == kLinearKeyLookups) {
            if (!charge(kKeyIndexCost * qint64(kLinearKeyLookups)))
                return false;
            index = std::make_unique<QHash<QStringView, size_t>>();
            for (size_t i = mark; i < m_members.size(); ++i)
                index->insert(QStringView(m_members[i].first), i);
        }
        return true;
    }

    bool parseObject(JsonValue& out, int depth)
    {
        if (depth > m_maxDepth)
            return fail("nesting too deep");
        if (!charge(kContainerCost))
            return false;
        ++m_p;
        const size_t mark = m_members.size();
        KeyIndex index;
        skipSpace();
        if (m_p < m_end && *m_p == '}') {
            ++m_p;
            out = JsonValue(JsonObject());
            return true;
        }
        for (;;) {
            skipSpace();
            if (m_p == m_end || *m_p != '"')
                return fail("expected a key");
            QString key;
            if (!parseKey(key))
                return false;
            skipSpace();
            if (m_p == m_end || *m_p != ':')
                return fail("expected :");
            ++m_p;
            skipSpace();
            JsonValue v;
            if (!parseValue(v, depth))
                return false;
            if (!addMember(mark, std::move(key), std::move(v), index))
                return false;
            skipSpace();
            if (m_p == m_end)
                return fail("unterminated object");
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p == '}') {
                ++m_p;
                out = JsonValue(JsonObject(takeMembers(mark)));
                return true;
            }
            return fail("expected , or }");
        }
    }

    // Keys of plain ASCII are looked up by their bytes, so the thousands of "x", "y", "p"
    // of stroke points are neither decoded nor allocated again.
    bool parseKey(QString& out)
    {
        const char* start = m_p + 1;
        const char* p = start;
        while (p < m_end && isPlainAscii(*p) && *p != '"')
            ++p;
        if (p < m_end && *p == '"') {
            bool added = false;
            out = m_keys.intern(std::string_view(start, size_t(p - start)), &added);
            m_p = p + 1;
            return !added || charge(kInternedKeyCost + stringCost(out));
        }
        return parseString(out) && charge(stringCost(out));
    }

    bool decodeUtf8(const char* from, const char* to, QString& out)
    {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        out = decoder.decode(QByteArrayView(from, to - from));
        if (decoder.hasError())
            return fail("invalid UTF-8");
        return true;
    }

    // Moves over string bytes up to the next quote, backslash or the end; `ascii` tells
    // whether the run can be copied as it is.
    bool scanRun(bool& ascii)
    {
        ascii = true;
        while (m_p < m_end && *m_p != '"' && *m_p != '\\') {
            const uchar c = uchar(*m_p);
            if (c < 0x20)
                return fail("control character in string");
            ascii = ascii && c < 0x80;
            ++m_p;
        }
        return true;
    }

    // ASCII is copied as it is, anything else goes through the strict decoder.
    bool decodeRun(const char* from, bool ascii, QString& out)
    {
        if (ascii) {
            out = QString::fromLatin1(from, m_p - from);
            return true;
        }
        return decodeUtf8(from, m_p, out);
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
        ++m_p; // opening quote
        const char* start = m_p;
        bool ascii = true;
        if (!scanRun(ascii))
            return false;
        if (m_p == m_end)
            return fail("unterminated string");
        if (!decodeRun(start, ascii, out))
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
                bool ascii = true;
                QString piece;
                if (!scanRun(ascii) || !decodeRun(start, ascii, piece))
                    return false;
                out += piece;
                continue;
            }
            if (++m_p == m_end)
                return fail("unterminated string");
            if (!appendEscape(out))
                return false;
        }
    }

    // The escape after a backslash. \u escapes are taken one UTF-16 unit at a time, so a
    // surrogate pair written as two escapes becomes one character and a lone one is kept.
    bool appendEscape(QString& out)
    {
        switch (*m_p++) {
        case '"':
            out += u'"';
            return true;
        case '\\':
            out += u'\\';
            return true;
        case '/':
            out += u'/';
            return true;
        case 'b':
            out += u'\b';
            return true;
        case 'f':
            out += u'\f';
            return true;
        case 'n':
            out += u'\n';
            return true;
        case 'r':
            out += u'\r';
            return true;
        case 't':
            out += u'\t';
            return true;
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
            return true;
        }
        default:
            return fail("bad escape");
        }
    }

    // Checks the JSON number grammar and reads the text as JSON.parse does: correctly
    // rounded whatever the locale, ±Infinity beyond the largest double, ±0 below the smallest.
    bool parseNumber(JsonValue& out)
    {
        const char* start = m_p;
        const char* p = m_p;
        if (p < m_end && *p == '-')
            ++p;
        if (p == m_end || !isDigit(*p))
            return fail("unexpected character");
        if (*p == '0') {
            ++p;
        } else {
            while (p < m_end && isDigit(*p))
                ++p;
        }
        if (p < m_end && *p == '.') {
            ++p;
            if (p == m_end || !isDigit(*p))
                return fail("bad number");
            while (p < m_end && isDigit(*p))
                ++p;
        }
        if (p < m_end && (*p == 'e' || *p == 'E')) {
            ++p;
            if (p < m_end && (*p == '+' || *p == '-'))
                ++p;
            if (p == m_end || !isDigit(*p))
                return fail("bad number");
            while (p < m_end && isDigit(*p))
                ++p;
        }
        double d = 0;
        if (!readDecimalNumber(start, p, d))
            return fail("bad number");
        m_p = p;
        out = JsonValue(d);
        return true;
    }

    const char* m_p;
    const char* m_begin;
    const char* m_end;
    int m_maxDepth;
    qint64 m_budget;
    qint64 m_used = 0;
    bool m_twoThreads = false;
    bool m_tooLarge = false;
    QString m_error;
    JsonKeyTable m_keys;
    std::vector<JsonValue> m_values;           // items of the arrays being read
    std::vector<JsonObject::Member> m_members; // members of the objects being read
};

} // namespace

qint64 jsonValueBudget(qint64 textBytes)
{
    return std::clamp(kJsonBytesPerTextByte * std::max<qint64>(textBytes, 0), kJsonBudgetFloor, kJsonBudgetCap);
}

JsonParseResult parseJson(const QByteArray& text, int maxDepth)
{
    return Parser(text, maxDepth, jsonValueBudget(text.size())).run();
}

JsonParseResult parseJson(const QByteArray& text, int maxDepth, qint64 maxValueBytes)
{
    return Parser(text, maxDepth, maxValueBytes).run();
}

} // namespace brivo
