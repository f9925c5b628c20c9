/*
 * Turns the arguments of the calc and function verbs into one task, runs it through the calculator
 * or the function engine, writes results to out and messages to err, and returns 0, 1 or 2. For
 * calc, parseCalcOptions fills a CalcOptions, and runCalcCommand then hands it to one of runSolve,
 * runStats or runLine. Each of these builds its own CalcEnvironment from the options' setup.
 * runSolve tries, in order, a system (text with ';'), an inequality, a polynomial of degree 2 to
 * 4, and finally SOLVE. runFunctionCommand reads its own arguments, compiles the expression and
 * prints the asymptotes and extrema found inside the window.
 */
#include "mathtools/cli/MathCli.h"

#include "common/EcmaNumber.h"
#include "mathtools/calculator/CalcFormat.h"
#include "mathtools/calculator/CalcTextTokenizer.h"
#include "mathtools/calculator/EquationSolver.h"
#include "mathtools/calculator/LinearSystem.h"
#include "mathtools/calculator/Statistics.h"
#include "mathtools/cli/CalcCommand.h"
#include "mathtools/expr/FunctionFeatures.h"

#include <QRandomGenerator>

#include <cmath>

namespace brivo::mathtools {
namespace {

// Exit statuses shared by both verbs: success, an error reported by the engine, and arguments that
// cannot be used.
constexpr int kOk = 0;
constexpr int kEngineError = 1;
constexpr int kBadArguments = 2;

// Printed through QString::fromUtf8, because the text holds non-ASCII characters such as √, × and
// Vietnamese letters.
const char* const kCalcHelp =
    "Cách dùng: brivo calc [tuỳ chọn] \"PHÉP TÍNH\"\n"
    "           brivo calc --solve \"PHƯƠNG TRÌNH\"\n"
    "           brivo calc --stats \"GIÁ TRỊ;TẦN SỐ\"\n"
    "\n"
    "Tính một dòng như khi bấm phím trên máy tính khoa học (√, ÷, ×, ², ^, π, sin, phân số a⌟b;\n"
    "cũng nhận sqrt, /, * và ^). In dạng chính xác trước, dạng thập phân sau.\n"
    "\n"
    "Tuỳ chọn:\n"
    "  --deg          đơn vị góc là độ (mặc định)\n"
    "  --rad          đơn vị góc là radian\n"
    "  --complex      cho phép kết quả số phức\n"
    "  --decimal      chỉ in dạng thập phân\n"
    "  --solve EQ     giải phương trình bậc 2 đến 4 (\"2x^2-3x-5=0\"), bất phương trình (\"x^2-3x+2<0\"),\n"
    "                 hệ phương trình bậc nhất (\"2x+y=5; x-y=1\"), hoặc phương trình khác bằng SOLVE\n"
    "  --stats DATA   thống kê một biến: các giá trị, rồi (tuỳ chọn) các tần số sau dấu ;\n"
    "                 ví dụ \"1,2,3;2,3,5\"\n"
    "  --help         in hướng dẫn này\n"
    "\n"
    "Mã thoát: 0 thành công, 1 lỗi tính toán (Syntax ERROR, Math ERROR, …), 2 tham số không dùng được.\n";

const char* const kFunctionHelp = "Cách dùng: brivo function \"BIỂU THỨC\" [--window xmin,xmax,ymin,ymax]\n"
                                  "\n"
                                  "In dạng chuẩn của hàm số, các tiệm cận và cực trị trong khung nhìn (mặc định -5,5,-5,5).\n"
                                  "Ví dụ: brivo function \"y = (2x - 1)/(x + 1)\" --window -10,10,-6,6\n"
                                  "\n"
                                  "Mã thoát: 0 thành công, 1 biểu thức lỗi, 2 tham số không dùng được.\n";

// line, solve and stats stay null until they are given. Tasks are counted with isNull, not with
// emptiness.
struct CalcOptions {
    CalcSetup setup;
    bool decimalOnly = false;
    QString solve;
    QString stats;
    QString line;
    bool help = false;
};

// Always adds the pointer to the calc help. runFunctionCommand writes its own messages instead of
// calling this.
int badArguments(QTextStream& err, const QString& message)
{
    err << message << '\n' << QStringLiteral("Xem: brivo calc --help") << '\n';
    return kBadArguments;
}

// Writes only the calculator's own text for the error, e.g. "Math ERROR".
int engineError(QTextStream& err, CalcError e)
{
    err << calcErrorText(e) << '\n';
    return kEngineError;
}

// nullopt message on success, otherwise the Vietnamese message.
std::optional<QString> parseCalcOptions(const QStringList& args, CalcOptions& o)
{
    // Options may come in any order, and a later one wins, so "--rad --deg" ends in degrees. Only
    // a double dash marks an option, so a bare "-5+2" is taken as the calculation.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            o.help = true;
        } else if (a == QLatin1String("--deg")) {
            o.setup.degrees = true;
        } else if (a == QLatin1String("--rad")) {
            o.setup.degrees = false;
        } else if (a == QLatin1String("--complex")) {
            o.setup.complexMode = true;
        } else if (a == QLatin1String("--decimal")) {
            o.decimalOnly = true;
        } else if (a == QLatin1String("--solve") || a == QLatin1String("--stats")) {
            // The word after --solve or --stats is always taken as its value, even if it starts
            // with "--". A flag that ends the list is reported here.
            if (i + 1 >= args.size())
                return QStringLiteral("Thiếu nội dung sau %1.").arg(a);
            (a == QLatin1String("--solve") ? o.solve : o.stats) = args[++i];
        } else if (a.startsWith(QLatin1String("--"))) {
            return QStringLiteral("Tuỳ chọn không hợp lệ: %1").arg(a);
        } else if (!o.line.isNull()) {
            // A second bare word is refused rather than joined, e.g. calc 1 2 gives status 2.
            return QStringLiteral("Chỉ tính một phép tính mỗi lần; hãy đặt phép tính trong dấu ngoặc kép.");
        } else {
            o.line = a;
        }
    }
    // Exactly one of the calculation, --solve and --stats must be given, unless --help is set. For
    // example, "--solve a 1+1" counts 2 tasks and fails.
    const int tasks = (o.line.isNull() ? 0 : 1) + (o.solve.isNull() ? 0 : 1) + (o.stats.isNull() ? 0 : 1);
    if (!o.help && tasks != 1)
        return tasks == 0 ? QStringLiteral("Thiếu phép tính.")
                          : QStringLiteral("Chỉ dùng một trong: phép tính, --solve, --stats.");
    return std::nullopt;
}

// Prints the exact form first and the decimal form only when it differs. So 2^10 prints just
// "1024", while √2÷2 prints "√2/2" and then "0.7071067812". The boolean given to formatValue
// selects the decimal form.
void printValue(QTextStream& out, const CalcValue& v, const CalcOptions& o)
{
    const QString decimal = formatValue(v, o.setup, true);
    if (o.decimalOnly) {
        out << decimal << '\n';
        return;
    }
    const QString exact = formatValue(v, o.setup, false);
    out << exact << '\n';
    if (exact != decimal)
        out << decimal << '\n';
}

// A line with an empty label, such as "No Solution", is printed as its text alone. Any other line
// is printed as "label = text".
void printLines(QTextStream& out, const std::vector<ResultLine>& lines)
{
    for (const ResultLine& l : lines)
        out << (l.label.isEmpty() ? l.text : l.label + QStringLiteral(" = ") + l.text) << '\n';
}

int runLine(const CalcOptions& o, QTextStream& out, QTextStream& err)
{
    // Text that does not tokenize never reaches the evaluator and is reported as Syntax ERROR,
    // status 1.
    const auto tokens = tokenizeCalcText(o.line);
    if (!tokens)
        return engineError(err, CalcError::Syntax);
    // Each run seeds a fresh 64-bit Mersenne Twister from the system generator. env keeps only a
    // pointer to it, which stays valid because both are locals that outlive evaluateCalcLine.
    std::mt19937_64 random(QRandomGenerator::system()->generate64());
    CalcEnvironment env;
    env.setup = o.setup;
    env.random = &random;
    const CalcResult r = evaluateCalcLine(*tokens, env);
    if (!r.ok())
        return engineError(err, r.error);
    // When the result has named parts, only they are printed, each as "name = real", and the value
    // is skipped. For example, 17÷R5 prints Q = 3 and R = 2.
    if (!r.parts.empty()) {
        for (const auto& [name, value] : r.parts)
            out << name << QStringLiteral(" = ") << formatReal(value, o.setup, o.decimalOnly) << '\n';
        return kOk;
    }
    printValue(out, *r.value, o);
    return kOk;
}

// Splits "lhs > rhs" style inequalities; nullopt when the text has no inequality sign.
std::optional<std::pair<QString, InequalitySign>> inequalityOf(QString text)
{
    // ">=" and "<=" are turned into ≥ and ≤ first. Otherwise the single '>' would split "x>=0"
    // into "x" and "=0".
    text.replace(QLatin1String(">="), QStringLiteral("≥")).replace(QLatin1String("<="), QStringLiteral("≤"));
    const std::pair<QChar, InequalitySign> signs[] = {{QChar(0x2265), InequalitySign::GreaterEqual},
                                                      {QChar(0x2264), InequalitySign::LessEqual},
                                                      {u'>', InequalitySign::Greater},
                                                      {u'<', InequalitySign::Less}};
    // Signs are tried in the order ≥, ≤, >, <, and only the first one found splits the text. The
    // right side is moved over, so "x^2-3x+2<0" becomes "x^2-3x+2-(0)" with Less, a single
    // expression compared against zero.
    for (const auto& [c, sign] : signs) {
        const qsizetype at = text.indexOf(c);
        if (at >= 0)
            return std::make_pair(text.left(at) + QStringLiteral("-(") + text.mid(at + 1) + u')', sign);
    }
    return std::nullopt;
}

std::optional<CalcNode> parseText(const QString& text)
{
    // Returns nullopt only when tokenizing fails. The tree from parseCalcLine is passed on as it
    // is.
    const auto tokens = tokenizeCalcText(text);
    if (!tokens)
        return std::nullopt;
    return parseCalcLine(*tokens).tree;
}

int runSolve(const CalcOptions& o, QTextStream& out, QTextStream& err)
{
    // Unlike runLine, no random generator is set in this environment.
    CalcEnvironment env;
    env.setup = o.setup;
    const bool decimal = o.decimalOnly;
    QString text = o.solve;
    // A 't' with no letter on either side becomes M, so "x+y+z+t=4" reads as "x+y+z+M=4". The t in
    // "tan" or "sqrt" is left alone.
    for (qsizetype i = 0; i < text.size(); ++i) { // t, the fourth unknown of a system, is held in M
        const bool letterBefore = i > 0 && text[i - 1].isLetter();
        const bool letterAfter = i + 1 < text.size() && text[i + 1].isLetter();
        if (text[i] == u't' && !letterBefore && !letterAfter)
            text[i] = u'M';
    }
    try {
        // SkipEmptyParts stops a trailing ';' from adding an empty equation. So "2x+y=5;" is one
        // equation and moves on to the single-equation branches.
        const QStringList parts = text.split(u';', Qt::SkipEmptyParts);
        // Two to four parts make a system. More than four are refused before any parsing. Whether
        // the equations are linear, and whether their count matches the unknowns, is left to
        // linearRows, e.g. "xy=1; x+y=2" gives status 2.
        if (parts.size() > 1) {
            if (parts.size() > 4)
                return badArguments(err, QStringLiteral("Hệ phương trình có tối đa 4 ẩn."));
            std::vector<CalcNode> equations;
            for (const QString& p : parts) {
                const auto tree = parseText(p);
                if (!tree)
                    return engineError(err, CalcError::Syntax);
                equations.push_back(*tree);
            }
            const auto rows = linearRows(equations, env);
            if (!rows)
                return badArguments(
                    err, QStringLiteral("Hệ phương trình phải là bậc nhất với các ẩn x, y, z, t và số phương trình bằng số ẩn."));
            printLines(out, linearResultLines(*rows, o.setup, decimal));
            return kOk;
        }
        // An inequality must reduce to at least 3 coefficients, i.e. degree 2 to 4, because the
        // leading coefficient is non-zero. So "x>1" gives status 2.
        if (const auto inequality = inequalityOf(text)) {
            const auto tree = parseText(inequality->first);
            if (!tree)
                return engineError(err, CalcError::Syntax);
            const auto coef = polynomialCoefficients(*tree, env);
            if (!coef || coef->size() < 3)
                return badArguments(err, QStringLiteral("Bất phương trình phải là đa thức bậc 2 đến 4 theo x."));
            for (const QString& l : solvePolynomialInequality(*coef, inequality->second, o.setup))
                out << l << '\n';
            return kOk;
        }
        const auto tree = parseText(text);
        if (!tree)
            return engineError(err, CalcError::Syntax);
        // A polynomial of degree 2 to 4 gets the closed-form lines. A lower degree, such as
        // "0x^2+x=1" with its zero leading term dropped, falls through to SOLVE.
        const auto coef = polynomialCoefficients(*tree, env);
        if (coef && coef->size() >= 3) {
            printLines(out, polynomialResultLines(*coef, o.setup, decimal));
            return kOk;
        }
        // Prints the root in surd form and L-R always in decimal form, whatever --decimal says.
        const EquationRoot root = solveEquation(*tree, env, 0);
        FormatOptions surd;
        surd.surd = true;
        // The engine reports the unknown as X, which is shown as lowercase x to match the input.
        // Other names are printed as they come.
        const QString name = root.variable == QLatin1String("X") ? QStringLiteral("x") : root.variable;
        out << name << QStringLiteral(" = ") << formatReal(root.x, o.setup, decimal, surd) << '\n';
        out << QStringLiteral("L-R = ") << formatReal(root.leftMinusRight, o.setup, true) << '\n';
        return kOk;
    } catch (const CalcFailure& f) {
        return engineError(err, f.error);
    }
}

// Every comma-separated item must parse as a finite double. An empty item, as in "1,,2" or an
// empty text, fails. So do "nan", "inf" and "1e999", through one check or the other.
std::optional<std::vector<double>> numberList(const QString& text)
{
    std::vector<double> values;
    for (const QString& item : text.split(u',')) {
        bool ok = false;
        const double v = item.trimmed().toDouble(&ok); // C locale: '.' is the decimal point
        if (!ok || !std::isfinite(v))
            return std::nullopt;
        values.push_back(v);
    }
    return values;
}

int runStats(const CalcOptions& o, QTextStream& out, QTextStream& err)
{
    // At most one ';' is allowed. Without it every value gets frequency 1. When the values fail to
    // parse, that default list is empty, and the check below still returns the parse message.
    const QStringList groups = o.stats.split(u';');
    if (groups.size() > 2)
        return badArguments(err, QStringLiteral("Dữ liệu thống kê: các giá trị, rồi các tần số sau một dấu ;"));
    const auto values = numberList(groups[0]);
    const auto freqs = groups.size() == 2
                           ? numberList(groups[1])
                           : std::optional<std::vector<double>>(std::vector<double>(values ? values->size() : 0, 1.0));
    if (!values || !freqs)
        return badArguments(err,
                            QStringLiteral("Dữ liệu thống kê phải là các số cách nhau bởi dấu phẩy, ví dụ \"1,2,3;2,3,5\"."));
    // The counts are compared only after both lists have parsed. For example, "1,2,3;2,3" reports
    // 2 frequencies against 3 values.
    if (freqs->size() != values->size())
        return badArguments(err, QStringLiteral("Số tần số (%1) khác số giá trị (%2).").arg(freqs->size()).arg(values->size()));
    std::vector<StatRow> rows;
    // Each row takes the value and its frequency, with 0 in the second field.
    for (size_t i = 0; i < values->size(); ++i)
        rows.push_back({(*values)[i], 0, (*freqs)[i]});
    // Failures inside the statistics, such as a negative frequency ("1,2;-1,1") or Σx² overflowing
    // ("1e200,1e200"), arrive as CalcFailure and become status 1.
    try {
        printLines(out, oneVariableStatistics(rows, o.setup, o.decimalOnly));
    } catch (const CalcFailure& f) {
        return engineError(err, f.error);
    }
    return kOk;
}

QString number(double v)
{
    // Formats function-command numbers with ecmaNumberText, e.g. 1 as "1" and 0.5 as "0.5".
    return ecmaNumberText(v);
}

} // namespace

int runCalcCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    CalcOptions o;
    // Argument errors are checked before help, so "--help --bogus" or "--help --solve" with no
    // value still gives status 2.
    if (const auto problem = parseCalcOptions(args, o))
        return badArguments(err, *problem);
    if (o.help) {
        out << QString::fromUtf8(kCalcHelp);
        return kOk;
    }
    if (!o.solve.isNull())
        return runSolve(o, out, err);
    if (!o.stats.isNull())
        return runStats(o, out, err);
    return runLine(o, out, err);
}

int runFunctionCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QString expr;
    bool haveExpr = false;
    // The window holds xmin, xmax, ymin, ymax and keeps this default unless --window replaces it.
    double window[4] = {-5, 5, -5, 5};
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            out << QString::fromUtf8(kFunctionHelp);
            return kOk;
        }
        if (a == QLatin1String("--window")) {
            // A --window with no following word yields an empty list, which fails the size check.
            // All four values must be finite, and each axis must increase strictly, so "1,0,0,1"
            // is refused.
            const QStringList parts = i + 1 < args.size() ? args[++i].split(u',') : QStringList();
            bool ok = parts.size() == 4;
            for (int k = 0; ok && k < 4; ++k) {
                window[k] = parts[k].trimmed().toDouble(&ok);
                ok = ok && std::isfinite(window[k]);
            }
            if (!ok || window[1] <= window[0] || window[3] <= window[2]) {
                err << QStringLiteral("Khung nhìn phải là bốn số xmin,xmax,ymin,ymax với xmin < xmax và ymin < ymax.") << '\n';
                return kBadArguments;
            }
        } else if (a.startsWith(QLatin1String("--")) && a.size() > 2 && !a[2].isDigit()) {
            err << QStringLiteral("Tuỳ chọn không hợp lệ: %1").arg(a) << '\n'
                << QStringLiteral("Xem: brivo function --help") << '\n';
            return kBadArguments;
        } else if (haveExpr) {
            err << QStringLiteral("Chỉ nhận một biểu thức; hãy đặt biểu thức trong dấu ngoặc kép.") << '\n';
            return kBadArguments;
        } else {
            expr = a;
            haveExpr = true;
        }
    }
    if (!haveExpr) {
        err << QStringLiteral("Thiếu biểu thức hàm số.") << '\n' << QStringLiteral("Xem: brivo function --help") << '\n';
        return kBadArguments;
    }
    // Compilation errors are printed as the engine gives them, with status 1. For example, "x + y"
    // gives the invalid-symbol message.
    const CompiledFunction f = compileFunction(expr);
    if (!f.isValid()) {
        err << f.error << '\n';
        return kEngineError;
    }
    const FunctionFeatures features = analyzeFunctionFeatures(f, window[0], window[1], window[2], window[3]);
    out << QStringLiteral("Hàm số: y = ") << f.normalized << '\n';
    for (double x : features.verticalAsymptotes)
        out << QStringLiteral("Tiệm cận đứng: x = ") << number(x) << '\n';
    if (features.horizontalAsymptote)
        out << QStringLiteral("Tiệm cận ngang: y = ") << number(*features.horizontalAsymptote) << '\n';
    if (features.obliqueAsymptote) {
        // Written as a teacher writes the line: y = x + 1, y = -2x, y = 0.5x - 3.
        const double a = features.obliqueAsymptote->a;
        const double b = features.obliqueAsymptote->b;
        // A coefficient of 1 or -1 is written as x or -x, and b is added with its own sign. For
        // example, a=0.5, b=-3 gives "0.5x - 3", and b=0 leaves just the x term.
        QString line = a == 1 ? QStringLiteral("x") : a == -1 ? QStringLiteral("-x") : number(a) + u'x';
        if (b != 0)
            line += (b < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ")) + number(std::fabs(b));
        out << QStringLiteral("Tiệm cận xiên: y = ") << line << '\n';
    }
    // Each extremum is printed as a point "(x; y)", marked as a maximum or a minimum.
    for (const Extremum& e : features.extrema)
        out << (e.type == Extremum::Type::Max ? QStringLiteral("Cực đại: (") : QStringLiteral("Cực tiểu: (")) << number(e.x)
            << QStringLiteral("; ") << number(e.y) << QStringLiteral(")") << '\n';
    // The fallback line appears only when no asymptote or extremum of any kind was found.
    if (features.verticalAsymptotes.empty() && !features.horizontalAsymptote && !features.obliqueAsymptote
        && features.extrema.empty())
        out << QStringLiteral("Không có tiệm cận hay cực trị trong khung nhìn.") << '\n';
    return kOk;
}

} // namespace brivo::mathtools
