// Recursive-descent parser for the canonical language and the emitter of the postfix program.
// Grammar, loosest first: sum (+ -), product (* /), sign (unary - +), power (** , right
// associative, its right operand may carry a sign), primary. A sign before a power applies to
// the whole power: -x**2 is -(x**2).
#include "mathtools/expr/CompiledFunction.h"

#include "mathtools/expr/ExpressionNormalizer.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace brivo::mathtools {
namespace {

// Nodes sit in one vector and refer to their children by index, with -1 meaning no child. Neg and
// Call use only left. value matters only for Number, and fn only for Call.
struct Node {
    enum class Kind : std::uint8_t { Number, X, Binary, Neg, Call } kind = Kind::Number;
    OpCode op = OpCode::Add; // Add, Sub, Mul, Div or Pow for Binary
    FunctionId fn = FunctionId::Sin;
    double value = 0.0;
    int left = -1;
    int right = -1;
};

// Holds a reference to the text, so that text must outlive the parser. Children are always added
// before their parent, so a node's children have lower indices than the node itself.
class Parser {
public:
    explicit Parser(const QString& text) : m_s(text) {}

    // Index of the root node, or nullopt with m_error set.
    std::optional<int> parse()
    {
        // The whole text must be consumed. A trailing ")" or a stray token after a complete sum
        // makes parse fail.
        const int root = sum();
        skipSpaces();
        if (m_failed || m_i != m_s.size())
            return std::nullopt;
        return root;
    }

    bool tooDeep() const { return m_tooDeep; }
    std::vector<Node>& nodes() { return m_nodes; }

private:
    // Nodes built after a failure may hold -1 children. This does no harm, because parse then
    // returns nullopt and the tree is dropped.
    int fail()
    {
        m_failed = true;
        return -1;
    }

    void skipSpaces()
    {
        while (m_i < m_s.size() && m_s[m_i].isSpace())
            ++m_i;
    }

    bool peekIs(char16_t c)
    {
        skipSpaces();
        return m_i < m_s.size() && m_s[m_i] == c;
    }

    bool peekPower()
    {
        skipSpaces();
        return m_i + 1 < m_s.size() && m_s[m_i] == u'*' && m_s[m_i + 1] == u'*';
    }

    int add(Node n)
    {
        m_nodes.push_back(n);
        return static_cast<int>(m_nodes.size()) - 1;
    }

    int binary(OpCode op, int l, int r) { return add({Node::Kind::Binary, op, FunctionId::Sin, 0.0, l, r}); }

    // Guards the recursion of sign, power and parentheses.
    struct Depth {
        Parser& p;
        explicit Depth(Parser& parser) : p(parser)
        {
            if (++p.m_depth > kMaxExpressionNesting)
                p.m_tooDeep = p.m_failed = true;
        }
        ~Depth() { --p.m_depth; }
    };

    // Left associative: "1-2-3" builds Sub(Sub(1,2),3).
    int sum()
    {
        int l = product();
        while (!m_failed) {
            if (peekIs(u'+') || peekIs(u'-')) {
                const OpCode op = m_s[m_i++] == u'+' ? OpCode::Add : OpCode::Sub;
                l = binary(op, l, product());
            } else {
                break;
            }
        }
        return l;
    }

    int product()
    {
        int l = sign();
        while (!m_failed) {
            if (peekPower())
                return fail();
            if (peekIs(u'*') || peekIs(u'/')) {
                const OpCode op = m_s[m_i++] == u'*' ? OpCode::Mul : OpCode::Div;
                l = binary(op, l, sign());
            } else {
                break;
            }
        }
        return l;
    }

    // A sign binds looser than a power, so "-x**2" becomes Neg(Pow(x,2)). Repeated minus signs
    // nest one Neg each, while a '+' adds no node.
    int sign()
    {
        Depth guard(*this);
        if (m_failed)
            return -1;
        if (peekIs(u'-')) {
            ++m_i;
            const int operand = sign();
            return add({Node::Kind::Neg, OpCode::Neg, FunctionId::Sin, 0.0, operand, -1});
        }
        if (peekIs(u'+')) {
            ++m_i;
            return sign();
        }
        return power();
    }

    // Right associative, because the exponent is parsed through sign and so through power again.
    // "2**3**2" is 2**(3**2), and "2**-x" is accepted.
    int power()
    {
        const int base = primary();
        if (m_failed || !peekPower())
            return base;
        m_i += 2;
        return binary(OpCode::Pow, base, sign());
    }

    int number()
    {
        const qsizetype start = m_i;
        // Only digits and dots are read, with no exponent part. "." alone or two dots fail. A
        // digit string too long for a double becomes infinity instead of failing.
        while (m_i < m_s.size() && (m_s[m_i].isDigit() || m_s[m_i] == u'.'))
            ++m_i;
        const std::string text = m_s.mid(start, m_i - start).toStdString();
        if (text == "." || std::count(text.begin(), text.end(), '.') > 1)
            return fail();
        double v = 0.0;
        const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
        if (res.ec != std::errc() && res.ec != std::errc::result_out_of_range)
            return fail();
        if (res.ec == std::errc::result_out_of_range)
            v = std::numeric_limits<double>::infinity();
        return add({Node::Kind::Number, OpCode::Const, FunctionId::Sin, v, -1, -1});
    }

    int primary()
    {
        Depth guard(*this);
        skipSpaces();
        if (m_failed || m_i >= m_s.size())
            return fail();
        const QChar c = m_s[m_i];
        // The ASCII test keeps out digits of other scripts, which QChar::isDigit would accept.
        if (c.unicode() < 128 && (c.isDigit() || c == u'.'))
            return number();
        if (c == u'x') {
            ++m_i;
            return add({Node::Kind::X, OpCode::X, FunctionId::Sin, 0.0, -1, -1});
        }
        // The normalizer's marks for π and e become constant nodes holding M_PI and M_E.
        if (c == QChar(kPiMark) || c == QChar(kEulerMark)) {
            ++m_i;
            return add({Node::Kind::Number, OpCode::Const, FunctionId::Sin, c == QChar(kPiMark) ? M_PI : M_E, -1, -1});
        }
        if (c == u'(') {
            ++m_i;
            const int inner = sum();
            // Parentheses add no node. The comma expression consumes ')' and yields the inner
            // index.
            return m_failed || !peekIs(u')') ? fail() : (++m_i, inner);
        }
        // A function mark must be followed by a parenthesised argument. The argument becomes the
        // Call node's left child.
        if (isFunctionMark(c)) {
            ++m_i;
            if (!peekIs(u'('))
                return fail();
            ++m_i;
            const int arg = sum();
            if (m_failed || !peekIs(u')'))
                return fail();
            ++m_i;
            return add({Node::Kind::Call, OpCode::Call, functionOfMark(c), 0.0, arg, -1});
        }
        return fail();
    }

    const QString& m_s;
    qsizetype m_i = 0;
    int m_depth = 0;
    bool m_failed = false;
    bool m_tooDeep = false;
    std::vector<Node> m_nodes;
};

double foldBinary(OpCode op, double a, double b)
{
    switch (op) {
    case OpCode::Add:
        return a + b;
    case OpCode::Sub:
        return a - b;
    case OpCode::Mul:
        return a * b;
    case OpCode::Div:
        return a / b;
    default:
        return powerOf(a, b);
    }
}

// Folds constant subtrees, so that "2*PI" or "-((x)**(2))"'s constants cost nothing at run time.
void foldConstants(std::vector<Node>& nodes, int i)
{
    // Children are folded first, so constants collapse upward: "-(2*3)" becomes Neg(6) and then
    // -6. n stays valid because no node is added during folding. Folded children remain in the
    // vector, but nothing refers to them.
    Node& n = nodes[static_cast<size_t>(i)];
    if (n.left >= 0)
        foldConstants(nodes, n.left);
    if (n.right >= 0)
        foldConstants(nodes, n.right);
    auto isNum = [&](int j) { return j >= 0 && nodes[static_cast<size_t>(j)].kind == Node::Kind::Number; };
    auto val = [&](int j) { return nodes[static_cast<size_t>(j)].value; };
    if (n.kind == Node::Kind::Binary && isNum(n.left) && isNum(n.right))
        n = {Node::Kind::Number, OpCode::Const, FunctionId::Sin, foldBinary(n.op, val(n.left), val(n.right)), -1, -1};
    else if (n.kind == Node::Kind::Neg && isNum(n.left))
        n = {Node::Kind::Number, OpCode::Const, FunctionId::Sin, -val(n.left), -1, -1};
    else if (n.kind == Node::Kind::Call && isNum(n.left))
        n = {Node::Kind::Number, OpCode::Const, FunctionId::Sin, applyFunction(n.fn, val(n.left)), -1, -1};
}

class Emitter {
public:
    explicit Emitter(const std::vector<Node>& nodes) : m_nodes(nodes) {}

    // Emits postfix code, with Number and X pushing one value. The result tells whether the
    // deepest stack stayed within kMaxProgramStack. Only the root call's result is used, and it
    // covers the whole program, since m_maxDepth only grows.
    bool emitNode(int i)
    {
        const Node& n = m_nodes[static_cast<size_t>(i)];
        switch (n.kind) {
        case Node::Kind::Number:
            push({OpCode::Const, FunctionId::Sin, n.value}, 1);
            break;
        case Node::Kind::X:
            push({OpCode::X, FunctionId::Sin, 0.0}, 1);
            break;
        case Node::Kind::Neg:
            emitNode(n.left);
            push({OpCode::Neg, FunctionId::Sin, 0.0}, 0);
            break;
        case Node::Kind::Call:
            emitNode(n.left);
            push({OpCode::Call, n.fn, 0.0}, 0);
            break;
        case Node::Kind::Binary:
            emitBinary(n);
            break;
        }
        return m_maxDepth <= kMaxProgramStack;
    }

    std::vector<Instruction> take() { return std::move(m_code); }

private:
    // delta is the net change of the stack: +1 for a load, 0 for an instruction that replaces the
    // top value, -1 for a binary operator that pops two values and pushes one.
    void push(Instruction in, int delta)
    {
        m_code.push_back(in);
        m_depth += delta;
        m_maxDepth = std::max(m_maxDepth, m_depth);
    }

    static OpCode fusedWithConstant(OpCode op)
    {
        switch (op) {
        case OpCode::Add:
            return OpCode::AddK;
        case OpCode::Sub:
            return OpCode::SubK;
        case OpCode::Mul:
            return OpCode::MulK;
        case OpCode::Div:
            return OpCode::DivK;
        default:
            return OpCode::PowK;
        }
    }

    static OpCode fusedWithX(OpCode op)
    {
        switch (op) {
        case OpCode::Add:
            return OpCode::AddX;
        case OpCode::Sub:
            return OpCode::SubX;
        case OpCode::Mul:
            return OpCode::MulX;
        default:
            return OpCode::DivX;
        }
    }

    void emitBinary(const Node& n)
    {
        const Node& l = m_nodes[static_cast<size_t>(n.left)];
        const Node& r = m_nodes[static_cast<size_t>(n.right)];
        // Folding has already merged any node with two constant operands, so a constant right
        // operand means the left one is not constant. For example, "x*3" emits X then MulK 3, and
        // "x**2" emits X then Square.
        if (r.kind == Node::Kind::Number) {
            emitNode(n.left);
            if (n.op == OpCode::Pow && r.value == 2.0)
                push({OpCode::Square, FunctionId::Sin, 0.0}, 0);
            else if (n.op == OpCode::Pow && r.value == 3.0)
                push({OpCode::Cube, FunctionId::Sin, 0.0}, 0);
            else
                push({fusedWithConstant(n.op), FunctionId::Sin, r.value}, 0);
            return;
        }
        // Compares exactly with M_E, the value the e mark was given in primary.
        if (n.op == OpCode::Pow && l.kind == Node::Kind::Number && l.value == M_E) {
            emitNode(n.right); // E**y is exp(y), several times faster than pow
            push({OpCode::Call, FunctionId::Exp, 0.0}, 0);
            return;
        }
        // A non-power with x on the right fuses x into the operator. So "1/x" is Const 1 then
        // DivX.
        if (r.kind == Node::Kind::X && n.op != OpCode::Pow) {
            emitNode(n.left);
            push({fusedWithX(n.op), FunctionId::Sin, 0.0}, 0);
            return;
        }
        // A constant on the left with a non-constant right side evaluates the right side first.
        // Sub and Div switch to KSub and KDiv, while Add and Mul reuse their K forms. For example,
        // "1/(x+1)" becomes the code for x+1 followed by KDiv 1.
        if (l.kind == Node::Kind::Number
            && (n.op == OpCode::Sub || n.op == OpCode::Div || n.op == OpCode::Add || n.op == OpCode::Mul)) {
            emitNode(n.right);
            const OpCode op = n.op == OpCode::Sub   ? OpCode::KSub
                              : n.op == OpCode::Div ? OpCode::KDiv
                              : n.op == OpCode::Add ? OpCode::AddK
                                                    : OpCode::MulK;
            push({op, FunctionId::Sin, l.value}, 0);
            return;
        }
        // General case: both operands, then the operator, leaving one value out of two.
        emitNode(n.left);
        emitNode(n.right);
        push({n.op, FunctionId::Sin, 0.0}, -1);
    }

    const std::vector<Node>& m_nodes;
    std::vector<Instruction> m_code;
    int m_depth = 0;
    int m_maxDepth = 0;
};

bool onlyLanguageSymbols(const QString& marked)
{
    // Checked before parsing, so a foreign letter such as y is reported as an invalid symbol
    // rather than as a syntax error.
    for (QChar c : marked) {
        if (isFunctionMark(c) || c == QChar(kPiMark) || c == QChar(kEulerMark) || c.isSpace())
            continue;
        if (c.unicode() < 128 && (c.isDigit() || QStringView(u"x+-*/().,").contains(c)))
            continue;
        return false;
    }
    return true;
}

CompiledFunction failure(QString normalized, const char* message)
{
    // The program is null, so calling the result returns NaN.
    return {nullptr, std::move(normalized), QString::fromUtf8(message)};
}

} // namespace

double CompiledFunction::operator()(double x) const
{
    return fn ? fn->evaluate(x) : std::numeric_limits<double>::quiet_NaN();
}

CompiledFunction compileFunction(const QString& text)
{
    // Checks run in order: length, empty text, symbols, parse, fold, emit. After the length check,
    // each failure still carries the canonical text.
    if (text.size() > kMaxExpressionLength)
        return failure(QString(), messages::kTooLong);
    const NormalizedExpression norm = normalizeMarked(text);
    if (norm.canonical.isEmpty())
        return failure(norm.canonical, messages::kEmpty);
    if (!onlyLanguageSymbols(norm.marked))
        return failure(norm.canonical, messages::kInvalidSymbol);
    Parser parser(norm.marked);
    const std::optional<int> root = parser.parse();
    if (!root)
        return failure(norm.canonical, parser.tooDeep() ? messages::kTooDeep : messages::kSyntax);
    foldConstants(parser.nodes(), *root);
    Emitter emitter(parser.nodes());
    if (!emitter.emitNode(*root))
        return failure(norm.canonical, messages::kTooDeep);
    return {std::make_shared<const ExpressionProgram>(emitter.take()), norm.canonical, QString()};
}

} // namespace brivo::mathtools
