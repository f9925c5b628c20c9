/*
 * Turns intents into a PlaneFigure: statements of figure code, plus the relations the compiled
 * figure must satisfy. buildPlaneFigure orders the intents and feeds each to Builder::build, which
 * dispatches on the op to the shape, point, circle, line or connect constructor. It then calls
 * finish to move apart parts that overlap and to extend drawn segments out to feet beyond their
 * ends. Each constructor appends CodeLines listing the points they use, so prune can follow
 * dependencies, and records GeometryChecks. Where a construction needs actual positions, Builder
 * compiles the code written so far and caches the result until the code changes.
 */
#include "figures/problem/PlaneFigureBuilder.h"

#include "figures/construction/ShapeTemplates.h"
#include "figures/problem/IntentOrder.h"
#include "figures/problem/PlaneRule.h"
#include "figures/language/FigureCompiler.h"

#include <QPointF>

#include <functional>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace brivo::figures::problem {
// A construction parameter keeps its full precision: a rounded ratio would break the relation
// it stands for (an equilateral apex at 0.866 is not equilateral).
QString codeParameter(double value);

namespace {

using Kind = GeometryCheck::Kind;

// Orders the two names so a segment has one key in either direction: ("B", "A") and ("A", "B")
// both give "A|B".
QString pairKey(const QString& a, const QString& b)
{
    return a < b ? a + u'|' + b : b + u'|' + a;
}

// Holds the figure under construction, plus counters and positions that stay unique across all
// intents of one build. One Builder serves exactly one buildPlaneFigure call.
class Builder {
public:
    PlaneFigure fig;

    // Constructors look up points, lines and circles made by earlier intents and record an error
    // when one is missing. The intent order therefore decides what can be built.
    void build(const Intent& i)
    {
        switch (i.op) {
        case Intent::Op::DrawShape: shape(i); break;
        case Intent::Op::MarkShape: mark(i); break;
        case Intent::Op::AddPoint: point(i); break;
        case Intent::Op::DrawCircle: circle(i); break;
        case Intent::Op::DrawLine: line(i); break;
        case Intent::Op::Connect: connect(i); break;
        }
    }

    // Runs once, after every intent has been built.
    void finish()
    {
        layOutSideBySide();
        addExtensions();
    }

private:
    // Shared by every helper name and free-line end, so _p1, _c2 and _l3 never repeat a number
    // across tags.
    int m_auxCounter = 0;
    // Index into nextDefault's cycle of eight positions.
    int m_freeCounter = 0;
    // Index into namedLine's three placements for free lines.
    int m_freeLines = 0;
    // The code string the cached compilation was made from. numeric recompiles whenever fig.code()
    // differs from it.
    QString m_cachedCode;
    std::optional<CompiledFigure> m_cached;
    // Points built on a line, paired with the line's two defining points. addExtensions dashes a
    // drawn segment out to any of them lying beyond an end.
    std::vector<std::pair<QString, QStringList>> m_feet;   // point on a line, and the line's ends
    // Unrounded coordinates of every free point. They are kept in step with that point's statement
    // text, so placement and layout can read positions without compiling.
    QHash<QString, QPointF> m_freeAt;

    // --- points ------------------------------------------------------------------------------

    void addPoint(const QString& name, const QString& expr, const QStringList& uses)
    {
        // Statements are appended in call order. That order is a dependency order only because
        // each constructor adds the points it uses before the point that uses them; prune relies
        // on this.
        fig.points.push_back({QStringLiteral("%1 = %2").arg(name, expr), name, uses});
    }

    QString aux(const QString& tag, const QString& expr, const QStringList& uses)
    {
        // The counter is shared by all tags. E.g. aux("p", …) after two earlier helpers of any tag
        // is named _p3. The leading '_' makes code() hide it.
        const QString name = QStringLiteral("_%1%2").arg(tag).arg(++m_auxCounter);
        addPoint(name, expr, uses);
        return name;
    }

    // Two free points closer than 1e-3 count as the same position.
    bool occupied(QPointF p) const
    {
        for (const QPointF& q : m_freeAt)
            if (std::hypot(p.x() - q.x(), p.y() - q.y()) < 1e-3)
                return true;
        return false;
    }

    void addFree(const QString& name, QPointF at)
    {
        // Steps diagonally until the spot is clear, e.g. a second point asked for at (3, 3) lands
        // at (4.4, 4.1).
        while (occupied(at))
            at += QPointF(1.4, 1.1);
        m_freeAt.insert(name, at);
        fig.freePoints.insert(name);
        // The statement is written to four decimals by codeNumber, while m_freeAt keeps the exact
        // value.
        addPoint(name, QStringLiteral("(%1, %2)").arg(codeNumber(at.x()), codeNumber(at.y())), {});
    }

    QPointF nextDefault()
    {
        static const QPointF cycle[] = {{3, 3}, {-3, 3}, {3, -3}, {-3, -3}, {4, 0}, {-4, 0}, {0, 4}, {0, -4}};
        // The ninth default point comes round to (3, 3) again; addFree then moves it if that spot
        // is taken.
        return cycle[m_freeCounter++ % 8];
    }

    std::optional<QPointF> numeric(const QString& name)
    {
        const QString code = fig.code();
        // Compares the whole current code with the cached string. Any statement added or edited
        // since the last call therefore forces one fresh compile, and repeated queries without
        // changes reuse the result.
        if (!m_cached || code != m_cachedCode) {
            m_cached = compileFigureCode(code);
            m_cachedCode = code;
        }
        // Gives nullopt when the compiled figure has no point of that name.
        const auto p = m_cached->point(name);
        if (!p)
            return std::nullopt;
        return QPointF(p->x, p->y);
    }

    std::optional<double> numericLength(const QString& a, const QString& b)
    {
        const auto pa = numeric(a), pb = numeric(b);
        if (!pa || !pb)
            return std::nullopt;
        return std::hypot(pa->x() - pb->x(), pa->y() - pb->y());
    }

    std::optional<double> numericRadius(const FigureCircle& c)
    {
        bool isNumber = false;
        // A radius field holds either a number such as "3" or the name of a point on the circle.
        // Only the second case needs compiled positions.
        const double r = c.radius.toDouble(&isNumber);
        if (isNumber)
            return r;
        const auto o = numeric(c.centre), p = numeric(c.radius);
        if (!o || !p)
            return std::nullopt;
        return std::hypot(o->x() - p->x(), o->y() - p->y());
    }

    // Returns false so bool callers can write return fail(…). Only AddPoint intents add their name
    // to droppedNames.
    bool fail(const Intent& i, const QString& message)
    {
        fig.errors << message;
        if (!i.name.isEmpty() && i.op == Intent::Op::AddPoint)
            fig.droppedNames << i.name;
        return false;
    }

    bool has(const QString& name) const { return fig.hasPoint(name); }

    // A named line that could not be built; true, since the intent was handled.
    bool failLine(const Intent& i, const QString& message)
    {
        // The error is recorded, but true tells line() that namedLine owned this kind, so line()
        // does not go on to report an unknown kind as well.
        fail(i, message);
        return true;
    }

    std::optional<QStringList> resolveLine(const QString& ref)
    {
        // A line registered under the name wins over reading the reference as two point names.
        // E.g. "AB" resolves to {A, B} once A and B exist, while a reference containing '_' is
        // refused even if it splits into two defined names.
        if (fig.lines.contains(ref))
            return fig.lines.value(ref);
        const QStringList p = splitPointNames(ref);
        if (p.size() == 2 && has(p[0]) && has(p[1]) && !ref.contains(u'_'))
            return p;
        return std::nullopt;
    }

    std::optional<FigureCircle> resolveCircle(const QString& ref)
    {
        if (fig.circles.contains(ref))
            return fig.circles.value(ref);
        return std::nullopt;
    }

    void segment(const QString& a, const QString& b, bool dashed = false)
    {
        // Segments of zero length, and segments already drawn in either direction, are skipped.
        // polygon registers its sides in the same set, so a polygon side is never drawn a second
        // time as a segment.
        if (a == b || fig.segmentsDrawn.contains(pairKey(a, b)))
            return;
        fig.segmentsDrawn.insert(pairKey(a, b));
        fig.shapes.push_back({QStringLiteral("doan %1 %2%3").arg(a, b, dashed ? QStringLiteral(" dut") : QString()), {}, {a, b}});
    }

    void rightMark(const QString& a, const QString& v, const QString& b)
    {
        // At most four marks are drawn, none at a helper point, and one per vertex; uses[1] of
        // each existing mark is its vertex.
        if (fig.marks.size() >= 4 || a.startsWith(u'_') || b.startsWith(u'_'))
            return;
        for (const CodeLine& m : fig.marks)
            if (m.uses.value(1) == v)
                return;
        fig.marks.push_back({QStringLiteral("vuong %1 %2 %3").arg(a, v, b), {}, {a, v, b}});
    }

    void check(Kind kind, const QStringList& p, const QString& subject, double value = 0)
    {
        fig.checks.push_back({kind, p, subject, value});
    }

    // --- intents -----------------------------------------------------------------------------

    void shape(const Intent& i)
    {
        // The template gives one position per label. An unknown template or a count mismatch fails
        // the intent before anything is placed.
        const std::vector<QPointF> points = construction::ShapeTemplates::find(i.kind, i.variant).points;
        if (points.empty() || points.size() != size_t(i.refs.size())) {
            fail(i, QStringLiteral("Shape %1 cần %2 labels, nhận %3").arg(i.kind).arg(points.size()).arg(i.refs.size()));
            return;
        }
        // Place the template next to points that exist already.
        QPointF shift(0, 0);
        // anyExisting is set if any label is already a point, whether free or constructed.
        bool anyExisting = false;
        for (int k = 0; k < i.refs.size(); ++k)
            if (has(i.refs[k]))
                anyExisting = true;
        // The shift lines up template vertex k with a free point already placed under that label,
        // so the shape is drawn where that point already is. A vertex with explicit coordinates in
        // the intent is not used for this.
        for (int k = 0; k < i.refs.size(); ++k)
            if (m_freeAt.contains(i.refs[k]) && !i.explicitCoords.contains(i.refs[k])) {
                shift = m_freeAt.value(i.refs[k]) - points[size_t(k)];
                break;
            }
        // completeFromExisting returns true only when the missing vertices may be placed freely.
        // False means it built them itself, passed them to another constructor, or failed; in each
        // case this intent ends here.
        if (anyExisting && !completeFromExisting(i))
            return;
        if (i.kind == u"parallelogram" || i.kind == u"rectangle" || i.kind == u"square" || i.kind == u"rhombus") {
            if (anyExisting && !hasAll(i.refs))
                return;     // built by completeFromExisting
        }
        std::vector<QPointF> at;
        // Explicit coordinates override the shifted template position, for that vertex only.
        for (int k = 0; k < i.refs.size(); ++k)
            at.push_back(i.explicitCoords.value(i.refs[k], points[size_t(k)] + shift));
        // A wholly new shape is written as constructions, so its kind survives dragging. When some
        // vertices already exist, the missing ones are only placed freely below.
        if (!anyExisting)
            liveShape(i, at);
        // Vertices that liveShape already defined, or that existed before, are skipped; the rest
        // become free points at their positions in at.
        for (int k = 0; k < i.refs.size(); ++k) {
            const QString& n = i.refs[k];
            if (has(n))
                continue;
            addFree(n, at[size_t(k)]);
        }
        polygon(i.refs);
        const QStringList& v = i.refs;
        // right-at-X names the right-angle vertex by its letter in "ABC". E.g. right-at-B gives
        // index 1: the mark at v[1] between v[2] and v[0], and a Perpendicular check of v[1]v[2]
        // against v[1]v[0].
        if (i.variant.startsWith(u"right-at-")) {
            const int at = QStringLiteral("ABC").indexOf(i.variant.back());
            rightMark(v[(at + 1) % 3], v[at], v[(at + 2) % 3]);
            check(Kind::Perpendicular, {v[at], v[(at + 1) % 3], v[at], v[(at + 2) % 3]}, v[at]);
        } else if (i.variant.startsWith(u"isoceles-")) {
            // The suffix names the base: -BC makes v[0] the apex, -CA makes v[1], anything else
            // v[2]. The check asks for equal legs from the apex.
            const int apex = i.variant.endsWith(u"BC") ? 0 : i.variant.endsWith(u"CA") ? 1 : 2;
            check(Kind::EqualLength, {v[apex], v[(apex + 1) % 3], v[apex], v[(apex + 2) % 3]}, v[apex]);
        } else if (i.variant == u"equilateral") {
            // AB = BC and AB = AC together make all three sides equal.
            check(Kind::EqualLength, {v[0], v[1], v[1], v[2]}, v[2]);
            check(Kind::EqualLength, {v[0], v[1], v[0], v[2]}, v[2]);
        } else if (i.kind == u"square" || i.kind == u"rectangle") {
            // Squares and rectangles get the right-angle mark at v[0] only.
            rightMark(v[1], v[0], v[3]);
        }
        // Every triangle, of any variant, is checked not to collapse onto a line.
        if (v.size() == 3)
            check(Kind::NonCollinear, v, v[2]);
    }

    // A shape some of whose vertices exist already. A shape of any form gets its missing
    // vertices freely; a parallelogram-like shape missing one vertex gets it constructed; any
    // other shape that its existing vertices would have to fit is reported, not guessed.
    bool completeFromExisting(const Intent& i)
    {
        const QStringList& v = i.refs;
        QStringList missing;
        for (const QString& n : v)
            if (!has(n))
                missing << n;
        // These kinds put no condition on the new vertices, so existing vertices are kept and the
        // missing ones are placed freely.
        const bool free = i.kind == u"quadrilateral" || (i.kind == u"triangle" && i.variant == u"any")
                          || (i.kind == u"trapezoid" && i.variant == u"general");
        if (missing.isEmpty() || free)
            return true;
        const bool parallel = i.kind == u"parallelogram" || i.kind == u"rectangle" || i.kind == u"square" || i.kind == u"rhombus";
        // A four-vertex parallelogram-like shape missing one vertex has that vertex rebuilt from
        // the other three. E.g. with D missing from ABCD (k = 3), the refs are {C, B, A}, and
        // translated writes D = C + A − B.
        if (parallel && missing.size() == 1 && v.size() == 4) {
            const int k = int(v.indexOf(missing.front()));
            Intent vertex = pointIntent(v[k], QStringLiteral("parallelogramVertex"), {v[(k + 3) % 4], v[(k + 2) % 4], v[(k + 1) % 4]});
            // The variant carries the kind, so translated adds the right-angle and equal-side
            // checks for rectangles, squares and rhombi and draws the outline.
            vertex.variant = i.kind;
            translated(vertex);
            return false;
        }
        if (turnedFromSide(i, missing))
            return false;
        fail(i, QStringLiteral("Shape %1: chưa dựng được %2 từ các đỉnh đã có").arg(i.kind, missing.join(u',')));
        // The missing vertices are listed in droppedNames even though the intent that failed is a
        // shape, not a point intent.
        fig.droppedNames << missing;
        return false;
    }

    // "Vẽ hình vuông BCDE", "vẽ tam giác đều ABD" on a side that exists: the new vertices are
    // turned off that side, away from the rest of the figure (either side would fit the text).
    bool turnedFromSide(const Intent& i, const QStringList& missing)
    {
        const QStringList& v = i.refs;
        // Only two cases can be turned off an existing side: a square missing two vertices, or an
        // equilateral triangle missing one.
        const bool square = i.kind == u"square" && v.size() == 4 && missing.size() == 2;
        const bool equilateral = i.variant == u"equilateral" && v.size() == 3 && missing.size() == 1;
        if (!square && !equilateral)
            return false;
        const int n = int(v.size());
        int first = -1;
        // Keeps the last k, in cyclic order, whose side v[k]v[k+1] exists. E.g. in BCDE with only
        // B and C defined, first = 0, the side BC.
        for (int k = 0; k < n; ++k)
            if (has(v[k]) && has(v[(k + 1) % n]))
                first = k;
        if (first < 0)
            return false;
        QString away;
        // away is the first defined, non-helper point outside the shape, in statement order.
        // Turning away from it puts the new vertices on the far side of pq.
        for (const CodeLine& l : fig.points)
            if (!v.contains(l.defines) && !l.defines.startsWith(u'_') && away.isEmpty())
                away = l.defines;
        const QString p = v[first], q = v[(first + 1) % n];
        // With no such point, a plain rotate by the signed angle is used. Otherwise outwardRotate
        // takes the unsigned angle and picks its sense from away.
        auto turn = [&](const QString& name, const QString& of, const QString& about, double degrees) {
            Intent t = away.isEmpty() ? pointIntent(name, QStringLiteral("rotate"), {of, about}, 0, degrees)
                                      : pointIntent(name, QStringLiteral("outwardRotate"), {of, about, away}, 0, std::abs(degrees));
            turned(t);
        };
        if (square) {
            // On side pq, the third vertex is p turned −90° about q, so it lies at distance |pq|
            // from q. The fourth is q turned +90° about p.
            turn(v[(first + 2) % n], p, q, -90);
            turn(v[(first + 3) % n], q, p, 90);
            check(Kind::Perpendicular, {q, p, p, v[(first + 3) % n]}, v[(first + 3) % n]);
            rightMark(v[(first + 3) % n], p, q);
        } else {
            // The third vertex is q turned 60° about p, so it lies at distance |pq| from p.
            turn(v[(first + 2) % n], q, p, 60);
            check(Kind::EqualLength, {p, q, q, v[(first + 2) % n]}, v[(first + 2) % n]);
        }
        polygon(v);
        return true;
    }

    // A quarter turn counter-clockwise: (x, y) becomes (−y, x). along gives the component of d
    // along that normal of base, in units of |base|². E.g. d = (0, 2) and base = (4, 0) give
    // rot(base) = (0, 4), a dot product of 8, and 8 / 16 = 0.5.
    static QPointF rot(QPointF d) { return QPointF(-d.y(), d.x()); }
    static double along(QPointF d, QPointF base) { return QPointF::dotProduct(d, rot(base)) / QPointF::dotProduct(base, base); }

    // Writes the vertices of a shape so that its kind survives dragging: the free vertices
    // are placed, the others constructed from them (a right angle stays right, a
    // parallelogram stays a parallelogram).
    void liveShape(const Intent& i, const std::vector<QPointF>& at)
    {
        const QStringList& v = i.refs;
        auto place = [&](int k) {
            if (!has(v[k]))
                addFree(v[k], at[size_t(k)]);
        };
        // The apex parameter is the template apex's offset from the midpoint of xy, measured by
        // along against xy. It is written at full precision by codeParameter and tied to the
        // midpoint and to x and y.
        auto apex = [&](int a, int x, int y) {     // a on the perpendicular bisector of xy
            place(x);
            place(y);
            const QPointF m = (at[size_t(x)] + at[size_t(y)]) / 2;
            const QString mid = aux(QStringLiteral("p"), QStringLiteral("trungdiem(%1, %2)").arg(v[x], v[y]), {v[x], v[y]});
            const double t = along(at[size_t(a)] - m, at[size_t(y)] - at[size_t(x)]);
            addPoint(v[a], QStringLiteral("chia(%1, vuonggoc(%1, %2, %3), %4)").arg(mid, v[x], v[y], codeParameter(t)), {mid, v[x], v[y]});
        };
        auto square = [&](int a, int b, int c) {   // c on the perpendicular to ab at b
            place(a);
            place(b);
            // k measures the template's c against ab the same way, so the written parameter is a
            // multiple tied to a and b, not a fixed coordinate.
            const double k = along(at[size_t(c)] - at[size_t(b)], at[size_t(b)] - at[size_t(a)]);
            addPoint(v[c], QStringLiteral("chia(%1, vuonggoc(%1, %2, %1), %3)").arg(v[b], v[a], codeParameter(k)), {v[a], v[b]});
        };
        // Writes v[3] = v[0] + v[2] − v[1], the vertex that closes the parallelogram
        // v[0]v[1]v[2]v[3]. Squares, rectangles, rhombi and parallelograms all end with it.
        auto fourth = [&]() { addPoint(v[3], QStringLiteral("%1 + %2 - %3").arg(v[0], v[2], v[1]), {v[0], v[1], v[2]}); };
        const QString& shape = i.kind;
        const QString& variant = i.variant;
        // Vertex a and the vertex after it are placed freely. The third is built on the
        // perpendicular at a to the line to x, at the template's offset along it.
        if (shape == u"triangle" && variant.startsWith(u"right-at-")) {
            const int a = int(QStringLiteral("ABC").indexOf(variant.back()));
            const int x = (a + 1) % 3, y = (a + 2) % 3;
            place(a);
            place(x);
            const double k = along(at[size_t(y)] - at[size_t(a)], at[size_t(x)] - at[size_t(a)]);
            addPoint(v[y], QStringLiteral("chia(%1, vuonggoc(%1, %1, %2), %3)").arg(v[a], v[x], codeParameter(k)), {v[a], v[x]});
        } else if (shape == u"triangle" && variant.startsWith(u"isoceles-")) {
            const int a = variant.endsWith(u"BC") ? 0 : variant.endsWith(u"CA") ? 1 : 2;
            apex(a, (a + 1) % 3, (a + 2) % 3);
        } else if (shape == u"triangle" && variant == u"equilateral") {
            // The apex is index 2 over the base v[0]v[1]. shape() adds the two equal-length checks
            // afterwards.
            apex(2, 0, 1);
        } else if (shape == u"square" || shape == u"rectangle") {
            square(0, 1, 2);
            fourth();
        } else if (shape == u"parallelogram") {
            place(0), place(1), place(2);
            fourth();
        } else if (shape == u"rhombus") {
            // v[1] is built on the perpendicular bisector of v[0]v[2], which makes its distances
            // to v[0] and v[2] equal. Closing the parallelogram then makes all four sides equal.
            apex(1, 0, 2);
            fourth();
        } else if (shape == u"trapezoid") {
            place(0), place(1), place(2);
            // v[3] is v[2] reflected in the perpendicular bisector of the base v[0]v[1], the same
            // reflection reflectLine writes. This keeps the legs equal when vertices move.
            if (variant == u"isoceles") {
                const QString mid = aux(QStringLiteral("p"), QStringLiteral("trungdiem(%1, %2)").arg(v[0], v[1]), {v[0], v[1]});
                const QString up = aux(QStringLiteral("p"), QStringLiteral("vuonggoc(%1, %2, %3)").arg(mid, v[0], v[1]), {mid, v[0], v[1]});
                addPoint(v[3], QStringLiteral("doixung_duong(%1, %2, %3)").arg(v[2], mid, up), {v[2], mid, up});
            } else if (variant == u"right") {
                // v[3] is the projection of v[2] onto the perpendicular at v[0], so the angle at
                // v[0] stays right.
                const QString up = aux(QStringLiteral("p"), QStringLiteral("vuonggoc(%1, %1, %2)").arg(v[0], v[1]), {v[0], v[1]});
                addPoint(v[3], QStringLiteral("hinhchieu(%1, %2, %3)").arg(v[2], v[0], up), {v[2], v[0], up});
            } else {
                // k is the template's v[3] − v[2] projected on v[0] − v[1], in units of that
                // vector. v[3] is then written as v[2] plus k times v[0] − v[1], which keeps it on
                // the parallel to v[0]v[1] through v[2].
                const QPointF ab = at[0] - at[1];
                const double k = QPointF::dotProduct(at[3] - at[2], ab) / QPointF::dotProduct(ab, ab);
                addPoint(v[3], QStringLiteral("%1 + %2 * (%3 - %4)").arg(v[2], codeParameter(k), v[0], v[1]), {v[0], v[1], v[2]});
            }
        }
    }

    // Registers every side, including the closing one, as drawn. segment and addExtensions then
    // treat them as existing segments.
    void polygon(const QStringList& v)
    {
        for (int k = 0; k < v.size(); ++k)
            fig.segmentsDrawn.insert(pairKey(v[k], v[(k + 1) % v.size()]));
        fig.shapes.push_back({QStringLiteral("dagiac ") + v.join(u' '), {}, v});
    }

    // Only outlines points that already exist; one undefined label fails the whole intent and
    // draws nothing.
    void mark(const Intent& i)
    {
        for (const QString& n : i.refs)
            if (!has(n)) {
                fail(i, QStringLiteral("mark-shape: label %1 chưa định nghĩa").arg(n));
                return;
            }
        polygon(i.refs);
    }

    void circle(const Intent& i)
    {
        // "O", or a hidden centre of our own such as "_oBC"; "(AB)" names a circle with no centre point.
        const bool named = !i.name.startsWith(u'(') && (splitPointNames(i.name).size() == 1 || i.name.startsWith(u'_'));
        const QStringList& r = i.refs;
        // Every referenced point must exist, except for a diameter, whose ends may be created
        // below.
        for (const QString& n : r)
            if (!has(n) && i.kind != u"diameter") {
                fail(i, QStringLiteral("%1: điểm %2 chưa định nghĩa").arg(i.kind, n));
                return;
            }
        QString centre = named ? i.name : QString();
        // "O_t": a second circle about the point O (two concentric circles).
        if (centre.endsWith(QLatin1String("_t")))
            centre.chop(2);
        QString radius;
        if (i.kind == u"centerRadius") {
            if (!has(centre))
                addFree(centre, nextDefault());
            // A missing or non-positive number gives radius 3.
            radius = codeNumber(i.number > 0 ? i.number : 3);
        } else if (i.kind == u"through3" || i.kind == u"inscribedIn") {
            const bool in = i.kind == u"inscribedIn";
            const QString expr = QStringLiteral("%1(%2, %3, %4)").arg(in ? QStringLiteral("tamnoi") : QStringLiteral("tamngoai"), r[0], r[1], r[2]);
            // A centre that is absent gets a helper, and one that already exists keeps its own
            // definition. Only a named centre not yet defined is defined by this construction.
            if (centre.isEmpty() || has(centre))
                centre = centre.isEmpty() ? aux(QStringLiteral("c"), expr, r) : centre;
            else
                addPoint(centre, expr, r);
            if (in) {
                // The radius point of the incircle is the projection of its centre on the second
                // side, checked to be perpendicular to that side.
                radius = aux(QStringLiteral("r"), QStringLiteral("hinhchieu(%1, %2, %3)").arg(centre, r[1], r[2]), {centre, r[1], r[2]});
                check(Kind::Perpendicular, {centre, radius, r[1], r[2]}, centre);
            } else {
                // The circumcircle passes through r[0], which serves as the radius point. The
                // centre is checked to be equally far from all three vertices.
                radius = r[0];
                check(Kind::EqualLength, {centre, r[0], centre, r[1]}, centre);
                check(Kind::EqualLength, {centre, r[0], centre, r[2]}, centre);
            }
        } else if (i.kind == u"diameter") {
            if (r.size() != 2) {
                fail(i, QStringLiteral("diameter cần 2 điểm"));
                return;
            }
            // With neither end defined, both are created as free points at (−3, 0) and (3, 0).
            // With exactly one defined, the intent fails.
            if (!has(r[0]) && !has(r[1])) {
                addFree(r[0], QPointF(-3, 0));
                addFree(r[1], QPointF(3, 0));
            } else if (!has(r[0]) || !has(r[1])) {
                fail(i, QStringLiteral("diameter: thiếu một đầu đường kính"));
                return;
            }
            const QString expr = QStringLiteral("trungdiem(%1, %2)").arg(r[0], r[1]);
            if (centre.isEmpty())
                centre = aux(QStringLiteral("c"), expr, r);
            else if (!has(centre))
                addPoint(centre, expr, r);
            // The first end of the diameter serves as the radius point; the centre is checked to
            // be the midpoint of the two ends.
            radius = r[0];
            check(Kind::Midpoint, {centre, r[0], r[1]}, centre);
        } else if (i.kind == u"centerThrough") {
            // (void)fail lets the void function record the failure and return in one statement.
            if (centre.isEmpty() || r.size() != 1)
                return (void)fail(i, QStringLiteral("centerThrough cần tâm và một điểm"));
            if (!has(centre))
                addFree(centre, nextDefault());
            radius = r.value(0);
        } else if (i.kind == u"centerSegment") {
            if (r.size() != 2 || !has(centre))
                return (void)fail(i, QStringLiteral("centerSegment: thiếu điểm"));
            // The radius point is a helper on the circle at distance |r0 r1| from the centre,
            // checked equal to that segment.
            radius = aux(QStringLiteral("r"), QStringLiteral("tren_tron(%1, khoangcach(%2, %3), 0)").arg(centre, r[0], r[1]), {centre, r[0], r[1]});
            check(Kind::EqualLength, {centre, radius, r[0], r[1]}, radius);
        } else if (i.kind == u"excircle") {
            if (r.size() != 3)
                return (void)fail(i, QStringLiteral("excircle cần 3 đỉnh"));
            const QString expr = QStringLiteral("tambangtiep(%1, %2, %3)").arg(r[0], r[1], r[2]);
            if (centre.isEmpty() || has(centre))
                centre = centre.isEmpty() ? aux(QStringLiteral("c"), expr, r) : centre;
            else
                addPoint(centre, expr, r);
            radius = aux(QStringLiteral("r"), QStringLiteral("hinhchieu(%1, %2, %3)").arg(centre, r[1], r[2]), {centre, r[1], r[2]});
            // The excentre is checked to lie on the other side of line r1r2 from r0.
            check(Kind::OppositeSides, {centre, r[0], r[1], r[2]}, centre);
        } else if (i.kind == u"ninePoint") {
            if (r.size() != 3)
                return (void)fail(i, QStringLiteral("ninePoint cần 3 đỉnh"));
            QStringList mids;
            for (int k = 0; k < 3; ++k)
                mids << aux(QStringLiteral("p"), QStringLiteral("trungdiem(%1, %2)").arg(r[(k + 1) % 3], r[(k + 2) % 3]),
                            {r[(k + 1) % 3], r[(k + 2) % 3]});
            // The centre is the circumcentre of the three side midpoints, and the first midpoint
            // is the radius point. The foot from r[0] onto r[1]r[2] is checked to lie at the same
            // distance from the centre.
            const QString expr = QStringLiteral("tamngoai(%1, %2, %3)").arg(mids[0], mids[1], mids[2]);
            if (centre.isEmpty() || has(centre))
                centre = centre.isEmpty() ? aux(QStringLiteral("c"), expr, mids) : centre;
            else
                addPoint(centre, expr, mids);
            radius = mids[0];
            const QString foot = aux(QStringLiteral("h"), QStringLiteral("hinhchieu(%1, %2, %3)").arg(r[0], r[1], r[2]), r);
            check(Kind::EqualLength, {centre, foot, centre, radius}, centre);
        } else {
            fail(i, QStringLiteral("Không dựng được đường tròn kiểu %1").arg(i.kind));
            return;
        }
        // rim is a point on the circle used by later checks. For a numeric radius a helper on the
        // circle is made at parameter 0; otherwise the radius point itself serves.
        QString rim = radius;
        if (i.kind == u"centerRadius")
            rim = aux(QStringLiteral("r"), QStringLiteral("tren_tron(%1, %2, 0)").arg(centre, radius), {centre});
        // The circle is stored under the intent's name, so a name like "(AB)" is found later by
        // resolveCircle even though it has no centre point of that name.
        fig.circles.insert(i.name, {centre, radius, rim});
        fig.shapes.push_back({QStringLiteral("tron %1 %2").arg(centre, radius), {}, {centre, radius}});
    }

    // Lines known by a name: a free line "d", a line or ray through two points, the
    // perpendicular bisector of a segment, the Euler line of a triangle.
    bool namedLine(const Intent& i)
    {
        const QStringList& r = i.refs;
        QStringList ends;
        QString style = QStringLiteral("duong %1 %2");
        // The three fixed placements cycle by m_freeLines. Each end is a hidden free point with
        // its own helper number.
        if (i.kind == u"free") {
            static const QPointF at[][2] = {{{-5, -1}, {5, -0.5}}, {{-5, 2}, {5, 3}}, {{-4, -4}, {4, 5}}};
            const auto& p = at[m_freeLines++ % 3];
            for (const QPointF& q : p) {
                const QString name = QStringLiteral("_l%1").arg(++m_auxCounter);
                addFree(name, q);
                ends << name;
            }
        } else if (i.kind == u"through2") {
            // Both points must exist and differ. Variant ray draws a ray from r[0] instead of a
            // full line.
            if (r.size() != 2 || !hasAll(r) || r[0] == r[1])
                return failLine(i, QStringLiteral("through2: thiếu điểm"));
            ends = r;
            if (i.variant == u"ray")
                style = QStringLiteral("tia %1 %2");
        } else if (i.kind == u"perpBisector") {
            const QStringList ab = splitPointNames(r.value(0));
            if (ab.size() != 2 || !hasAll(ab))
                return failLine(i, QStringLiteral("perpBisector cần 2 điểm"));
            // The midpoint and a point perpendicular to AB through it span the bisector. The line
            // is drawn dashed.
            const QString mid = aux(QStringLiteral("tt"), QStringLiteral("trungdiem(%1, %2)").arg(ab[0], ab[1]), ab);
            const QString up = aux(QStringLiteral("tt"), QStringLiteral("vuonggoc(%1, %2, %3)").arg(mid, ab[0], ab[1]), {mid, ab[0], ab[1]});
            check(Kind::Perpendicular, {mid, up, ab[0], ab[1]}, up);
            ends = {mid, up};
            style = QStringLiteral("duong %1 %2 dut");
        } else if (i.kind == u"euler") {
            if (r.size() != 3 || !hasAll(r))
                return failLine(i, QStringLiteral("euler cần 3 đỉnh"));
            // The ends are the circumcentre and the orthocentre; the centroid is checked to lie on
            // the line through them.
            ends << aux(QStringLiteral("c"), QStringLiteral("tamngoai(%1, %2, %3)").arg(r[0], r[1], r[2]), r)
                 << aux(QStringLiteral("h"), QStringLiteral("tructam(%1, %2, %3)").arg(r[0], r[1], r[2]), r);
            const QString g = aux(QStringLiteral("p"), QStringLiteral("trongtam(%1, %2, %3)").arg(r[0], r[1], r[2]), r);
            check(Kind::OnLine, {g, ends[0], ends[1]}, ends[1]);
        } else if (i.kind == u"radicalAxis") {
            const auto c1 = resolveCircle(r.value(0)), c2 = resolveCircle(r.value(1));
            // Concentric circles, or circles not known by those names, fail.
            if (!c1 || !c2 || c1->centre == c2->centre)
                return failLine(i, QStringLiteral("radicalAxis cần hai đường tròn khác tâm"));
            ends = radicalAxis(*c1, *c2);
            style = QStringLiteral("duong %1 %2 dut");
        } else if (i.kind == u"secantThrough") {
            // Through the point, turned 12° off its centre line: it meets the circle twice as
            // long as the point stays farther than r / sin 12° from the centre or inside.
            const auto c = resolveCircle(r.value(1));
            if (!c || !has(r.value(0)))
                return failLine(i, QStringLiteral("secantThrough cần điểm và đường tròn"));
            const double a = 12 * std::numbers::pi / 180;
            // The second point is the circle's centre turned 12° about the given point, written by
            // turnExpression.
            ends = {r[0], aux(QStringLiteral("ln"), turnExpression(c->centre, r[0], std::cos(a), std::sin(a)), {c->centre, r[0]})};
        } else if (i.kind == u"angleBisector" || i.kind == u"externalBisector") {
            if (r.size() != 3 || !hasAll(r))
                return failLine(i, QStringLiteral("%1 cần 3 điểm").arg(i.kind));
            // The inner bisector foot from r[1] on r[0]r[2], checked by the bisector ratio. For
            // the external bisector, the second end is replaced by a point on the perpendicular to
            // r[1]foot at r[1], and the line is drawn in full; the inner one is drawn as a ray.
            const QString foot = aux(QStringLiteral("pg"), QStringLiteral("chan_phangiac(%1, %2, %3)").arg(r[1], r[0], r[2]), r);
            check(Kind::BisectorRatio, {foot, r[1], r[0], r[2]}, foot);
            ends = {r[1], foot};
            if (i.kind == u"externalBisector") {
                ends[1] = aux(QStringLiteral("pg"), QStringLiteral("vuonggoc(%1, %1, %2)").arg(r[1], foot), {r[1], foot});
                check(Kind::Perpendicular, {r[1], ends[1], r[1], foot}, ends[1]);
            } else {
                style = QStringLiteral("tia %1 %2");
            }
        } else {
            return false;
        }
        // The name is registered even when the line is not drawn, so later intents can still
        // resolve it.
        fig.lines.insert(i.name, ends);
        // Only which == 0 adds a drawing statement.
        if (i.which == 0)
            fig.shapes.push_back({style.arg(ends[0], ends[1]), {}, ends});
        return true;
    }

    // The radius of a circle as an expression: its number, or the distance to its rim point.
    static QString radiusExpression(const FigureCircle& c)
    {
        // E.g. radius "3" stays "3", while radius point A about O becomes "khoangcach(O, A)".
        bool literal = false;
        c.radius.toDouble(&literal);
        return literal ? c.radius : QStringLiteral("khoangcach(%1, %2)").arg(c.centre, c.radius);
    }

    // Two points of the radical axis: where it crosses the line of centres, at the fraction
    // (d² + r1² − r2²) / 2d² from the first centre, and a point on the perpendicular there.
    QStringList radicalAxis(const FigureCircle& c1, const FigureCircle& c2)
    {
        const QString o1 = c1.centre, o2 = c2.centre, r1 = radiusExpression(c1), r2 = radiusExpression(c2);
        const QString d = QStringLiteral("khoangcach(%1, %2)").arg(o1, o2);
        // E.g. d = 5, r1 = 3, r2 = 4 give (25 + 9 − 16) / 50 = 0.36, a point 1.8 from the first
        // centre.
        const QString k = QStringLiteral("(%1 * %1 + %2 * %2 - %3 * %3) / (2 * %1 * %1)").arg(d, r1, r2);
        const QStringList uses{o1, c1.radius, o2, c2.radius};
        const QString foot = aux(QStringLiteral("dp"), QStringLiteral("chia(%1, %2, %3)").arg(o1, o2, k), uses);
        const QString up = aux(QStringLiteral("dp"), QStringLiteral("vuonggoc(%1, %2, %3)").arg(foot, o1, o2), {foot, o1, o2});
        check(Kind::Perpendicular, {foot, up, o1, o2}, up);
        // Checked perpendicular to the line of centres, and equal in power to both circles,
        // measured through their rim points.
        check(Kind::EqualPower, {foot, o1, c1.rim, o2, c2.rim}, foot);
        return {foot, up};
    }

    void line(const Intent& i)
    {
        // Kinds handled by namedLine return here. Only tangentAt, parallelThrough and perpThrough
        // remain, and each needs its through point to exist.
        if (namedLine(i))
            return;
        const QString through = i.refs.value(0);
        if (!has(through))
            return (void)fail(i, QStringLiteral("%1: điểm %2 chưa định nghĩa").arg(i.kind, through));
        QString second;
        if (i.kind == u"tangentAt") {
            const auto c = resolveCircle(i.refs.value(1));
            if (!c)
                return (void)fail(i, QStringLiteral("tangentAt cần through + circle"));
            // The second point is the perpendicular to the radius at the through point. The point
            // is also checked to be at radius distance, i.e. on the circle.
            second = aux(QStringLiteral("tp"), QStringLiteral("vuonggoc(%1, %2, %1)").arg(through, c->centre), {through, c->centre});
            check(Kind::Perpendicular, {c->centre, through, through, second}, through);
            check(Kind::EqualLength, {c->centre, through, c->centre, c->rim}, through);
        } else if (i.kind == u"parallelThrough" || i.kind == u"perpThrough") {
            const auto l = resolveLine(i.refs.value(1));
            if (!l)
                return (void)fail(i, QStringLiteral("%1 cần through + to").arg(i.kind));
            const bool parallel = i.kind == u"parallelThrough";
            // A helper through the point, parallel or perpendicular to the resolved line, checked
            // for that relation.
            second = aux(parallel ? QStringLiteral("ss") : QStringLiteral("vg"),
                         QStringLiteral("%1(%2, %3, %4)").arg(parallel ? QStringLiteral("songsong") : QStringLiteral("vuonggoc"), through, (*l)[0], (*l)[1]),
                         {through, (*l)[0], (*l)[1]});
            check(parallel ? Kind::Parallel : Kind::Perpendicular, {through, second, (*l)[0], (*l)[1]}, second);
        } else {
            return (void)fail(i, QStringLiteral("Không dựng được đường thẳng kiểu %1").arg(i.kind));
        }
        fig.lines.insert(i.name, {through, second});
        if (i.which == 0)
            fig.shapes.push_back({QStringLiteral("duong %1 %2").arg(through, second), {}, {through, second}});
    }

    void connect(const Intent& i)
    {
        const QString a = i.refs.value(0), b = i.refs.value(1);
        if (!has(a) || !has(b))
            return (void)fail(i, QStringLiteral("connect: điểm %1 hoặc %2 chưa định nghĩa").arg(a, b));
        // Lines and rays are pushed directly and may repeat. Only plain segments go through
        // segment's duplicate test.
        if (i.kind == u"line")
            fig.shapes.push_back({QStringLiteral("duong %1 %2").arg(a, b), {}, {a, b}});
        else if (i.kind == u"ray")
            fig.shapes.push_back({QStringLiteral("tia %1 %2").arg(a, b), {}, {a, b}});
        else
            segment(a, b);
    }

    void point(const Intent& i)
    {
        const QString& n = i.name;
        // A name that is already defined is left as it is, and this intent adds nothing.
        if (has(n))
            return;
        buildPoint(i);
        // A point the text puts on a line ("trên cạnh BC … sao cho …") must land on it.
        const bool side = i.variant.startsWith(u"side:");
        // The check is added only if buildPoint actually defined the point. "side:" asks for a
        // point strictly inside the segment, "on:" only for a point on the line.
        if (has(n) && (side || i.variant.startsWith(u"on:"))) {
            // The line reference is what follows the first colon, e.g. "side:BC" gives "BC".
            const auto l = resolveLine(i.variant.section(u':', 1));
            if (!l)
                return;
            check(side ? Kind::Between : Kind::OnLine, {n, (*l)[0], (*l)[1]}, n);
        }
    }

    void buildPoint(const Intent& i)
    {
        const QString& n = i.name;
        const QStringList& r = i.refs;
        const QString& k = i.kind;
        // Dispatches on kind. Every kind not named here goes to circlePoint, which records an
        // error for kinds it does not know.
        if (k == u"free")
            return addFree(n, i.explicitCoords.contains(n) ? i.explicitCoords.value(n) : nextDefault());
        if (k == u"pointAtDistance")
            return atDistance(i);
        if (k == u"onLine")
            return onLine(i);
        if (k == u"parallelogramVertex" || k == u"translate")
            return translated(i);
        if (k == u"rotate" || k == u"outwardRotate" || k == u"homothety")
            return turned(i);
        if (k == u"excenter")
            return excentre(i);
        if (k == u"bisectorPoint")
            return bisectorPoint(i);
        if (k == u"offLine")
            return offLine(i);
        if (k == u"inside")
            return inside(i);
        if (k == u"midpoint") {
            const QStringList ab = splitPointNames(r.value(0));
            if (ab.size() != 2 || !has(ab[0]) || !has(ab[1]))
                return (void)fail(i, QStringLiteral("midpoint: đoạn %1 chưa có").arg(r.value(0)));
            addPoint(n, QStringLiteral("trungdiem(%1, %2)").arg(ab[0], ab[1]), ab);
            // The segment is drawn too, unless it already is.
            segment(ab[0], ab[1]);
            return check(Kind::Midpoint, {n, ab[0], ab[1]}, n);
        }
        if (k == u"centroid" || k == u"circumcenter" || k == u"incenter" || k == u"orthocenter")
            return centre(i);
        if (k == u"perpFoot" || k == u"angleBisectorFoot" || k == u"onSegment" || k == u"reflectLine"
            || k == u"tangencyPoint")
            return onLineKind(i);
        if (k == u"intersection") {
            const auto l1 = resolveLine(r.value(0)), l2 = resolveLine(r.value(1));
            if (!l1 || !l2)
                return (void)fail(i, QStringLiteral("intersection: đường %1 hoặc %2 chưa có").arg(r.value(0), r.value(1)));
            // Both lines' defining points go into the expression. Each line is remembered in
            // m_feet, so a drawn side is extended out to an intersection beyond its end.
            const QStringList uses = *l1 + *l2;
            addPoint(n, QStringLiteral("giaodiem(%1)").arg(uses.join(QStringLiteral(", "))), uses);
            m_feet.push_back({n, *l1});
            m_feet.push_back({n, *l2});
            check(Kind::OnLine, {n, (*l1)[0], (*l1)[1]}, n);
            return check(Kind::OnLine, {n, (*l2)[0], (*l2)[1]}, n);
        }
        if (k == u"mixtilinearPoint")
            return mixtilinear(i);
        if (k == u"rightAngleViewing" || k == u"externalAngleBisectorFoot" || k == u"angleOnLine")
            return foundOnLine(i);
        if (k == u"onPerpBisector")
            return onPerpBisector(i);
        if (k == u"reflectPoint") {
            if (!has(r.value(0)) || !has(r.value(1)))
                return (void)fail(i, QStringLiteral("reflectPoint: thiếu điểm"));
            addPoint(n, QStringLiteral("doixung(%1, %2)").arg(r[0], r[1]), r);
            // The image is checked by requiring r[1] to be the midpoint of r[0] and the new point.
            return check(Kind::Midpoint, {r[1], r[0], n}, n);
        }
        circlePoint(i);
    }


    // --- points from conditions, transformations and rays ------------------------------------

    bool hasAll(const QStringList& names) const
    {
        return std::all_of(names.begin(), names.end(), [&](const QString& n) { return has(n); });
    }

    // "AD = AB", "OA = 3 cm", "ME = MA" on the opposite ray: the point on a ray (or on the ray
    // opposite to it) at a distance, given as a number or as a multiple of a segment.
    void atDistance(const Intent& i)
    {
        const QString& n = i.name;
        const QString from = i.refs.value(0);
        QString through = i.refs.value(1);
        // On a line known by name that starts at `from` (a perpendicular at that point).
        if (!has(through) && fig.lines.contains(through) && fig.lines.value(through).value(0) == from)
            through = fig.lines.value(through).value(1);
        const QStringList unit = splitPointNames(i.refs.value(2));
        // Fails when an end is missing, when a unit is given but is not exactly two defined
        // points, or when the distance is not positive; a NaN number fails too.
        if (!has(from) || !has(through) || !hasAll(unit) || (!i.refs.value(2).isEmpty() && unit.size() != 2) || !(i.number > 0))
            return (void)fail(i, QStringLiteral("pointAtDistance: thiếu điểm"));
        QStringList uses{from, through};
        QString d = codeParameter(i.number);
        if (unit.size() == 2) {
            const QString len = QStringLiteral("khoangcach(%1, %2)").arg(unit[0], unit[1]);
            // A multiple of 1 writes the bare distance. E.g. number 2 with unit AB gives "2 *
            // khoangcach(A, B)".
            d = std::abs(i.number - 1) < 1e-12 ? len : QStringLiteral("%1 * %2").arg(d, len);
            uses << unit;
        }
        // which == 1 puts the point on the ray opposite from→through. It is written from through
        // across from, and checked with from strictly between it and through.
        const bool opposite = i.which == 1;
        addPoint(n, opposite ? QStringLiteral("cach(%1, %2, %3)").arg(through, from, d)
                             : QStringLiteral("cach_tu(%1, %2, %3)").arg(from, through, d),
                 uses);
        if (opposite)
            check(Kind::Between, {from, n, through}, n);
        else if (i.variant == u"segment")
            check(Kind::Between, {n, from, through}, n);
        else
            check(Kind::OnRay, {n, from, through}, n);
        if (unit.size() == 2 && std::abs(i.number - 1) < 1e-12)
            check(Kind::EqualLength, {from, n, unit[0], unit[1]}, n);
        m_feet.push_back({n, {from, through}});
    }

    // A point on a line at the parameter t (0 at the first point, 1 at the second).
    void onLine(const Intent& i)
    {
        const auto l = resolveLine(i.refs.value(0));
        if (!l)
            return (void)fail(i, QStringLiteral("onLine: đường %1 chưa có").arg(i.refs.value(0)));
        const QString a = (*l)[0], b = (*l)[1], &n = i.name;
        const double t = i.number;
        addPoint(n, QStringLiteral("chia(%1, %2, %3)").arg(a, b, codeParameter(t)), {a, b});
        check(Kind::OnLine, {n, a, b}, n);
        // The Between check follows the parameter: t < 0 puts a between n and b, t > 1 puts b
        // between a and n, and otherwise n lies inside ab. E.g. t = 1.5 gives Between {b, a, n}.
        if (t < 0)
            check(Kind::Between, {a, n, b}, n);
        else if (t > 1)
            check(Kind::Between, {b, a, n}, n);
        else
            check(Kind::Between, {n, a, b}, n);
    }

    // D with ABCD a parallelogram (D = A + C − B), or P moved by the vector AB.
    void translated(const Intent& i)
    {
        const QStringList& r = i.refs;
        if (r.size() != 3 || !hasAll(r))
            return (void)fail(i, QStringLiteral("%1: thiếu điểm").arg(i.kind));
        const QString& n = i.name;
        if (i.kind == u"translate") {
            // Moves r[0] by the vector from r[1] to r[2]: n = r[0] + r[2] − r[1]. The move is
            // checked parallel and equal in length to r[1]r[2].
            addPoint(n, QStringLiteral("%1 + %3 - %2").arg(r[0], r[1], r[2]), r);
            check(Kind::Parallel, {r[0], n, r[1], r[2]}, n);
            return check(Kind::EqualLength, {r[0], n, r[1], r[2]}, n);
        }
        addPoint(n, QStringLiteral("%1 + %3 - %2").arg(r[0], r[1], r[2]), r);
        check(Kind::Parallel, {r[0], n, r[1], r[2]}, n);
        check(Kind::EqualLength, {r[0], n, r[1], r[2]}, n);
        // The angle and side checks are taken at r[1], the vertex opposite the new one.
        if (i.variant == u"rectangle" || i.variant == u"square")
            check(Kind::Perpendicular, {r[1], r[0], r[1], r[2]}, n);
        if (i.variant == u"rhombus" || i.variant == u"square")
            check(Kind::EqualLength, {r[1], r[0], r[1], r[2]}, n);
        // The outline is drawn in the order r[0], n, r[2], r[1], the cyclic order of the completed
        // parallelogram. E.g. C, D, A, B when D completes ABCD.
        polygon({r[0], n, r[2], r[1]});
    }

    // The image of P under a turn about O (degrees, counter-clockwise) or a scaling from O.
    static QString turnExpression(const QString& p, const QString& o, double cosine, double sine)
    {
        // Builds o + cos·(p − o) + sin·(quarter-turn term − o) term by term. Zero coefficients are
        // left out, and coefficients of magnitude one are written without a factor. E.g. a 90°
        // turn gives "O + (vuonggoc(O, O, P) - O)", and a homothety of ratio 2 gives "O + 2 * (P -
        // O)".
        QString e = o;
        auto term = [&](double k, const QString& v) {
            if (std::abs(k) < 1e-12)
                return;
            e += k < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ");
            e += std::abs(std::abs(k) - 1) < 1e-15 ? QStringLiteral("(%1 - %2)").arg(v, o)
                                                   : QStringLiteral("%1 * (%2 - %3)").arg(codeParameter(std::abs(k)), v, o);
        };
        term(cosine, p);
        term(sine, QStringLiteral("vuonggoc(%1, %1, %2)").arg(o, p));
        return e;
    }

    void turned(const Intent& i)
    {
        const QString p = i.refs.value(0), o = i.refs.value(1), &n = i.name;
        if (!has(p) || !has(o) || p == o)
            return (void)fail(i, QStringLiteral("%1: thiếu điểm").arg(i.kind));
        if (i.kind == u"homothety") {
            // A homothety passes its ratio as the cosine with no sine, and is only checked to stay
            // on line op.
            addPoint(n, turnExpression(p, o, i.number, 0), {p, o});
            return check(Kind::OnLine, {n, o, p}, n);
        }
        double degrees = i.number;
        if (i.kind == u"outwardRotate") {
            // Turned away from the third point: the new vertex lies outside the figure.
            const auto away = numeric(i.refs.value(2)), po = numeric(p), oo = numeric(o);
            if (!away || !po || !oo)
                return (void)fail(i, QStringLiteral("outwardRotate: thiếu điểm"));
            const QPointF d = *po - *oo, w = *away - *oo;
            // A positive cross product of o→p and o→away means away lies counter-clockwise of p.
            // The turn is then made clockwise, so the new point lands on the other side of line
            // op.
            if (d.x() * w.y() - d.y() * w.x() > 0)
                degrees = -degrees;
        }
        const double a = degrees * std::numbers::pi / 180;
        double c = std::cos(a), s = std::sin(a);
        // cos 90° and sin 180° come out as tiny nonzero values. Setting them to exactly 0 lets
        // turnExpression drop the term.
        for (double* v : {&c, &s})
            if (std::abs(*v) < 1e-12)
                *v = 0;
        addPoint(n, turnExpression(p, o, c, s), {p, o});
        // Only the distance to the centre is checked. outwardRotate also checks that the point
        // lies across line op from away.
        check(Kind::EqualLength, {o, p, o, n}, n);
        if (i.kind == u"outwardRotate")
            check(Kind::OppositeSides, {n, i.refs.value(2), o, p}, n);
    }

    void excentre(const Intent& i)
    {
        const QStringList& v = i.refs;
        if (v.size() != 3 || !hasAll(v))
            return (void)fail(i, QStringLiteral("excenter: thiếu đỉnh"));
        const QString& n = i.name;
        addPoint(n, QStringLiteral("tambangtiep(%1, %2, %3)").arg(v[0], v[1], v[2]), v);
        check(Kind::NonCollinear, v, n);
        QStringList feet;
        for (int k = 0; k < 3; ++k)
            feet << aux(QStringLiteral("h"), QStringLiteral("hinhchieu(%1, %2, %3)").arg(n, v[(k + 1) % 3], v[(k + 2) % 3]),
                        {n, v[(k + 1) % 3], v[(k + 2) % 3]});
        // The feet on all three side lines must be equally far from the excentre, and it must lie
        // across v1v2 from v0.
        check(Kind::EqualLength, {n, feet[0], n, feet[1]}, n);
        check(Kind::EqualLength, {n, feet[0], n, feet[2]}, n);
        check(Kind::OppositeSides, {n, v[0], v[1], v[2]}, n);
    }

    // The bisector of angle xOy drawn as a ray Oz, z at distance 5 from O.
    void bisectorPoint(const Intent& i)
    {
        const QStringList& r = i.refs;
        if (r.size() != 3 || !hasAll(r))
            return (void)fail(i, QStringLiteral("bisectorPoint: thiếu điểm"));
        if (std::abs(i.number - 180) < 1e-9) {
            // A straight angle: its bisector is the perpendicular at the vertex.
            addPoint(i.name, QStringLiteral("cach_tu(%2, vuonggoc(%2, %1, %3), 5)").arg(r[0], r[1], r[2]), r);
            return check(Kind::Perpendicular, {r[1], i.name, r[0], r[2]}, i.name);
        }
        // Otherwise the point lies on the ray from r[1] through the inner bisector foot on
        // r[0]r[2], at distance 5 from r[1].
        addPoint(i.name, QStringLiteral("cach_tu(%2, chan_phangiac(%2, %1, %3), 5)").arg(r[0], r[1], r[2]), r);
        check(Kind::NonCollinear, r, i.name);
    }

    // A given point inside a polygon, a circle or an angle: free, placed off-centre inside it.
    void inside(const Intent& i)
    {
        const QString& figure = i.refs.value(0);
        std::optional<QPointF> at;
        QStringList around;
        if (fig.circles.contains(figure)) {
            const FigureCircle c = fig.circles.value(figure);
            const auto o = numeric(c.centre);
            const auto r = numericRadius(c);
            // The offset (0.35r, 0.25r) lies about 0.43r from the centre, inside the circle.
            if (o && r)
                at = *o + QPointF(0.35 * *r, 0.25 * *r);
            around = {c.centre, c.rim};
        } else if (const QStringList v = splitPointNames(figure); v.size() >= 3) {
            // A weighted mean of the first four vertices. E.g. for triangle ABC the weights 0.45,
            // 0.3 and 0.15 are divided by 0.9, giving 0.5A + 0.33B + 0.17C.
            static const double weights[] = {0.45, 0.3, 0.15, 0.1};
            QPointF sum(0, 0);
            double total = 0;
            for (int k = 0; k < v.size() && k < 4; ++k) {
                const auto p = numeric(v[k]);
                if (!p)
                    return (void)fail(i, QStringLiteral("inside: đỉnh %1 chưa có").arg(v[k]));
                sum += *p * weights[k];
                total += weights[k];
            }
            at = sum / total;
            around = v;
        } else if (figure.size() >= 3) {
            // An angle xOy: between its rays, at distance 3 from the vertex.
            const QString x = figure.left(1), o = figure.mid(1, 1), y = figure.mid(2);
            const auto px = numeric(x), po = numeric(o), py = numeric(y);
            if (px && po && py) {
                auto unit = [](QPointF d) { return d / std::hypot(d.x(), d.y()); };
                const QPointF w = unit(*px - *po) * 0.6 + unit(*py - *po) * 0.4;
                at = *po + w * (3 / std::hypot(w.x(), w.y()));
            }
            around = {x, o, y};
        }
        if (!at)
            return (void)fail(i, QStringLiteral("inside: hình %1 chưa có").arg(figure));
        addFree(i.name, *at);
        // The point belongs with the figure it lies in (kept together when parts are laid out).
        check(Kind::Distinct, {i.name, around.value(0)}, i.name);
        if (around.size() >= 2)
            check(Kind::Distinct, {i.name, around.value(1)}, i.name);
    }

    // The mixtilinear incircle at the first vertex A: it touches AB and AC at K and L, whose
    // midpoint is the incentre, so K is where the perpendicular to AI at I meets AB; the
    // centre is on AI above K, and the circle touches (O) on the ray from O through it.
    void mixtilinear(const Intent& i)
    {
        const QStringList v = i.refs.mid(0, 3);
        if (v.size() != 3 || !hasAll(v))
            return (void)fail(i, QStringLiteral("mixtilinearPoint: thiếu đỉnh"));
        const QString &a = v[0], &b = v[1], &c = v[2];
        std::optional<FigureCircle> circ = resolveCircle(i.refs.value(3));
        // Without a given circle, the circumcircle is used, with a helper centre and A serving as
        // both its radius point and its rim.
        if (!circ) {
            const QString o = aux(QStringLiteral("c"), QStringLiteral("tamngoai(%1, %2, %3)").arg(a, b, c), v);
            circ = FigureCircle{o, a, a};
        }
        check(Kind::NonCollinear, v, i.name);
        const QString in = aux(QStringLiteral("c"), QStringLiteral("tamnoi(%1, %2, %3)").arg(a, b, c), v);
        const QString k = aux(QStringLiteral("h"), QStringLiteral("giaodiem(%1, vuonggoc(%1, %2, %1), %2, %3)").arg(in, a, b), {in, a, b});
        const QString centreExpr = QStringLiteral("giaodiem(%1, %2, %3, vuonggoc(%3, %1, %4))").arg(a, in, k, b);
        const bool touch = i.variant == u"touch";
        // With variant touch the centre is a helper and the intent's name goes to the touching
        // point. Otherwise the name is the centre itself, and the function stops after the
        // tangency checks.
        const QString centre = touch ? aux(QStringLiteral("c"), centreExpr, {a, in, k, b}) : i.name;
        if (!touch)
            addPoint(centre, centreExpr, {a, in, k, b});
        const QString l = aux(QStringLiteral("h"), QStringLiteral("hinhchieu(%1, %2, %3)").arg(centre, a, c), {centre, a, c});
        check(Kind::Perpendicular, {centre, k, a, b}, centre);
        // The centre is checked to be perpendicular above K on AB and equally far from K and from
        // its projection on AC.
        check(Kind::EqualLength, {centre, k, centre, l}, centre);
        if (!touch)
            return;
        // The second intersection of line O–centre with (O). It is checked to lie on (O) and on
        // that line.
        const QString touchExpr = QStringLiteral("giao_dt_tron(%1, %2, %1, %3, 1)").arg(circ->centre, centre, circ->radius);
        addPoint(i.name, touchExpr, {circ->centre, centre, circ->radius});
        check(Kind::EqualLength, {circ->centre, i.name, circ->centre, circ->rim}, i.name);
        check(Kind::OnLine, {i.name, circ->centre, centre}, i.name);
    }

    // Points found on a line: where AB is seen at a right angle (on the circle on diameter AB),
    // the foot of the outer bisector, the point seen from a vertex at a given angle to a side.
    void foundOnLine(const Intent& i)
    {
        const QString& k = i.kind;
        const bool viewing = k == u"rightAngleViewing";
        // The line reference is refs[2] for rightAngleViewing and angleOnLine, and refs[1] for the
        // external bisector foot. The points before it must all exist.
        const QString lineRef = i.refs.value(viewing ? 2 : k == u"angleOnLine" ? 2 : 1);
        const auto l = resolveLine(lineRef);
        QStringList inputs = i.refs.mid(0, viewing || k == u"angleOnLine" ? 2 : 1);
        if (!l || !hasAll(inputs))
            return (void)fail(i, QStringLiteral("%1: thiếu điểm hoặc đường %2").arg(k, lineRef));
        const QString a = (*l)[0], b = (*l)[1], &n = i.name;
        if (viewing) {
            const QString mid = aux(QStringLiteral("c"), QStringLiteral("trungdiem(%1, %2)").arg(inputs[0], inputs[1]), inputs);
            const QString expr = QStringLiteral("giao_dt_tron(%1, %2, %3, %4, %5)").arg(a, b, mid, inputs[0]);
            // which picks one of the two crossings of the line with the circle on diameter
            // inputs[0]inputs[1].
            addPoint(n, expr.arg(i.which ? 1 : 0), {a, b, mid, inputs[0]});
            // Of the two points, the one inside the segment when there is one.
            const auto pa = numeric(a), pb = numeric(b), pn = numeric(n);
            if (pa && pb && pn) {
                const QPointF d = *pb - *pa;
                const double t = QPointF::dotProduct(*pn - *pa, d) / QPointF::dotProduct(d, d);
                // If the chosen crossing lies at or beyond an end of ab, the statement just
                // written (still the last one) is rewritten to take the other crossing.
                if (t < 1e-6 || t > 1 - 1e-6)
                    fig.points.back().text = QStringLiteral("%1 = %2").arg(n, expr.arg(i.which ? 0 : 1));
            }
            check(Kind::Perpendicular, {n, inputs[0], n, inputs[1]}, n);
            rightMark(inputs[0], n, inputs[1]);
        } else if (k == u"externalAngleBisectorFoot") {
            const QString from = inputs[0];
            addPoint(n, QStringLiteral("chan_phangiac_ngoai(%1, %2, %3)").arg(from, a, b), {from, a, b});
            const QString inner = aux(QStringLiteral("pg"), QStringLiteral("chan_phangiac(%1, %2, %3)").arg(from, a, b), {from, a, b});
            // The outer foot is checked perpendicular, at from, to the inner bisector.
            check(Kind::Perpendicular, {from, n, from, inner}, n);
        } else {
            // Turn the arm about the vertex by the angle, towards the line's far end.
            const QString vertex = inputs[0], arm = inputs[1];
            const auto pv = numeric(vertex), pa = numeric(arm), pb = numeric(arm == a ? b : a);
            if (!pv || !pa || !pb)
                return (void)fail(i, QStringLiteral("angleOnLine: chưa tính được điểm"));
            const QPointF d = *pa - *pv, w = *pb - *pv;
            // The sign turns the arm towards the line's other end. A non-negative cross product of
            // vertex→arm and vertex→far end gives a counter-clockwise turn.
            const double sign = d.x() * w.y() - d.y() * w.x() >= 0 ? 1 : -1;
            const double rad = i.number * std::numbers::pi / 180;
            const QString ray = aux(QStringLiteral("v"), turnExpression(arm, vertex, std::cos(rad), sign * std::sin(rad)), {arm, vertex});
            // n is where the turned ray from the vertex meets line ab; the Angle check holds the
            // angle to i.number degrees.
            addPoint(n, QStringLiteral("giaodiem(%1, %2, %3, %4)").arg(vertex, ray, a, b), {vertex, ray, a, b});
            check(Kind::Angle, {arm, vertex, n}, n, i.number);
        }
        m_feet.push_back({n, *l});
        check(Kind::OnLine, {n, a, b}, n);
    }

    // A point on the perpendicular bisector of AB, at signed distance t from the midpoint.
    void onPerpBisector(const Intent& i)
    {
        const QStringList ab = splitPointNames(i.refs.value(0));
        if (ab.size() != 2 || !hasAll(ab))
            return (void)fail(i, QStringLiteral("onPerpBisector cần 2 điểm"));
        const QString mid = aux(QStringLiteral("tt"), QStringLiteral("trungdiem(%1, %2)").arg(ab[0], ab[1]), ab);
        const QString up = aux(QStringLiteral("tt"), QStringLiteral("vuonggoc(%1, %2, %3)").arg(mid, ab[0], ab[1]), {mid, ab[0], ab[1]});
        // A little way towards the reference: a circle through A and B then still meets the
        // other two sides of a triangle ABX inside them.
        double t = i.number != 0 ? i.number : 0.1 * numericLength(ab[0], ab[1]).value_or(3);
        // On the side of the reference point, when one is given.
        const auto pm = numeric(ab[0]), pn = numeric(ab[1]), pr = has(i.refs.value(1)) ? numeric(i.refs.value(1)) : std::nullopt;
        // t is the given distance, or when that is zero a tenth of |AB| (0.3 if the length cannot
        // be computed). t is negated when the reference point lies to the right of A→B, i.e. when
        // the cross product is negative.
        if (pm && pn && pr) {
            const QPointF d = *pn - *pm, w = *pr - *pm;
            if (d.x() * w.y() - d.y() * w.x() < 0)
                t = -t;
        }
        addPoint(i.name, QStringLiteral("cach_tu(%1, %2, %3)").arg(mid, up, codeParameter(t)), {mid, up});
        check(Kind::EqualLength, {i.name, ab[0], i.name, ab[1]}, i.name);
    }

    void offLine(const Intent& i)
    {
        const auto l = resolveLine(i.refs.value(0));
        if (!l)
            return (void)fail(i, QStringLiteral("offLine: đường %1 chưa có").arg(i.refs.value(0)));
        // The point is placed freely at the next default position; only the NonCollinear check
        // keeps it off the line.
        addFree(i.name, nextDefault());
        check(Kind::NonCollinear, {i.name, (*l)[0], (*l)[1]}, i.name);
    }

    void centre(const Intent& i)
    {
        const QStringList& v = i.refs;
        for (const QString& p : v)
            if (!has(p))
                return (void)fail(i, QStringLiteral("%1: đỉnh %2 chưa định nghĩa").arg(i.kind, p));
        // Each of the four kinds buildPoint sends here maps to its figure-code function.
        static const QHash<QString, QString> fn = {{"centroid", "trongtam"}, {"circumcenter", "tamngoai"},
                                                   {"incenter", "tamnoi"}, {"orthocenter", "tructam"}};
        const QString& n = i.name;
        addPoint(n, QStringLiteral("%1(%2, %3, %4)").arg(fn.value(i.kind), v[0], v[1], v[2]), v);
        check(Kind::NonCollinear, v, n);
        // The checks depend on the kind: the centroid is checked on the median to the midpoint of
        // v1v2, the circumcentre to be equidistant from the vertices, and the orthocentre on two
        // altitudes. The remaining incentre is checked to have equal distances to its three feet.
        if (i.kind == u"centroid") {
            const QString mid = aux(QStringLiteral("h"), QStringLiteral("trungdiem(%1, %2)").arg(v[1], v[2]), {v[1], v[2]});
            check(Kind::OnLine, {n, v[0], mid}, n);
        } else if (i.kind == u"circumcenter") {
            check(Kind::EqualLength, {n, v[0], n, v[1]}, n);
            check(Kind::EqualLength, {n, v[0], n, v[2]}, n);
        } else if (i.kind == u"orthocenter") {
            check(Kind::Perpendicular, {v[0], n, v[1], v[2]}, n);
            check(Kind::Perpendicular, {v[1], n, v[0], v[2]}, n);
        } else {
            QStringList feet;
            for (int k = 0; k < 3; ++k) {
                const QString& b = v[(k + 1) % 3];
                const QString& c = v[(k + 2) % 3];
                feet << aux(QStringLiteral("h"), QStringLiteral("hinhchieu(%1, %2, %3)").arg(n, b, c), {n, b, c});
            }
            check(Kind::EqualLength, {n, feet[0], n, feet[1]}, n);
            check(Kind::EqualLength, {n, feet[0], n, feet[2]}, n);
        }
    }

    void onLineKind(const Intent& i)
    {
        const QString& n = i.name;
        const QString& k = i.kind;
        // onSegment reads its line from refs[0]. tangencyPoint reads a circle from refs[0] and
        // uses its centre as the from point. The other kinds read a point, then a line.
        const bool lineFirst = k == u"onSegment";
        const bool circleFirst = k == u"tangencyPoint";
        QString from = lineFirst ? QString() : i.refs.value(0);
        std::optional<FigureCircle> circ;
        if (circleFirst) {
            circ = resolveCircle(from);
            if (!circ)
                return (void)fail(i, QStringLiteral("tangencyPoint: đường tròn %1 chưa có").arg(from));
            from = circ->centre;
        }
        const auto l = resolveLine(i.refs.value(lineFirst ? 0 : 1));
        if (!l || (!lineFirst && !has(from)))
            return (void)fail(i, QStringLiteral("%1: thiếu điểm hoặc đường %2").arg(k, i.refs.join(u',')));
        const QString a = (*l)[0], b = (*l)[1];
        if (k == u"perpFoot" || k == u"tangencyPoint") {
            addPoint(n, QStringLiteral("hinhchieu(%1, %2, %3)").arg(from, a, b), {from, a, b});
            m_feet.push_back({n, *l});
            check(Kind::OnLine, {n, a, b}, n);
            check(Kind::Perpendicular, {from, n, a, b}, n);
            if (circ)
                check(Kind::EqualLength, {from, n, from, circ->rim}, n);
            const auto pa = numeric(a), pb = numeric(b), pn = numeric(n);
            if (pa && pb && pn && !circ) {
                const double da = std::hypot(pa->x() - pn->x(), pa->y() - pn->y());
                const double db = std::hypot(pb->x() - pn->x(), pb->y() - pn->y());
                // The mark is drawn towards whichever of a and b is farther from the foot.
                rightMark(from, n, da > db ? a : b);
            }
        } else if (k == u"angleBisectorFoot") {
            addPoint(n, QStringLiteral("chan_phangiac(%1, %2, %3)").arg(from, a, b), {from, a, b});
            check(Kind::BisectorRatio, {n, from, a, b}, n);
        } else if (k == u"reflectLine") {
            addPoint(n, QStringLiteral("doixung_duong(%1, %2, %3)").arg(from, a, b), {from, a, b});
            check(Kind::Perpendicular, {from, n, a, b}, n);
            check(Kind::EqualLength, {a, from, a, n}, n);
        } else {
            // Without a positive number, the parameter cycles by which, e.g. which = 5 gives 0.72.
            // codeNumber writes it to four decimals.
            static const double cycle[] = {0.4, 0.72, 0.22, 0.85};
            const double t = i.number > 0 ? i.number : cycle[i.which % 4];
            addPoint(n, QStringLiteral("chia(%1, %2, %3)").arg(a, b, codeNumber(t)), {a, b});
            check(Kind::OnLine, {n, a, b}, n);
        }
    }

    void circlePoint(const Intent& i)
    {
        const QString& n = i.name;
        const QString& k = i.kind;
        // These kinds read the circle from refs[0]; the rest read it from refs[1], after a point
        // or line in refs[0].
        const bool circleFirst = k == u"onCircle" || k == u"externalToCircle" || k == u"arcMidpoint" || k == u"onArc"
                                 || k == u"commonTangentPoint" || k == u"atRadiusMultiple";
        const auto c = resolveCircle(i.refs.value(circleFirst ? 0 : 1));
        if (!c)
            return (void)fail(i, QStringLiteral("%1: đường tròn chưa có").arg(k));
        const QString O = c->centre, r = c->radius, rim = c->rim;
        const QStringList cuses = {O, r};
        auto onCircle = [&] { check(Kind::EqualLength, {O, n, O, rim}, n); };
        if (k == u"onCircle") {
            addPoint(n, QStringLiteral("tren_tron(%1, %2, %3)").arg(O, r, codeParameter(i.number)), cuses);
            return onCircle();
        }
        if (k == u"externalToCircle") {
            const auto o = numeric(O);
            const auto rad = numericRadius(*c);
            if (!o || !rad)
                return (void)fail(i, QStringLiteral("externalToCircle: chưa tính được đường tròn"));
            // The point is placed max(2r, r + 2) to the right of the centre (2.15r when which ==
            // 2), so it is outside by at least two units. E.g. r = 1.5 gives max(3, 3.5) = 3.5.
            const double a = i.which == 2 ? 2.15 : 2.0;
            addFree(n, *o + QPointF(std::max(a * *rad, *rad + 2), 0));
            return check(Kind::Outside, {n, O, rim}, n);
        }
        if (k == u"tangentPoint") {
            const QString from = i.refs.value(0);
            if (!has(from))
                return (void)fail(i, QStringLiteral("tangentPoint: điểm %1 chưa có").arg(from));
            // which selects one of the two tangent points from `from`. The radius to it is checked
            // perpendicular to the tangent, and the right angle is marked.
            addPoint(n, QStringLiteral("tieptuyen(%1, %2, %3, %4)").arg(from, O, r).arg(i.which), {from, O, r});
            onCircle();
            check(Kind::Perpendicular, {O, n, n, from}, n);
            return rightMark(from, n, O);
        }
        if (k == u"onArc") {
            // The midpoint of the chosen arc, then the midpoint of the arc from `a` to it that
            // leaves `b` out: a quarter of the way along (three quarters from a second point).
            const QString a = i.refs.value(1), b = i.refs.value(2), ref = i.refs.value(3);
            const QString refPoint = fig.circles.contains(ref) ? fig.circles.value(ref).centre : ref;
            if (!has(a) || !has(b) || !has(refPoint))
                return (void)fail(i, QStringLiteral("onArc: thiếu điểm"));
            const QString mid = aux(QStringLiteral("p"), QStringLiteral("trungdiem_cung(%1, %2, %3, %4, %5)").arg(O, a, b, refPoint).arg(i.which),
                                    {O, a, b, refPoint});
            // A number below 0.5 puts the point in the quarter of the arc next to a; otherwise
            // next to b.
            const bool nearA = i.number < 0.5;
            addPoint(n, QStringLiteral("trungdiem_cung(%1, %2, %3, %4, 0)").arg(O, nearA ? a : b, mid, nearA ? b : a), {O, a, b, mid});
            onCircle();
            check(Kind::OppositeSides, {nearA ? b : a, n, mid, O}, n);
            return check(Kind::Distinct, {n, nearA ? a : b}, n);
        }
        if (k == u"arcMidpoint") {
            const QString a = i.refs.value(1), b = i.refs.value(2), ref = i.refs.value(3);
            const QString refPoint = fig.circles.contains(ref) ? fig.circles.value(ref).centre : ref;
            if (!has(a) || !has(b) || !has(refPoint))
                return (void)fail(i, QStringLiteral("arcMidpoint: thiếu điểm"));
            addPoint(n, QStringLiteral("trungdiem_cung(%1, %2, %3, %4, %5)").arg(O, a, b, refPoint).arg(i.which), {O, a, b, refPoint});
            onCircle();
            return check(Kind::EqualLength, {n, a, n, b}, n);
        }
        if (k == u"atRadiusMultiple") {
            bool literal = false;
            const double radius = r.toDouble(&literal);
            // With a literal radius the distance becomes one number, e.g. 1.5 × 3 gives 4.5.
            // Otherwise the multiple scales the distance to the radius point.
            const QString distance = literal ? codeParameter(i.number * radius)
                                             : QStringLiteral("%1 * khoangcach(%2, %3)").arg(codeParameter(i.number), O, r);
            addPoint(n, QStringLiteral("tren_tron(%1, %2, 0)").arg(O, distance), cuses);
            // A multiple above 1 is checked to be outside the circle; otherwise the point only has
            // to differ from the centre.
            return check(i.number > 1 ? Kind::Outside : Kind::Distinct, i.number > 1 ? QStringList{n, O, rim} : QStringList{n, O}, n);
        }
        if (k == u"commonTangentPoint") {
            const auto c2 = resolveCircle(i.refs.value(1));
            if (!c2)
                return (void)fail(i, QStringLiteral("commonTangentPoint: đường tròn chưa có"));
            // An odd which takes the tangency point on the second circle, checked against that
            // circle. With a partner point, the tangent segment is drawn and marked at both ends.
            const bool second = i.which & 1;
            const FigureCircle& mine = second ? *c2 : *c;
            addPoint(n, QStringLiteral("tiepdiem_chung(%1, %2, %3, %4, %5)").arg(O, r, c2->centre, c2->radius).arg(i.which),
                     {O, r, c2->centre, c2->radius});
            check(Kind::EqualLength, {mine.centre, n, mine.centre, mine.rim}, n);
            const QString partner = i.refs.value(2);
            if (second && has(partner)) {
                check(Kind::Perpendicular, {c2->centre, n, n, partner}, n);
                check(Kind::Perpendicular, {O, partner, partner, n}, n);
                segment(partner, n);
                rightMark(partner, n, c2->centre);
                rightMark(n, partner, O);
            }
            return;
        }
        if (k == u"circleIntersection") {
            const auto c2 = resolveCircle(i.refs.value(1));
            const auto c1 = resolveCircle(i.refs.value(0));
            if (!c1 || !c2)
                return (void)fail(i, QStringLiteral("circleIntersection: đường tròn chưa có"));
            // May rewrite the second centre's statement before the intersection is written, so
            // that the two circles cross.
            separateCentres(*c1, *c2);
            addPoint(n, QStringLiteral("giao_2_tron(%1, %2, %3, %4, %5)").arg(c1->centre, c1->radius, c2->centre, c2->radius).arg(i.which),
                     {c1->centre, c1->radius, c2->centre, c2->radius});
            check(Kind::EqualLength, {c1->centre, n, c1->centre, c1->rim}, n);
            return check(Kind::EqualLength, {c2->centre, n, c2->centre, c2->rim}, n);
        }
        const auto l = resolveLine(i.refs.value(0));
        if (!l)
            return (void)fail(i, QStringLiteral("%1: đường %2 chưa có").arg(k, i.refs.value(0)));
        const QString a = (*l)[0], b = (*l)[1];
        QString expr;
        if (k == u"secondIntersection") {
            const auto rad = numericRadius(*c);
            const auto o = numeric(O);
            QString other;
            // Looks for a line end already on the circle (within 1e-6) and asks for the other
            // crossing. With none, crossing index 1 is used.
            for (const QString& e : {a, b}) {
                const auto p = numeric(e);
                if (p && o && rad && std::abs(std::hypot(p->x() - o->x(), p->y() - o->y()) - *rad) < 1e-6 && other.isEmpty())
                    other = e;
            }
            expr = other.isEmpty() ? QStringLiteral("giao_dt_tron(%1, %2, %3, %4, 1)").arg(a, b, O, r)
                                   : QStringLiteral("giao_dt_tron2(%1, %2, %3, %4, %5)").arg(a, b, O, r, other);
            if (!other.isEmpty())
                check(Kind::Distinct, {n, other}, n);
        } else if (k == u"lineCircle") {
            expr = QStringLiteral("giao_dt_tron(%1, %2, %3, %4, %5)").arg(a, b, O, r).arg(i.which);
        } else {
            return (void)fail(i, QStringLiteral("Không dựng được điểm kiểu %1").arg(k));
        }
        addPoint(n, expr, {a, b, O, r});
        // Remembered so a drawn chord is extended if the point falls beyond its ends.
        m_feet.push_back({n, *l});
        onCircle();
        check(Kind::OnLine, {n, a, b}, n);
    }

    // Two circles said to meet: a free second centre is moved so that they do.
    void separateCentres(const FigureCircle& c1, const FigureCircle& c2)
    {
        bool n1 = false, n2 = false;
        const double r1 = c1.radius.toDouble(&n1), r2 = c2.radius.toDouble(&n2);
        const auto o1 = numeric(c1.centre), o2 = numeric(c2.centre);
        // Only literal radii with computable centres are adjusted, and only when the second centre
        // is a free point.
        if (!n1 || !n2 || !o1 || !o2 || !fig.freePoints.contains(c2.centre))
            return;
        const double d = std::hypot(o2->x() - o1->x(), o2->y() - o1->y());
        // Left alone when |r1 − r2| < d < r1 + r2, with 5% margins. That is the range in which the
        // two circles cross at two points.
        if (d > 1.05 * std::abs(r1 - r2) && d < 0.95 * (r1 + r2))
            return;
        // The second centre is moved onto the horizontal through o1, at the mean of |r1 − r2| and
        // r1 + r2. E.g. r1 = 3 and r2 = 2 put it 3 to the right, between 1 and 5.
        const QPointF at = *o1 + QPointF((std::abs(r1 - r2) + r1 + r2) / 2, 0);
        // The statement text and m_freeAt are updated together, so layout reads the moved
        // position.
        for (CodeLine& l : fig.points)
            if (l.defines == c2.centre)
                l.text = QStringLiteral("%1 = (%2, %3)").arg(c2.centre, codeNumber(at.x()), codeNumber(at.y()));
        m_freeAt.insert(c2.centre, at);
    }

    // Parts of the figure that share no point and no stated relation ("Cho tam giác ABC và tam
    // giác DEF") would be drawn over each other from the same templates: each part that
    // overlaps the parts before it is moved right, 2 units clear of them. A part is moved by
    // moving its free points, so every construction in it moves along.
    void layOutSideBySide()
    {
        QHash<QString, QString> parent;
        // Follows parent links to the representative and stores it for n, shortening later
        // lookups. A name with no entry is its own root.
        std::function<QString(const QString&)> root = [&](const QString& n) {
            QString r = n;
            while (parent.value(r, r) != r)
                r = parent.value(r);
            parent.insert(n, r);
            return r;
        };
        // Links every defined name in the list to the root of the first one. Undefined entries,
        // such as literal radii, are skipped.
        auto join = [&](const QStringList& names) {
            QString first;
            for (const QString& n : names) {
                if (!has(n))
                    continue;
                if (first.isEmpty())
                    first = root(n);
                else
                    parent.insert(root(n), first);
            }
        };
        // Points join with what they use, shapes and marks with their points, and checks with
        // theirs. A check relating two triangles therefore keeps them in one part.
        for (const CodeLine& l : fig.points)
            join(QStringList(l.uses) << l.defines);
        for (const std::vector<CodeLine>* list : {&fig.shapes, &fig.marks})
            for (const CodeLine& l : *list)
                join(l.uses);
        for (const GeometryCheck& c : fig.checks)
            join(c.p);
        QStringList order;      // group roots, by their first free point
        // One entry per part that has a free point, in statement order. Parts made only of
        // constructed points have nothing to move and are not listed.
        for (const CodeLine& l : fig.points)
            if (fig.freePoints.contains(l.defines) && !order.contains(root(l.defines)))
                order << root(l.defines);
        if (order.size() < 2)
            return;
        const CompiledFigure compiled = compileFigureCode(fig.code());
        // A figure that does not compile is left where it is.
        if (!compiled.errs.empty())
            return;
        struct Box {
            // The box starts inverted, so empty() holds until a point is added.
            double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
            bool empty() const { return left > right; }
            void add(double x, double y, double r)
            {
                left = std::min(left, x - r), right = std::max(right, x + r);
                bottom = std::min(bottom, y - r), top = std::max(top, y + r);
            }
            void add(const Box& b)
            {
                if (!b.empty())
                    add(b.left, b.bottom, 0), add(b.right, b.top, 0);
            }
            // True when the two boxes overlap once widened by margin on each side.
            bool meets(const Box& b, double margin) const
            {
                return !empty() && !b.empty() && b.left < right + margin && left - margin < b.right
                       && b.bottom < top + margin && bottom - margin < b.top;
            }
        };
        auto box = [&](const QString& group) {
            Box b;
            for (auto it = compiled.pts.begin(); it != compiled.pts.end(); ++it)
                if (root(it.key()) == group)
                    b.add(it->x, it->y, 0);
            // A circle widens its centre's part by its radius.
            for (const Circle& c : compiled.circles)
                if (root(c.c) == group) {
                    const Vec3 o = compiled.pts.value(c.c);
                    b.add(o.x, o.y, c.r);
                }
            return b;
        };
        Box placed = box(order.front());
        for (int g = 1; g < order.size(); ++g) {
            Box b = box(order[g]);
            // A part more than 0.5 clear of everything placed stays where it is and is added to
            // the placed box.
            if (!b.meets(placed, 0.5)) {
                placed.add(b);
                continue;
            }
            // dx moves the part's left edge to 2 units right of the placed box. E.g. placed.right
            // = 4 and b.left = −3 give dx = 9.
            const double dx = placed.right + 2 - b.left;
            // Only the part's free points are moved and rewritten; constructed points are
            // recomputed from them when the code is compiled again.
            for (CodeLine& l : fig.points) {
                if (!fig.freePoints.contains(l.defines) || root(l.defines) != order[g])
                    continue;
                const QPointF at = m_freeAt.value(l.defines) + QPointF(dx, 0);
                m_freeAt.insert(l.defines, at);
                l.text = QStringLiteral("%1 = (%2, %3)").arg(l.defines, codeNumber(at.x()), codeNumber(at.y()));
            }
            // The box is shifted by the same dx instead of being measured again.
            b.left += dx;
            b.right += dx;
            placed.add(b);
        }
    }

    // A foot or an intersection beyond the end of a drawn segment: the segment is extended
    // with a dashed piece to it.
    void addExtensions()
    {
        for (const auto& [p, ends] : m_feet) {
            // Only lines whose two ends form a drawn segment are considered.
            if (!fig.segmentsDrawn.contains(pairKey(ends[0], ends[1])))
                continue;
            const auto a = numeric(ends[0]), b = numeric(ends[1]), q = numeric(p);
            if (!a || !b || !q)
                continue;
            const QPointF d = *b - *a;
            const double len2 = QPointF::dotProduct(d, d);
            if (len2 < 1e-12)
                continue;
            // t places p along ab, 0 at a and 1 at b. Beyond −0.001 or 1.001 the segment is
            // continued, dashed, from the nearer end to p. E.g. t = 1.4 dashes from ends[1] to p.
            const double t = QPointF::dotProduct(*q - *a, d) / len2;
            if (t < -0.001)
                segment(ends[0], p, true);
            else if (t > 1.001)
                segment(ends[1], p, true);
        }
    }
};

} // namespace

// Twelve significant digits, with non-finite or near-zero values written as "0". E.g. √3/2 is
// written 0.866025403784, not 0.866.
QString codeParameter(double value)
{
    if (!std::isfinite(value) || std::abs(value) < 1e-12)
        return QStringLiteral("0");
    return QString::number(value, 'g', 12);
}

QString codeNumber(double value)
{
    if (!std::isfinite(value) || std::abs(value) < 5e-5)
        return QStringLiteral("0");
    // Four decimals, then trailing zeros and a bare dot are removed: 2.5 gives "2.5000" and then
    // "2.5", and 3 gives "3".
    QString s = QString::number(value, 'f', 4);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    // A small negative value that still rounds to "-0.0000" ends as "-0" after the trimming, and
    // is returned as "0".
    return s == u"-0" ? QStringLiteral("0") : s;
}

PlaneFigure buildPlaneFigure(const std::vector<Intent>& intents)
{
    Builder b;
    // Intents are built in the order orderIntents returns, not the order given. finish then runs
    // once.
    for (const Intent& i : orderIntents(intents))
        b.build(i);
    b.finish();
    return std::move(b.fig);
}

} // namespace brivo::figures::problem
