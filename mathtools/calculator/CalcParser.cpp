// Recursive descent, loosest first: equation, sum, product (with implicit multiplication),
// permutation (nPr nCr), fraction bar, sign, postfix, primary.
#include "mathtools/calculator/CalcParser.h"

#include <QHash>

#include <charconv>
#include <string>

namespace brivo::mathtools {
namespace {

// Maps each function token, which includes its "(", to its minimum and maximum argument counts. It
// is built once on first use. logab( accepts 1 or 2 arguments, so logab(100) is valid.
const QHash<QString, std::pair<int, int>>& functionTable()
{
    static const QHash<QString, std::pair<int, int>> table = [] {
        QHash<QString, std::pair<int, int>> t;
        for (const char* one :
             {"sin(",  "cos(", "tan(",   "sin⁻¹(",    "cos⁻¹(", "tan⁻¹(", "log(", "ln(",  "√(",   "∛(",   "e^(",
              "10^(",  "Abs(", "Int(",   "Intg(",     "Arg(",   "Conjg(", "ReP(", "ImP(", "Rnd(", "det(", "Trn(",
              "Rref(", "Ref(", "UnitV(", "Identity(", "Sum(",   "Mean(",  "Min(", "Max(", "Not(", "Neg("})
            t.insert(QString::fromUtf8(one), {1, 1});
        for (const char* two : {"ⁿ√(", "GCD(", "LCM(", "RanInt(", "d/dx(", "Angle(", "Pol(", "Rec("})
            t.insert(QString::fromUtf8(two), {2, 2});
        for (const char* three : {"∫(", "Σ(", "Π("})
            t.insert(QString::fromUtf8(three), {3, 3});
        t.insert(QStringLiteral("logab("), {1, 2});
        return t;
    }();
    return table;
}

// Numbers arrive as one token per digit or point, and number() joins them.
bool isDigitToken(const QString& t)
{
    return t.size() == 1 && t[0].unicode() >= '0' && t[0].unicode() <= '9';
}

bool isVariableToken(const QString& t)
{
    static const QStringList names = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),   QStringLiteral("D"),
                                      QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("M"),   QStringLiteral("X"),
                                      QStringLiteral("Y"), QStringLiteral("Z"), QStringLiteral("Ans"), QStringLiteral("PreAns")};
    return names.contains(t);
}

bool isArrayToken(const QString& t)
{
    if (!t.startsWith(QLatin1String("Mat")) && !t.startsWith(QLatin1String("Vct")))
        return false;
    const QString rest = t.mid(3);
    return rest == QLatin1String("A") || rest == QLatin1String("B") || rest == QLatin1String("C") || rest == QLatin1String("D")
           || rest == QLatin1String("Ans");
}

bool isConstantToken(const QString& t)
{
    // "E" is absent: it is a variable unless exponentFollows() sees an exponent after it.
    return t == QStringLiteral("π") || t == QLatin1String("e") || t == QLatin1String("i") || t == QLatin1String("Ran#");
}

// Holds a reference to the token list together with a cursor and two depth counters. It is used
// for a single line() call.
class CalcTokenParser {
public:
    CalcTokenParser(const QStringList& tokens, bool sheet) : m_t(tokens), m_sheet(sheet) {}

    // At most one "=" is taken. A second one is left over and fails the end check.
    CalcNode line()
    {
        CalcNode left = sum();
        if (peek() == QLatin1String("=")) {
            ++m_i;
            CalcNode right = sum();
            CalcNode eq{CalcNode::Kind::Equation, {}, 0, 0, 0, {std::move(left), std::move(right)}};
            left = std::move(eq);
        }
        // A missing ")" at the very end is accepted: the closers are consumed where they are
        // optional; anything left over is an error.
        if (m_i != m_t.size())
            failWith(CalcError::Syntax);
        return left;
    }

private:
    // Limits recursion to kMaxCalcNesting, so deeply nested input fails as Syntax instead of
    // exhausting the stack. The destructor keeps the count correct as a failure unwinds.
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(depth)
        {
            if (++d > kMaxCalcNesting)
                failWith(CalcError::Syntax);
        }
        ~Depth() { --d; }
    };

    // Past the end this returns an empty string, which matches no operator, so every loop stops
    // there.
    QString peek(qsizetype ahead = 0) const { return m_i + ahead < m_t.size() ? m_t[m_i + ahead] : QString(); }

    bool atEnd() const { return m_i >= m_t.size(); }

    static CalcNode binary(const QString& op, CalcNode l, CalcNode r)
    {
        return {CalcNode::Kind::Binary, op, 0, 0, 0, {std::move(l), std::move(r)}};
    }

    CalcNode sum()
    {
        Depth guard(m_depth);
        CalcNode l = product();
        while (peek() == QLatin1String("+") || peek() == QLatin1String("-")) {
            const QString op = m_t[m_i++];
            l = binary(op, std::move(l), product());
        }
        return l;
    }

    bool startsPrimary(const QString& t) const
    {
        if (t.isEmpty())
            return false;
        return isDigitToken(t) || t == QLatin1String(".") || t == QLatin1String("(") || functionTable().contains(t)
               || t == QLatin1String("F(") || t == QLatin1String("MF(") || isConstantToken(t) || isVariableToken(t)
               || isArrayToken(t) || t == QLatin1String("E");
    }

    // Implicit multiplication sits at the same level as × and is left-associative: 3(4+1) = 15,
    // 2sin(30) = 2×sin(30), and 1÷2π parses as (1÷2)×π.
    CalcNode product()
    {
        static const QStringList ops = {QStringLiteral("×"), QStringLiteral("÷"), QStringLiteral("÷R"), QStringLiteral("∠"),
                                        QStringLiteral("•")};
        CalcNode l = permutation();
        while (!atEnd()) {
            if (ops.contains(peek())) {
                const QString op = m_t[m_i++];
                l = binary(op, std::move(l), permutation());
            } else if (startsPrimary(peek())) {
                l = binary(QStringLiteral("×"), std::move(l), permutation());
            } else {
                break;
            }
        }
        return l;
    }

    // nPr and nCr bind tighter than × and ÷, so 2×5nCr2 = 2×(5nCr2).
    CalcNode permutation()
    {
        CalcNode l = fraction();
        while (peek() == QLatin1String("nPr") || peek() == QLatin1String("nCr")) {
            const QString op = m_t[m_i++];
            l = binary(op, std::move(l), fraction());
        }
        return l;
    }

    // While a template numerator is being read (m_numeratorDepth > 0), ⌟ ends the numerator
    // instead of dividing. Outside one, 1⌟2+1 = (1÷2)+1 = 3/2.
    CalcNode fraction()
    {
        CalcNode l = sign();
        while (m_numeratorDepth == 0 && peek() == QStringLiteral("⌟")) {
            ++m_i;
            l = binary(QStringLiteral("÷"), std::move(l), sign());
        }
        return l;
    }

    // A unary sign applies to the whole postfix expression, so −2² = −(2²) = −4, while (−2)² = 4.
    // Repeated signs recurse, and each level counts toward the depth limit.
    CalcNode sign()
    {
        Depth guard(m_depth);
        if (peek() == QLatin1String("-")) {
            ++m_i;
            return {CalcNode::Kind::Negate, {}, 0, 0, 0, {sign()}};
        }
        if (peek() == QLatin1String("+")) {
            ++m_i;
            return sign();
        }
        return postfix();
    }

    CalcNode postfix()
    {
        // Postfix operators chain left to right, so 2²! means (2²)!.
        static const QStringList ops = {QStringLiteral("²"), QStringLiteral("³"), QStringLiteral("⁻¹"), QStringLiteral("!"),
                                        QStringLiteral("%"), QStringLiteral("°"), QStringLiteral("ʳ")};
        CalcNode v = primary();
        while (!atEnd()) {
            if (ops.contains(peek())) {
                v = {CalcNode::Kind::Postfix, m_t[m_i++], 0, 0, 0, {std::move(v)}};
            } else if (peek() == QLatin1String("^(")) {
                ++m_i;
                // The exponent is a full sub-expression, and its ")" may be missing at the very
                // end of the line.
                CalcNode exponent = sumInside();
                closeParen();
                v = {CalcNode::Kind::Postfix, QStringLiteral("^("), 0, 0, 0, {std::move(v), std::move(exponent)}};
            } else {
                break;
            }
        }
        return v;
    }

    // A sub-expression inside parentheses: fraction bars divide again.
    CalcNode sumInside()
    {
        // Saving and restoring the counter lets ⌟ divide inside parentheses even within a template
        // numerator.
        const int saved = m_numeratorDepth;
        m_numeratorDepth = 0;
        CalcNode v = sum();
        m_numeratorDepth = saved;
        return v;
    }

    // ")" may be left out only at the very end of the line. Any other token in its place is a
    // Syntax error.
    void closeParen()
    {
        if (peek() == QLatin1String(")"))
            ++m_i;
        else if (!atEnd())
            failWith(CalcError::Syntax);
    }

    void expect(const QString& t)
    {
        if (peek() != t)
            failWith(CalcError::Syntax);
        ++m_i;
    }

    // Gathers digit and point tokens, so "1.2.3" and a lone "." fail. An empty mantissa before E
    // becomes 1. "1E-3" turns into the text "1e-3" and parses as 0.001.
    CalcNode number()
    {
        std::string text;
        while (isDigitToken(peek()) || peek() == QLatin1String("."))
            text += m_t[m_i++].toStdString();
        if (std::count(text.begin(), text.end(), '.') > 1 || text == ".")
            failWith(CalcError::Syntax);
        if (text.empty())
            text = "1"; // "E3" means 1E3
        if (peek() == QLatin1String("E") && exponentFollows(1)) {
            ++m_i;
            text += 'e';
            if (peek() == QLatin1String("-")) {
                text += '-';
                ++m_i;
            }
            while (isDigitToken(peek()))
                text += m_t[m_i++].toStdString();
        }
        double v = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
        // An exponent too large for a double is a Math error, not a Syntax error.
        if (r.ec == std::errc::result_out_of_range)
            failWith(CalcError::Math);
        if (r.ec != std::errc() || r.ptr != text.data() + text.size())
            failWith(CalcError::Syntax);
        return {CalcNode::Kind::Number, {}, v, 0, 0, {}};
    }

    // True when the "E" at m_i + offset - 1 is followed by an exponent: digits after an optional "-".
    bool exponentFollows(qsizetype offset) const
    {
        QString t = peek(offset);
        if (t == QLatin1String("-"))
            t = peek(offset + 1);
        return isDigitToken(t);
    }

    // The column is the 0-based letter index and the row must be 1–45. For a range such as A1:B3
    // the far end is parsed by recursion. If that end is itself followed by ":", it comes back as
    // a Range and is rejected.
    CalcNode cellOrRange(int column)
    {
        QString digits;
        while (isDigitToken(peek()))
            digits += m_t[m_i++];
        // Rows run from 1 to 45: a longer run of digits is no row, however many digits it has.
        bool ok = false;
        const int row = digits.size() <= 2 ? digits.toInt(&ok) : 0;
        if (!ok || row < 1 || row > 45)
            failWith(CalcError::Syntax);
        CalcNode cell{CalcNode::Kind::Cell, {}, 0, column, row, {}};
        if (peek() != QLatin1String(":"))
            return cell;
        ++m_i;
        const QString t = peek();
        if (t.size() != 1 || t[0] < u'A' || t[0] > u'E' || !isDigitToken(peek(1)))
            failWith(CalcError::Syntax);
        ++m_i;
        CalcNode end = cellOrRange(t[0].unicode() - 'A');
        if (end.kind != CalcNode::Kind::Cell)
            failWith(CalcError::Syntax);
        return {CalcNode::Kind::Range, {}, 0, 0, 0, {std::move(cell), std::move(end)}};
    }

    CalcNode functionCall(const QString& name)
    {
        // Only called for names already found in the table, so the lookup always succeeds.
        const auto [minArgs, maxArgs] = functionTable().value(name);
        CalcNode call{CalcNode::Kind::Function, name, 0, 0, 0, {}};
        const int saved = m_numeratorDepth;
        // Arguments are full sums separated by commas. The arity is checked after the closing
        // parenthesis, so "GCD(1)" fails as Syntax.
        m_numeratorDepth = 0;
        call.kids.push_back(sum());
        while (peek() == QLatin1String(",")) {
            ++m_i;
            call.kids.push_back(sum());
        }
        m_numeratorDepth = saved;
        closeParen();
        const int n = static_cast<int>(call.kids.size());
        if (n < minArgs || n > maxArgs)
            failWith(CalcError::Syntax);
        return call;
    }

    // The children are ordered [whole,] numerator, denominator. The numerator is read with
    // m_numeratorDepth raised so that fraction() leaves its ⌟ for expect().
    CalcNode templateFraction(bool mixed)
    {
        CalcNode node{mixed ? CalcNode::Kind::Mixed : CalcNode::Kind::Fraction, {}, 0, 0, 0, {}};
        if (mixed) {
            node.kids.push_back(sumInside());
            expect(QStringLiteral(","));
        }
        ++m_numeratorDepth;
        node.kids.push_back(sum());
        --m_numeratorDepth;
        expect(QStringLiteral("⌟"));
        node.kids.push_back(sumInside());
        closeParen();
        return node;
    }

    CalcNode primary()
    {
        Depth guard(m_depth);
        const QString t = peek();
        if (t.isEmpty())
            failWith(CalcError::Syntax);
        // In sheet mode, a letter A–E followed by a digit is a cell reference. Outside sheets,
        // "A1" is variable A times 1 through implicit multiplication.
        if (m_sheet && t.size() == 1 && t[0] >= u'A' && t[0] <= u'E' && isDigitToken(peek(1))) {
            ++m_i;
            return cellOrRange(t[0].unicode() - 'A');
        }
        if (isDigitToken(t) || t == QLatin1String("."))
            return number();
        if (t == QLatin1String("E") && exponentFollows(1))
            return number();
        // From here on, every kind of token is a single token, so it is consumed before dispatch.
        ++m_i;
        if (t == QLatin1String("(")) {
            CalcNode v = sumInside();
            closeParen();
            return v;
        }
        if (functionTable().contains(t))
            return functionCall(t);
        if (t == QLatin1String("F("))
            return templateFraction(false);
        if (t == QLatin1String("MF("))
            return templateFraction(true);
        if (isConstantToken(t))
            return {CalcNode::Kind::Constant, t, 0, 0, 0, {}};
        if (isVariableToken(t))
            return {CalcNode::Kind::Variable, t, 0, 0, 0, {}};
        if (isArrayToken(t))
            return {CalcNode::Kind::Array, t, 0, 0, 0, {}};
        // Any unrecognised token ends here, for example the second × in "2××3".
        failWith(CalcError::Syntax);
    }

    // A reference only: the tokens must outlive the parser, which parseCalcLine ensures by keeping
    // both within one call.
    const QStringList& m_t;
    bool m_sheet;
    qsizetype m_i = 0;
    int m_depth = 0;
    // Above zero while inside a template numerator. Nested templates raise it further.
    int m_numeratorDepth = 0;
};

} // namespace

std::pair<int, int> calcFunctionArity(const QString& token)
{
    // Unknown tokens report {0, 0}.
    return functionTable().value(token, {0, 0});
}

CalcParseResult parseCalcLine(const QStringList& tokens, bool sheet)
{
    // Empty or oversized token lists are rejected before parsing. Any failure raised during
    // parsing comes back as its error with no tree.
    if (tokens.isEmpty() || tokens.size() > kMaxCalcTokens)
        return {std::nullopt, CalcError::Syntax};
    try {
        return {CalcTokenParser(tokens, sheet).line(), CalcError::Syntax};
    } catch (const CalcFailure& f) {
        return {std::nullopt, f.error};
    }
}

} // namespace brivo::mathtools
