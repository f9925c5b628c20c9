#include "common/EcmaNumber.h"
#include "common/JsParse.h"
#include "common/JsonParser.h"
#include "common/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace brivo;

TEST(EcmaNumber, WritesNumbersAsJavaScriptDoes)
{
    const struct { double value; const char* text; } cases[] = {
        {3.0, "3"}, {-0.0, "0"}, {0.1 + 0.2, "0.30000000000000004"}, {1e21, "1e+21"},
        {1e20, "100000000000000000000"}, {123456789012345680000.0, "123456789012345680000"},
        {1e-7, "1e-7"}, {0.000001, "0.000001"}, {1.5e-10, "1.5e-10"}, {-2.5, "-2.5"},
        {5e-324, "5e-324"}, {1.7976931348623157e308, "1.7976931348623157e+308"},
        {642.8571428571429, "642.8571428571429"}, {1234.5, "1234.5"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& c : cases) {
        QByteArray out;
        appendEcmaNumber(out, c.value);
        EXPECT_EQ(out, QByteArray(c.text)) << c.text;
    }
}

TEST(Json, RoundTripKeepsKeyOrderAndTextExactly)
{
    const QByteArray texts[] = {
        R"({"v":1,"autosave":true,"paperTemplate":"ruled_margin","pageCount":3,"bookmarks":[],"pageRot":{},"objects":[]})",
        R"({"z":1,"a":{"b":[1,2,{"y":null,"x":false}],"a":null},"m":"Tiếng Việt \"q\" \\ \n\t","n":0.30000000000000004})",
        R"([1e+21,-5,0.5,"\u0001","😀"])",
    };
    for (const QByteArray& text : texts) {
        auto r = parseJson(text);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(writeJson(*r.value), text);
    }
}

TEST(Json, PrettyPrintUsesTwoSpaces)
{
    auto r = parseJson(R"({"x":0,"y":0,"width":1280,"height":800,"maximized":true})");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(writeJsonPretty(*r.value),
              "{\n  \"x\": 0,\n  \"y\": 0,\n  \"width\": 1280,\n  \"height\": 800,\n  \"maximized\": true\n}");
    EXPECT_EQ(writeJsonPretty(JsonValue(JsonArray{1, JsonArray{}})), "[\n  1,\n  []\n]");
}

TEST(Json, RejectsMalformedInput)
{
    const QByteArray bad[] = {
        "", "{", "[1,]", "{\"a\" 1}", "01", "1.", "-", "nul", "\"abc", "{\"a\":1}x",
        "\"\x01\"", "\"\xff\xfe\"", "[\"\xc3\"]", "{1:2}", "\"\\x\"",
    };
    for (const QByteArray& text : bad)
        EXPECT_FALSE(parseJson(text).ok()) << text.toStdString();
}

TEST(Json, DeepNestingIsAnErrorNotACrash)
{
    const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
    auto r = parseJson(deep);
    EXPECT_FALSE(r.ok());
    const QByteArray fine = QByteArray(100, '[') + QByteArray(100, ']');
    EXPECT_TRUE(parseJson(fine).ok());
}

TEST(Json, HugeExponentsBecomeInfinityOrZero)
{
    auto r = parseJson("[1e400,-1e400,1e-400]");
    ASSERT_TRUE(r.ok());
    const JsonArray& a = r.value->array();
    EXPECT_TRUE(std::isinf(a[0].toDouble()) && a[0].toDouble() > 0);
    EXPECT_TRUE(std::isinf(a[1].toDouble()) && a[1].toDouble() < 0);
    EXPECT_EQ(a[2].toDouble(), 0.0);
}

TEST(Json, DuplicateKeysKeepTheLastValueAtTheFirstPlace)
{
    auto r = parseJson(R"({"a":1,"b":2,"a":3})");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(writeJson(*r.value), R"({"a":3,"b":2})");
}

TEST(Json, NumbersAtTheLimitsReadExactly)
{
    const struct { const char* text; double value; } cases[] = {
        {"1.7976931348623157e308", 1.7976931348623157e308}, {"5e-324", 5e-324},
        {"2.2250738585072014e-308", 2.2250738585072014e-308}, {"9007199254740993", 9007199254740992.0},
        {"0.30000000000000004", 0.1 + 0.2}, {"-1E+2", -100.0}, {"1e-7", 1e-7}, {"123456789012345678901234567890", 1.2345678901234568e29},
        {"230.48737884834483", 230.48737884834483}, {"-0.0", -0.0}, {"0", 0.0},
    };
    for (const auto& c : cases) {
        auto r = parseJson(QByteArray("[") + c.text + "]");
        ASSERT_TRUE(r.ok()) << c.text;
        const double d = r.value->array().at(0).toDouble(42);
        EXPECT_EQ(d, c.value) << c.text;
        EXPECT_EQ(std::signbit(d), std::signbit(c.value)) << c.text;
    }
}

TEST(Json, StringsDecodeEscapesAndSurrogatePairs)
{
    const struct { const char* text; QString value; } cases[] = {
        {R"("abc")", QStringLiteral("abc")},
        {R"("Tiếng Việt")", QStringLiteral("Tiếng Việt")},
        {R"("a\"b\\c\/d\b\f\n\r\t")", QStringLiteral("a\"b\\c/d\b\f\n\r\t")},
        {R"("\u00e9\u1EBF")", QStringLiteral("éế")},
        {R"("x\ud83d\ude00y")", QStringLiteral("x😀y")},
        {R"("Việt\nNam ✓")", QStringLiteral("Việt\nNam ✓")},
        {R"("")", QString()},
    };
    for (const auto& c : cases) {
        auto r = parseJson(c.text);
        ASSERT_TRUE(r.ok()) << c.text;
        EXPECT_EQ(r.value->toString(), c.value) << c.text;
    }
    // A lone surrogate from an escape is kept as the one unit it is.
    auto lone = parseJson(R"("\udc00z")");
    ASSERT_TRUE(lone.ok());
    EXPECT_EQ(lone.value->toString().size(), 2);
    EXPECT_EQ(lone.value->toString().at(0).unicode(), 0xDC00);
}

TEST(Json, KeysOfEveryFormAndDuplicatesInNestedObjects)
{
    const QByteArray longKey(40, 'k');
    auto r = parseJson(R"({"a":{"a":1,"b":2},"b":[{"a":1,"a":2},{"a":3}],"a\u0062":4,"tên":5,"":6,")" + longKey
                       + R"(":7,"a":8})");
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(writeJson(*r.value), R"({"a":8,"b":[{"a":2},{"a":3}],"ab":4,"tên":5,"":6,")" + longKey + R"(":7})");
    const JsonObject& o = r.value->object();
    EXPECT_EQ(o.value(u"a").toDouble(), 8);
    EXPECT_EQ(o.value(u"tên").toDouble(), 5);
}

TEST(Json, RepeatedKeysShareOneString)
{
    auto r = parseJson(R"([{"x":1,"color":2},{"x":3,"color":4}])");
    ASSERT_TRUE(r.ok());
    const JsonArray& a = r.value->array();
    const auto first = a[0].object().begin(), second = a[1].object().begin();
    EXPECT_EQ(first->first.constData(), second->first.constData());
    EXPECT_EQ((first + 1)->first.constData(), (second + 1)->first.constData());
}

TEST(Json, InvalidUtf8IsRejectedInKeysAndValues)
{
    const QByteArray bad[] = {
        "\"\xc0\xaf\"",          // overlong
        "\"\xed\xa0\x80\"",      // a surrogate written in UTF-8
        "\"\xf4\x90\x80\x80\"",  // past U+10FFFF
        "\"ab\xe1\xba\"",        // cut short
        "\"\xe1\xba\\n\"",       // cut short by an escape
        "{\"\xff\":1}", "{\"t\xc3\":1}", "{\"a\x01\":1}", "{\"a\\q\":1}",
    };
    for (const QByteArray& text : bad)
        EXPECT_FALSE(parseJson(text).ok()) << text.toHex().toStdString();
}

TEST(Json, NestingLimitCountsArraysAndObjectsAlike)
{
    EXPECT_TRUE(parseJson(R"([{"a":[1]}])", 3).ok());
    EXPECT_FALSE(parseJson(R"([{"a":[[1]]}])", 3).ok());
    EXPECT_FALSE(parseJson(R"({"a":{"b":{"c":{}}}})", 3).ok());
    EXPECT_TRUE(parseJson(QByteArray(kMaxJsonDepth, '[') + QByteArray(kMaxJsonDepth, ']')).ok());
    const auto tooDeep = parseJson(QByteArray(kMaxJsonDepth + 1, '[') + QByteArray(kMaxJsonDepth + 1, ']'));
    EXPECT_FALSE(tooDeep.ok());
    EXPECT_EQ(tooDeep.offset, kMaxJsonDepth);
}

// Long object lists are read in two halves at once: the result, and the first error and its
// place, are those of reading them in one go.
TEST(Json, LongListsReadInHalvesGiveTheSameValueAndErrors)
{
    JsonArray objects;
    const QString filler = QStringLiteral("Bài tập [1], {\"a\": 2} ").repeated(20);
    for (int i = 0; i < 12000; ++i) {
        const JsonArray points{JsonObject{{"x", i / 3.0}, {"y", -1e-3}}, JsonObject{{"x", 1}, {"y", i}}};
        objects.emplace_back(JsonObject{{"id", QStringLiteral("s%1").arg(i)}, {"type", "stroke"},
                                        {"note", i % 7 ? filler : QStringLiteral("\\")}, {"points", points}});
    }
    const JsonValue doc(JsonObject{{"v", 1}, {"objects", JsonValue(std::move(objects))}});
    const QByteArray text = writeJson(doc);
    ASSERT_GT(text.size(), 5 << 20);
    auto r = parseJson(text);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(*r.value, doc);
    EXPECT_EQ(writeJson(*r.value), text);

    const struct { qsizetype at; const char* replacement; const char* error; } faults[] = {
        {text.indexOf("\"s3000\""), "\"s3000\":", "expected , or }"},     // first half
        {text.indexOf("\"s10000\""), "\"s10000\xff\"", "invalid UTF-8"},  // second half
        {text.lastIndexOf("\"type\""), "\"type\"]", "expected :"},         // last element
    };
    for (const auto& f : faults) {
        QByteArray bad = text;
        bad.replace(f.at, qsizetype(qstrlen(f.replacement)) - 1, f.replacement);
        const auto broken = parseJson(bad);
        ASSERT_FALSE(broken.ok()) << f.error;
        EXPECT_EQ(broken.error, QString::fromLatin1(f.error));
        EXPECT_GE(broken.offset, f.at) << f.error;
        EXPECT_LE(broken.offset, f.at + 12) << f.error;
    }
    QByteArray trailing = text;
    trailing.insert(trailing.size() - 2, ",");
    EXPECT_EQ(parseJson(trailing).offset, trailing.size() - 2);
}

TEST(Json, LoneSurrogatesAreEscaped)
{
    QString s;
    s += QChar(char16_t(0xD800));
    s += u'a';
    QByteArray out;
    appendJsonString(out, s);
    EXPECT_EQ(out, "\"\\ud800a\"");
}

TEST(JsParse, ParseIntFollowsJavaScript)
{
    const struct { JsonValue v; std::optional<double> expected; } cases[] = {
        {JsonValue("7"), 7.0}, {JsonValue(7.9), 7.0}, {JsonValue("12abc"), 12.0}, {JsonValue("x"), std::nullopt},
        {JsonValue(-5), -5.0}, {JsonValue(" 42 "), 42.0}, {JsonValue(), std::nullopt}, {JsonValue(true), std::nullopt},
        {JsonValue(1e21), 1.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jsParseInt(c.v), c.expected);
}

TEST(JsParse, NumberOfSettingsText)
{
    EXPECT_EQ(jsNumber("0.5"), 0.5);
    EXPECT_EQ(jsNumber(" 14 "), 14.0);
    EXPECT_EQ(jsNumber(""), 0.0);
    EXPECT_EQ(jsNumber("abc"), std::nullopt);
    EXPECT_EQ(jsNumber("NaN"), std::nullopt);
    EXPECT_EQ(jsNumber("1,5"), std::nullopt);
}
