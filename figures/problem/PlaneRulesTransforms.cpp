// Images of points and figures under the transformations of the plane: rotations, homotheties,
// translations, point and line reflections ("A' là ảnh của A qua phép quay tâm O góc 90°").
#include "figures/problem/PlaneRule.h"
#include "figures/problem/TextRepairs.h"

#include <optional>

namespace brivo::figures::problem {
namespace {

// Describes one parsed transformation. kind becomes the constraint of each image point. refs are
// the transformation's own points, placed after the source point. number is the angle in degrees
// for "rotate" or the ratio k for "homothety", and stays 0 for the other kinds.
struct Transform {
    QString kind;     // point constraint of the image
    QStringList refs; // after the source point
    double number = 0;
};

double signedNumber(QString text)
{
    text.replace(u'−', u'-').replace(u',', u'.').remove(u' ');
    const qsizetype slash = text.indexOf(u'/');
    if (slash > 0) {
        const double b = text.mid(slash + 1).toDouble();
        return b != 0 ? text.left(slash).toDouble() / b : 0;
    }
    return text.toDouble();
}

// The transformation word picks the grammar that rest must match from its start. Rotation and
// homothety need a centre and an amount, translation needs two point names, and a word containing
// "tâm" needs one centre. Every other word is read as an axis reflection, taking two point names
// or one lowercase line name. A rest that does not fit yields no transform.
std::optional<Transform> readTransform(const QString& word, const QString& rest)
{
    // Takes either "tâm O góc (quay) (là/bằng/=) 90°" or the bracketed "(O; 90°)". The degree sign
    // is required, and the centre lands in whichever named group its alternative uses.
    static const QRegularExpression turn =
        engineRegex(QStringLiteral("^(?:tâm\\s+(?<centre>[A-Z][0-9]?'*)\\s*,?\\s*(?:góc\\s*(?:quay\\s*)?(?:là\\s+|bằng\\s+|=\\s*)"
                                   "?)?|\\(\\s*(?<bracketed>[A-Z][0-9]?'*)\\s*[;,]\\s*)"
                                   "(?<amount>[-−]?\\s*\\d+(?:[.,]\\d+)?)\\s*°"));
    // Same two shapes as the rotation, without a degree sign, and the amount may be a fraction
    // such as "1/2".
    static const QRegularExpression scale = engineRegex(QStringLiteral(
        "^(?:tâm\\s+(?<centre>[A-Z][0-9]?'*)\\s*,?\\s*tỉ số\\s*(?:k\\s*=\\s*)?|\\(\\s*(?<bracketed>[A-Z][0-9]?'*)\\s*[;,]\\s*)"
        "(?<amount>[-−]?\\s*\\d+(?:[.,]\\d+)?(?:\\s*/\\s*\\d+)?)"));
    // The lookahead stops "ABC" from being read as vector AB with a trailing letter.
    static const QRegularExpression vector = engineRegex(QStringLiteral(
        "^(?:theo\\s+)?(?:(?i:vectơ|vecto|véc tơ|véctơ|vector)\\s*)?((?<from>[A-Z][0-9]?'*)(?<to>[A-Z][0-9]?'*))(?![\\pL0-9'])"));
    static const QRegularExpression centre =
        engineRegex(QStringLiteral("^(?:qua\\s+)?(?:tâm\\s+)?(?:điểm\\s+)?([A-Z][0-9]?'*)(?![\\pL0-9'])"));
    static const QRegularExpression axis = engineRegex(
        QStringLiteral("^(?:qua\\s+)?(?:trục\\s+)?(?:đường thẳng\\s+)?((?:[A-Z][0-9]?'*){2}|[a-z][0-9]?'?)(?![\\pL0-9'])"));
    const QString r = rest.trimmed();
    if (word == u"quay") {
        const auto m = turn.match(r);
        if (!m.hasMatch())
            return std::nullopt;
        // Only one of the two centre groups is filled, depending on which alternative matched.
        const QString centreName = m.captured(u"centre").isEmpty() ? m.captured(u"bracketed") : m.captured(u"centre");
        return Transform{QStringLiteral("rotate"), {centreName}, signedNumber(m.captured(u"amount"))};
    }
    if (word == u"vị tự") {
        const auto m = scale.match(r);
        const double k = m.hasMatch() ? signedNumber(m.captured(u"amount")) : 0;
        // A zero ratio is refused, and this also covers amounts signedNumber could not divide.
        if (!m.hasMatch() || k == 0)
            return std::nullopt;
        const QString centreName = m.captured(u"centre").isEmpty() ? m.captured(u"bracketed") : m.captured(u"centre");
        return Transform{QStringLiteral("homothety"), {centreName}, k};
    }
    if (word == u"tịnh tiến") {
        const auto m = vector.match(r);
        // Equal endpoints would be the zero vector.
        if (!m.hasMatch() || m.captured(u"from") == m.captured(u"to"))
            return std::nullopt;
        return Transform{QStringLiteral("translate"), {m.captured(u"from"), m.captured(u"to")}, 0};
    }
    // Both "đối xứng tâm" and "đối xứng qua tâm" reach this branch; the three axis words contain
    // no "tâm" and fall through.
    if (word.contains(u"tâm")) {
        const auto m = centre.match(r);
        if (!m.hasMatch())
            return std::nullopt;
        return Transform{QStringLiteral("reflectPoint"), {m.captured(1)}, 0};
    }
    const auto m = axis.match(r);
    if (!m.hasMatch())
        return std::nullopt;
    return Transform{QStringLiteral("reflectLine"), {m.captured(1)}, 0};
}

// Pairs images with sources by position. It returns false before pushing anything if the counts
// differ, the list is empty, an image equals its source or a transformation point, or an image is
// already defined. On false, out and ctx are left unchanged.
bool addImages(const QStringList& images, const QStringList& sources, const QString& word, const QString& rest, RuleContext& ctx,
               std::vector<Intent>& out)
{
    const auto t = readTransform(word, rest);
    if (!t || images.size() != sources.size() || images.isEmpty())
        return false;
    // A lowercase axis such as "d" must be a line already named in the problem; a two-point axis
    // is not checked here.
    if (t->kind == u"reflectLine" && t->refs.front()[0].isLower() && !ctx.namedLines.contains(t->refs.front()))
        return false;
    for (int k = 0; k < images.size(); ++k) {
        if (images[k] == sources[k] || t->refs.contains(images[k]) || ctx.defined.contains(images[k]))
            return false;
    }
    // "qua phép quay tâm O" with O named nowhere else: the centre is any point.
    if ((t->kind == u"rotate" || t->kind == u"homothety" || t->kind == u"reflectPoint") && !ctx.knows(t->refs.front())
        && !sources.contains(t->refs.front())) {
        out.push_back(pointIntent(t->refs.front(), QStringLiteral("free"), {}));
        // Marking the new free centre as defined keeps later statements from placing it again.
        ctx.defined.insert(t->refs.front());
    }
    for (int k = 0; k < images.size(); ++k) {
        // The source comes first, then the transform's points. A' under "quay tâm O góc 90°" gets
        // refs {A, O} and number 90, and translation by BC gives {A, B, C}.
        QStringList refs{sources[k]};
        refs << t->refs;
        out.push_back(pointIntent(images[k], t->kind, refs, 0, t->number));
        ctx.defined.insert(images[k]);
    }
    return true;
}

// "A', B' lần lượt là ảnh của A, B qua phép quay tâm O góc 90°".
void pointImages(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    QStringList images, sources;
    // Each list item is split into point names, so both "A, B" and "AB" contribute two sources.
    for (const QString& n : splitNameList(m.captured(u"images")))
        images << splitPointNames(n);
    for (const QString& n : splitNameList(m.captured(u"sources")))
        sources << splitPointNames(n);
    // The result is ignored, so a statement addImages refuses adds nothing.
    addImages(images, sources, m.captured(u"word"), m.captured(u"rest"), ctx, out);
}

// "Tam giác A'B'C' là ảnh của tam giác ABC qua phép vị tự tâm O tỉ số 2".
void figureImage(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    // "A'B'C'" and "ABC" split into vertices that are paired position by position. The shape words
    // in the pattern are not compared with these counts.
    const QStringList images = splitPointNames(m.captured(u"image")), sources = splitPointNames(m.captured(u"source"));
    std::vector<Intent> local;
    if (!addImages(images, sources, m.captured(u"word"), m.captured(u"rest"), ctx, local))
        return;
    // The pattern allows two to four vertices. Three mark a triangle, four a quadrilateral, and
    // two only draw the image segment.
    if (images.size() >= 3) {
        Intent mark = shapeIntent(images.size() == 3 ? QStringLiteral("triangle") : QStringLiteral("quadrilateral"), images,
                                  QStringLiteral("any"));
        mark.op = Intent::Op::MarkShape;
        local.push_back(mark);
    } else if (images.size() == 2) {
        local.push_back(connectIntent(images[0], images[1]));
    }
    out.insert(out.end(), local.begin(), local.end());
}

// "D is the reflection of A in M", "E is the reflection of A over BC", "điểm đối xứng của A
// qua M là D": a point or a line of reflection.
void reflectionOf(const QString& image, const QString& point, const QString& through, RuleContext& ctx, std::vector<Intent>& out)
{
    // The mirror's point count picks the kind: one name is a centre, two a line, and any other
    // count adds nothing.
    const int n = int(splitPointNames(through).size());
    // An image already defined is skipped unless its definition is only provisional, which this
    // rule may replace.
    if (image == point || splitPointNames(through).contains(image)
        || (ctx.defined.contains(image) && !ctx.provisional.contains(image)))
        return;
    if (n == 1)
        out.push_back(pointIntent(image, QStringLiteral("reflectPoint"), {point, through}));
    else if (n == 2)
        out.push_back(pointIntent(image, QStringLiteral("reflectLine"), {point, through}));
    else
        return;
    // Draws the segment from the source to its image.
    out.push_back(connectIntent(point, image));
    ctx.defined.insert(image);
}

} // namespace

// Each entry gives a rule name, a band and priority, a flag, the trigger words, the pattern and
// its handler. The named groups "word" and "rest" feed readTransform, and "rest" runs up to the
// next '.' or ';'.
std::vector<PlaneRuleSource> transformRuleSources()
{
    using enum RuleBand;
    return {
        {"rotation2d",
         {Constructions, 5},
         false,
         u"ảnh",
         u"{L:images}\\s+(?:lần lượt\\s+|theo thứ "
         u"tự\\s+)?là\\s+ảnh\\s+(?:của\\s+)?(?:các\\s+điểm\\s+|điểm\\s+)?{L:sources}\\s+qua\\s+(?:phép\\s+)?"
         u"(?<word>quay|vị tự|tịnh tiến|đối xứng tâm|đối xứng qua tâm|đối xứng trục|đối xứng qua trục|đối xứng qua đường thẳng)"
         u"\\s*(?<rest>[^.;]*)",
         pointImages},
        {"reflection",
         {Secants, 4},
         true,
         u"reflection|đối xứng",
         u"{P:image}\\s+(?:is\\s+|be\\s+)?the\\s+reflection\\s+of\\s+(?:point\\s+)?{P:source}\\s+(?:in|over|across|about|through)"
         u"\\s+(?:point\\s+|line\\s+|side\\s+)?"
         u"(?<mirror>[A-Z][0-9]?'*(?:[A-Z][0-9]?'*)?)(?![A-Za-z0-9'])|"
         u"điểm\\s+đối xứng\\s+(?:của|với)\\s+(?:điểm\\s+)?{P:sourceVi}\\s+qua\\s+(?:điểm\\s+|đường thẳng\\s+|cạnh\\s+)?"
         u"(?<mirrorVi>[A-Z][0-9]?'*(?:[A-Z][0-9]?'*)?)(?![A-Za-z0-9'])\\s+là\\s+(?:điểm\\s+)?{P:imageVi}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             // The English and Vietnamese alternatives need different group names in one
             // expression, so the one that captured an image decides which set to read.
             if (!m.captured(u"image").isEmpty())
                 reflectionOf(m.captured(u"image"), m.captured(u"source"), m.captured(u"mirror"), ctx, out);
             else
                 reflectionOf(m.captured(u"imageVi"), m.captured(u"sourceVi"), m.captured(u"mirrorVi"), ctx, out);
         }},
        {"rotation2dFigure",
         {Constructions, 5},
         false,
         u"ảnh",
         u"(?<imageShape>tam giác|tứ giác|đoạn "
         u"thẳng|đoạn)\\s+(?<image>(?:[A-Z][0-9]?'*){2,4})\\s+là\\s+ảnh\\s+của\\s+(?<sourceShape>tam giác|tứ giác|đoạn "
         u"thẳng|đoạn)\\s+"
         u"(?<source>(?:[A-Z][0-9]?'*){2,4})\\s+qua\\s+(?:phép\\s+)?"
         u"(?<word>quay|vị tự|tịnh tiến|đối xứng tâm|đối xứng qua tâm|đối xứng trục|đối xứng qua trục|đối xứng qua đường thẳng)"
         u"\\s*(?<rest>[^.;]*)",
         figureImage},
    };
}

} // namespace brivo::figures::problem
