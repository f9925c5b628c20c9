/*
 * Reads and writes notebook snapshots as JSON text. serializeBoard writes the header fields by
 * hand in a fixed order through a JsonTextWriter, then writes each object's stored data.
 * readSnapshot takes an already parsed value and requires only an object with an "objects" array;
 * it repairs the page count, bookmarks and rotations through the reader helpers. The page count is
 * read first because the bookmark check depends on it. parseSnapshot joins parseJson to
 * readSnapshot and can report why the text was refused.
 */
#include "board/model/Snapshot.h"

#include "common/EcmaNumber.h"
#include "common/JsParse.h"
#include "common/JsonParser.h"
#include "common/JsonWriter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace brivo::board {
namespace {

// The paper keys isKnownPaper accepts; a key outside this list reads back as an empty
// paperTemplate.
constexpr std::array kPaperKeys = {
    u"ruled_margin", u"ruled_plain", u"ruled_narrow", u"two_col",     u"cornell",    u"math_grid",  u"dots",
    u"blank",        u"grid_sq",     u"oxy",          u"isometric",   u"grid_small", u"hex",        u"ruled_wide",
    u"english4",     u"todo",        u"planner",      u"graph_mm",    u"music",      u"vintage",    u"pastel_pink",
    u"pastel_mint",  u"kraft",       u"chalk_dark",   u"chalk_green", u"chalk_blue", u"grid_night",
};

// jsParseInt gives nullopt when parsing fails, and both failure and 0 give 3; otherwise the result
// is clamped to [1, kMaxPages]. Examples: "7.9" gives 7, -5 gives 1, and 900 gives kMaxPages.
int readPageCount(const JsonValue& v)
{
    const std::optional<double> n = jsParseInt(v);
    if (!n || *n == 0)
        return 3;
    return int(std::clamp(*n, 1.0, double(kMaxPages)));
}

// A bookmark is kept only when it is a JSON number, integral, in [0, pageCount) and not already
// taken. The result is sorted. With 5 pages, [1,1.5,-1,9,"2",1] gives [1].
QList<int> readBookmarks(const JsonValue& v, int pageCount)
{
    QList<int> out;
    for (const JsonValue& b : v.array()) {
        const double d = b.toDouble(-1);
        if (b.isNumber() && d == std::floor(d) && d >= 0 && d < pageCount && !out.contains(int(d)))
            out << int(d);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A key must be the canonical decimal form of its page: "01" converts to 1, but QString::number(1)
// is "1", so it is dropped. Pages at or past pageCount but under kMaxPages are kept.
PageRotations readRotations(const JsonValue& v)
{
    PageRotations out;
    for (const auto& [key, value] : v.object()) {
        bool ok = false;
        const int page = key.toInt(&ok);
        const double d = value.toDouble(-1);
        if (ok && page >= 0 && page < kMaxPages && key == QString::number(page) && value.isNumber()
            && (d == 90 || d == 180 || d == 270))
            out.insert(page, int(d));
    }
    return out;
}

} // namespace

// Linear scan with exact, case-sensitive comparison of UTF-16 text.
bool isKnownPaper(QStringView key)
{
    return std::any_of(kPaperKeys.begin(), kPaperKeys.end(), [&](const char16_t* k) { return key == QStringView(k); });
}

// A close guess of the text size, so the output buffer is not copied over and over as it
// grows: pictures dominate big notebooks, strokes the rest.
static qsizetype estimateSize(const NotebookContent& content)
{
    // The estimate adds 256 for the header, 128 per object, the length of any "src" text and 80
    // per point. For example, one stroke of 100 points gives 256 + 128 + 8000 = 8384.
    qsizetype n = 256;
    for (const BoardObject& o : content.objects) {
        n += 128;
        if (const JsonValue* src = o.data().find(u"src"))
            n += src->toString().size();
        if (const JsonValue* points = o.data().find(u"points"))
            n += qsizetype(points->array().size()) * 80;
    }
    return n;
}

// The literal header pieces keep the key order fixed, so text already in this form round-trips
// byte for byte. "v":1 and "autosave":true are written whatever was read.
QByteArray serializeBoard(const NotebookContent& content)
{
    JsonTextWriter w(estimateSize(content));
    w.raw(R"({"v":1,"autosave":true,"paperTemplate":)");
    w.string(content.paperTemplate);
    w.raw(R"(,"pageCount":)");
    w.number(content.pageCount);
    w.raw(R"(,"bookmarks":[)");
    // A comma goes before every item except the first; the same pattern is used for rotations and
    // objects.
    for (qsizetype i = 0; i < content.bookmarks.size(); ++i) {
        if (i)
            w.raw(",");
        w.number(content.bookmarks[i]);
    }
    w.raw(R"(],"pageRot":{)");
    bool first = true;
    // JSON object keys must be strings, so each page number is written as its decimal text.
    for (auto it = content.pageRot.constBegin(); it != content.pageRot.constEnd(); ++it) {
        if (!first)
            w.raw(",");
        first = false;
        w.string(QString::number(it.key()));
        w.raw(":");
        w.number(it.value());
    }
    w.raw(R"(},"objects":[)");
    first = true;
    for (const BoardObject& o : content.objects) {
        if (!first)
            w.raw(",");
        first = false;
        // Each object is written from its stored data, so fields and kinds the board does not know
        // survive the round trip.
        w.object(o.data());
    }
    w.raw("]}");
    return w.take();
}

// Only a non-object value or an absent or non-array "objects" refuses the snapshot. Every other
// field falls back to a repaired value.
std::optional<NotebookContent> readSnapshot(const JsonValue& snapshot)
{
    if (!snapshot.isObject())
        return std::nullopt;
    const JsonObject& s = snapshot.object();
    const JsonValue* objects = s.find(u"objects");
    if (!objects || !objects->isArray())
        return std::nullopt;
    NotebookContent c;
    const QString paper = s.value(u"paperTemplate").toString();
    // An unknown paper becomes empty so the caller can choose one.
    c.paperTemplate = isKnownPaper(paper) ? paper : QString();
    c.pageCount = readPageCount(s.value(u"pageCount"));
    c.bookmarks = readBookmarks(s.value(u"bookmarks"), c.pageCount);
    c.pageRot = readRotations(s.value(u"pageRot"));
    // The reserve uses the full list size even though non-record entries are skipped below.
    c.objects.reserve(objects->array().size());
    for (const JsonValue& o : objects->array()) {
        if (o.isObject())
            c.objects.emplace_back(o.object());
    }
    return c;
}

// error is written only when non-null. Parse failures carry the parser's message, and a valid JSON
// value that is not a snapshot gets a fixed message.
std::optional<NotebookContent> parseSnapshot(const QByteArray& text, QString* error)
{
    JsonParseResult r = parseJson(text);
    if (!r.ok()) {
        if (error)
            *error = r.error;
        return std::nullopt;
    }
    auto c = readSnapshot(*r.value);
    if (!c && error)
        *error = QStringLiteral("not a notebook snapshot");
    return c;
}

} // namespace brivo::board
