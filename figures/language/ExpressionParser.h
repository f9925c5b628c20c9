// Recursive-descent evaluation of one figure expression over the points defined so far.
#pragma once

#include "figures/language/FigureLexer.h"
#include "figures/language/FigureValue.h"

#include <QHash>
#include <QSet>

namespace brivo::figures {

// Deepest nesting of groups, calls and signs in one expression; deeper lines fail on their own.
inline constexpr int kMaxFigureExpressionNesting = 200;

class ExpressionParser {
public:
    // used collects the names of the points the expression reads.
    ExpressionParser(const std::vector<Token>& tokens, const QHash<QString, Vec3>& points, QSet<QString>* used);

    // Evaluates the whole token list; throws FigureFault with the Vietnamese message.
    FigureValue parseAll();

private:
    FigureValue parseSum();
    FigureValue parseTerm();
    FigureValue parseFactor();
    FigureValue parseParenthesis();
    FigureValue parseCall(const QString& name);
    const Token& peek() const { return m_tokens[m_pos]; }
    const Token& take() { return m_tokens[m_pos < m_tokens.size() - 1 ? m_pos++ : m_pos]; }
    void expect(Token::Kind kind, const char* text);

    const std::vector<Token>& m_tokens;
    const QHash<QString, Vec3>& m_points;
    QSet<QString>* m_used;
    size_t m_pos = 0;
    int m_depth = 0;
};

} // namespace brivo::figures
