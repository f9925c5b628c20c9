/*
 * Checks the JSON reader, the writers and the JavaScript-style readers against fixed cases.
 * Numbers must be written and read as JavaScript does, and texts must round-trip byte for byte.
 * Malformed, too deep or too large input must fail with the expected error, offset or flag. Long
 * lists read in two halves must match the one-pass reading.
 */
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
    // The cases sit at the switch points. 1e20 is still written in full while 1e21 takes exponent
    // form, and 0.000001 stays plain while 1e-7 does not. -0 loses its sign, and NaN and Infinity,
    // which JSON cannot hold, come out as null.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {3.0, "3"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1e+21"},
        {1e20, "100000000000000000000"},
        {123456789012345680000.0, "123456789012345680000"},
        {1e-7, "1e-7"},
        {0.000001, "0.000001"},
        {1.5e-10, "1.5e-10"},
        {-2.5, "-2.5"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {642.8571428571429, "642.8571428571429"},
        {1234.5, "1234.5"},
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
    // Members go on their own lines, indented two spaces, with ": " after each key; an empty list
    // stays [] on one line.
    EXPECT_EQ(writeJsonPretty(*r.value),
              "{\n  \"x\": 0,\n  \"y\": 0,\n  \"width\": 1280,\n  \"height\": 800,\n  \"maximized\": true\n}");
    EXPECT_EQ(writeJsonPretty(JsonValue(JsonArray{1, JsonArray{}})), "[\n  1,\n  []\n]");
}

TEST(Json, RejectsMalformedInput)
{
    // Each case breaks its own rule: "01" has a leading zero, "1." a fraction without digits,
    // "[\"\xc3\"]" UTF-8 cut short, "{1:2}" a key that is not a string, and "" no value at all.
    const QByteArray bad[] = {
        "",      "{",          "[1,]",     "{\"a\" 1}",    "01",         "1.",    "-",       "nul",
        "\"abc", "{\"a\":1}x", "\"\x01\"", "\"\xff\xfe\"", "[\"\xc3\"]", "{1:2}", "\"\\x\"",
    };
    for (const QByteArray& text : bad)
        EXPECT_FALSE(parseJson(text).ok()) << text.toStdString();
}

TEST(Json, DeepNestingIsAnErrorNotACrash)
{
    // 100000 levels is far beyond kMaxJsonDepth, so the depth check stops each text before
    // recursion could grow that deep.
    constexpr int kLevels = 100000;
    QByteArray objects;
    for (int i = 0; i < kLevels; ++i)
        objects += "{\"a\":";
    objects += "1" + QByteArray(kLevels, '}');
    QByteArray mixed;
    // Each repetition opens two levels, so the limit of 512 is passed in the 257th, before the
    // missing closers are ever reached.
    for (int i = 0; i < kLevels / 2; ++i)
        mixed += "[{\"k\":";
    const QByteArray deep[] = {
        QByteArray(kLevels, '[') + QByteArray(kLevels, ']'),
        objects,
        mixed, // unterminated as well: depth is met first
        "{\"objects\":" + QByteArray(kLevels, '[') + QByteArray(kLevels, ']') + "}",
    };
    for (const QByteArray& text : deep) {
        const auto r = parseJson(text);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error, "nesting too deep") << text.left(20).constData();
        EXPECT_FALSE(r.tooLarge);
    }
    const QByteArray fine = QByteArray(100, '[') + QByteArray(100, ']');
    EXPECT_TRUE(parseJson(fine).ok());
}

// As JSON.parse: beyond the largest double is ±Infinity (which is written back as null),
// below the smallest is ±0, however the magnitude is spelled.
TEST(Json, NumbersOutOfRangeReadAsJavaScriptReadsThem)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    // digits400 is 1 followed by 399 zeros, that is 1e399; zeros400 shifts a decimal point by 400
    // places.
    const QByteArray digits400 = "1" + QByteArray(399, '0');
    const QByteArray zeros400(400, '0');
    // Only the final magnitude counts. digits400 + "e-100" is 1e299, and "1" + zeros400 + "e-400"
    // is exactly 1. "0." + zeros400 + "1" is 1e-401, so it reads as 0 with its sign kept. The same
    // digits with e800 reach 1e399 and become Infinity.
    const struct {
        QByteArray text;
        double value;
    } cases[] = {
        {digits400, inf},
        {"-" + digits400, -inf},
        {"9" + QByteArray(309, '0'), inf},
        {digits400 + ".5", inf},
        {digits400 + "e-100", 1e299},
        {digits400 + "e-800", 0.0},
        {"1" + zeros400 + "e-400", 1.0},
        {"0." + zeros400 + "1", 0.0},
        {"-0." + zeros400 + "1", -0.0},
        {"0." + zeros400 + "1e800", inf},
        {"1e400", inf},
        {"-1e400", -inf},
        {"1E+400", inf},
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"0e99999", 0.0},
        {"1e99999999999999999999999", inf},
        {"1e-99999999999999999999999", 0.0},
        {"2.5e-324", 5e-324},
        {"1e-310", 1e-310},
        {"1.7976931348623159e308", inf},
    };
    for (const auto& c : cases) {
        const auto r = parseJson("[" + c.text + "]");
        ASSERT_TRUE(r.ok()) << c.text.left(40).constData();
        const double d = r.value->array().at(0).toDouble(42);
        EXPECT_EQ(d, c.value) << c.text.left(40).constData();
        // EXPECT_EQ sees -0 and 0 as equal, so the sign is compared on its own.
        EXPECT_EQ(std::signbit(d), std::signbit(c.value)) << c.text.left(40).constData();
    }
    EXPECT_EQ(writeJson(*parseJson("[" + digits400 + ",-1e400,1e-400]").value), "[null,null,0]");
}

TEST(Json, DuplicateKeysKeepTheLastValueAtTheFirstPlace)
{
    auto r = parseJson(R"({"a":1,"b":2,"a":3})");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(writeJson(*r.value), R"({"a":3,"b":2})");

    // Large objects find their keys through an index: the same rule, before and after it is
    // built, for keys of every form (interned, long, escaped, non-ASCII, empty).
    const auto keys = [](int from, int to) {
        QByteArray out;
        for (int i = from; i < to; ++i)
            out += ",\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i);
        return out;
    };
    const QByteArray longKey(40, 'q');
    // The first case stays at 15 members, under the 16 that switch from comparing keys to the
    // index. The second reaches 16, so the repeated k3 is found through the index just built. The
    // third finds repeats of "", k3 and k39 through the index and still appends the new k40.
    const struct {
        QByteArray text;
        QByteArray written;
    } cases[] = {
        {"{\"\":0" + keys(1, 15) + ",\"k3\":-3}", "{\"\":0" + keys(1, 3) + ",\"k3\":-3" + keys(4, 15) + "}"},
        {"{\"\":0" + keys(1, 16) + ",\"k3\":-3}", "{\"\":0" + keys(1, 3) + ",\"k3\":-3" + keys(4, 16) + "}"},
        {"{\"\":0" + keys(1, 40) + ",\"k3\":-3,\"\":-1,\"k39\":-39,\"k40\":40}",
         "{\"\":-1" + keys(1, 3) + ",\"k3\":-3" + keys(4, 39) + ",\"k39\":-39,\"k40\":40}"},
        {"{\"tên\":1,\"" + longKey + "\":2" + keys(0, 30) + ",\"t\\u00ean\":3,\"" + longKey + "\":4}",
         "{\"tên\":3,\"" + longKey + "\":4" + keys(0, 30) + "}"},
        {"{\"o\":{\"a\":1" + keys(0, 20) + ",\"a\":2}" + keys(0, 20) + ",\"o\":{\"b\":3,\"b\":4}}",
         "{\"o\":{\"b\":4}" + keys(0, 20) + "}"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseJson(c.text);
        ASSERT_TRUE(parsed.ok()) << c.text.constData();
        EXPECT_EQ(writeJson(*parsed.value), c.written) << c.text.constData();
    }
}

// 80,000 keys once took a quarter of a minute; the benchmark times it, this checks the result.
TEST(Json, ObjectsWithManyKeysKeepThemAll)
{
    QByteArray text = "{";
    for (int i = 0; i < 80000; ++i)
        text += (i ? ",\"" : "\"") + QByteArray::number(i, 36) + "\":" + QByteArray::number(i);
    // This repeats "0", the first key written, so the count stays 80000 and the first member takes
    // -1.
    text += ",\"0\":-1}";
    const auto r = parseJson(text);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const JsonObject& o = r.value->object();
    ASSERT_EQ(o.size(), 80000);
    EXPECT_EQ(o.begin()->second.toDouble(), -1);
    // "1ekf" in base 36 is 1·36³ + 14·36² + 20·36 + 15 = 46656 + 18144 + 720 + 15 = 65535.
    EXPECT_EQ(o.value(u"1ekf").toDouble(), 65535);
    EXPECT_EQ((o.end() - 1)->first, QString::number(79999, 36));
}

TEST(Json, NumbersAtTheLimitsReadExactly)
{
    // 9007199254740993 is 2^53 + 1, which no double holds. It lies halfway between 2^53 and 2^53 +
    // 2, so it rounds to the even 2^53. The 30-digit integer and the values at the ends of the
    // range must also come out as their nearest doubles.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"5e-324", 5e-324},
        {"2.2250738585072014e-308", 2.2250738585072014e-308},
        {"9007199254740993", 9007199254740992.0},
        {"0.30000000000000004", 0.1 + 0.2},
        {"-1E+2", -100.0},
        {"1e-7", 1e-7},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"230.48737884834483", 230.48737884834483},
        {"-0.0", -0.0},
        {"0", 0.0},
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
    const struct {
        const char* text;
        QString value;
    } cases[] = {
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
    auto r =
        parseJson(R"({"a":{"a":1,"b":2},"b":[{"a":1,"a":2},{"a":3}],"a\u0062":4,"tên":5,"":6,")" + longKey + R"(":7,"a":8})");
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(writeJson(*r.value), R"({"a":8,"b":[{"a":2},{"a":3}],"ab":4,"tên":5,"":6,")" + longKey + R"(":7})");
    const JsonObject& o = r.value->object();
    EXPECT_EQ(o.value(u"a").toDouble(), 8);
    EXPECT_EQ(o.value(u"tên").toDouble(), 5);
}

TEST(Json, RepeatedKeysShareOneString)
{
    // "x" comes from the one-byte array and "color" from the map, so equal constData pointers show
    // that both paths hand out one shared string.
    auto r = parseJson(R"([{"x":1,"color":2},{"x":3,"color":4}])");
    ASSERT_TRUE(r.ok());
    const JsonArray& a = r.value->array();
    const auto first = a[0].object().begin(), second = a[1].object().begin();
    EXPECT_EQ(first->first.constData(), second->first.constData());
    EXPECT_EQ((first + 1)->first.constData(), (second + 1)->first.constData());
}

TEST(Json, InvalidUtf8IsRejectedInKeysAndValues)
{
    // The first five fail inside values. In keys, "\xff" and "t\xc3" leave the plain-ASCII path
    // and meet the same decoder, while the control byte and the escape \q fail on their own rules.
    const QByteArray bad[] = {
        "\"\xc0\xaf\"",         // overlong
        "\"\xed\xa0\x80\"",     // a surrogate written in UTF-8
        "\"\xf4\x90\x80\x80\"", // past U+10FFFF
        "\"ab\xe1\xba\"",       // cut short
        "\"\xe1\xba\\n\"",      // cut short by an escape
        "{\"\xff\":1}",         "{\"t\xc3\":1}", "{\"a\x01\":1}", "{\"a\\q\":1}",
    };
    for (const QByteArray& text : bad)
        EXPECT_FALSE(parseJson(text).ok()) << text.toHex().toStdString();
}

TEST(Json, NestingLimitCountsArraysAndObjectsAlike)
{
    // Depth counts every array and object. The first text nests three deep and passes at a limit
    // of 3; the second reaches four.
    EXPECT_TRUE(parseJson(R"([{"a":[1]}])", 3).ok());
    EXPECT_FALSE(parseJson(R"([{"a":[[1]]}])", 3).ok());
    EXPECT_FALSE(parseJson(R"({"a":{"b":{"c":{}}}})", 3).ok());
    EXPECT_TRUE(parseJson(QByteArray(kMaxJsonDepth, '[') + QByteArray(kMaxJsonDepth, ']')).ok());
    const auto tooDeep = parseJson(QByteArray(kMaxJsonDepth + 1, '[') + QByteArray(kMaxJsonDepth + 1, ']'));
    EXPECT_FALSE(tooDeep.ok());
    // The error lies at the 513th '[', byte offset 512, because the reader fails before stepping
    // past it.
    EXPECT_EQ(tooDeep.offset, kMaxJsonDepth);
}

// Long object lists are read in two halves at once: the result, and the first error and its
// place, are those of reading them in one go.
TEST(Json, LongListsReadInHalvesGiveTheSameValueAndErrors)
{
    JsonArray objects;
    // The filler holds brackets, braces, commas and quotes inside strings, and every seventh note
    // is a lone backslash, so the cut between halves must be found around them.
    const QString filler = QStringLiteral("Bài tập [1], {\"a\": 2} ").repeated(20);
    for (int i = 0; i < 12000; ++i) {
        const JsonArray points{JsonObject{{"x", i / 3.0}, {"y", -1e-3}}, JsonObject{{"x", 1}, {"y", i}}};
        objects.emplace_back(JsonObject{{"id", QStringLiteral("s%1").arg(i)},
                                        {"type", "stroke"},
                                        {"note", i % 7 ? filler : QStringLiteral("\\")},
                                        {"points", points}});
    }
    const JsonValue doc(JsonObject{{"v", 1}, {"objects", JsonValue(std::move(objects))}});
    const QByteArray text = writeJson(doc);
    // More than 5 MiB puts the objects list, two levels deep, past the 4 MiB from its end that
    // lets it be read in halves.
    ASSERT_GT(text.size(), 5 << 20);
    auto r = parseJson(text);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(*r.value, doc);
    EXPECT_EQ(writeJson(*r.value), text);

    // Each replacement is one byte longer than the text it covers, adding a ':' after the id, a
    // 0xFF before the closing quote, or a ']' after the last "type" key.
    const struct {
        qsizetype at;
        const char* replacement;
        const char* error;
    } faults[] = {
        {text.indexOf("\"s3000\""), "\"s3000\":", "expected , or }"},    // first half
        {text.indexOf("\"s10000\""), "\"s10000\xff\"", "invalid UTF-8"}, // second half
        {text.lastIndexOf("\"type\""), "\"type\"]", "expected :"},       // last element
    };
    for (const auto& f : faults) {
        QByteArray bad = text;
        bad.replace(f.at, qsizetype(qstrlen(f.replacement)) - 1, f.replacement);
        const auto broken = parseJson(bad);
        ASSERT_FALSE(broken.ok()) << f.error;
        EXPECT_EQ(broken.error, QString::fromLatin1(f.error));
        // Whichever path reads the list, the first error must be reported within 12 bytes after
        // the changed text begins.
        EXPECT_GE(broken.offset, f.at) << f.error;
        EXPECT_LE(broken.offset, f.at + 12) << f.error;
    }
    QByteArray trailing = text;
    // The comma goes before the final "]}", so the error falls on the ']' that now follows it, at
    // size - 2.
    trailing.insert(trailing.size() - 2, ",");
    EXPECT_EQ(parseJson(trailing).offset, trailing.size() - 2);
}

// The values read may take a fixed multiple of the text's size (with a floor and a cap).
// Texts of tiny values would take far more: they stop with the reader's "too large" answer,
// having built no more than the budget, on one thread or two.
TEST(Json, ReadingStopsAtTheMemoryBudget)
{
    // 10 MiB gives 24 times its size, 240 MiB. 0 is raised to the 64 MiB floor. 150 MiB would give
    // 3600 MiB by the multiple and is cut to the 1 GiB cap.
    EXPECT_EQ(jsonValueBudget(0), kJsonBudgetFloor);
    EXPECT_EQ(jsonValueBudget(10LL << 20), kJsonBytesPerTextByte * (10LL << 20));
    EXPECT_EQ(jsonValueBudget(150LL << 20), kJsonBudgetCap);

    const auto repeated = [](const QByteArray& item, qsizetype bytes) {
        return "[" + (item + ",").repeated(bytes / (item.size() + 1)) + item + "]";
    };
    const QByteArray zeros = repeated("0", 12 << 20); // long enough to be read in halves
    const QByteArray empties = repeated("{}", 4 << 20);
    const QByteArray keys = [] {
        QByteArray out = "{";
        for (int i = 0; out.size() < (1 << 20); ++i)
            out += (i ? ",\"" : "\"") + QByteArray::number(i, 36) + "\":0";
        return out + "}";
    }();
    const QByteArray strings = repeated("\"" + QByteArray(64, 'A') + "\"", 8 << 20); // as pictures are
    // Lists of tiny values cost more per byte of text than the multiple allows, so they stop with
    // tooLarge after building no more than the budget.
    for (const QByteArray* text : {&zeros, &empties}) {
        const auto r = parseJson(*text);
        EXPECT_FALSE(r.ok()) << text->left(12).constData();
        EXPECT_TRUE(r.tooLarge) << text->left(12).constData();
        EXPECT_LE(r.valueBytes, jsonValueBudget(text->size())) << text->left(12).constData();
    }
    const qint64 budget = 1 << 20;
    // With a 1 MiB budget, the zeros (read in halves where two cores allow), thousands of distinct
    // keys with their index, and plain strings must all stop before the middle of the text.
    for (const QByteArray* text : {&zeros, &keys, &strings}) {
        const auto r = parseJson(*text, kMaxJsonDepth, budget);
        EXPECT_TRUE(r.tooLarge) << text->left(12).constData();
        EXPECT_LE(r.valueBytes, budget);
        EXPECT_LT(r.offset, text->size() / 2) << "stops early";
    }
    // The same strings fit the default budget of 24 times their size, yet take more memory than
    // the text itself.
    const auto fits = parseJson(strings);
    ASSERT_TRUE(fits.ok());
    EXPECT_FALSE(fits.tooLarge);
    EXPECT_GT(fits.valueBytes, strings.size());
    // A syntax error is not a memory problem, even when it is found in a large text.
    QByteArray broken = zeros.left(1000);
    // The first 1000 bytes end inside the list, giving an unterminated array long before the 1 MiB
    // budget is spent.
    EXPECT_FALSE(parseJson(broken, kMaxJsonDepth, budget).tooLarge);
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
    // 7.9 reads as 7, and 1e21 reads as 1 through its text "1e+21". "12abc" stops at the first
    // letter, and null and true give nullopt as NaN.
    const struct {
        JsonValue v;
        std::optional<double> expected;
    } cases[] = {
        {JsonValue("7"), 7.0},          {JsonValue(7.9), 7.0},           {JsonValue("12abc"), 12.0},
        {JsonValue("x"), std::nullopt}, {JsonValue(-5), -5.0},           {JsonValue(" 42 "), 42.0},
        {JsonValue(), std::nullopt},    {JsonValue(true), std::nullopt}, {JsonValue(1e21), 1.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jsParseInt(c.v), c.expected);
}

TEST(JsParse, NumberOfSettingsText)
{
    EXPECT_EQ(jsNumber("0.5"), 0.5);
    EXPECT_EQ(jsNumber(" 14 "), 14.0);
    // Empty text is 0 for Number, where jsParseInt would find no digits.
    EXPECT_EQ(jsNumber(""), 0.0);
    EXPECT_EQ(jsNumber("abc"), std::nullopt);
    EXPECT_EQ(jsNumber("NaN"), std::nullopt);
    // "1,5" fails whole, because Number accepts no trailing text.
    EXPECT_EQ(jsNumber("1,5"), std::nullopt);
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Only the exact spelling "Infinity", with at most one sign, is accepted, so "inf", "nan" and
    // "+-1" fail; 400 nines exceed the largest double and read as Infinity.
    const struct {
        QString text;
        std::optional<double> value;
    } cases[] = {
        {"1e400", inf},        {"-1e400", -inf},      {"+1e400", inf},     {"1e-400", 0.0},       {QString(400, u'9'), inf},
        {"Infinity", inf},     {"-Infinity", -inf},   {"+Infinity", inf},  {"inf", std::nullopt}, {"infinity", std::nullopt},
        {"nan", std::nullopt}, {"+-1", std::nullopt}, {"+", std::nullopt}, {"-", std::nullopt},   {"1e", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jsNumber(c.text), c.value) << c.text.toStdString();
}
