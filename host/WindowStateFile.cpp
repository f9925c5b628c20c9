/*
 * Converts between WindowState and its JSON text, and reads or writes it in a per-user folder:
 * readWindowStateFile checks that the path is a regular file, reads at most one byte past the size
 * cap and hands the bytes to parseWindowState, which rejects the whole file on any missing or
 * ill-typed key; writeWindowStateFile creates the folder and replaces the file through
 * writeFileAtomically.
 */
#include "host/WindowStateFile.h"

#include "host/AppIdentity.h"

#include "common/AtomicFile.h"
#include "common/JsonParser.h"
#include "common/JsonWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cmath>
#include <limits>

namespace brivo::host {

namespace {

const QString kFileName = QStringLiteral("window-state.json");

// An integral JSON number within [lo, hi].
std::optional<qint64> integerMember(const JsonObject& o, QStringView key, qint64 lo, qint64 hi)
{
    const JsonValue* v = o.find(key);
    if (!v || !v->isNumber())
        return std::nullopt;
    const double d = v->toDouble();
    // Rejects NaN, infinities and fractions, then checks the bounds: 900.5 fails trunc and
    // 2147483648 exceeds the i32 bound for x; comparing in double is exact because every bound
    // fits in 53 bits.
    if (!std::isfinite(d) || std::trunc(d) != d || d < double(lo) || d > double(hi))
        return std::nullopt;
    return qint64(d);
}

} // namespace

std::optional<WindowState> parseWindowState(const QByteArray& text)
{
    // The size is checked before parsing, so an oversized text is never parsed.
    if (text.size() > kMaxWindowStateFileBytes)
        return std::nullopt;
    const JsonParseResult parsed = parseJson(text);
    if (!parsed.ok() || !parsed.value->isObject())
        return std::nullopt;
    const JsonObject& o = parsed.value->object();
    constexpr qint64 i32Min = std::numeric_limits<qint32>::min();
    constexpr qint64 i32Max = std::numeric_limits<qint32>::max();
    constexpr qint64 u32Max = std::numeric_limits<quint32>::max();
    const auto x = integerMember(o, u"x", i32Min, i32Max);
    const auto y = integerMember(o, u"y", i32Min, i32Max);
    const auto width = integerMember(o, u"width", 0, u32Max);
    const auto height = integerMember(o, u"height", 0, u32Max);
    const JsonValue* maximized = o.find(u"maximized");
    if (!x || !y || !width || !height || !maximized || !maximized->isBool())
        return std::nullopt;
    // These narrowing casts are exact because integerMember has already bounded each value.
    return WindowState{qint32(*x), qint32(*y), quint32(*width), quint32(*height), maximized->toBool()};
}

QByteArray serializeWindowState(const WindowState& s)
{
    JsonObject o;
    o.append(QStringLiteral("x"), JsonValue(qint64(s.x)));
    o.append(QStringLiteral("y"), JsonValue(qint64(s.y)));
    o.append(QStringLiteral("width"), JsonValue(qint64(s.width)));
    o.append(QStringLiteral("height"), JsonValue(qint64(s.height)));
    o.append(QStringLiteral("maximized"), JsonValue(s.maximized));
    return writeJsonPretty(JsonValue(std::move(o)));
}

QString defaultWindowStateFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Empty when the system reports no config location, which makes reading return no placement
    // and writing return false.
    return base.isEmpty() ? QString() : base + QLatin1Char('/') + kAppIdentifier;
}

std::optional<WindowState> readWindowStateFile(const QString& folder)
{
    if (folder.isEmpty())
        return std::nullopt;
    const QString path = folder + QLatin1Char('/') + kFileName;
    // Regular files only: opening a FIFO planted at this path would block start-up.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Reading one byte past the cap lets parseWindowState reject an oversized file as too large,
    // instead of accepting a truncated prefix that might parse.
    return parseWindowState(file.read(kMaxWindowStateFileBytes + 1));
}

bool writeWindowStateFile(const QString& folder, const WindowState& state)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    return writeFileAtomically(folder + QLatin1Char('/') + kFileName, serializeWindowState(state));
}

} // namespace brivo::host
