// Expression grammar: sum of terms, terms of factors, unary signs, groups, tuples, calls, names.
#include "figures/language/ExpressionParser.h"

#include "figures/language/FigureFault.h"
#include "figures/language/GeometryFunctions.h"

#include <algorithm>
#include <cmath>

namespace brivo::figures {
namespace {

// Every error in this file leaves through this throw and propagates out of parseAll uncaught.
[[noreturn]] void fail(const QString& message)
{
    throw FigureFault{message};
}

// Rejects results that overflowed to infinity or NaN, such as 1e308 * 10.
FigureValue checked(const FigureValue& v)
{
    if (!v.isFinite())
        fail(QStringLiteral("Giá trị không xác định (số quá lớn)"));
    return v;
}

// Both operands must be numbers or both points; points add and subtract componentwise.
FigureValue addOrSubtract(const FigureValue& a, const FigureValue& b, bool add)
{
    if (a.isPoint != b.isPoint)
        fail(QStringLiteral("Không cộng/trừ số với điểm"));
    if (a.isPoint)
        return checked(FigureValue::point(add ? a.pt + b.pt : a.pt - b.pt));
    return checked(FigureValue::number(add ? a.num + b.num : a.num - b.num));
}

// A number times a point scales the point, in either order.
FigureValue multiply(const FigureValue& a, const FigureValue& b)
{
    if (a.isPoint && b.isPoint)
        fail(QStringLiteral("Không nhân hai điểm"));
    if (a.isPoint)
        return checked(FigureValue::point(a.pt * b.num));
    if (b.isPoint)
        return checked(FigureValue::point(b.pt * a.num));
    return checked(FigureValue::number(a.num * b.num));
}

// The divisor must be a number and not exactly 0. A tiny divisor can still overflow, and checked
// catches that.
FigureValue divide(const FigureValue& a, const FigureValue& b)
{
    if (b.isPoint)
        fail(QStringLiteral("Chỉ chia cho một số"));
    if (b.num == 0)
        fail(QStringLiteral("Không chia được cho 0"));
    return checked(a.isPoint ? FigureValue::point(a.pt / b.num) : FigureValue::number(a.num / b.num));
}

} // namespace

// Only references are kept, so the token list and point table must outlive the parser. take never
// moves past the last token, so the list must end with an End token.
ExpressionParser::ExpressionParser(const std::vector<Token>& tokens, const QHash<QString, Vec3>& points, QSet<QString>* used)
    : m_tokens(tokens), m_points(points), m_used(used)
{
}

// A complete sum must consume every token up to End; anything left over fails.
FigureValue ExpressionParser::parseAll()
{
    const FigureValue v = parseSum();
    if (peek().kind != Token::Kind::End)
        fail(QStringLiteral("Thừa kí tự cuối dòng"));
    return v;
}

// Left-associative: 5 - 2 - 1 is evaluated as (5 - 2) - 1 = 2.
FigureValue ExpressionParser::parseSum()
{
    FigureValue v = parseTerm();
    while (peek().kind == Token::Kind::Plus || peek().kind == Token::Kind::Minus) {
        const bool add = take().kind == Token::Kind::Plus;
        v = addOrSubtract(v, parseTerm(), add);
    }
    return v;
}

// Multiplication and division bind tighter than + and - because parseSum reads each operand
// through here.
FigureValue ExpressionParser::parseTerm()
{
    FigureValue v = parseFactor();
    while (peek().kind == Token::Kind::Star || peek().kind == Token::Kind::Slash) {
        const bool times = take().kind == Token::Kind::Star;
        const FigureValue rhs = parseFactor();
        v = times ? multiply(v, rhs) : divide(v, rhs);
    }
    return v;
}

FigureValue ExpressionParser::parseFactor()
{
    // Every nesting (a sign, a group, a call) passes through here: a line nested deeper than
    // any figure needs fails on its own before the stack runs out.
    if (++m_depth > kMaxFigureExpressionNesting)
        fail(QStringLiteral("Biểu thức lồng nhau quá sâu"));
    // Undoes the depth increment on every exit, including when an exception is thrown, so only the
    // current nesting is counted.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{m_depth};
    const Token& t = take();
    switch (t.kind) {
    case Token::Kind::Minus: {
        // A sign applies to one factor, so -2*3 is (-2)*3. Chained signs recurse through this
        // function and count toward the depth limit.
        const FigureValue v = parseFactor();
        return v.isPoint ? FigureValue::point(-v.pt) : FigureValue::number(-v.num);
    }
    case Token::Kind::Plus:
        return parseFactor();
    case Token::Kind::Number:
        return FigureValue::number(t.value);
    case Token::Kind::LParen:
        return parseParenthesis();
    case Token::Kind::Name: {
        // A name followed directly by "(" is a function call; any other name must be a point
        // already defined. Only point reads are recorded in m_used.
        if (peek().kind == Token::Kind::LParen) {
            take();
            return parseCall(t.text);
        }
        const auto it = m_points.constFind(t.text);
        if (it == m_points.constEnd())
            fail(QStringLiteral("Chưa có điểm %1").arg(t.text));
        if (m_used)
            m_used->insert(t.text);
        return FigureValue::point(*it);
    }
    // take stays on End, so this is reached when the expression stops early, as in "2 +".
    case Token::Kind::End:
        fail(QStringLiteral("Biểu thức chưa xong"));
    default:
        fail(QStringLiteral("Không hiểu \"%1\"").arg(t.text));
    }
}

// Called after "(" has been consumed. One item is plain grouping. Two or three numbers build a
// point, with z = 0 when missing: (1, 2) becomes (1, 2, 0). A point among the items, or more than
// three items, fails.
FigureValue ExpressionParser::parseParenthesis()
{
    std::vector<FigureValue> items{parseSum()};
    while (peek().kind == Token::Kind::Comma) {
        take();
        items.push_back(parseSum());
    }
    expect(Token::Kind::RParen, ")");
    if (items.size() == 1)
        return items.front();
    const bool numbers = std::all_of(items.begin(), items.end(), [](const FigureValue& v) { return !v.isPoint; });
    if (!numbers || items.size() > 3)
        fail(QStringLiteral("Toạ độ gồm 2 hoặc 3 số"));
    return FigureValue::point({items[0].num, items[1].num, items.size() == 3 ? items[2].num : 0.0});
}

FigureValue ExpressionParser::parseCall(const QString& name)
{
    // The call name is lowercased for the lookup, so its case does not matter.
    const GeometryFunction* fn = findGeometryFunction(name.toLower());
    if (!fn)
        fail(QStringLiteral("Không có hàm \"%1\"").arg(name));
    std::vector<FigureValue> args;
    // An empty argument list, "f()", is accepted here and passed on with no arguments.
    if (peek().kind != Token::Kind::RParen) {
        args.push_back(parseSum());
        while (peek().kind == Token::Kind::Comma) {
            take();
            args.push_back(parseSum());
        }
    }
    expect(Token::Kind::RParen, ")");
    return callGeometryFunction(*fn, args);
}

void ExpressionParser::expect(Token::Kind kind, const char* text)
{
    if (peek().kind != kind)
        fail(QStringLiteral("Thiếu \"%1\"").arg(QLatin1String(text)));
    take();
}

} // namespace brivo::figures
