/*
 * Runs both verbs through QTextStreams over in-memory strings and checks the exit status, the
 * exact output text and, where it matters, the error text. Table-driven cases cover plain
 * calculations with their exact and decimal forms, the options, solving, statistics, doubles near
 * overflow and the function verb. Every expected output includes its trailing newlines, so any
 * change in formatting or line order shows up.
 */
#include "mathtools/cli/MathCli.h"
#include "mathtools/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace brivo::mathtools;

namespace {

struct CliRun {
    int status;
    QString out;
    QString err;
};

// The flag selects runFunctionCommand instead of runCalcCommand. Both streams are flushed before
// the strings are read, because QTextStream buffers its writes.
CliRun calc(const QStringList& args, bool function = false)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    const int status = function ? runFunctionCommand(args, o, e) : runCalcCommand(args, o, e);
    o.flush();
    e.flush();
    return {status, out, err};
}

// out must match exactly. err is only checked to be non-empty when status is not 0.
struct CliCase {
    QStringList args;
    int status;
    const char* out;
};

TEST(MathCli, CalcPrintsExactThenDecimal)
{
    // Covers a value with two forms, a value with one line ("1024"), the angle unit and complex
    // options, named parts Q and R, engine errors (status 1) and argument errors (status 2,
    // including no arguments and a --solve with no value).
    const CliCase cases[] = {
        {{QStringLiteral("√2÷2")}, 0, "√2/2\n0.7071067812\n"},
        {{QStringLiteral("sqrt(2)/2")}, 0, "√2/2\n0.7071067812\n"},
        {{QStringLiteral("1⌟2+1⌟3")}, 0, "5/6\n0.8333333333\n"},
        {{QStringLiteral("2^10")}, 0, "1024\n"},
        {{QStringLiteral("sin(30)")}, 0, "1/2\n0.5\n"},
        {{QStringLiteral("--rad"), QStringLiteral("atan(1)")}, 0, "π/4\n0.7853981634\n"},
        {{QStringLiteral("--decimal"), QStringLiteral("2÷3")}, 0, "0.6666666667\n"},
        {{QStringLiteral("--complex"), QStringLiteral("sqrt(-4)")}, 0, "2i\n"},
        {{QStringLiteral("17÷R5")}, 0, "Q = 3\nR = 2\n"},
        {{QStringLiteral("1/0")}, 1, ""},
        {{QStringLiteral("2**3")}, 1, ""},
        {{QStringLiteral("2 @ 3")}, 1, ""},
        {{}, 2, ""},
        {{QStringLiteral("--bogus"), QStringLiteral("1")}, 2, ""},
        {{QStringLiteral("1"), QStringLiteral("2")}, 2, ""},
        {{QStringLiteral("--solve")}, 2, ""},
    };
    for (const auto& c : cases) {
        const CliRun r = calc(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(u' ').toStdString();
        EXPECT_EQ(r.out, QString::fromUtf8(c.out)) << c.args.join(u' ').toStdString();
        if (c.status != 0) {
            EXPECT_FALSE(r.err.isEmpty());
        }
    }
    // These pin the exact error text: division by zero is a Math ERROR, while "**" in the
    // calculator line is a Syntax ERROR.
    EXPECT_EQ(calc({QStringLiteral("1/0")}).err, QStringLiteral("Math ERROR\n"));
    EXPECT_EQ(calc({QStringLiteral("2**3")}).err, QStringLiteral("Syntax ERROR\n"));
    const CliRun help = calc({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    // Help exits with status 0 and must mention --solve.
    EXPECT_TRUE(help.out.contains(QStringLiteral("--solve")));
}

TEST(MathCli, SolveAndStats)
{
    // Each solve branch appears: quadratic with rational or surd roots and its vertex, a cubic
    // with local extrema, 2- to 4-unknown systems including infinite and no solution,
    // inequalities, SOLVE for a non-polynomial, and a degree-1 equation sent to SOLVE.
    const CliCase cases[] = {
        {{QStringLiteral("--solve"), QStringLiteral("2x^2-3x-5=0")},
         0,
         "x1 = 5/2\nx2 = -1\nx-Value Minimum = 3/4\ny-Value Minimum = -49/8\n"},
        {{QStringLiteral("--solve"), QStringLiteral("x^2-2x-1=0")},
         0,
         "x1 = 1+√2\nx2 = 1-√2\nx-Value Minimum = 1\ny-Value Minimum = -2\n"},
        {{QStringLiteral("--solve"), QStringLiteral("x^3-6x^2+11x-6=0")},
         0,
         "x1 = 1\nx2 = 2\nx3 = 3\nLocal Max x = (6-√3)/3\nLocal Max y = 2√3/9\nLocal Min x = (6+√3)/3\nLocal Min y = -2√3/9\n"},
        {{QStringLiteral("--solve"), QStringLiteral("2x+y=5; x-y=1")}, 0, "x = 2\ny = 1\n"},
        {{QStringLiteral("--solve"), QStringLiteral("x+y+z=6; 2x-y+z=3; x+2y-z=2")}, 0, "x = 1\ny = 2\nz = 3\n"},
        {{QStringLiteral("--solve"), QStringLiteral("x+y+z+t=4; x-y=0; z-t=0; x+z=2")}, 0, "Infinite Solution\n"},
        {{QStringLiteral("--solve"), QStringLiteral("x+2y=3; 2x+4y=7")}, 0, "No Solution\n"},
        {{QStringLiteral("--solve"), QStringLiteral("x^2-3x+2<0")}, 0, "1 < x < 2\n"},
        {{QStringLiteral("--solve"), QStringLiteral("x^2>=0")}, 0, "All Real Numbers\n"},
        {{QStringLiteral("--solve"), QStringLiteral("2^x=8")}, 0, "x = 3\nL-R = 0\n"},
        {{QStringLiteral("--solve"), QStringLiteral("x^2+1=0")},
         0,
         "x1 = i\nx2 = -i\nx-Value Minimum = 0\ny-Value Minimum = 1\n"},
        {{QStringLiteral("--solve"), QStringLiteral("0x^2+x=1")},
         0,
         "x = 1\nL-R = 0\n"}, // degree 1: read as an equation for SOLVE
        {{QStringLiteral("--solve"), QStringLiteral("xy=1; x+y=2")}, 2, ""},
        {{QStringLiteral("--stats"), QStringLiteral("1,2,3;2,3,5")},
         0,
         "x̄ = 23/10\nΣx = 23\nΣx² = 59\nσ²x = 61/100\nσx = √61/10\ns²x = 61/90\nsx = √610/30\nn = 10\nmin(x) = 1\nQ₁ = 2\nMed = "
         "5/2\nQ₃ = 3\nmax(x) = 3\n"},
        {{QStringLiteral("--stats"), QStringLiteral("1,2,3;2,3")}, 2, ""},
        {{QStringLiteral("--stats"), QStringLiteral("1,a")}, 2, ""},
        {{QStringLiteral("--stats"), QStringLiteral("1,2;-1,1")}, 1, ""},
    };
    for (const auto& c : cases) {
        const CliRun r = calc(c.args);
        // The error text is appended to the failure message, so an unexpected status shows its
        // reason.
        EXPECT_EQ(r.status, c.status) << c.args.join(u' ').toStdString() << " " << r.err.toStdString();
        EXPECT_EQ(r.out, QString::fromUtf8(c.out)) << c.args.join(u' ').toStdString();
    }
}

TEST(MathCli, StatsOfValuesNearTheLimitsOfDoubles)
{
    struct Case {
        const char* data;
        int status;
        const char* err;
    };
    // Overflow in sums, means or frequency × value must become Math ERROR rather than printing inf
    // or nan. Large but finite data must still succeed. Non-finite inputs are argument errors,
    // whose text is not checked (nullptr).
    const Case cases[] = {
        {"1e200,1e200", 1, "Math ERROR\n"}, // Σx² overflows
        {"1e308,1e308", 1, "Math ERROR\n"}, // Σx and the mean overflow
        {"-1.7976931348623157e308,1e308", 1, "Math ERROR\n"},
        {"1e300;1e10", 1, "Math ERROR\n"}, // frequency × value
        {"1e154,1e154;1e300,1", 1, "Math ERROR\n"},
        {"9223372036854775807,1e19,-1e19", 0, ""},
        {"1e150,2e150", 0, ""},
        {"nan", 2, nullptr},
        {"1,inf", 2, nullptr},
        {"-inf", 2, nullptr},
        {"1e999", 2, nullptr},
        {"1,2;nan,1", 2, nullptr},
    };
    for (const Case& c : cases) {
        const CliRun r = calc({QStringLiteral("--stats"), QString::fromUtf8(c.data)});
        EXPECT_EQ(r.status, c.status) << c.data << " " << r.out.toStdString() << r.err.toStdString();
        if (c.err) {
            EXPECT_EQ(r.err, QString::fromUtf8(c.err)) << c.data;
        }
        // No output, successful or not, may contain "inf" or "nan".
        EXPECT_FALSE(r.out.contains(QStringLiteral("inf")) || r.out.contains(QStringLiteral("nan")))
            << c.data << r.out.toStdString();
        // A failed run must leave stdout empty, with nothing partly printed.
        if (c.status != 0) {
            EXPECT_TRUE(r.out.isEmpty()) << c.data;
        }
    }
}

TEST(MathCli, FunctionPrintsCanonicalTextAndFeatures)
{
    // The canonical text uses ** and explicit *. A slanted asymptote of slope 1 and intercept 0
    // prints as just "y = x".
    CliRun r = calc({QStringLiteral("y = (x^2 - x + 1)/(x - 1)")}, true);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, QStringLiteral("Hàm số: y = (x**2-x+1)/(x-1)\nTiệm cận đứng: x = 1\nTiệm cận xiên: y = x\n"
                                    "Cực đại: (0; -1)\nCực tiểu: (2; 3)\n"));
    r = calc({QStringLiteral("1/x"), QStringLiteral("--window"), QStringLiteral("-10,10,-6,6")}, true);
    EXPECT_EQ(r.out, QStringLiteral("Hàm số: y = 1/x\nTiệm cận đứng: x = 0\nTiệm cận ngang: y = 0\n"));
    r = calc({QStringLiteral("2x+1")}, true);
    EXPECT_EQ(r.out, QStringLiteral("Hàm số: y = 2*x+1\nKhông có tiệm cận hay cực trị trong khung nhìn.\n"));
    // A second variable makes compilation fail with status 1 and the engine's message.
    r = calc({QStringLiteral("x + y")}, true);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, QStringLiteral("Biểu thức chứa ký hiệu không hợp lệ\n"));
    // A window with xmin > xmax, or with only three numbers, is refused with status 2.
    EXPECT_EQ(calc({QStringLiteral("x"), QStringLiteral("--window"), QStringLiteral("1,0,0,1")}, true).status, 2);
    EXPECT_EQ(calc({QStringLiteral("x"), QStringLiteral("--window"), QStringLiteral("0,1,0")}, true).status, 2);
    EXPECT_EQ(calc({}, true).status, 2);
    EXPECT_EQ(calc({QStringLiteral("--help")}, true).status, 0);
}

} // namespace
