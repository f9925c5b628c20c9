/*
 * Tests VerbArguments through readInto, which registers a value option, a number option that must
 * be positive, a flag and a single positional file. It checks options in any order, the first
 * problem returned as the exact message, help detection, and the output of refuseArguments.
 */
#include "board/io/VerbArguments.h"

#include <gtest/gtest.h>

using namespace brivo::board;

namespace {

struct Parsed {
    QString file, out;
    int count = 0;
    bool quiet = false;
};

// The lambdas capture p by reference; read() runs before readInto returns, so p outlives them.
QString readInto(const QStringList& args, Parsed& p)
{
    VerbArguments a;
    a.option("--out", QStringLiteral("Thiếu tên file sau --out"), [&](const QString& v) {
        p.out = v;
        return true;
    });
    a.option("--count", QStringLiteral("Số không hợp lệ: %1"), [&](const QString& v) {
        bool ok = false;
        p.count = v.toInt(&ok);
        return ok && p.count > 0;
    });
    a.flag("--quiet", [&] { p.quiet = true; });
    a.positional([&](const QString& v) {
        if (!p.file.isEmpty())
            return false;
        p.file = v;
        return true;
    });
    return a.read(args);
}

} // namespace

TEST(VerbArguments, TakesOptionsFlagsAndOneFileInAnyOrder)
{
    Parsed p;
    // "--out" takes the following "--count" as its value, so that last word is never parsed as an
    // option.
    EXPECT_EQ(readInto({"--count", "3", "a.json", "--quiet", "--out", "--count"}, p), QString());
    EXPECT_EQ(p.file, "a.json");
    EXPECT_EQ(p.count, 3);
    EXPECT_TRUE(p.quiet);
    EXPECT_EQ(p.out, "--count"); // the word after an option is its value, whatever it looks like
}

TEST(VerbArguments, FirstProblemIsTheMessage)
{
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"a", "--out"}, "Thiếu tên file sau --out"},
        {{"a", "--out", ""}, "Thiếu tên file sau --out"},
        {{"a", "--count", "x", "--bogus"}, "Số không hợp lệ: x"},
        {{"a", "--count", "-2"}, "Số không hợp lệ: -2"},
        {{"a", "--count"}, "Số không hợp lệ: "},
        {{"a", "--bogus", "--count", "x"}, "Tham số không hợp lệ: --bogus"},
        {{"a", "b"}, "Tham số không hợp lệ: b"},
        {{"-"}, "Tham số không hợp lệ: -"},
    };
    // Reading stops at the first problem, so a later "--bogus" goes unreported, and a missing
    // value still fills "%1" with nothing. A second name "b" is refused by the positional taker
    // and reported like an unknown option.
    for (const auto& c : cases) {
        Parsed p;
        EXPECT_EQ(readInto(c.args, p), QString::fromUtf8(c.message)) << c.args.join(' ').toStdString();
    }
}

TEST(VerbArguments, HelpAnywhereAndTheUsageAfterAProblem)
{
    EXPECT_TRUE(asksForHelp({"a.json", "-h"}));
    EXPECT_TRUE(asksForHelp({"--page", "1", "--help"}));
    EXPECT_FALSE(asksForHelp({"--helpful"}));
    QString text;
    QTextStream err(&text);
    EXPECT_EQ(refuseArguments(err, QStringLiteral("Thiếu tên file sổ"), "Cách dùng: brivo x\n"), 2);
    err.flush();
    // The problem line comes first, then the usage exactly as given.
    EXPECT_EQ(text, QStringLiteral("Thiếu tên file sổ\nCách dùng: brivo x\n"));
}
