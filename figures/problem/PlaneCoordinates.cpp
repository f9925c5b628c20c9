/*
 * Reads the points a plane problem places by numeric coordinates, and notes coordinate content
 * that cannot be drawn. readPlaneCoordinates first sets leadIn from coordinate-plane phrases,
 * accented or folded. It then walks every Name(…) occurrence: coordinatePair and coordinateNumber
 * turn the bracket contents into a QPointF, while contents with letters or roots become the
 * unsupported message. Only when something coordinate-related was found does a last pass look for
 * equations, axes and graphs, keeping the first one as unsupported.
 */
#include "figures/problem/PlaneCoordinates.h"

#include "figures/problem/TextRepairs.h"
#include "figures/problem/VietnameseFold.h"

#include <optional>

namespace brivo::figures::problem {
namespace {

// "1", "-2", "0,5", "1.25", "1/2", "−3" as a number.
std::optional<double> coordinateNumber(QString s)
{
    // The Unicode minus is turned into '-' so one pattern covers both signs, e.g. "−1,5" becomes
    // "-1,5" and then -1.5.
    s = s.trimmed();
    s.replace(u'−', u'-');
    // Only a decimal with a dot or comma separator is accepted, optionally over a decimal
    // denominator; "3/4" gives 0.75. Anything else gives nullopt, e.g. "a", "√3" or "1/2/3".
    static const QRegularExpression number = engineRegex(QStringLiteral("^([-+]?\\d+(?:[.,]\\d+)?)(?:/(\\d+(?:[.,]\\d+)?))?$"));
    const auto m = number.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    const double n = QString(m.captured(1)).replace(u',', u'.').toDouble();
    if (m.captured(2).isEmpty())
        return n;
    const double d = QString(m.captured(2)).replace(u',', u'.').toDouble();
    // A zero denominator such as "1/0" gives nullopt instead of an infinite coordinate.
    if (d == 0)
        return std::nullopt;
    return n / d;
}

// The two numbers in "1; 2", "1, 2", "1,5; -2" or "1,5, 2".
std::optional<QPointF> coordinatePair(const QString& inside)
{
    // ';' is tried first because a comma may be a decimal separator: "1,5; -2" splits into "1,5"
    // and " -2". Then a single ',' is tried, as in "1, 2". Last comes ", ", which separates "1,5,
    // 2" into "1,5" and "2" after ',' alone gave three parts.
    QStringList parts = inside.split(u';');
    if (parts.size() != 2) {
        parts = inside.split(u',');
        if (parts.size() != 2)
            parts = inside.split(QStringLiteral(", "));
    }
    // A pair that no separator splits into exactly two parts, such as a three-coordinate point, is
    // not a plane point.
    if (parts.size() != 2)
        return std::nullopt;
    const auto x = coordinateNumber(parts[0]), y = coordinateNumber(parts[1]);
    if (!x || !y)
        return std::nullopt;
    return QPointF(*x, *y);
}

} // namespace

PlaneCoordinates readPlaneCoordinates(const QString& text)
{
    PlaneCoordinates out;
    const QString t = toNfc(text);
    static const QRegularExpression leadIn =
        engineRegex(QStringLiteral("\\bOxy\\b(?!z)|\\((?i:oxy)\\)|(?i:mặt phẳng (?:tọa|toạ) độ|hệ (?:trục )?(?:tọa|toạ) độ)"));
    static const QRegularExpression leadInFolded =
        engineRegex(QStringLiteral("\\bmat phang toa do\\b|\\bhe (?:truc )?toa do\\b"));
    // "Oxy" counts only when no z follows, so an Oxyz text does not set leadIn by that
    // alternative. The folded pattern catches the same phrases typed without accents.
    out.leadIn = leadIn.match(t).hasMatch() || leadInFolded.match(foldVietnamese(t)).hasMatch();
    // A point name directly followed by a parenthesis: "A(1; 2)", "M = (−1, 3)", "B (0; 4)".
    static const QRegularExpression point =
        engineRegex(QStringLiteral("(?<![\\pL0-9'])([A-Z][0-9]?'*)\\s?=?\\s?\\(([^()]{1,40})\\)"));
    // Coordinates with parameters or roots: "M(m; 2m − 1)", "A(a; 0)", "B(√3; 1)".
    static const QRegularExpression symbolic =
        engineRegex(QStringLiteral("^\\s*[-+−]?[a-z0-9.,/√^ ]+(?:[-+−*][a-z0-9.,/√^ ]+)*[;,][-+−a-z0-9.,/√^ *]+$"));
    // A capital counts as a name only when no letter, digit or prime comes before it. The name
    // takes at most one digit plus any primes, and the bracket holds 1 to 40 characters with no
    // nested brackets. Each match either adds a numeric point, records a conflict, or flags
    // symbolic coordinates; unsupported holds only the last message written in this loop.
    for (auto it = point.globalMatch(t); it.hasNext();) {
        const auto m = it.next();
        const QString name = m.captured(1), inside = m.captured(2);
        if (const auto p = coordinatePair(inside)) {
            // A repeated name with equal coordinates is accepted quietly. With different
            // coordinates the first value is kept and the conflict becomes the message.
            if (out.points.contains(name) && out.points.value(name) != *p) {
                out.unsupported = QStringLiteral("%1 có hai toạ độ khác nhau").arg(name);
                continue;
            }
            // order lists each name once, at its first appearance; re-inserting an equal point
            // into the hash changes nothing.
            if (!out.points.contains(name))
                out.order << name;
            out.points.insert(name, *p);
        } else if (symbolic.match(inside).hasMatch() && inside.contains(QRegularExpression(QStringLiteral("[a-z√]")))) {
            out.unsupported = QStringLiteral("toạ độ %1(%2)").arg(name, inside.trimmed());
        }
    }
    // A text with no lead-in, no parsed point and nothing unsupported is returned here. An
    // ordinary plane problem never reaches the equation scan.
    if (!out.leadIn && out.points.isEmpty() && out.unsupported.isEmpty())
        return out;
    // Equations of lines, circles and graphs, and the axes: "d: 3x − 4y + 4 = 0",
    // "(C): (x − 1)² + (y + 2)² = 9", "y = 2x + 1", "trục hoành".
    static const QRegularExpression drawnByEquation =
        engineRegex(QStringLiteral("(?<![A-Za-z])[xy]\\s*\\)?\\s*(?:\\^\\s*2|²)"
                                   "|(?<![A-Za-z])\\d*\\s*x\\s*[-+−]\\s*\\d*[.,]?\\d*\\s*y(?![A-Za-z])"
                                   "|(?<![A-Za-z])y\\s*=|(?<![A-Za-z])x\\s*=\\s*[-+−]?\\d"
                                   "|(?<![A-Za-z])[xy]\\s*[-+−]\\s*\\d+[^=;.]{0,20}=\\s*0"
                                   "|(?i:phương trình|trục hoành|trục tung|gốc (?:tọa|toạ) độ|đồ thị|vectơ|vecto|\\bvec)"));
    // The folded list repeats the keyword part of the pattern above for text without accents.
    static const QRegularExpression drawnByEquationFolded =
        engineRegex(QStringLiteral("\\b(?:phuong trinh|truc hoanh|truc tung|goc toa do|do thi)\\b"));
    // Only one message is kept: a conflict or symbolic coordinate found above wins over any
    // equation. A matched equation or keyword is stored as the text itself. A lead-in with no
    // numeric points and nothing else found is reported as "Oxy". With points and no match,
    // unsupported stays empty.
    if (out.unsupported.isEmpty()) {
        if (const auto m = drawnByEquation.match(t); m.hasMatch())
            out.unsupported = m.captured();
        else if (const auto f = drawnByEquationFolded.match(foldVietnamese(t)); f.hasMatch())
            out.unsupported = f.captured();
        else if (out.points.isEmpty())
            out.unsupported = QStringLiteral("Oxy");
    }
    return out;
}

} // namespace brivo::figures::problem
