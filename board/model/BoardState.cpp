/*
 * Reads the user's stored tool settings over the defaults in a ToolSettings record, checking each
 * key on its own so one bad value never spoils the others. Values arrive as strings from the
 * SettingsStore, and small helpers turn them into booleans, choices from a fixed list, numbers, or
 * a parsed JSON shape record. widthBucket maps each tool to the bucket its line width is
 * remembered under.
 */
#include "board/model/BoardState.h"

#include "common/JsParse.h"
#include "common/JsonParser.h"
#include "common/SettingsStore.h"

#include <cmath>

namespace brivo::board {
namespace {

std::optional<QString> read(const SettingsStore& store, const char* key)
{
    return store.value(QString::fromLatin1(key));
}

// "≠ '0'": on unless the user turned it off.
bool notZero(const SettingsStore& store, const char* key)
{
    // Any stored value other than exactly "0", including "false", counts as on.
    auto v = read(store, key);
    return !v || *v != QLatin1String("0");
}

bool isOne(const SettingsStore& store, const char* key)
{
    // Only the exact text "1" counts; for example, "true" gives false.
    auto v = read(store, key);
    return v && *v == QLatin1String("1");
}

// Matching is exact and case-sensitive. A value outside the list returns the fallback, which
// callers pass as the field's current value.
QString oneOf(const SettingsStore& store, const char* key, std::initializer_list<const char*> allowed, const QString& fallback)
{
    auto v = read(store, key);
    if (!v)
        return fallback;
    for (const char* a : allowed)
        if (*v == QLatin1String(a))
            return *v;
    return fallback;
}

std::optional<double> number(const SettingsStore& store, const char* key)
{
    auto v = read(store, key);
    if (!v)
        return std::nullopt;
    return jsNumber(*v);
}

void loadSimpleShape(SimpleShapeSettings& s, const SettingsStore& store)
{
    auto text = read(store, "brSShape");
    if (!text)
        return;
    // A value that fails to parse, or that is not a JSON object, leaves every shape field at its
    // default.
    auto parsed = parseJson(text->toUtf8());
    if (!parsed.ok() || !parsed.value->isObject())
        return;
    const JsonObject& o = parsed.value->object();
    static const QStringList kinds{"rect", "rrect", "ellipse", "triangle", "rtriangle", "diamond", "pentagon", "hexagon", "star"};
    // Each field is checked on its own. For example, {"kind":"star","alpha":7} takes the star but
    // keeps alpha at 0.3.
    if (const QString k = o.value(u"kind").toString(); kinds.contains(k))
        s.kind = k;
    if (const QString c = o.value(u"color").toString(); c.startsWith(u'#') && c.size() == 7)
        s.color = c;
    if (o.value(u"fill").isBool())
        s.fill = o.value(u"fill").toBool();
    // The -1 fallback lies outside both accepted ranges, so a field without a usable number is
    // ignored.
    if (const double a = o.value(u"alpha").toDouble(-1); a >= 0 && a <= 1)
        s.alpha = a;
    if (const double w = o.value(u"width").toDouble(-1); w > 0 && w <= 60)
        s.width = w;
}

} // namespace

QString widthBucket(const QString& tool)
{
    // Highlighter, chalk and line each keep their own width, and fountain and calligraphy share
    // one. Every other tool, such as "pen_pencil", falls into pen_smooth.
    if (tool == QLatin1String("pen_highlighter") || tool == QLatin1String("pen_chalk") || tool == QLatin1String("line_tool"))
        return tool;
    if (tool == QLatin1String("pen_fountain") || tool == QLatin1String("pen_calligraphy"))
        return QStringLiteral("pen_fountain");
    return QStringLiteral("pen_smooth");
}

void loadToolSettings(ToolSettings& t, const SettingsStore& store)
{
    // The accepted range is 0.1 to 0.8 inclusive; a NaN fails both comparisons and is ignored as
    // well.
    if (auto a = number(store, "brHlAlpha"); a && *a >= 0.1 && *a <= 0.8)
        t.highlighterAlpha = *a;
    // Missing or 0 gives 14; nonsense (negative, NaN, absurd) is treated the same way.
    if (auto e = number(store, "brEraserSize"); e && *e > 0 && *e <= 200)
        t.eraserSize = *e;
    // Unlike the numeric and choice keys, these booleans are always assigned, so any earlier
    // values the caller set are replaced by the stored setting or the helper's built-in default.
    t.penOnly = isOne(store, "brPenOnly");
    t.touchGestures = notZero(store, "brTouchGestures");
    t.stylusBarrelEraser = notZero(store, "brStylusBarrel");
    t.stylusDynamics = notZero(store, "brStylusDynamics");
    // Passing the field itself as the fallback keeps its default ("same") when the stored role is
    // not in the list.
    t.mouseRoleWithPen = oneOf(store, "brMouseRoleWithPen", {"select", "pan", "same"}, t.mouseRoleWithPen);
    t.penPrecisionCursor = notZero(store, "brPenPrecisionCursor");
    t.stylusPressureCurve = oneOf(store, "brStylusCurve", {"soft", "normal", "firm"}, t.stylusPressureCurve);
    t.showQuickPens = notZero(store, "brQuickPens");
    t.lineArrow = oneOf(store, "brLineArrow", {"none", "end", "both"}, t.lineArrow);
    t.lineSnap = notZero(store, "brLineSnap");
    t.lineGuideDismissed = isOne(store, "brLineGuideDismissed");
    loadSimpleShape(t.sshape, store);
    t.lassoMode = oneOf(store, "brLassoMode", {"free", "rect"}, t.lassoMode);
    t.textFont =
        oneOf(store, "brTextFont",
              {"times", "arial", "nunito", "lora", "comfortaa", "patrick", "itim", "dancing", "pacifico", "mono"}, t.textFont);
    if (auto s = number(store, "brTextSize"); s && *s >= 12 && *s <= 64)
        t.textSize = *s;
    // Accepts "#" plus six or three more characters, the long and short colour forms.
    if (auto c = read(store, "brLaserColor"); c && c->startsWith(u'#') && (c->size() == 7 || c->size() == 4))
        t.laserColor = *c;
    // The size must be above 0 and at most 10, so a stored "1e9" is ignored.
    if (auto l = number(store, "brLaserSize"); l && *l > 0 && *l <= 10)
        t.laserSize = *l;
}

} // namespace brivo::board
