/*
 * Sorts a problem text into an Oxyz coordinate problem, a solid or a plane figure by matching
 * regular expressions against its trimmed, NFC-composed form. detectMode tries the
 * coordinate-space patterns first and the solid vocabulary second, so a text that matches both is
 * reported as Oxyz. Text that matches neither, including empty text, is Plane. modeName turns each
 * mode into the short string used to name it.
 */
#include "figures/problem/ModeDetector.h"

#include "figures/problem/TextRepairs.h"
#include "figures/problem/VietnameseFold.h"

namespace brivo::figures::problem {
namespace {

// True as soon as any one alternative matches. Besides the patterns noted inline, it accepts: the
// word oxyz in any case; a coordinate-system phrase followed by Oxyz or "không gian"; a line
// written as x…/n = y…/; a parametric form x = …; y = …; z =; and a named plane given by ":" or
// "có phương trình" whose text, before the next '.' or ';', contains a standalone z.
bool looksOxyz(const QString& t)
{
    // Compiled once, on the first call, and reused by every later call.
    static const QRegularExpression rx =
        engineRegex(QStringLiteral("(?i:oxyz)"
                                   "|(?i:hệ trục tọa độ|hệ tọa độ|hệ trục toạ độ|hệ toạ độ)\\s*(?:Oxyz|(?i:không gian))"
                                   "|(?i:không gian)\\s*(?:(?i:với hệ trục)\\s*)?Oxyz"
                                   // a point with three coordinates: A(1; 2; 3), M = (1, -2, 0,5)
                                   "|\\b[A-Z][A-Za-z0-9']{0,3}\\s*=?\\s*\\(\\s*(?:[-+−]?\\d+(?:[.,]\\d+)?(?:/"
                                   "\\d+)?\\s*[;,]\\s*){2}[-+−]?\\d+(?:[.,]\\d+)?(?:/\\d+)?\\s*\\)"
                                   // a sphere equation: squares of x, y and z added
                                   "|[xyz]\\s*(?:\\^\\s*2|²)\\)?\\s*[-+]\\s*\\(?[xyz][^=]{0,12}(?:\\^\\s*2|²)\\)?\\s*[-+]\\s*\\(?"
                                   "[xyz][^=]{0,12}(?:\\^\\s*2|²)"
                                   "|\\(?\\s*x[^=()]{0,6}\\)?\\s*/\\s*\\(?[-+]?\\d+\\)?\\s*=\\s*\\(?\\s*y[^=()]{0,6}\\)?\\s*/"
                                   "|\\bx\\s*=[^;,]{1,20}[;,]\\s*y\\s*=[^;,]{1,20}[;,]\\s*z\\s*="
                                   "|(?:\\([A-Z][0-9']?\\)|(?i:mặt phẳng|mp)\\s*\\(?[A-Z][0-9']?\\)?)\\s*(?::|(?i:có phương "
                                   "trình))\\s*[^.;]*(?<![A-Za-z])z\\b"));
    return rx.match(t).hasMatch();
}

// Words and phrases that only solids use, matched ignoring case.
QString solidWords()
{
    // Returned as a bare alternation so it can be wrapped twice: as is, case-insensitively, and
    // again after foldVietnamese for text typed without accents.
    return QStringLiteral("hình chóp|khối chóp|chóp cụt|chóp đều|chóp tam giác|chóp tứ giác|tứ diện|lăng trụ|hình hộp|"
                          "khối hộp|lập phương|bát diện|hình nón|khối nón|nón cụt|hình trụ|khối trụ|trụ cụt|mặt cầu|hình cầu|"
                          "khối cầu|chỏm cầu|hình nêm|oxyz|không gian|chéo nhau|thiết diện|giao tuyến|mặt bên|đường sinh|"
                          "nhị diện|khối đa diện|khối tròn xoay|mặt nón|mặt trụ|không đồng phẳng|"
                          "không cùng nằm trong một mặt phẳng|mặt phẳng đáy|đôi một vuông góc|"
                          // a named plane, but not the coordinate plane "(Oxy)"
                          "mặt phẳng\\s*\\((?!\\s*oxy\\s*\\))");
}

// Tries the English solid names first, with word boundaries. It then tries the Vietnamese
// vocabulary, the vertex-label patterns, and last the accent-folded vocabulary against the folded
// text.
bool looksSolid(const QString& t)
{
    static const QRegularExpression english =
        engineRegex(QStringLiteral("\\b(?i:pyramids?|prisms?|cuboids?|cubes?|tetrahedr(?:on|a|ons)|cones?|cylinders?|spheres?|"
                                   "polyhedr(?:on|a)|frustums?|solid|three-dimensional|3d space)\\b"));
    if (english.match(t).hasMatch())
        return true;
    static const QRegularExpression words = engineRegex(QStringLiteral("(?i:%1)").arg(solidWords()));
    // The same words typed without accents, or with accents lost by OCR ("hinh chop", "tu dien").
    static const QRegularExpression folded = engineRegex(QStringLiteral("\\b(?:%1)").arg(foldVietnamese(solidWords())));
    // One capital, a dot, then three to five capitals matches labels such as S.ABCD. The primed
    // forms match ABC.A'B'C' and ABCD.A'B'C'D'.
    static const QRegularExpression names =
        engineRegex(QStringLiteral("\\b[A-Z]\\.[A-Z]{3,5}\\b"
                                   "|\\b[A-Z]{3}\\.[A-Z]'[A-Z]'[A-Z]'|\\b[A-Z]{4}\\.[A-Z]'[A-Z]'[A-Z]'[A-Z]'"
                                   // a named plane "(ABC)" or "(SAB)" perpendicular to a line from S
                                   "|\\bS[A-H]\\s*(?:⊥|(?i:vuông góc))\\s*(?:(?i:với)\\s*)?(?:(?i:mặt phẳng|mp)\\s*)?\\("));
    // || stops at the first hit, so the text is folded only when the two unfolded tests both fail.
    return words.match(t).hasMatch() || names.match(t).hasMatch() || folded.match(foldVietnamese(t)).hasMatch();
}

} // namespace

// Plane leaves the switch through break and reaches the shared return, which gives "2d".
QString modeName(ProblemMode mode)
{
    switch (mode) {
    case ProblemMode::Solid:
        return QStringLiteral("3d");
    case ProblemMode::Oxyz:
        return QStringLiteral("oxyz");
    case ProblemMode::Plane:
        break;
    }
    return QStringLiteral("2d");
}

ProblemMode detectMode(const QString& text)
{
    // Trimming before the empty test makes whitespace-only input a plane problem. NFC makes
    // precomposed and combining-accent spellings meet the same patterns.
    const QString t = toNfc(text.trimmed());
    if (t.isEmpty())
        return ProblemMode::Plane;
    // The order matters because solidWords itself contains "oxyz" and "không gian". Testing solids
    // first would report every coordinate-space problem as Solid.
    if (looksOxyz(t))
        return ProblemMode::Oxyz;
    if (looksSolid(t))
        return ProblemMode::Solid;
    return ProblemMode::Plane;
}

} // namespace brivo::figures::problem
