// Line-by-line compilation of figure code, the automatic hull, and source rewriting for drags.
#include "figures/language/FigureCompiler.h"

#include "figures/language/ExpressionParser.h"
#include "figures/language/FigureCommands.h"
#include "figures/language/FigureFault.h"
#include "figures/language/FigureLexer.h"

#include <QRegularExpression>

#include <cmath>

namespace brivo::figures {
namespace {

// The statement of a line: everything before '#', trimmed.
QStringView statementOf(QStringView line)
{
    // Only the first '#' counts, so "A = (1, 2)   # đỉnh A" becomes "A = (1, 2)". Trimming also
    // removes a trailing '\r' left by splitting on '\n'.
    const qsizetype hash = line.indexOf(u'#');
    return (hash < 0 ? line : line.left(hash)).trimmed();
}

// "NAME =" at the start of a definition; returns the name length, or 0 for a command.
qsizetype definitionName(QStringView s, qsizetype* rhsStart)
{
    // A statement that cannot start with a name character is treated as a command, and 0 tells
    // compileLine so.
    if (s.isEmpty() || !isNameStart(s[0]))
        return 0;
    qsizetype i = 1;
    while (i < s.size() && isNameChar(s[i]))
        ++i;
    // Spaces may sit between the name and '='. For "P = 2", i is 1, j skips to the '=' at 2,
    // *rhsStart becomes 3 and 1 is returned.
    qsizetype j = i;
    while (j < s.size() && s[j].isSpace())
        ++j;
    // Any other character after the name, as in "doan A B", makes the line a command. "W =" still
    // counts as a definition, with an empty right side.
    if (j >= s.size() || s[j] != u'=')
        return 0;
    *rhsStart = j + 1;
    return i;
}

// The number of coordinates of a literal tuple of plain numbers, or 0.
int literalDims(QStringView rhs)
{
    // The expression is compiled once. It accepts exactly two or three plain signed numbers with
    // optional exponents, and group 1 captures the optional third. "(1, 2)" gives 2, "(0, 0, 3.2)"
    // gives 3, and "(1,5; 2)" or "trungdiem(B, C)" give 0.
    static const QRegularExpression re(
        QStringLiteral("^\\(\\s*[+-]?[0-9.]+(?:[eE][+-]?\\d+)?\\s*,\\s*[+-]?[0-9.]+(?:[eE][+-]?\\d+)?\\s*"
                       "(,\\s*[+-]?[0-9.]+(?:[eE][+-]?\\d+)?\\s*)?\\)$"));
    const QRegularExpressionMatch m = re.match(rhs.trimmed());
    if (!m.hasMatch())
        return 0;
    return m.capturedLength(1) > 0 ? 3 : 2;
}

void definePoint(CompiledFigure& fig, const QString& name, QStringView rhs, int line)
{
    const std::vector<Token> tokens = tokenizeExpression(rhs);
    QSet<QString> used;
    // The parser collects in `used` every point name that the right side reads.
    const FigureValue v = ExpressionParser(tokens, fig.pts, &used).parseAll();
    if (!v.isPoint)
        throw FigureFault{QStringLiteral("Vế phải phải là điểm")};
    if (!v.pt.isFinite())
        throw FigureFault{QStringLiteral("Giá trị không xác định (số quá lớn)")};

    // Dependencies are transitive: the names read directly, plus each one's own recorded
    // dependencies. Removing `name` drops a self-reference such as "A = A + (1, 0)".
    QSet<QString> deps = used;
    for (const QString& u : used)
        deps.unite(fig.deps.value(u));
    deps.remove(name);
    // A redefined point keeps its first place in `order` but takes the new value, line and
    // dependencies.
    if (!fig.pts.contains(name))
        fig.order << name;
    fig.pts.insert(name, v.pt);
    fig.deps.insert(name, deps);
    fig.ptLine.insert(name, line);
    // Only a literal tuple makes a point free for dragging. Its last literal line and coordinate
    // count are kept for updateFreePointInSource, and a later definition by an expression removes
    // the entry.
    const int dims = literalDims(rhs);
    if (dims > 0)
        fig.free.insert(name, {line, dims});
    else
        fig.free.remove(name);
}

void compileLine(CompiledFigure& fig, QStringView statement, int line, bool* uses3d)
{
    qsizetype rhsStart = 0;
    const qsizetype nameLength = definitionName(statement, &rhsStart);
    if (nameLength > 0)
        definePoint(fig, statement.left(nameLength).toString(), statement.mid(rhsStart), line);
    else
        runElementCommand(statement, line, fig, uses3d);
}

// 3D figures drawn only with segments still get hidden lines: the hull of the segment ends
// decides which of them lie behind.
void addAutomaticHull(CompiledFigure& fig)
{
    // This runs only for 3D figures with no solid and at least three segments.
    if (!fig.is3d || !fig.solids.empty() || fig.segs.size() < 3)
        return;
    QStringList names;
    std::vector<Vec3> pts;
    for (const Segment& s : fig.segs)
        for (const QString& n : {s.a, s.b})
            if (fig.pts.contains(n) && !names.contains(n)) {
                names << n;
                pts.push_back(fig.pts.value(n));
            }
    // Endpoints are deduplicated, and names that are not defined points are skipped. Fewer than
    // four distinct ones cannot enclose a volume.
    if (names.size() < 4)
        return;
    if (std::optional<Hull> hull = buildConvexHull(pts, names)) { // a flat set has no hull, silently
        hull->isAuto = true;
        fig.solids.push_back(std::move(*hull));
    }
}

} // namespace

CompiledFigure compileFigureCode(const QString& code, const CompileOptions& options)
{
    CompiledFigure fig;
    // NFC makes a name typed as a letter plus a combining mark equal to its precomposed form.
    const QString text = code.normalized(QString::NormalizationForm_C);
    bool uses3d = false;
    int line = 0;
    // `line` is 0-based and counts blank and comment-only lines too.
    for (QStringView raw : QStringView(text).split(u'\n')) {
        const QStringView statement = statementOf(raw);
        if (!statement.isEmpty()) {
            try {
                compileLine(fig, statement, line, &uses3d);
            } catch (const FigureFault& fault) {
                fig.errs.push_back({line, fault.message});
            }
        }
        ++line;
    }
    // The figure is 3D if any command asked for it or any point has |z| above 1e-9.
    fig.is3d = uses3d || std::any_of(fig.pts.cbegin(), fig.pts.cend(), [](Vec3 p) { return std::abs(p.z) > 1e-9; });
    // The sort is stable, so several entries for one line keep the order in which they were added.
    std::stable_sort(fig.errs.begin(), fig.errs.end(), [](const LineError& a, const LineError& b) { return a.line < b.line; });
    if (options.autoHull)
        addAutomaticHull(fig);
    return fig;
}

QString formatCodeNumber(double value)
{
    // Past 1e15 there are no hundredths to round, and value * 100 could overflow to infinity.
    double r = std::abs(value) < 1e15 ? std::round(value * 100) / 100 : value;
    // For example, -0.004 rounds to -0, which compares equal to 0, and the assignment stores +0
    // instead.
    if (r == 0)
        r = 0; // no "-0"
    QString s = QString::number(r, 'f', 2);
    // Chopping happens only while a '.' remains: "2.50" gives "2.5" and "3.00" gives "3", while
    // "100" keeps its zeros.
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    return s;
}

QString updateFreePointInSource(const QString& code, const CompiledFigure& figure, const QString& name, Vec3 coord)
{
    const auto it = figure.free.constFind(name);
    if (it == figure.free.constEnd() || !coord.isFinite())
        return code;
    QStringList lines = code.split(u'\n');
    if (it->line < 0 || it->line >= lines.size())
        return code;
    // A 2D point moved off z = 0 gains a third coordinate, and a 3D point keeps one even at z = 0.
    // For instance, z = 0.004 writes "(1, 2, 0)".
    const bool threeD = it->dims == 3 || std::abs(coord.z) > 1e-9;
    // The whole line is replaced, so any comment or custom spacing on it is lost.
    QString text = QStringLiteral("%1 = (%2, %3").arg(name, formatCodeNumber(coord.x), formatCodeNumber(coord.y));
    if (threeD)
        text += QStringLiteral(", ") + formatCodeNumber(coord.z);
    text += u')';
    // Splitting on '\n' leaves CRLF endings as a trailing '\r', which is restored here.
    if (lines[it->line].endsWith(u'\r'))
        text += u'\r';
    lines[it->line] = text;
    return lines.join(u'\n');
}

std::optional<FigureValue> evaluateFigureExpression(const CompiledFigure& figure, const QString& expression, QString* error)
{
    try {
        const std::vector<Token> tokens = tokenizeExpression(expression);
        // No dependency set is needed, because nothing is being defined.
        const FigureValue v = ExpressionParser(tokens, figure.pts, nullptr).parseAll();
        if (!v.isFinite())
            throw FigureFault{QStringLiteral("Giá trị không xác định (số quá lớn)")};
        return v;
    } catch (const FigureFault& fault) {
        if (error)
            *error = fault.message;
        return std::nullopt;
    }
}

} // namespace brivo::figures
