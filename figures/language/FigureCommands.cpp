// Element commands: a table of command words with their synonyms and handlers.
#include "figures/language/FigureCommands.h"

#include "figures/language/FigureFault.h"
#include "figures/language/FigureLexer.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace brivo::figures {
namespace {

// Axes longer than this would draw thousands of ticks per frame; longer requests are clamped.
constexpr double kMaxAxisLength = 1000;
// Radii must exceed this. The checks are written as !(r > kMinRadius), so NaN is rejected as well.
constexpr double kMinRadius = 1e-9;
constexpr double kDefaultSolidRadius = 1.8;
constexpr double kDefaultSphereRadius = 2;
const char* const kDefaultFillColor = "#ea580c";

// Per-line state: takeWord fills it from the argument words, then the command's handler reads it.
struct CommandArgs {
    QStringList points;
    std::vector<double> numbers;
    Style style;
    bool measure = false;
    bool noGrid = false;
    bool horizontal = false;
    int line = 0;
    CompiledFigure* fig = nullptr;
    bool uses3d = false;
    int numbersUsed = 0; // how many of `numbers` the command read, for the decimal-comma warning

    // takeWord only admits names present in fig->pts, so this lookup finds the point.
    Vec3 at(int i) const { return fig->pts.value(points[i]); }
    // Records the highest index asked for, even when the fallback is used, so warnDecimalComma can
    // tell which numbers went unread.
    double number(int i, double fallback)
    {
        numbersUsed = std::max(numbersUsed, i + 1);
        return i < int(numbers.size()) ? numbers[i] : fallback;
    }
};

[[noreturn]] void fail(const char* message)
{
    throw FigureFault{QString::fromUtf8(message)};
}

void needAtLeast(const CommandArgs& a, int n, const char* message)
{
    if (a.points.size() < n)
        fail(message);
}

void needExactly(const CommandArgs& a, int n, const char* message)
{
    if (a.points.size() != n)
        fail(message);
}

// The final false is the flag cmdSolid sets to true for hull edges.
void addSegment(CommandArgs& a, const QString& p, const QString& q, bool fromPoly)
{
    a.fig->segs.push_back({p, q, a.style, a.line, fromPoly, false});
}

// Open polyline: A B C gives AB and BC.
void cmdSegments(CommandArgs& a)
{
    needAtLeast(a, 2, "Cần ít nhất 2 điểm");
    for (int i = 0; i + 1 < a.points.size(); ++i)
        addSegment(a, a.points[i], a.points[i + 1], false);
}

// Disjoint pairs: A B C D gives AB and CD; an odd last point is ignored.
void addPairs(CommandArgs& a, std::vector<StraightLine>& into)
{
    needAtLeast(a, 2, "Cần ít nhất 2 điểm");
    for (int i = 0; i + 1 < a.points.size(); i += 2)
        into.push_back({a.points[i], a.points[i + 1], a.style, a.line});
}

void cmdLines(CommandArgs& a)
{
    addPairs(a, a.fig->lines);
}
void cmdRays(CommandArgs& a)
{
    addPairs(a, a.fig->rays);
}

// Closed loop: the last point joins the first, and the segments are flagged as coming from a
// polygon.
void cmdPolygon(CommandArgs& a)
{
    needAtLeast(a, 3, "Cần ít nhất 3 điểm");
    for (int i = 0; i < a.points.size(); ++i)
        addSegment(a, a.points[i], a.points[(i + 1) % a.points.size()], true);
}

// A single point fills with that name in the second field, the centre form. Three or more points
// form a vertex list; exactly two points fail. The colour falls back to kDefaultFillColor when
// none was given.
void cmdFill(CommandArgs& a)
{
    const QString color = a.style.color.isEmpty() ? QString::fromLatin1(kDefaultFillColor) : a.style.color;
    if (a.points.size() == 1)
        a.fig->fills.push_back({{}, a.points[0], color, a.line});
    else if (a.points.size() >= 3)
        a.fig->fills.push_back({a.points, {}, color, a.line});
    else
        fail("Cần ít nhất 3 điểm (hoặc 1 tâm đường tròn)");
}

// Repeated names are dropped, keeping the first occurrence, and at least four distinct points must
// remain. Each hull edge becomes a segment flagged as a hull edge, and the hull is kept for
// hidden-line decisions.
void cmdSolid(CommandArgs& a)
{
    QStringList names;
    for (const QString& n : a.points)
        if (!names.contains(n))
            names << n;
    if (names.size() < 4)
        fail("Khối cần ít nhất 4 điểm");
    std::vector<Vec3> pts;
    for (const QString& n : names)
        pts.push_back(a.fig->pts.value(n));
    std::optional<Hull> hull = buildConvexHull(pts, names);
    if (!hull)
        fail("Các điểm đồng phẳng");
    hull->line = a.line;
    Style edgeStyle = a.style;
    edgeStyle.dash.reset(); // hull edges are always dashed by the hidden-line rule
    for (const auto& [i, j] : hull->edges)
        a.fig->segs.push_back({names[i], names[j], edgeStyle, a.line, false, true});
    a.fig->solids.push_back(std::move(*hull));
    a.uses3d = true;
}

// A radius given as a rim point (the point after the centres) or as the first number.
double radiusFrom(CommandArgs& a, int centreIndex, double fallback, QString* rimPoint = nullptr)
{
    // A rim point wins over any number given.
    if (a.points.size() > centreIndex + 1) {
        if (rimPoint)
            *rimPoint = a.points[centreIndex + 1];
        return distance(a.at(centreIndex), a.at(centreIndex + 1));
    }
    return a.number(0, fallback);
}

void cmdCircle(CommandArgs& a)
{
    needAtLeast(a, 1, "Cần tâm đường tròn");
    QString rim;
    // The fallback is 0, so a circle with neither a rim point nor a number fails the radius check
    // below.
    const double r = radiusFrom(a, 0, 0, &rim);
    if (!(r > kMinRadius))
        fail("Cần bán kính");
    a.fig->circles.push_back({a.points[0], r, rim, a.style, a.line});
}

void cmdEllipse(CommandArgs& a)
{
    needAtLeast(a, 1, "Cần tâm elip");
    const double ra = a.number(0, 0);
    // The second semi-axis defaults to the first, so "elip O 2" gives 2 and 2.
    const double rb = a.number(1, ra);
    if (!(ra > kMinRadius) || !(rb > kMinRadius))
        fail("Cần tâm và 2 bán trục dương a, b");
    a.fig->ellipses.push_back({a.points[0], ra, rb, a.style, a.line});
}

void cmdParabola(CommandArgs& a)
{
    needAtLeast(a, 1, "Cần đỉnh parabol");
    const double k = a.number(0, 0);
    // The coefficient is required; the horizontal or vertical orientation comes from the "ngang"
    // and "doc" words.
    if (k == 0)
        fail("Cần đỉnh và hệ số khác 0");
    a.fig->parabolas.push_back({a.points[0], k, a.horizontal, a.style, a.line});
}

double positiveRadius(double r)
{
    if (!(r > kMinRadius))
        fail("Bán kính phải dương");
    return r;
}

void cmdCone(CommandArgs& a)
{
    needAtLeast(a, 2, "Cần đỉnh S và tâm O");
    // The rim point is the third point, after S and O; without it the first number, or 1.8, is
    // used.
    const double r = positiveRadius(radiusFrom(a, 1, kDefaultSolidRadius));
    a.fig->cones.push_back({a.points[0], a.points[1], r, a.style, a.line});
    a.uses3d = true;
}

void cmdCylinder(CommandArgs& a)
{
    needAtLeast(a, 2, "Cần O và O'");
    double r = kDefaultSolidRadius;
    // The radius is |O A| for a third point A; otherwise it is the first number or the default.
    if (a.points.size() > 2)
        r = distance(a.at(0), a.at(2));
    else
        r = a.number(0, kDefaultSolidRadius);
    // The second-radius slot stays empty here; cmdFrustum fills it.
    a.fig->cylinders.push_back({a.points[0], a.points[1], positiveRadius(r), std::nullopt, a.style, a.line});
    a.uses3d = true;
}

void cmdFrustum(CommandArgs& a)
{
    needAtLeast(a, 4, "Cần O, O', A, A'");
    // The bottom radius is |OA| and the top radius is |O'A'|; both must be positive, and any
    // points beyond four are ignored.
    const double r1 = positiveRadius(distance(a.at(0), a.at(2)));
    const double r2 = positiveRadius(distance(a.at(1), a.at(3)));
    a.fig->cylinders.push_back({a.points[0], a.points[1], r1, r2, a.style, a.line});
    a.uses3d = true;
}

// half selects the hemisphere; the radius rules are the same as for a circle, with 2 as the
// default.
void addSphere(CommandArgs& a, bool half)
{
    needAtLeast(a, 1, "Cần tâm O");
    const double r = positiveRadius(radiusFrom(a, 0, kDefaultSphereRadius));
    a.fig->spheres.push_back({a.points[0], r, a.style, a.line, half});
    a.uses3d = true;
}

void cmdSphere(CommandArgs& a)
{
    addSphere(a, false);
}
void cmdHemisphere(CommandArgs& a)
{
    addSphere(a, true);
}

// Uses the first three points; each caller has already checked there are exactly three.
AngleMark mark(const CommandArgs& a)
{
    return {{a.points[0], a.points[1], a.points[2]}, a.style, a.line};
}

void cmdRight(CommandArgs& a)
{
    needExactly(a, 3, "Cần 3 điểm");
    a.fig->rights.push_back(mark(a));
}

void cmdAngle(CommandArgs& a)
{
    needExactly(a, 3, "Cần 3 điểm");
    // The "so" word asks for the angle's value, and it is carried in the style.
    a.style.measure = a.measure;
    a.fig->angles.push_back(mark(a));
}

void cmdVector(CommandArgs& a)
{
    needExactly(a, 2, "Cần 2 điểm: điểm đầu, điểm cuối");
    a.fig->vecs.push_back({a.points[0], a.points[1], a.style, a.line});
}

void addArc(CommandArgs& a, bool sector)
{
    needExactly(a, 3, "Cần 3 điểm: tâm, điểm đầu, điểm cuối");
    a.fig->arcs.push_back({a.points[0], a.points[1], a.points[2], sector, a.style, a.line});
}

void cmdArc(CommandArgs& a)
{
    addArc(a, false);
}
void cmdSector(CommandArgs& a)
{
    addArc(a, true);
}

void cmdLength(CommandArgs& a)
{
    needExactly(a, 2, "Cần 2 điểm");
    a.fig->measures.push_back({Measure::Kind::Length, a.points, a.style, a.line});
}

void cmdArea(CommandArgs& a)
{
    needAtLeast(a, 3, "Cần ít nhất 3 điểm");
    a.fig->measures.push_back({Measure::Kind::Area, a.points, a.style, a.line});
}

// A missing, non-positive or NaN length uses the fallback. A length above 1000 is clamped with a
// warning in errs, and the line does not fail.
double axisLength(CommandArgs& a, double fallback)
{
    double len = a.number(0, fallback);
    if (!(len > 0))
        len = fallback;
    if (len > kMaxAxisLength) {
        len = kMaxAxisLength;
        a.fig->errs.push_back({a.line, QStringLiteral("Trục dài quá, dùng độ dài %1").arg(kMaxAxisLength)});
    }
    return len;
}

void cmdAxes(CommandArgs& a)
{
    // 3D axes default to length 4; the 3 marks the dimension, and there is no grid.
    a.fig->axes = Axes{axisLength(a, 4), 3, false, a.style};
    a.uses3d = true;
}

void cmdAxes2d(CommandArgs& a)
{
    Style s = a.style;
    s.noGrid = a.noGrid;
    // 2D axes default to length 5 and show a grid unless "nogrid" was given.
    a.fig->axes = Axes{axisLength(a, 5), 2, !a.noGrid, s};
}

void cmdGuide(CommandArgs& a)
{
    needAtLeast(a, 1, "Cần điểm");
    for (const QString& n : a.points)
        a.fig->guides.push_back({n, a.style});
}

void cmdCoord(CommandArgs& a)
{
    needAtLeast(a, 1, "Cần điểm");
    for (const QString& n : a.points)
        a.fig->coordLabels.insert(n);
}

// Hiding accepts an empty list and then does nothing.
void cmdHide(CommandArgs& a)
{
    for (const QString& n : a.points)
        a.fig->hidden.insert(n);
}

void cmdNoLabel(CommandArgs& a)
{
    for (const QString& n : a.points)
        a.fig->nolabel.insert(n);
}

struct CommandSpec {
    const char* names; // the word and its synonyms, separated by '|'
    bool takesNumbers;
    void (*run)(CommandArgs&);
};

// takesNumbers decides whether numeric words become numbers. For commands without it, such words
// must name existing points.
constexpr CommandSpec kCommands[] = {
    {"doan|seg", false, cmdSegments},
    {"duong|line", false, cmdLines},
    {"tia|ray", false, cmdRays},
    {"dagiac|poly", false, cmdPolygon},
    {"to|fill", false, cmdFill},
    {"khoi|solid", false, cmdSolid},
    {"tron|circle", true, cmdCircle},
    {"elip|ellipse", true, cmdEllipse},
    {"parabol|parabola", true, cmdParabola},
    {"non|cone", true, cmdCone},
    {"tru|cylinder", true, cmdCylinder},
    {"noncut|frustum", true, cmdFrustum},
    {"cau|sphere", true, cmdSphere},
    {"bancau|hemisphere", true, cmdHemisphere},
    {"vuong|right", false, cmdRight},
    {"goc|angle", false, cmdAngle},
    {"vecto|vector", false, cmdVector},
    {"cung|arc", false, cmdArc},
    {"quat|sector", false, cmdSector},
    {"dodai", false, cmdLength},
    {"dientich", false, cmdArea},
    {"truc|axes", true, cmdAxes},
    {"truc2d|axes2d|trucoxy", true, cmdAxes2d},
    {"giong|guide", false, cmdGuide},
    {"toado|coord", false, cmdCoord},
    {"an|hide", false, cmdHide},
    {"khongten", false, cmdNoLabel},
};

// Built once, with every synonym mapped to the same entry. The word must already be lowercase.
const CommandSpec* findCommand(const QString& word)
{
    static const QHash<QString, const CommandSpec*> table = [] {
        QHash<QString, const CommandSpec*> t;
        for (const CommandSpec& c : kCommands)
            for (const QString& n : QString::fromLatin1(c.names).split(QLatin1Char('|')))
                t.insert(n, &c);
        return t;
    }();
    return table.value(word, nullptr);
}

const QHash<QString, QString>& colorWords()
{
    static const QHash<QString, QString> t = {
        {"do", "#dc2626"},    {"red", "#dc2626"},  {"xanh", "#1d4ed8"},   {"blue", "#1d4ed8"}, {"xanhla", "#15803d"},
        {"green", "#15803d"}, {"cam", "#ea580c"},  {"orange", "#ea580c"}, {"tim", "#7e22ce"},  {"purple", "#7e22ce"},
        {"vang", "#ca8a04"},  {"hong", "#db2777"}, {"den", ""},
    };
    return t;
}

// Accepts forms such as 2, -2.5, .5 and 3e2, but not "2,5", which the separator split has already
// cut in two.
bool isNumberWord(const QString& w)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    return re.match(w).hasMatch();
}

// Applies one argument word in the fixed order: flags, colour, style, number, point.
void takeWord(CommandArgs& a, const QString& word, bool takesNumbers)
{
    // Keywords and colours are matched case-insensitively, while point names keep their case. A
    // point named like a keyword or colour is therefore read as that keyword.
    const QString w = word.toLower();
    if (w == u"so")
        a.measure = true;
    else if (w == u"khongluoi" || w == u"nogrid")
        a.noGrid = true;
    else if (w == u"luoi" || w == u"grid")
        a.noGrid = false;
    else if (w == u"ngang" || w == u"doc")
        a.horizontal = (w == u"ngang");
    else if (colorWords().contains(w))
        a.style.color = colorWords().value(w);
    else if (w == u"dut" || w == u"net_dut" || w == u"dashed")
        a.style.dash = true;
    else if (w == u"lien" || w == u"net_lien" || w == u"solid")
        a.style.dash = false;
    else if (w == u"dam" || w == u"thick")
        a.style.thick = true;
    else if (takesNumbers && isNumberWord(word)) {
        double v = 0;
        // The word matched the number pattern but did not convert, which is reported as a number
        // that is too large.
        if (!parsePlainNumber(word, &v))
            throw FigureFault{QStringLiteral("Số quá lớn \"%1\"").arg(word)};
        a.numbers.push_back(v);
    } else if (a.fig->pts.contains(word))
        a.points << word;
    else
        throw FigureFault{QStringLiteral("Chưa có điểm %1").arg(word)};
}

// "nhan P text": the rest of the line is free text written at P.
void runTag(QStringView rest, int line, CompiledFigure& fig)
{
    // The first word must be an existing point; the trimmed rest, possibly empty, is the text.
    static const QRegularExpression re(QStringLiteral("^([A-Za-z0-9_']+)\\s*(.*)$"));
    const QRegularExpressionMatch m = re.match(rest.trimmed());
    if (!m.hasMatch())
        fail("Cần điểm");
    const QString name = m.captured(1);
    if (!fig.pts.contains(name))
        throw FigureFault{QStringLiteral("Chưa có điểm %1").arg(name)};
    fig.tags.push_back({name, m.captured(2).trimmed(), line});
}

// A teacher's "2,5" is read as the two numbers 2 and 5; say so when a number went unused.
void warnDecimalComma(const CommandArgs& a, QStringView text)
{
    // For example, "tron O 2,5" gives the numbers 2 and 5. The circle reads only number 0, so
    // numbersUsed is 1 < 2, and the text contains "2,5", which adds the warning.
    static const QRegularExpression re(QStringLiteral("\\d,\\d"));
    if (int(a.numbers.size()) > a.numbersUsed && re.match(text).hasMatch())
        a.fig->errs.push_back({a.line, QStringLiteral("Số thập phân viết bằng dấu chấm (2.5); dấu phẩy ngăn cách "
                                                      "hai số, số thừa bị bỏ qua")});
}

} // namespace

void runElementCommand(QStringView text, int line, CompiledFigure& figure, bool* uses3d)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    // Commas separate words just as spaces do, so "A,B" is two points.
    const QStringList words = text.toString().split(separators, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return;
    const QString command = words.front().toLower();
    if (command == u"nhan") {
        // "nhan" bypasses the word split: the raw text after the command word goes to runTag so
        // its spacing and commas survive.
        runTag(text.mid(text.indexOf(words.front()) + words.front().size()), line, figure);
        return;
    }
    const CommandSpec* def = findCommand(command);
    if (!def)
        throw FigureFault{QStringLiteral("Không hiểu lệnh \"%1\"").arg(words.front())};
    CommandArgs args;
    args.line = line;
    args.fig = &figure;
    // Every word is applied before the handler runs, so flags, colours and numbers may appear in
    // any order among the points.
    for (int i = 1; i < words.size(); ++i)
        takeWord(args, words[i], def->takesNumbers);
    def->run(args);
    // Only commands that read numbers can trigger the decimal-comma warning.
    if (def->takesNumbers)
        warnDecimalComma(args, text);
    // The flag is only ever raised, never cleared, and a null pointer is allowed.
    if (args.uses3d && uses3d)
        *uses3d = true;
}

} // namespace brivo::figures
