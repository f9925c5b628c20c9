// Circles: given circles, circumscribed and inscribed circles, diameters, chords, points on
// circles, secants, tangents and two circles that meet.
#include "figures/problem/PlaneRule.h"
#include "figures/problem/PointConditions.h"
#include "figures/problem/TextRepairs.h"

#include <QSet>

#include <cmath>
#include <numbers>

namespace brivo::figures::problem {
namespace {

// A radius written in the text: a number (with its unit), or a letter (R gives 3, r gives 2).
double radiusValue(const QString& text)
{
    static const QRegularExpression num(QStringLiteral("(\\d+(?:[.,]\\d+)?)"));
    const auto m = num.match(text);
    if (m.hasMatch()) {
        QString n = m.captured(1);
        n.replace(u',', u'.');
        const double v = n.toDouble();
        if (v > 0)
            return v;
    }
    return text.trimmed().startsWith(u'r') ? 2 : 3;
}

void givenCircle(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString name = m.captured(u"circle").isEmpty() ? m.captured(u"centre") : m.captured(u"circle");
    const QString radius = m.captured(u"circle").isEmpty() ? m.captured(u"centreRadius") : m.captured(u"radius");
    // "(A; AB)", "tâm A bán kính BC": the radius is a segment of the figure.
    const QStringList segment = splitPointNames(radius.trimmed());
    if (segment.size() == 2 && segment.join(QString()) == radius.trimmed()) {
        if (segment[0] == segment[1])
            return;
        if (segment.contains(name))
            out.push_back(circleIntent(name, QStringLiteral("centerThrough"), {segment[0] == name ? segment[1] : segment[0]}));
        else
            out.push_back(circleIntent(name, QStringLiteral("centerSegment"), segment));
        noteCircle(name, ctx);
        return;
    }
    out.push_back(circleIntent(name, QStringLiteral("centerRadius"), {}, radiusValue(radius)));
    noteCircle(name, ctx);
}

void circumcircle(const QString& circle, const QString& triangle, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList v = splitPointNames(triangle);
    if (v.size() != 3 || v.contains(circle))
        return;
    out.push_back(circleIntent(circle.isEmpty() ? QStringLiteral("(%1)").arg(triangle) : circle, QStringLiteral("through3"), v));
    if (!circle.isEmpty()) {
        noteCircle(circle, ctx);
        ctx.defined.insert(circle);
    }
}

void triangleInCircle(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    circumcircle(m.captured(u"circle").isEmpty() ? m.captured(u"centre") : m.captured(u"circle"), m.captured(u"triangle"), ctx,
                 out);
}

void circleAroundTriangle(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    circumcircle(m.captured(u"circle").isEmpty() ? m.captured(u"centre") : m.captured(u"circle"), m.captured(u"triangle"), ctx,
                 out);
}

void incircle(const QString& circle, const QString& triangle, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList v = splitPointNames(triangle);
    if (v.size() != 3 || circle.isEmpty() || v.contains(circle))
        return;
    out.push_back(circleIntent(circle, QStringLiteral("inscribedIn"), v));
    noteCircle(circle, ctx);
    ctx.defined.insert(circle);
}

void triangleAroundCircle(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    incircle(m.captured(u"circle").isEmpty() ? m.captured(u"centre") : m.captured(u"circle"), m.captured(u"triangle"), ctx, out);
}

void circleInTriangle(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    incircle(m.captured(u"circle").isEmpty() ? m.captured(u"centre") : m.captured(u"circle"), m.captured(u"triangle"), ctx, out);
}

void diameterEnd(const QString& segment, const QString& named, RuleContext& ctx, std::vector<Intent>& out);

void diameterCircle(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    QString name = m.captured(u"circle").isEmpty() ? m.captured(u"centre") : m.captured(u"circle");
    const QString diameter = m.captured(u"diameter");
    // "nội tiếp đường tròn (O), đường kính AD": a diameter drawn from a point already on a circle
    // met before, not the circle's definition.
    const QStringList ends = splitPointNames(diameter);
    if (!m.captured(u"circle").isEmpty() && ctx.circles.contains(name) && ends.size() == 2 && ctx.knows(ends[0])
        && !ctx.knows(ends[1])) {
        diameterEnd(diameter, name, ctx, out);
        return;
    }
    if (name.isEmpty())
        name = QStringLiteral("(%1)").arg(diameter);
    else if (splitPointNames(diameter).contains(name))
        return;
    out.push_back(circleIntent(name, QStringLiteral("diameter"), splitPointNames(diameter)));
    noteCircle(name, ctx);
    ctx.defined.insert(name);
}

// "Đường tròn đường kính BC cắt AB, AC lần lượt tại D, E".
void diameterCircleCutsSides(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    diameterCircle(m, ctx, out);
    if (out.empty())
        return;
    const QString circle = out.back().name;
    const QStringList sides = splitNameList(m.captured(u"sides"));
    const QStringList points = splitNameList(m.captured(u"points"));
    if (sides.size() != points.size()) {
        out.clear();
        return;
    }
    for (int i = 0; i < sides.size(); ++i) {
        out.push_back(pointIntent(points[i], QStringLiteral("secondIntersection"), {sides[i], circle}));
        ctx.defined.insert(points[i]);
    }
}

void externalPoint(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString circle = m.captured(u"circle").isEmpty() ? ctx.onlyCircle() : m.captured(u"circle");
    if (circle.isEmpty() || ctx.defined.contains(m.captured(u"point")))
        return;
    out.push_back(pointIntent(m.captured(u"point"), QStringLiteral("externalToCircle"), {circle}));
    ctx.defined.insert(m.captured(u"point"));
    ctx.provisional.insert(m.captured(u"point")); // "… sao cho OA = 2R" may still fix it
}

void tangentsFromPoint(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString from = m.captured(u"from");
    const QString circle = m.captured(u"circle").isEmpty() ? ctx.onlyCircle() : m.captured(u"circle");
    if (circle.isEmpty())
        return;
    if (!ctx.defined.contains(from)) {
        out.push_back(pointIntent(from, QStringLiteral("externalToCircle"), {circle}, 2));
        ctx.defined.insert(from);
        ctx.provisional.insert(from); // placed only to be outside; a later statement may fix it
    }
    int which = 0;
    for (const QString& seg : {m.captured(u"first"), m.captured(u"second")}) {
        const QStringList p = splitPointNames(seg);
        if (p.size() != 2)
            continue;
        if (p[0] != from && p[1] != from) {
            out.clear();
            return;
        }
        const QString touch = p[0] == from ? p[1] : p[0];
        out.push_back(pointIntent(touch, QStringLiteral("tangentPoint"), {from, circle}, which++));
        out.push_back(connectIntent(from, touch));
        ctx.defined.insert(touch);
    }
}

// "… và tiếp tuyến AB (B là tiếp điểm)": the note names the touching point; the other end is the
// point outside the circle.
void tangentWithNote(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString circle = ctx.onlyCircle();
    const QStringList ends = splitPointNames(m.captured(u"tangent"));
    const QString touch = m.captured(u"touch");
    if (circle.isEmpty() || ends.size() != 2 || !ends.contains(touch) || ends.contains(circle) || ctx.defined.contains(touch))
        return;
    tangentsFrom(ends[0] == touch ? ends[1] : ends[0], {touch}, circle, ctx, out);
}

// "M là điểm chính giữa cung BC (không chứa A)", "… cung nhỏ AB": the arc is told by a point
// it holds or leaves out, or by its size (the minor arc lies across the chord from the centre).
void arcMidpoint(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    QString circle = ctx.onlyCircle();
    if (!m.captured(u"circumcircle").isEmpty()) {
        const QString triangle = m.captured(u"triangle").isEmpty()
                                     ? (ctx.triangles.size() == 1 ? ctx.triangles.front() : QString())
                                     : m.captured(u"triangle");
        const QStringList v = splitPointNames(triangle);
        if (v.size() != 3 || v.contains(m.captured(u"point")))
            return;
        circle = QStringLiteral("(%1)").arg(triangle);
        if (!ctx.circles.contains(circle)) {
            out.push_back(circleIntent(circle, QStringLiteral("through3"), v));
            noteCircle(circle, ctx);
        }
    }
    const QStringList ends = splitPointNames(m.captured(u"arc"));
    if (circle.isEmpty() || ends.size() != 2 || ends.contains(m.captured(u"point")))
        return;
    const bool major = m.captured(u"size").trimmed() == u"lớn";
    QString ref = m.captured(u"reference");
    int containing = m.captured(u"excluded").isEmpty() ? 1 : 0;
    if (ref.isEmpty()) {
        ref = circle; // the centre: the major arc is on its side
        containing = major ? 1 : 0;
    }
    out.push_back(pointIntent(m.captured(u"point"), QStringLiteral("arcMidpoint"), {circle, ends[0], ends[1], ref}, containing));
    ctx.defined.insert(m.captured(u"point"));
}

// "M là điểm bất kì trên cung nhỏ BC", "Lấy điểm M thuộc cung BC không chứa A", "Trên cung lớn
// AB lấy điểm C": the point a quarter of the way along the arc, so it stays on that arc.
void onArc(const QString& list, const QString& size, const QString& chord, const QString& notContaining, const QString& ref,
           RuleContext& ctx, std::vector<Intent>& out)
{
    const QString circle = ctx.onlyCircle();
    const QStringList ends = splitPointNames(chord);
    if (circle.isEmpty() || ends.size() != 2 || ends[0] == ends[1])
        return;
    const QStringList points = splitNameList(list);
    QString reference = ref;
    int containing = notContaining.isEmpty() ? 1 : 0;
    if (reference.isEmpty()) {
        if (size.isEmpty())
            return;         // "cung BC" alone does not say which of the two arcs
        reference = circle; // the centre lies on the side of the major arc
        containing = size.trimmed() == u"lớn" ? 1 : 0;
    }
    std::vector<Intent> local;
    int k = 0;
    for (const QString& p : points) {
        if (splitPointNames(p).size() != 1 || ends.contains(p) || p == reference
            || (ctx.defined.contains(p) && !ctx.provisional.contains(p)))
            return;
        local.push_back(
            pointIntent(p, QStringLiteral("onArc"), {circle, ends[0], ends[1], reference}, containing, 0.25 + 0.5 * k++));
    }
    for (const QString& p : points)
        ctx.defined.insert(p);
    out.insert(out.end(), local.begin(), local.end());
}

void pointsOnCircle(const QString& list, const QString& circle, RuleContext& ctx, std::vector<Intent>& out)
{
    constexpr double kAngles[] = {100, 230, 320, 20, 160, 60, 280};
    if (circle.isEmpty())
        return;
    for (const QString& p : splitNameList(list)) {
        if (splitPointNames(p).size() != 1 || p == circle || ctx.defined.contains(p))
            return;
        const int k = ctx.pointsOnCircle[circle]++;
        out.push_back(pointIntent(p, QStringLiteral("onCircle"), {circle}, k, kAngles[k % 7] * std::numbers::pi / 180));
        ctx.defined.insert(p);
        ctx.placedOnCircle.insert(p);
    }
}

void onCirclePoint(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    pointsOnCircle(m.captured(u"points"), m.captured(u"circle").isEmpty() ? ctx.onlyCircle() : m.captured(u"circle"), ctx, out);
}

// "dây AB" of the only circle: both ends on it.
// The length of chord AB as a multiple of the radius of its circle, from "AB = 8 cm" with
// "(O; 5 cm)", or "AB = R", "AB = R√3" with "(O; R)"; -1 when the text does not give it.
double chordOverRadius(const QString& chord, const QString& circle, const RuleContext& ctx)
{
    const QString c = QRegularExpression::escape(circle), ab = QRegularExpression::escape(chord);
    const QRegularExpression written =
        engineRegex(QStringLiteral("\\(%1\\s*;\\s*(?<bracketed>[^)]+)\\)|tâm\\s+%1\\s*,?\\s*bán "
                                   "kính\\s+(?<stated>\\d+(?:[.,]\\d+)?\\s*(?:cm|mm|dm|m)?|[A-Za-z])(?![\\pL0-9])"
                                   "|\\(%1\\)\\s*,?\\s*(?:có\\s+)?đường "
                                   "kính\\s+(?:[A-Z][0-9]?'*){2}\\s*=\\s*2\\s*(?<halfDiameter>[A-Za-z])(?![\\pL0-9'])")
                        .arg(c));
    const QRegularExpression stated = engineRegex(
        QStringLiteral("(?<![A-Za-z0-9'])%1\\s*=\\s*(?:(?<length>\\d+(?:[.,]\\d+)?\\s*(?:cm|mm|dm|m)?)(?![\\pL0-9])|(?<multiple>"
                       "\\d+(?:[.,]\\d+)?)?\\s*(?<radius>[A-Za-z])\\s*(?:√\\s*(?<root>\\d+))?(?![\\pL0-9']))")
            .arg(ab));
    const auto r = written.match(ctx.problem), l = stated.match(ctx.problem);
    if (!r.hasMatch() || !l.hasMatch())
        return -1;
    const QString radius = (!r.captured(u"bracketed").isEmpty() ? r.captured(u"bracketed")
                            : !r.captured(u"stated").isEmpty()  ? r.captured(u"stated")
                                                                : r.captured(u"halfDiameter"))
                               .trimmed();
    if (!l.captured(u"length").isEmpty())
        return literalLength(l.captured(u"length")) / literalLength(radius);
    if (l.captured(u"radius") != radius)
        return -1;
    const double k = l.captured(u"multiple").isEmpty() ? 1 : QString(l.captured(u"multiple")).replace(u',', u'.').toDouble();
    return k * (l.captured(u"root").isEmpty() ? 1 : std::sqrt(l.captured(u"root").toDouble()));
}

// "Lấy điểm C thuộc (O) sao cho AC = R": C is A turned about the centre by the angle the chord
// AC subtends.
void onCircleAtChord(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString p = m.captured(u"point"), circle = ctx.circleNamed(m.captured(u"circle"));
    const QStringList chordEnds = splitPointNames(m.captured(u"chord"));
    if (circle.isEmpty() || chordEnds.size() != 2 || !chordEnds.contains(p) || !ctx.fresh(p))
        return;
    const QString from = chordEnds[0] == p ? chordEnds[1] : chordEnds[0];
    const double k = chordOverRadius(m.captured(u"chord"), circle, ctx);
    if (from == p || from == circle || !(k > 0 && k < 2))
        return;
    out.push_back(pointIntent(p, QStringLiteral("rotate"), {from, circle}, 0, 2 * std::asin(k / 2) * 180 / std::numbers::pi));
    out.push_back(connectIntent(from, p));
    ctx.defined.insert(p);
    ctx.placedOnCircle.insert(p);
    ctx.conditionRead = true;
}

void chord(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString circle = ctx.onlyCircle();
    const QStringList ends = splitPointNames(m.captured(u"chord"));
    if (circle.isEmpty() || ends.size() != 2 || ctx.defined.contains(ends[0]) || ctx.defined.contains(ends[1]))
        return;
    pointsOnCircle(ends.join(QStringLiteral(", ")), circle, ctx, out);
    // A chord of a stated length: B is A turned about the centre by the angle the chord subtends.
    const double k = chordOverRadius(m.captured(u"chord"), circle, ctx);
    if (k > 0 && k < 2)
        for (Intent& i : out)
            if (i.op == Intent::Op::AddPoint && i.name == ends[1])
                i = pointIntent(ends[1], QStringLiteral("rotate"), {ends[0], circle}, 0,
                                2 * std::asin(k / 2) * 180 / std::numbers::pi);
    out.push_back(connectIntent(ends[0], ends[1]));
}

// "hai dây AB, CD cắt nhau tại M": the four ends alternate around the circle so that the chords
// cross inside it, and M is where they meet.
void chordsMeet(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString circle = ctx.onlyCircle();
    const QStringList first = splitPointNames(m.captured(u"first")), second = splitPointNames(m.captured(u"second"));
    const QString meet = m.captured(u"point");
    const QStringList ends = first + second;
    if (circle.isEmpty() || first.size() != 2 || second.size() != 2 || QSet<QString>(ends.begin(), ends.end()).size() != 4
        || ends.contains(meet) || ends.contains(circle) || ctx.defined.contains(meet))
        return;
    for (const QString& p : ends)
        if (ctx.defined.contains(p))
            return;
    // A, B, C, D: A C B D around the circle, and neither chord a diameter, so that the chords
    // do not meet at the centre.
    constexpr double kAngles[] = {110, 310, 200, 30};
    for (int k = 0; k < 4; ++k) {
        out.push_back(pointIntent(ends[k], QStringLiteral("onCircle"), {circle}, ctx.pointsOnCircle[circle]++,
                                  kAngles[k] * std::numbers::pi / 180));
        ctx.defined.insert(ends[k]);
    }
    out.push_back(connectIntent(first[0], first[1]));
    out.push_back(connectIntent(second[0], second[1]));
    out.push_back(pointIntent(meet, QStringLiteral("intersection"), {m.captured(u"first"), m.captured(u"second")}));
    ctx.defined.insert(meet);
}

void onCircleTake(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    pointsOnCircle(m.captured(u"points"), m.captured(u"circle").isEmpty() ? ctx.onlyCircle() : m.captured(u"circle"), ctx, out);
}

// "AM cắt (O) tại D", "tia AO cắt đường tròn (O) tại điểm thứ hai D", "… tại D và E".
void lineCutsCircle(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString line = m.captured(u"line");
    const QString circle = m.captured(u"circle").isEmpty() ? ctx.onlyCircle() : m.captured(u"circle");
    const QStringList ends = splitPointNames(line);
    QStringList points{m.captured(u"point")};
    if (!m.captured(u"secondPoint").isEmpty())
        points << m.captured(u"secondPoint");
    if (circle.isEmpty())
        return;
    if (points.size() == 1) {
        if (ends.contains(points[0]))
            return;
        // "Tia OI cắt đường tròn tại M": from the centre, the meeting on I's side.
        if (ends.size() == 2 && ends[0] == circle && ends[1] != circle) {
            out.push_back(pointIntent(points[0], QStringLiteral("lineCircle"), {line, circle}, 1));
            ctx.defined.insert(points[0]);
            return;
        }
        out.push_back(pointIntent(points[0], QStringLiteral("secondIntersection"), {line, circle}));
        ctx.defined.insert(points[0]);
        return;
    }
    int which = 0;
    for (const QString& p : points) {
        if (ends.contains(p))
            continue;
        out.push_back(pointIntent(p, QStringLiteral("lineCircle"), {line, circle}, which++));
        ctx.defined.insert(p);
    }
}

// "Vẽ đường kính AD (của (O))": D is the reflection of A in the centre.
void diameterEnd(const QString& segment, const QString& named, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString circle = named.isEmpty() ? ctx.onlyCircle() : named;
    const QStringList ends = splitPointNames(segment);
    if (circle.isEmpty() || ends.size() != 2 || ends.contains(circle))
        return;
    if (!ctx.defined.contains(ends[0]))
        pointsOnCircle(ends[0], circle, ctx, out);
    out.push_back(pointIntent(ends[1], QStringLiteral("reflectPoint"), {ends[0], circle}));
    out.push_back(connectIntent(ends[0], ends[1]));
    ctx.defined.insert(ends[1]);
}

// "Vẽ đường kính AD (của (O))", "… đường kính AB của (O) và đường kính AC của (O')".
void diameterEndpoint(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    diameterEnd(m.captured(u"diameter"), m.captured(u"circle"), ctx, out);
    if (!m.captured(u"secondDiameter").isEmpty())
        diameterEnd(m.captured(u"secondDiameter"), m.captured(u"secondCircle"), ctx, out);
}

// "dây CD vuông góc với AB tại H": H on AB, C and D where the perpendicular at H meets the circle.
void perpChord(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString circle = m.captured(u"circle").isEmpty() ? ctx.onlyCircle() : m.captured(u"circle");
    const QStringList chord = splitPointNames(m.captured(u"chord"));
    const QString foot = m.captured(u"foot");
    if (circle.isEmpty() || chord.size() != 2 || chord.contains(foot))
        return;
    // A foot at an end of the line ("… vuông góc với OA tại A") is placed by another statement.
    if (!ctx.defined.contains(foot) && !splitPointNames(m.captured(u"to")).contains(foot)) {
        out.push_back(pointIntent(foot, QStringLiteral("onSegment"), {m.captured(u"to")}, 0, 0.3));
        ctx.defined.insert(foot);
    }
    const QString line = QStringLiteral("d_") + foot;
    out.push_back(lineIntent(line, QStringLiteral("perpThrough"), {foot, m.captured(u"to")}));
    out.push_back(pointIntent(chord[0], QStringLiteral("lineCircle"), {line, circle}, 0));
    out.push_back(pointIntent(chord[1], QStringLiteral("lineCircle"), {line, circle}, 1));
    out.push_back(connectIntent(chord[0], chord[1]));
    ctx.defined.insert(chord[0]);
    ctx.defined.insert(chord[1]);
}

void tangentAtCuts(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString at = m.captured(u"at");
    const QString circle = m.captured(u"circle").isEmpty() ? ctx.onlyCircle() : m.captured(u"circle");
    if (circle.isEmpty())
        return;
    const QString line = QStringLiteral("t_") + at;
    out.push_back(lineIntent(line, QStringLiteral("tangentAt"), {at, circle}));
    const std::pair<QString, QString> cuts[] = {{m.captured(u"cut"), m.captured(u"cutAt")},
                                                {m.captured(u"secondCut"), m.captured(u"secondCutAt")}};
    for (const auto& [cut, point] : cuts) {
        if (cut.isEmpty())
            continue;
        out.push_back(pointIntent(point, QStringLiteral("intersection"), {line, cut}));
        ctx.defined.insert(point);
    }
}

void tangentsAtMeet(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString circle = m.captured(u"circle").isEmpty() ? ctx.onlyCircle() : m.captured(u"circle");
    if (circle.isEmpty())
        return;
    const QString l1 = QStringLiteral("t_") + m.captured(u"first"), l2 = QStringLiteral("t_") + m.captured(u"second");
    out.push_back(lineIntent(l1, QStringLiteral("tangentAt"), {m.captured(u"first"), circle}));
    out.push_back(lineIntent(l2, QStringLiteral("tangentAt"), {m.captured(u"second"), circle}));
    out.push_back(pointIntent(m.captured(u"point"), QStringLiteral("intersection"), {l1, l2}));
    out.push_back(connectIntent(m.captured(u"point"), m.captured(u"first")));
    out.push_back(connectIntent(m.captured(u"point"), m.captured(u"second")));
    ctx.defined.insert(m.captured(u"point"));
}

// "Tiếp tuyến tại C cắt các tiếp tuyến tại A và B lần lượt ở D và E": the tangent at C meets
// the tangent at each other point in the point named for it.
void tangentAtCutsTangents(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString circle = ctx.circleNamed(m.captured(u"circle"));
    const QString at = m.captured(u"at");
    if (circle.isEmpty())
        return;
    const QStringList others = m.captured(u"secondOther").isEmpty()
                                   ? QStringList{m.captured(u"other")}
                                   : QStringList{m.captured(u"other"), m.captured(u"secondOther")};
    const QStringList meets = m.captured(u"secondMeet").isEmpty() ? QStringList{m.captured(u"meet")}
                                                                  : QStringList{m.captured(u"meet"), m.captured(u"secondMeet")};
    if (others.size() != meets.size() || others.contains(at))
        return;
    const QString base = QStringLiteral("t_") + at;
    out.push_back(lineIntent(base, QStringLiteral("tangentAt"), {at, circle}));
    for (int k = 0; k < others.size(); ++k) {
        if (meets[k] == at || others.contains(meets[k]) || ctx.defined.contains(meets[k]))
            continue;
        const QString line = QStringLiteral("t_") + others[k];
        out.push_back(lineIntent(line, QStringLiteral("tangentAt"), {others[k], circle}));
        out.push_back(pointIntent(meets[k], QStringLiteral("intersection"), {base, line}));
        out.push_back(connectIntent(meets[k], at));
        out.push_back(connectIntent(meets[k], others[k]));
        ctx.defined.insert(meets[k]);
    }
}

// "Tiếp tuyến tại M cắt Ax, By lần lượt tại C và D": the tangent at M meets two lines drawn
// before (named rays such as Ax, or lines through two points) in the points named in turn.
void tangentAtCutsTwoLines(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString circle = ctx.circleNamed(m.captured(u"circle"));
    const QString at = m.captured(u"at");
    const QStringList lines{m.captured(u"line"), m.captured(u"secondLine")};
    const QStringList meets{m.captured(u"point"), m.captured(u"secondPoint")};
    if (circle.isEmpty() || at == circle || lines[0] == lines[1] || meets[0] == meets[1] || meets.contains(at))
        return;
    for (int k = 0; k < 2; ++k) {
        const bool named = lines[k].back().isLower();
        if ((named && !ctx.namedLines.contains(lines[k])) || ctx.defined.contains(meets[k])
            || splitPointNames(lines[k]).contains(meets[k]))
            return;
    }
    const QString base = QStringLiteral("t_") + at;
    out.push_back(lineIntent(base, QStringLiteral("tangentAt"), {at, circle}));
    for (int k = 0; k < 2; ++k) {
        out.push_back(pointIntent(meets[k], QStringLiteral("intersection"), {base, lines[k]}));
        out.push_back(connectIntent(meets[k], at));
        ctx.defined.insert(meets[k]);
    }
}

void twoCirclesMeet(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString c1 = m.captured(u"first"), c2 = m.captured(u"second");
    if (c1 == c2)
        return;
    out.push_back(circleIntent(c1, QStringLiteral("centerRadius"), {}, radiusValue(m.captured(u"firstRadius"))));
    out.push_back(circleIntent(c2, QStringLiteral("centerRadius"), {}, radiusValue(m.captured(u"secondRadius"))));
    // "OO' = 5 cm": the second centre at that distance from the first, when the circles then meet.
    const double r1 = literalLength(m.captured(u"firstRadius")), r2 = literalLength(m.captured(u"secondRadius"));
    const QRegularExpression apart =
        engineRegex(QStringLiteral("(?<![A-Za-z0-9'])(?:%1%2|%2%1)\\s*=\\s*(\\d+(?:[.,]\\d+)?\\s*(?:cm|mm|dm|m)?)(?![\\pL0-9])")
                        .arg(QRegularExpression::escape(c1), QRegularExpression::escape(c2)));
    if (const auto d = apart.match(ctx.problem); d.hasMatch() && r1 > 0 && r2 > 0) {
        const double distance = literalLength(d.captured(1));
        if (distance > std::abs(r1 - r2) && distance < r1 + r2 && !ctx.defined.contains(c2))
            out.push_back(pointIntent(c2, QStringLiteral("atRadiusMultiple"), {c1}, 0, distance / r1));
    }
    out.push_back(pointIntent(m.captured(u"point"), QStringLiteral("circleIntersection"), {c1, c2}, 0));
    if (!m.captured(u"secondPoint").isEmpty())
        out.push_back(pointIntent(m.captured(u"secondPoint"), QStringLiteral("circleIntersection"), {c1, c2}, 1));
    noteCircle(c1, ctx);
    noteCircle(c2, ctx);
}

void tangencyPoints(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList points = splitNameList(m.captured(u"points"));
    const QStringList sides = splitNameList(m.captured(u"sides"));
    if (points.size() != sides.size())
        return;
    for (int i = 0; i < points.size(); ++i) {
        out.push_back(pointIntent(points[i], QStringLiteral("tangencyPoint"), {m.captured(u"circle"), sides[i]}));
        ctx.defined.insert(points[i]);
    }
}

// "(O; R) và (O'; r) tiếp xúc ngoài tại A": A on (O), the second centre on line OA at distance r
// from A (beyond A, or back towards O when they touch inside), its circle through A.
void twoCirclesTangent(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString c1 = m.captured(u"first"), c2 = m.captured(u"second"), touch = m.captured(u"touch");
    const bool inside = m.captured(u"side") == u"trong";
    if (c1 == c2 || touch == c1 || touch == c2 || ctx.defined.contains(c2) || ctx.defined.contains(touch))
        return;
    const bool given1 = !m.captured(u"firstRadius").trimmed().isEmpty(),
               given2 = !m.captured(u"secondRadius").trimmed().isEmpty();
    const double r1 = given1 ? radiusValue(m.captured(u"firstRadius")) : 3;
    double r2 = given2 ? radiusValue(m.captured(u"secondRadius")) : 2;
    const bool numbers = literalLength(m.captured(u"firstRadius")) > 0 && literalLength(m.captured(u"secondRadius")) > 0;
    if (inside && r2 >= r1) {
        if (numbers)
            return; // the second circle cannot touch the first from inside
        r2 = r1 / 2;
    } else if (!numbers && r2 == r1 && !inside) {
        r2 = r1;
    }
    out.push_back(circleIntent(c1, QStringLiteral("centerRadius"), {}, r1));
    out.push_back(pointIntent(touch, QStringLiteral("onCircle"), {c1}, 0, 0));
    out.push_back(pointIntent(c2, QStringLiteral("pointAtDistance"), {touch, c1, QString()}, inside ? 0 : 1, r2));
    out.push_back(circleIntent(c2, QStringLiteral("centerThrough"), {touch}));
    noteCircle(c1, ctx);
    noteCircle(c2, ctx);
    ctx.defined << touch << c2;
}

// "Kẻ tiếp tuyến chung ngoài BC (B ∈ (O), C ∈ (O'))": the touching points of one common
// tangent of the last two circles; the memberships, when written, say which point is on which.
void commonTangent(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    static const QRegularExpression member = engineRegex(QStringLiteral(
        "(?<point>[A-Z][0-9]?'*)\\s*(?:∈|thuộc|nằm trên)\\s*(?:đường tròn\\s*)?\\((?<circle>[A-Z][0-9]?'*)(?:;[^)]*)?\\)"));
    if (ctx.circles.size() < 2)
        return;
    QString c1 = ctx.circles[ctx.circles.size() - 2], c2 = ctx.circles.back();
    const QStringList ends = splitPointNames(m.captured(u"tangent"));
    if (ends.size() != 2 || ends[0] == ends[1] || ctx.defined.contains(ends[0]) || ctx.defined.contains(ends[1]))
        return;
    QString first = ends[0], second = ends[1];
    for (auto it = member.globalMatch(m.captured(u"rest")); it.hasNext();) {
        const auto mm = it.next();
        const QString point = mm.captured(u"point"), circle = mm.captured(u"circle");
        if (!ends.contains(point) || (circle != c1 && circle != c2))
            return;
        if ((point == first) != (circle == c1))
            std::swap(first, second);
    }
    const int inner = m.captured(u"side") == u"trong" ? 4 : 0;
    out.push_back(pointIntent(first, QStringLiteral("commonTangentPoint"), {c1, c2, second}, inner));
    out.push_back(pointIntent(second, QStringLiteral("commonTangentPoint"), {c1, c2, first}, inner | 1));
    ctx.defined << first << second;
}

// "Cho đường tròn (O; R) và điểm A sao cho OA = 2R", "… (O; 3 cm) và điểm A sao cho OA = 5 cm":
// A on the circle about O with that radius, so OA keeps its length when O is moved.
void pointAtRadius(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString p = m.captured(u"point"), circle = ctx.onlyCircle();
    const QStringList seg = splitPointNames(m.captured(u"segment"));
    if (circle.isEmpty() || seg.size() != 2 || !seg.contains(p) || !seg.contains(circle)
        || (ctx.defined.contains(p) && !ctx.provisional.contains(p)))
        return;
    double k = 0;
    const QString multiple = m.captured(u"multiple").trimmed(), divisor = m.captured(u"divisor").trimmed(),
                  length = m.captured(u"length");
    if (!m.captured(u"radius").isEmpty()) {
        // "2R", "R/2", "3R/2".
        k = multiple.isEmpty() ? 1 : QString(multiple).replace(u',', u'.').toDouble();
        if (!divisor.isEmpty())
            k /= QString(divisor).replace(u',', u'.').toDouble();
    } else {
        const QRegularExpression stated =
            engineRegex(QStringLiteral("\\(%1\\s*;\\s*([^)]*)\\)").arg(QRegularExpression::escape(circle)));
        const auto r = stated.match(ctx.problem);
        const double radius = r.hasMatch() ? literalLength(r.captured(1)) : -1;
        const double wanted = literalLength(length);
        if (!(radius > 0) || !(wanted > 0))
            return;
        k = wanted / radius;
    }
    if (!(k > 0) || std::abs(k - 1) < 1e-9)
        return;
    out.push_back(pointIntent(p, QStringLiteral("atRadiusMultiple"), {circle}, 0, k));
    ctx.defined.insert(p);
    ctx.conditionRead = true;
}

// "Hai đường tròn này cắt nhau tại C và D", "(A) và (B) cắt nhau tại C, D", "chúng cắt nhau tại C
// và D" after two circles: the two intersections, one on each side of the line of centres.
void circlesMeet(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    QString c1 = m.captured(u"first"), c2 = m.captured(u"second");
    if (!ctx.twoCircles(c1, c2))
        return;
    int which = 0;
    for (const QString& p : {m.captured(u"point"), m.captured(u"secondPoint")}) {
        if (p.isEmpty())
            continue;
        if (p == c1 || p == c2 || ctx.defined.contains(p))
            return (void)out.clear();
        out.push_back(pointIntent(p, QStringLiteral("circleIntersection"), {c1, c2}, which++));
        ctx.defined.insert(p);
    }
}

} // namespace

namespace {

// Circles given or drawn on the figure.
std::vector<PlaneRuleSource> figureCircleRules()
{
    using enum RuleBand;
    return {
        {"circleTriangle",
         {Circles, 2},
         false,
         u"nội tiếp",
         u"{T:triangle}[^.;]{0,40}?(?<!tâm )(?<!đường tròn )nội tiếp\\s+(?:trong\\s+)?(?:đường "
         u"tròn\\s*)?(?:{C:circle}|tâm\\s+{P:centre})",
         triangleInCircle},
        {"circumcircleNamedDistrib",
         {Constructions, 2},
         false,
         u"ngoại tiếp",
         // "tâm đường tròn ngoại tiếp tam giác ABC" names a centre, not a circle to draw.
         u"(?<!tâm )(?<!đường tròn )(?:đường tròn\\s*)?(?:{C:circle}|tâm\\s+{P:centre})?\\s*(?:là\\s+(?:đường tròn\\s+)?)?"
         u"ngoại tiếp\\s+tam giác\\s+{T:triangle}",
         circleAroundTriangle},
        {"incenterNamedTriangle",
         {Circles, 6},
         false,
         u"ngoại tiếp",
         u"{T:triangle}[^.;]{0,40}?(?<!tâm )ngoại tiếp\\s+(?:đường tròn\\s*)?(?:{C:circle}|tâm\\s+{P:centre})",
         triangleAroundCircle},
        {"inExCircle",
         {Constructions, 0},
         false,
         u"nội tiếp",
         u"(?:đường tròn\\s*)?(?:{C:circle}|tâm\\s+{P:centre})\\s*(?:là\\s+(?:đường tròn\\s+)?)?nội tiếp\\s+tam "
         u"giác\\s+{T:triangle}",
         circleInTriangle},
        {"circleRadius",
         {Circles, 1},
         true,
         u"(|đường tròn|circle",
         u"\\((?<circle>[A-Z][0-9]?'*)(?:\\s*;\\s*(?<radius>[^)]*))?\\)|(?i:đường "
         u"tròn|circle)\\s+(?:tâm\\s+|centre\\s+|center\\s+)"
         u"(?<centre>[A-Z][0-9]?'*)(?![A-Za-z0-9'])"
         // "tâm B và tâm C cùng đi qua A", "tâm A, bán kính bằng BC": read with the circle sets.
         u"(?!\\s*(?:,|và)\\s*tâm\\b|\\s*,?\\s*(?:có\\s+)?bán kính\\s+bằng)(?:\\s*,?\\s*(?:bán "
         u"kính|radius)\\s+(?<centreRadius>(?:[A-Z][0-9]?'*){2}(?![A-Za-z0-9'])|"
         u"\\d+(?:[.,]\\d+)?|[A-Za-z](?![A-Za-z0-9'])))?",
         givenCircle},
        {"twoCirclesMeet",
         {Circles, 2},
         false,
         u"cắt nhau",
         u"\\((?<first>[A-Z][0-9]?'*)(?:\\s*;\\s*(?<firstRadius>[^)]*))?\\)\\s+và\\s+\\((?<second>[A-Z][0-9]?'*)(?:\\s*;\\s*(?<"
         u"secondRadius>[^)]*))?\\)\\s+cắt nhau\\s+"
         u"(?:tại|ở)\\s+(?:hai\\s+điểm\\s+)?{P:point}(?:\\s+và\\s+{P:secondPoint})?",
         twoCirclesMeet},
        {"twoCirclesTangent",
         {Circles, 2},
         false,
         u"tiếp xúc",
         u"\\((?<first>[A-Z][0-9]?'*)(?:\\s*;\\s*(?<firstRadius>[^)]*))?\\)\\s+và\\s+\\((?<second>[A-Z][0-9]?'*)(?:\\s*;\\s*(?<"
         u"secondRadius>[^)]*))?\\)\\s+tiếp xúc\\s+(?<side>ngoài|trong)"
         u"(?:\\s+với nhau)?\\s+(?:tại|ở)\\s+(?:điểm\\s+)?{P:touch}",
         twoCirclesTangent},
        {"externalPointAtRadius",
         {Constructions, 2},
         false,
         u"sao cho",
         u"(?:điểm\\s+)?{P:point}\\s+(?:nằm\\s+)?(?:ở\\s+)?(?:bên\\s+)?(?:ngoài\\s+(?:đường "
         u"tròn\\s*)?(?:\\([^)]*\\)\\s*)?)?,?\\s*sao cho\\s+{S:segment}\\s*=\\s*"
         u"(?:(?<multiple>\\d+(?:[.,]\\d+)?)?\\s*(?<radius>R|r)(?:\\s*/"
         u"\\s*(?<divisor>\\d+(?:[.,]\\d+)?))?(?![\\pL0-9'])|(?<length>\\d+(?:[.,]\\d+)?\\s*(?:cm|mm|dm|m)?)(?![\\pL0-9]))",
         pointAtRadius},
        {"commonTangent",
         {Circles, 3},
         false,
         u"tiếp tuyến chung",
         u"tiếp tuyến chung\\s+(?<side>ngoài|trong)\\s+{S:tangent}(?<rest>[^.;]*)",
         commonTangent},
        {"circumcirclePairMeet",
         {Secants, 0},
         false,
         u"cắt nhau",
         u"(?:\\((?<first>[A-Z][0-9]?'*)(?:;[^)]*)?\\)\\s+và\\s+\\((?<second>[A-Z][0-9]?'*)(?:;[^)]*)?\\)|(?i:chúng|hai đường "
         u"tròn(?:\\s+này|\\s+đó)?))"
         u"\\s+cắt nhau\\s+(?:tại|ở)\\s+(?:hai\\s+điểm\\s+)?{P:point}(?:\\s*(?:và|,)\\s*{P:secondPoint})?",
         circlesMeet},
        {"diameterCircleCutsSides",
         {Constructions, 3},
         false,
         u"đường kính",
         u"đường tròn\\s+(?:{C:circle}\\s*|tâm\\s+{P:centre}\\s*)?,?\\s*đường "
         u"kính\\s+{S:diameter}\\s*,?\\s*cắt\\s+(?:các\\s+)?(?:cạnh\\s+|đoạn\\s+)?{LS:sides}"
         u"\\s+(?:lần lượt\\s+)?(?:tại|ở)\\s+{L:points}",
         diameterCircleCutsSides},
        {"circleDiameter",
         {Constructions, 2},
         false,
         u"đường kính",
         // "(I) là đường tròn đường kính BH" names the circle: read with the named circles.
         u"(?<!là )(?<!là các )(?<!là hai )(?:nửa\\s+)?đường tròn\\s+(?:{C:circle}\\s*|tâm\\s+{P:centre}\\s*)?,?\\s*đường "
         u"kính\\s+{S:diameter}",
         diameterCircle},
    };
}

// Points outside a circle and the tangents from them.
std::vector<PlaneRuleSource> externalPointRules()
{
    using enum RuleBand;
    return {
        {"externalPoint",
         {Constructions, 1},
         false,
         u"ngoài",
         u"(?:điểm\\s+)?{P:point}\\s+(?:nằm\\s+)?(?:ở\\s+)?(?:bên\\s+)?ngoài\\s+(?:đường tròn\\s*)?(?:{C:circle})?",
         externalPoint},
        {"externalPointEn",
         {Constructions, 1},
         true,
         u"outside",
         u"{P:point}\\s+(?:lies\\s+|is\\s+)?outside\\s+(?:of\\s+)?(?:the\\s+)?(?:circle\\s*)?(?:{C:circle})?",
         externalPoint},
        {"tangentFromExtEn",
         {Constructions, 4},
         true,
         u"tangent",
         u"(?i:from)\\s+(?:a\\s+|the\\s+)?(?:point\\s+)?{P:from}[^.;]*?(?:draw|construct)\\s+(?:two\\s+|the\\s+)?tangents?\\s+{S:"
         u"first}"
         u"(?:\\s*(?:,|and)\\s*{S:second})?(?:\\s+to\\s+(?:the\\s+)?(?:circle\\s*)?{C:circle})?",
         tangentsFromPoint},
        {"tangentFromExt",
         {Constructions, 4},
         false,
         u"tiếp tuyến",
         u"(?i:từ)\\s+(?:một\\s+)?(?:điểm\\s+)?{P:from}(?:[^.;(]|\\([^)]*\\))*?(?:kẻ|vẽ)\\s+(?:hai\\s+|2\\s+|các\\s+)?tiếp "
         u"tuyến\\s+{S:first}"
         u"(?:\\s*(?:,|và)\\s*{S:second})?(?:\\s+(?:tới|với|đến)\\s+(?:đường tròn\\s*)?{C:circle})?",
         tangentsFromPoint},
        {"tangentWithNote",
         {Meets, 1},
         false,
         u"tiếp điểm",
         u"tiếp tuyến\\s+{S:tangent}\\s*\\(\\s*{P:touch}\\s+là\\s+tiếp điểm\\s*\\)",
         tangentWithNote},
        // The circle may go unnamed when the note says which points are the touching points.
        {"tangentNamedFromExt",
         {Meets, 2},
         false,
         u"tiếp tuyến",
         u"(?i:kẻ|vẽ)\\s+(?:hai\\s+|2\\s+|các\\s+)?tiếp "
         u"tuyến\\s+{S:first}(?:\\s*(?:,|và)\\s*{S:second})?(?:\\s+(?:tới|với|đến|của)\\s+"
         u"(?:đường tròn\\s*)?(?:{C:circle})?|(?=\\s*\\([^)]*tiếp điểm))",
         tangentsNamed},
    };
}

// Points on a circle or an arc, chords, diameters and second intersections.
std::vector<PlaneRuleSource> onCircleRules()
{
    using enum RuleBand;
    return {
        {"arcMidpoint",
         {Constructions, 9},
         false,
         u"chính giữa",
         u"{P:point}\\s+là\\s+(?:điểm\\s+)?chính giữa\\s+(?:của\\s+)?cung\\s+(?<size>nhỏ\\s+|lớn\\s+)?{S:arc}"
         u"(?:\\s*\\(?\\s*(?<excluded>không\\s+)?chứa\\s+(?:điểm\\s+)?{P:reference}\\s*\\)?)?"
         // "… của đường tròn ngoại tiếp tam giác (ABC)": the circle through the triangle's vertices.
         u"(?<circumcircle>\\s*(?:của\\s+)?đường tròn\\s+ngoại tiếp(?:\\s+tam giác)?(?:\\s+{T:triangle})?)?",
         arcMidpoint},
        {"onCirclePointAtChord",
         {Constructions, 5},
         false,
         u"sao cho",
         u"(?:(?i:lấy|gọi)\\s+)?(?:điểm\\s+)?{P:point}\\s+(?:là\\s+(?:một\\s+)?điểm\\s+)?(?:thuộc|trên|nằm trên)\\s+"
         u"(?:(?:đường tròn\\s*|nửa đường tròn\\s*)?{C:circle}|(?:đường tròn|nửa đường tròn)(?!\\s*\\())\\s*,?\\s*sao "
         u"cho\\s+{S:chord}\\s*=\\s*[^.;,]+",
         onCircleAtChord},
        {"onCirclePoints",
         {Constructions, 5},
         false,
         u"(|đường tròn",
         u"(?:(?i:lấy)\\s+)?(?:(?:các\\s+|hai\\s+)?điểm\\s+)?{L:points}\\s+(?:là\\s+(?:một\\s+)?điểm\\s+)?"
         u"(?:bất kì\\s+|bất kỳ\\s+|tùy ý\\s+|tuỳ ý\\s+|di động\\s+|cố định\\s+)?"
         u"(?:thuộc|trên|nằm trên)\\s+(?:(?:đường tròn\\s*|nửa đường tròn\\s*)?{C:circle}|(?:đường tròn|nửa đường "
         u"tròn)(?!\\s*\\())",
         onCirclePoint},
        {"onArcPoint",
         {Constructions, 5},
         false,
         u"cung",
         u"(?:(?i:lấy)\\s+)?(?:(?:các\\s+|hai\\s+)?điểm\\s+)?{L:points}\\s+(?:là\\s+(?:một\\s+)?điểm\\s+)?(?:bất kì\\s+|bất "
         u"kỳ\\s+|tùy ý\\s+|tuỳ ý\\s+)?"
         u"(?:thuộc|trên|nằm "
         u"trên)\\s+cung\\s+(?<size>nhỏ\\s+|lớn\\s+)?{S:arc}(?:\\s*\\(?\\s*(?<excluded>không\\s+)?chứa\\s+(?:điểm\\s+)?{P:"
         u"reference}\\s*\\)?)?",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             onArc(m.captured(u"points"), m.captured(u"size"), m.captured(u"arc"), m.captured(u"excluded"),
                   m.captured(u"reference"), ctx, out);
         }},
        {"onArcTake",
         {Constructions, 5},
         false,
         u"cung",
         u"(?i:trên)\\s+cung\\s+(?<size>nhỏ\\s+|lớn\\s+)?{S:arc}(?:\\s*\\(?\\s*(?<excluded>không\\s+)?chứa\\s+(?:điểm\\s+)?{P:"
         u"reference}\\s*\\)?)?\\s*,?\\s*"
         u"(?:ta\\s+)?lấy\\s+(?:các\\s+|hai\\s+)?(?:điểm\\s+)?{L:points}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             onArc(m.captured(u"points"), m.captured(u"size"), m.captured(u"arc"), m.captured(u"excluded"),
                   m.captured(u"reference"), ctx, out);
         }},
        {"chordsMeet",
         {Circles, 4},
         false,
         u"dây",
         u"(?:hai\\s+)?dây\\s+(?:cung\\s+)?{S:first}\\s*(?:,|và)\\s*(?:dây\\s+)?{S:second}\\s+cắt "
         u"nhau\\s+(?:tại|ở)\\s+(?:điểm\\s+)?{P:point}",
         chordsMeet},
        {"chord", {Circles, 5}, false, u"dây", u"(?i:dây)\\s+(?:cung\\s+)?{S:chord}(?!\\s*(?:vuông góc|⊥|song song|//))", chord},
        {"onCircleTake",
         {Constructions, 5},
         false,
         u"lấy",
         u"(?i:trên)\\s+(?:(?:đường tròn\\s*|nửa đường tròn\\s*)?{C:circle}|(?:đường tròn|nửa đường tròn)(?!\\s*\\())"
         u"(?:\\s*,?\\s*(?:có\\s+)?đường kính\\s+(?:[A-Z][0-9]?'*){2})?\\s*,?\\s*"
         u"lấy\\s+(?:các\\s+|hai\\s+)?(?:điểm\\s+)?{L:points}",
         onCircleTake},
        {"lineCircleIntersection",
         {Meets, 5},
         false,
         u"cắt",
         u"(?<!với )(?:đường thẳng\\s+|tia\\s+)?{S:line}\\s+cắt\\s+(?:(?:đường tròn\\s*)?{C:circle}|đường "
         u"tròn)\\s+(?:tại|ở)\\s+(?:điểm\\s+)?"
         u"(?:thứ hai\\s+)?(?:là\\s+)?{P:point}(?:\\s+(?:và|,)\\s+{P:secondPoint})?",
         lineCutsCircle},
        {"pairSecondIntersection",
         {Meets, 6},
         false,
         u"giao điểm",
         u"{P:point}\\s+là\\s+giao điểm\\s+(?:thứ hai\\s+)?(?:của\\s+)?(?:đường thẳng\\s+|tia\\s+)?{S:line}\\s+(?:và|với)\\s+"
         u"(?:đường tròn\\s*)?{C:circle}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             if (splitPointNames(m.captured(u"line")).contains(m.captured(u"point")))
                 return;
             out.push_back(pointIntent(m.captured(u"point"), QStringLiteral("secondIntersection"),
                                       {m.captured(u"line"), m.captured(u"circle")}));
             ctx.defined.insert(m.captured(u"point"));
         }},
        {"diameterEndpoint",
         {Secants, 3},
         false,
         u"đường kính",
         u"(?i:vẽ|kẻ)\\s+(?:các\\s+|hai\\s+)?đường kính\\s+{S:diameter}(?:\\s+của\\s+(?:đường tròn\\s*)?{C:circle})?"
         u"(?:\\s*(?:,|và)\\s*(?:đường kính\\s+)?{S:secondDiameter}(?:\\s+của\\s+(?:đường tròn\\s*)?{C:secondCircle})?)?",
         diameterEndpoint},
        {"perpChordThroughPoint",
         {Circles, 6},
         false,
         u"vuông góc",
         u"dây\\s+(?:cung\\s+)?{S:chord}\\s+vuông góc\\s+với\\s+(?:đường kính\\s+|bán kính\\s+)?{S:to}\\s+(?:tại|ở)\\s+{P:foot}"
         u"(?:[^.;]*?{C:circle})?",
         perpChord},
    };
}

// Tangents at a point of the circle and where they cut other lines.
std::vector<PlaneRuleSource> tangentAtRules()
{
    using enum RuleBand;
    return {
        {"tangentAtCutsTwoLines",
         {Constructions, 7},
         false,
         u"lần lượt|theo thứ tự",
         u"tiếp tuyến\\s+(?:tại|ở)\\s+{P:at}\\s+(?:của\\s+(?:(?:nửa\\s+)?đường "
         u"tròn\\s*)?{C:circle}\\s*)?,?\\s*cắt\\s+(?:các\\s+|hai\\s+)?"
         u"(?:tia\\s+|đường thẳng\\s+|tiếp "
         u"tuyến\\s+)?(?<line>[A-Z][0-9]?'?[a-z]|[A-Z][0-9]?'?[A-Z][0-9]?'?)(?![\\pL0-9'])\\s*(?:,|và)\\s*"
         u"(?:tia\\s+|đường thẳng\\s+)?(?<secondLine>[A-Z][0-9]?'?[a-z]|[A-Z][0-9]?'?[A-Z][0-9]?'?)(?![\\pL0-9'])\\s+(?:lần "
         u"lượt|theo thứ tự)\\s+"
         u"(?:tại|ở)\\s+{P:point}\\s*(?:,|và)\\s*{P:secondPoint}",
         tangentAtCutsTwoLines},
        // "Tại C kẻ tiếp tuyến (với đường tròn), cắt AB kéo dài tại D".
        {"tangentAtPointCutsLine",
         {Constructions, 7},
         false,
         u"tiếp tuyến",
         u"(?i:tại|ở)\\s+(?:điểm\\s+)?{P:at}\\s*,?\\s*(?:kẻ|vẽ|dựng)\\s+(?:đường thẳng\\s+)?tiếp tuyến\\s+"
         u"(?:(?:với|của)\\s+(?:(?:nửa\\s+)?đường tròn\\s*)?{C:circle}?\\s*)?,?\\s*cắt\\s+(?:các\\s+)?(?:đường "
         u"thẳng\\s+|tia\\s+|cạnh\\s+)?{S:cut}"
         u"(?:\\s+kéo dài)?\\s+(?:tại|ở)\\s+{P:cutAt}"
         u"(?:\\s*(?:và|,)\\s*(?:cắt\\s+)?(?:đường thẳng\\s+|tia\\s+)?{S:secondCut}(?:\\s+kéo "
         u"dài)?\\s+(?:tại|ở)\\s+{P:secondCutAt})?",
         tangentAtCuts},
        {"tangentAtCutsLines",
         {Constructions, 7},
         false,
         u"tiếp tuyến",
         u"tiếp tuyến\\s+(?:tại|ở)\\s+{P:at}\\s+(?:của\\s+(?:đường tròn\\s*)?{C:circle}\\s*)?,?\\s*cắt\\s+"
         u"(?:các\\s+)?(?:đường thẳng\\s+|tia\\s+|cạnh\\s+)?{S:cut}\\s+(?:tại|ở)\\s+{P:cutAt}"
         u"(?:\\s*(?:và|,)\\s*(?:cắt\\s+)?(?:đường thẳng\\s+|tia\\s+)?{S:secondCut}\\s+(?:tại|ở)\\s+{P:secondCutAt})?",
         tangentAtCuts},
        {"tangentAtCutsTangents",
         {Secants, 3},
         false,
         u"tiếp tuyến",
         u"tiếp tuyến\\s+(?:tại|ở)\\s+{P:at}\\s+(?:của\\s+(?:(?:nửa\\s+)?đường "
         u"tròn\\s*)?{C:circle}\\s*)?,?\\s*cắt\\s+(?:các\\s+|hai\\s+)?"
         u"tiếp tuyến\\s+(?:tại|ở)\\s+{P:other}(?:\\s+và\\s+(?:tại\\s+)?{P:secondOther})?\\s*,?\\s*(?:lần lượt\\s+|theo thứ "
         u"tự\\s+)?"
         u"(?:tại|ở)\\s+{P:meet}(?:\\s*(?:và|,)\\s*{P:secondMeet})?",
         tangentAtCutsTangents},
        {"tangentsAtMeet",
         {Secants, 4},
         false,
         u"tiếp tuyến",
         u"tiếp tuyến\\s+(?:tại|ở)\\s+{P:first}\\s+và\\s+(?:tại\\s+)?{P:second}\\s+(?:của\\s+(?:(?:đường "
         u"tròn\\s*)?{C:circle}|đường tròn)\\s*)?,?\\s*"
         u"cắt nhau\\s+(?:tại|ở)\\s+{P:point}",
         tangentsAtMeet},
        {"incircleTangency",
         {Circles, 5},
         false,
         u"tiếp điểm",
         u"{L:points}\\s+(?:lần lượt\\s+)?là\\s+(?:các\\s+)?tiếp điểm\\s+(?:của\\s+)?(?:đường "
         u"tròn\\s*)?{C:circle}\\s+(?:với|trên)\\s+"
         u"(?:các\\s+cạnh\\s+)?{LS:sides}",
         tangencyPoints},
    };
}

} // namespace

std::vector<PlaneRuleSource> circleRuleSources()
{
    return joinRuleTables({figureCircleRules(), externalPointRules(), onCircleRules(), tangentAtRules()});
}

} // namespace brivo::figures::problem
