#include "figures/problem/ProblemNormalizer.h"

#include "figures/problem/AccentRestorer.h"
#include "figures/problem/BracketNotes.h"
#include "figures/problem/TextRepairs.h"
#include "figures/problem/VietnameseFold.h"

namespace brivo::figures::problem {
namespace {

QString repairStructure(QString text)
{
    // After a sentence end (blanks before the break included) no full stop is added.
    static const QRegularExpression listItem = engineRegex(QStringLiteral("(?<![.!?:;\\s])[ \\t]*\\n(?=\\s*[a-h]\\))"));
    static const QRegularExpression degreeWord = engineRegex(QStringLiteral("(\\d)\\s*(?:độ(?!\\p{L})|do(?!\\s*\\p{L}))"));
    static const QRegularExpression blanks = engineRegex(QStringLiteral("[ \\t\\x{00A0}\\x{2009}\\x{202F}]+"));
    // An exam header with its score, "Bài 4 (3,0 điểm).", "Câu 3 (2,0 điểm):", "a) (1 đ)": the
    // score is neither a measure nor a part of the figure.
    static const QRegularExpression examHeader = engineRegex(
        QStringLiteral("(?:(?<![\\pL])(?i:bài|bai|câu|cau|problem|exercise|question)\\s*(?:\\d{1,3}|[IVXivx]{1,5})\\s*[.:]?\\s*)?"
                       "\\(\\s*\\d{1,2}(?:[.,]\\d{1,2})?\\s*(?i:điểm|diem|đ|d|pts?|points?)\\s*\\)\\s*[.:]?"));
    text.replace(examHeader, QStringLiteral(" "));
    text.replace(listItem, QStringLiteral(".\n"));
    text.replace(degreeWord, QStringLiteral("\\1°"));
    text.replace(blanks, QStringLiteral(" "));
    return text;
}

QString collapseBlanks(QString text)
{
    static const QRegularExpression blanks = engineRegex(QStringLiteral("[ \\t]+"));
    static const QRegularExpression beforePunct = engineRegex(QStringLiteral(" +(?=[,.;:])"));
    text.replace(blanks, QStringLiteral(" "));
    text.replace(beforePunct, QString());
    return text.trimmed();
}

} // namespace

QString normalizeProblemText(const QString& text)
{
    QString t = repairStructure(toNfc(text.trimmed()));
    t = restoreAccents(t);
    t = toNfc(t);
    t = plainSubscriptDigits(applyRepairs(t, latexRepairs()));
    t = bracketKnownCircles(commaListSemicolons(applyRepairs(t, symbolRepairs())));
    t = readBracketNotes(t);
    return collapseBlanks(t);
}

} // namespace brivo::figures::problem
