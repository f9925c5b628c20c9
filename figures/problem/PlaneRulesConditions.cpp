// Points taken on sides, rays and lines (with or without a condition that fixes them), points
// chosen by a condition, the centre of a quadrilateral, and figures drawn outward on the sides
// of a triangle.
#include "figures/problem/PlaneRule.h"
#include "figures/problem/PointConditions.h"
#include "figures/problem/TextRepairs.h"

#include <QPointF>

namespace brivo::figures::problem {
namespace {

// The carrier words and names of "trên tia đối của tia MA", "trên cạnh BC", "trên tia Ox",
// "trên đường thẳng d", as the groups "word" and "carrier".
const char16_t* const kCarrier = u"(?<word>tia đối của tia|tia đối của|tia|cạnh|đoạn thẳng|đoạn|đường thẳng|)\\s*"
                                 u"(?<carrier>(?:[A-Z][0-9]?'*){2}|[A-Z][a-z][0-9]?'?|[a-z]{1,2}[0-9]?'?)(?![\\pL0-9'])";

QString carrierRule(const char16_t* before, const char16_t* after)
{
    return QString::fromUtf16(before) + QString::fromUtf16(kCarrier) + QString::fromUtf16(after);
}

bool isLowerName(const QString& name)
{
    return !name.isEmpty() && name[0].isLower();
}

// A ray "Ox" whose end label is not placed yet: O (at the origin when new) and x five units to
// its right; the ray is drawn.
void ensureRay(const QString& origin, const QString& end, RuleContext& ctx, std::vector<Intent>& out)
{
    const QString name = origin + end;
    if (ctx.namedLines.contains(name))
        return;
    if (!ctx.defined.contains(origin)) {
        Intent o = pointIntent(origin, QStringLiteral("free"), {});
        o.explicitCoords.insert(origin, QPointF(0, 0));
        out.push_back(o);
        ctx.defined.insert(origin);
        Intent x = pointIntent(end, QStringLiteral("free"), {});
        x.explicitCoords.insert(end, QPointF(5, 0));
        out.push_back(x);
    } else if (!ctx.defined.contains(end)) {
        // Only the direction is unknown; a bisector or a turn read later may still fix it.
        out.push_back(pointIntent(end, QStringLiteral("free"), {}));
        ctx.provisional.insert(end);
    }
    ctx.defined.insert(end);
    Intent ray = lineIntent(name, QStringLiteral("through2"), {origin, end});
    ray.variant = QStringLiteral("ray");
    out.push_back(ray);
    ctx.namedLines << name;
}

// A line known by a lower-case name: "d" is drawn through two hidden points, "xy" through
// its two labelled ends.
void ensureNamedLine(const QString& name, RuleContext& ctx, std::vector<Intent>& out)
{
    if (ctx.namedLines.contains(name))
        return;
    const QString bare = QString(name).remove(u'\'');
    if (bare.size() == 2 && bare[1].isLetter()) {
        const QString a = name.left(1), b = name.mid(1);
        Intent pa = pointIntent(a, QStringLiteral("free"), {}), pb = pointIntent(b, QStringLiteral("free"), {});
        const double y = -1 - 2.5 * ctx.namedLines.size();
        pa.explicitCoords.insert(a, QPointF(-5, y));
        pb.explicitCoords.insert(b, QPointF(5, y + 0.5));
        out.push_back(pa);
        out.push_back(pb);
        ctx.defined.insert(a);
        ctx.defined.insert(b);
        out.push_back(lineIntent(name, QStringLiteral("through2"), {a, b}));
    } else {
        out.push_back(lineIntent(name, QStringLiteral("free"), {}));
    }
    ctx.namedLines << name;
}

// A vertex of a named triangle or quadrilateral that has the carrier as one of its sides: it
// cannot be a point taken on that side.
bool vertexBeside(const QString& p, const Carrier& c, const RuleContext& ctx)
{
    if (c.kind == Carrier::Kind::NamedLine)
        return false;
    for (const QStringList* shapes : {&ctx.triangles, &ctx.quads})
        for (const QString& s : *shapes) {
            const QStringList v = splitPointNames(s);
            if (v.contains(p) && v.contains(c.a) && v.contains(c.b))
                return true;
        }
    return false;
}

void takeOnCarrier(const QString& list, const QString& word, const QString& name, const QString& condition, RuleContext& ctx,
                   std::vector<Intent>& out)
{
    QStringList points;
    for (const QString& p : splitNameList(list)) {
        if (splitPointNames(p).size() != 1 || p != splitPointNames(p).front())
            return;
        points << p;
    }
    // Reading the carrier may place a ray or a line; a statement that is not read after all
    // leaves no trace of it.
    const QStringList linesBefore = ctx.namedLines;
    const QSet<QString> definedBefore = ctx.defined, provisionalBefore = ctx.provisional;
    auto undo = [&] {
        ctx.namedLines = linesBefore;
        ctx.defined = definedBefore;
        ctx.provisional = provisionalBefore;
    };
    std::vector<Intent> local;
    const auto c = readCarrier(word, name, ctx, local);
    if (!c || points.isEmpty())
        return undo();
    QStringList fresh;
    for (const QString& p : points) {
        if (p == c->a || p == c->b)
            return undo();
        if ((!ctx.fresh(p) && !ctx.carriers.contains(p)) || ctx.settled.contains(p))
            continue; // placed by another statement; this one only repeats where it lies
        if (vertexBeside(p, *c, ctx))
            continue; // "tam giác ABC vuông tại A, D là điểm thuộc cạnh BC": the list picked up A
        fresh << p;
    }
    // The ray a point is taken on is drawn from its origin ("tia đối của tia MA" draws MA too).
    if ((c->kind == Carrier::Kind::Ray || c->kind == Carrier::Kind::OppositeRay) && !isLowerName(c->b) && !fresh.isEmpty())
        local.push_back(connectIntent(c->a, c->b));
    for (const QString& p : fresh) {
        ctx.carriers.insert(p, *c);
        local.push_back(defaultOnCarrier(p, *c, ctx.pointsOnLine[c->lineRef()]++));
        if (c->kind == Carrier::Kind::OppositeRay)
            local.push_back(connectIntent(c->a, p));
        ctx.defined.insert(p);
    }
    if (!condition.trimmed().isEmpty()) {
        // A condition not understood leaves the points unplaced rather than guessed.
        if (!readPointConditions(condition, fresh, ctx, local)) {
            for (const QString& p : fresh)
                ctx.carriers.remove(p);
            return undo();
        }
        ctx.conditionRead = true;
        for (const QString& p : fresh)
            ctx.settled.insert(p);
    }
    out.insert(out.end(), local.begin(), local.end());
}

void onCarrier(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    takeOnCarrier(m.captured(u"points"), m.captured(u"word"), m.captured(u"carrier"), m.captured(u"condition"), ctx, out);
}

void onCarrierLast(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    // "M trên BC" without a carrier word is a point taken on BC only after "lấy"/"chọn"
    // ("hình chiếu của M trên BC" is not).
    static const QRegularExpression taken = engineRegex(QStringLiteral("^(?i:lấy|chọn)\\b"));
    if (m.captured(u"word").isEmpty() && !taken.match(m.captured()).hasMatch())
        return;
    onCarrier(m, ctx, out);
}

// "Lấy điểm D sao cho ABCD là hình bình hành", "Gọi E là điểm sao cho M là trung điểm của AE".
void chosenByCondition(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList points = splitNameList(m.captured(u"points").isEmpty() ? m.captured(u"named") : m.captured(u"points"));
    for (const QString& p : points)
        if (splitPointNames(p).size() != 1 || ctx.defined.contains(p))
            return;
    if (readPointConditions(m.captured(u"condition"), points, ctx, out))
        ctx.conditionRead = true;
}

// "O là giao điểm của hai đường chéo", "O là tâm của hình vuông ABCD".
void quadCentre(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    QString q = m.captured(u"quad").isEmpty() ? m.captured(u"namedQuad") : m.captured(u"quad");
    if (q.isEmpty() && ctx.quads.size() == 1)
        q = ctx.quads.front();
    const QStringList v = splitPointNames(q);
    if (v.size() != 4 || v.contains(m.captured(u"point")))
        return;
    out.push_back(pointIntent(m.captured(u"point"), QStringLiteral("intersection"), {v[0] + v[2], v[1] + v[3]}));
    out.push_back(connectIntent(v[0], v[2]));
    out.push_back(connectIntent(v[1], v[3]));
    ctx.defined.insert(m.captured(u"point"));
}

// AC ⊥ BD at O: A and C free, O on AC, B and D on the perpendicular to AC at O.
void perpendicularDiagonals(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList v = splitPointNames(m.captured(u"quad")), d1 = splitPointNames(m.captured(u"first")),
                      d2 = splitPointNames(m.captured(u"second"));
    const QString o = m.captured(u"point");
    auto same = [](const QStringList& a, const QStringList& b) {
        return QSet<QString>(a.begin(), a.end()) == QSet<QString>(b.begin(), b.end());
    };
    if (v.size() != 4 || v.contains(o) || !ctx.fresh(o) || !same(d1, {v[0], v[2]}) || !same(d2, {v[1], v[3]}))
        return;
    const QString line = QStringLiteral("d_") + o;
    out.push_back(pointIntent(o, QStringLiteral("onSegment"), {v[0] + v[2]}, 0, 0.45));
    Intent perpendicular = lineIntent(line, QStringLiteral("perpThrough"), {o, v[0] + v[2]});
    perpendicular.which = 1;
    out.push_back(perpendicular);
    out.push_back(pointIntent(v[1], QStringLiteral("onLine"), {line}, 0, -0.8));
    out.push_back(pointIntent(v[3], QStringLiteral("onLine"), {line}, 0, 0.6));
    out.push_back(connectIntent(v[0], v[2]));
    out.push_back(connectIntent(v[1], v[3]));
    ctx.defined << o << v[1] << v[3];
}

// "Cho hình vuông ABCD tâm O".
void quadWithCentre(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList v = splitPointNames(m.captured(u"quad"));
    const QString o = m.captured(u"centre");
    if (v.size() != 4 || v.contains(o))
        return;
    out.push_back(pointIntent(o, QStringLiteral("intersection"), {v[0] + v[2], v[1] + v[3]}));
    ctx.defined.insert(o);
}

// "Vẽ ra phía ngoài tam giác ABC các tam giác đều ABD, ACE", "… các hình vuông ABDE, ACFG".
void figuresOnSides(const QString& triangle, const QString& kind, const QString& list, RuleContext& ctx, std::vector<Intent>& out)
{
    const QStringList t = splitPointNames(triangle);
    if (t.size() != 3)
        return;
    const bool square = kind.contains(u"vuông");
    std::vector<Intent> local;
    for (const QString& item : splitNameList(list)) {
        const QStringList v = splitPointNames(item);
        if (v.size() != (square ? 4 : 3))
            return;
        QList<int> existing;
        for (int k = 0; k < v.size(); ++k)
            if (t.contains(v[k]))
                existing << k;
        if (existing.size() != 2)
            return;
        const QString a = v[existing[0]], b = v[existing[1]];
        QString away = t[0];
        for (const QString& x : t)
            if (x != a && x != b)
                away = x;
        if (!square) {
            const QString n = v[3 - existing[0] - existing[1]];
            local.push_back(pointIntent(n, QStringLiteral("outwardRotate"), {b, a, away}, 0, 60));
            ctx.defined.insert(n);
        } else {
            // The two triangle vertices are neighbours in the square's name.
            const int n = int(v.size());
            int first = -1;
            for (int k = 0; k < n; ++k)
                if (t.contains(v[k]) && t.contains(v[(k + 1) % n]))
                    first = k;
            if (first < 0)
                return;
            const QString p = v[first], q = v[(first + 1) % n];
            const QString r = v[(first + 2) % n], s = v[(first + 3) % n];
            local.push_back(pointIntent(r, QStringLiteral("outwardRotate"), {p, q, away}, 0, 90));
            local.push_back(pointIntent(s, QStringLiteral("outwardRotate"), {q, p, away}, 0, 90));
            ctx.defined.insert(r);
            ctx.defined.insert(s);
        }
        Intent mark =
            shapeIntent(square ? QStringLiteral("quadrilateral") : QStringLiteral("triangle"), v, QStringLiteral("any"));
        mark.op = Intent::Op::MarkShape;
        local.push_back(mark);
    }
    out.insert(out.end(), local.begin(), local.end());
}

} // namespace

std::optional<Carrier> readCarrier(const QString& word, const QString& name, RuleContext& ctx, std::vector<Intent>& out)
{
    Carrier c;
    const bool lower = isLowerName(name);
    const bool mixed = !lower && name.size() >= 2 && name[1].isLower();
    if (word.isEmpty()) {
        // "Trên d lấy …", "M thuộc BC", "Trên Ox lấy …": the kind follows from the name.
        if (lower && !ctx.namedLines.contains(name))
            return std::nullopt;
        return readCarrier(lower   ? QStringLiteral("đường thẳng")
                           : mixed ? QStringLiteral("tia")
                                   : QStringLiteral("cạnh"),
                           name, ctx, out);
    }
    if (word.startsWith(u"tia")) {
        c.kind = word.contains(u"đối") ? Carrier::Kind::OppositeRay : Carrier::Kind::Ray;
        if (lower)
            return std::nullopt;
        if (mixed) {
            c.a = name.left(1);
            c.b = name.mid(1);
            ensureRay(c.a, c.b, ctx, out);
        } else {
            const QStringList e = splitPointNames(name);
            c.a = e.value(0);
            c.b = e.value(1);
        }
        return c;
    }
    if (word == u"đường thẳng") {
        if (lower) {
            ensureNamedLine(name, ctx, out);
            c.kind = Carrier::Kind::NamedLine;
            c.a = name;
            return c;
        }
        if (mixed)
            return std::nullopt;
        c.kind = Carrier::Kind::Line;
    } else if (lower || mixed) {
        return std::nullopt;
    }
    const QStringList e = splitPointNames(name);
    if (e.size() != 2)
        return std::nullopt;
    c.a = e[0];
    c.b = e[1];
    return c;
}

// Where a point taken on the carrier with no condition goes: inside a side, a little way along
// a ray, beyond the origin of an opposite ray.
Intent defaultOnCarrier(const QString& p, const Carrier& c, int k)
{
    switch (c.kind) {
    case Carrier::Kind::Segment:
    case Carrier::Kind::Line:
        return pointIntent(p, QStringLiteral("onSegment"), {c.a + c.b}, k);
    case Carrier::Kind::Ray: {
        static const double capital[] = {0.6, 1.5, 0.35}, lower[] = {0.45, 0.75, 0.3};
        Intent i = pointIntent(p, QStringLiteral("onLine"), {c.a + c.b}, 0, isLowerName(c.b) ? lower[k % 3] : capital[k % 3]);
        i.variant = QStringLiteral("default");
        return i;
    }
    case Carrier::Kind::OppositeRay: {
        static const double t[] = {-0.6, -1.1, -0.35};
        Intent i = pointIntent(p, QStringLiteral("onLine"), {c.a + c.b}, 0, t[k % 3]);
        i.variant = QStringLiteral("default");
        return i;
    }
    case Carrier::Kind::NamedLine: {
        static const double t[] = {0.3, 0.65, 0.8, 0.15};
        Intent i = pointIntent(p, QStringLiteral("onLine"), {c.a}, 0, t[k % 4]);
        i.variant = QStringLiteral("default");
        return i;
    }
    }
    return {};
}

namespace {

// Points taken on a line with or without a condition, in both word orders.
std::vector<PlaneRuleSource> carrierRules()
{
    static const QString before = carrierRule(
        u"(?i:trên|thuộc)\\s+", u"\\s*,?\\s*(?:ta\\s+)?(?i:lấy|chọn|vẽ|xác định)\\s+(?:các\\s+|hai\\s+|ba\\s+|một\\s+)?"
                                u"(?:điểm\\s+)?{L:points}(?:\\s*,?\\s*(?:sao cho|such that)\\s+(?<condition>[^.;]+))?");
    static const QString after = carrierRule(
        u"(?:(?i:lấy|chọn|cho|gọi)\\s+)?(?:các\\s+|hai\\s+|ba\\s+|một\\s+)?(?:điểm\\s+)?{L:points}\\s+"
        u"(?:là\\s+(?:một\\s+)?điểm\\s+)?(?:bất kì\\s+|bất kỳ\\s+|tùy ý\\s+|tuỳ ý\\s+)?(?:thuộc|trên|nằm trên|nằm giữa)\\s+",
        u"(?:\\s*,?\\s*(?:sao cho|such that)\\s+(?<condition>[^.;]+))?");
    // The same statements when the condition is an angle ("sao cho góc BAD = 30°"); read first,
    // so that the angle fixes the point before the plain readings take it.
    static const QString angleBefore = carrierRule(
        u"(?i:trên|thuộc)\\s+", u"\\s*,?\\s*(?:ta\\s+)?(?i:lấy|chọn|vẽ|xác định)\\s+(?:một\\s+)?(?:điểm\\s+)?{L:points}"
                                u"\\s*,?\\s*sao cho\\s+(?<condition>(?:góc\\s+|∠\\s*)[^.;]+)");
    static const QString angleAfter = carrierRule(u"(?:(?i:lấy|chọn|gọi)\\s+)(?:một\\s+)?(?:điểm\\s+)?{L:points}\\s+(?:là\\s+(?:"
                                                  u"một\\s+)?điểm\\s+)?(?:thuộc|trên|nằm trên)\\s+",
                                                  u"\\s*,?\\s*sao cho\\s+(?<condition>(?:góc\\s+|∠\\s*)[^.;]+)");
    static const QString viewingBefore =
        QString(angleBefore).replace(QStringLiteral("[^.;]+)"), QStringLiteral("[^.;]*?(?:90\\s*°|vuông))"));
    static const QString viewingAfter =
        QString(angleAfter).replace(QStringLiteral("[^.;]+)"), QStringLiteral("[^.;]*?(?:90\\s*°|vuông))"));
    static const std::u16string beforeText = before.toStdU16String(), afterText = after.toStdU16String();
    static const std::u16string angleBeforeText = angleBefore.toStdU16String(), angleAfterText = angleAfter.toStdU16String();
    static const std::u16string viewingBeforeText = viewingBefore.toStdU16String(),
                                viewingAfterText = viewingAfter.toStdU16String();
    using enum RuleBand;
    return {
        {"pointAngleOnLine", {Constructions, 4}, false, u"góc|∠", angleBeforeText.c_str(), onCarrier},
        {"pointAngleOnLinePointFirst", {Constructions, 4}, false, u"góc|∠", angleAfterText.c_str(), onCarrier},
        {"rightAngleViewing", {Constructions, 6}, false, u"90|vuông", viewingBeforeText.c_str(), onCarrier},
        {"rightAngleViewingPointFirst", {Constructions, 6}, false, u"90|vuông", viewingAfterText.c_str(), onCarrier},
        {"pointOnNamedSide", {Constructions, 6}, false, u"lấy|chọn|vẽ|xác định", beforeText.c_str(), onCarrier},
        {"onSegmentPoint", {Constructions, 7}, false, u"thuộc|trên|nằm", afterText.c_str(), onCarrierLast},
    };
}

// Points fixed by a condition on a shape: parallelogram vertices, centres, diagonals, figures on
// sides.
std::vector<PlaneRuleSource> shapeConditionRules()
{
    using enum RuleBand;
    return {
        {"parallelogramVertex",
         {Constructions, 3},
         false,
         u"sao cho",
         u"(?:(?i:lấy|vẽ|xác "
         u"định|dựng|tìm|chọn)\\s+(?:các\\s+|hai\\s+)?(?:điểm\\s+)?{L:points}|(?i:gọi)\\s+{L:named}\\s+là\\s+(?:các\\s+)?điểm)"
         u"\\s*,?\\s*(?:sao cho|such that)\\s+(?<condition>[^.;]+)",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) { chosenByCondition(m, ctx, out); }},
        {"quadCenter",
         {Figures, 3},
         false,
         u"đường chéo|tâm",
         u"{P:point}\\s+là\\s+(?:giao điểm\\s+(?:của\\s+)?(?:hai\\s+)?(?:các\\s+)?đường chéo(?!\\s+[A-Z]{2})"
         u"(?:\\s+(?:của\\s+)?(?:hình vuông|hình chữ nhật|hình bình hành|hình thoi|hình thang|tứ giác)\\s+{Q:quad})?|"
         u"tâm\\s+(?:của\\s+)?(?:hình vuông|hình chữ nhật|hình bình hành|hình thoi)(?:\\s+{Q:namedQuad})?)",
         quadCentre},
        {"collinearPoints",
         {Figures, 4},
         false,
         u"nằm giữa",
         u"(?:(?i:lấy|cho)\\s+)?(?:điểm\\s+)?{P:point}\\s+nằm giữa\\s+(?:hai\\s+điểm\\s+)?{P:first}\\s+và\\s+{P:second}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             const QString p = m.captured(u"point"), a = m.captured(u"first"), b = m.captured(u"second");
             if (p == a || p == b || a == b || (ctx.defined.contains(p) && !ctx.carriers.contains(p)))
                 return;
             // "Cho điểm O nằm giữa hai điểm A và B": the two ends are given here too.
             if (m.captured().startsWith(u"cho", Qt::CaseInsensitive) && m.captured().contains(u"hai điểm") && !ctx.knows(a)
                 && !ctx.knows(b)) {
                 Intent pa = pointIntent(a, QStringLiteral("free"), {}), pb = pointIntent(b, QStringLiteral("free"), {});
                 pa.explicitCoords.insert(a, QPointF(0, 0));
                 pb.explicitCoords.insert(b, QPointF(6, 0));
                 out.push_back(pa);
                 out.push_back(pb);
                 ctx.defined << a << b;
             }
             out.push_back(pointIntent(p, QStringLiteral("onSegment"), {a + b}, ctx.pointsOnLine[a + b]++));
             ctx.carriers.insert(p, Carrier{Carrier::Kind::Segment, a, b});
             ctx.defined.insert(p);
         }},
        // "Cho tứ giác ABCD có hai đường chéo AC và BD vuông góc với nhau tại O".
        {"perpendicularDiagonals",
         {Figures, 2},
         false,
         u"đường chéo",
         u"{Q:quad}[^.;]{0,20}?(?:có\\s+)?(?:hai\\s+)?đường chéo\\s+{S:first}\\s+và\\s+{S:second}\\s+vuông "
         u"góc\\s+(?:với\\s+nhau\\s+)?(?:tại|ở)\\s+{P:point}",
         perpendicularDiagonals},
        {"quadWithCentre",
         {Figures, 2},
         false,
         u"tâm",
         u"(?:hình vuông|hình chữ nhật|hình bình hành|hình thoi)\\s+{Q:quad}\\s*,?\\s*(?:có\\s+)?tâm\\s+(?:là\\s+)?{P:centre}",
         quadWithCentre},
        {"figuresOnSides",
         {Figures, 2},
         false,
         u"phía ngoài",
         u"(?:phía ngoài|bên ngoài)\\s+(?:của\\s+)?tam "
         u"giác\\s+{T:triangle}\\s*,?\\s*(?:(?i:vẽ|dựng)\\s+)?(?:các\\s+|hai\\s+|ba\\s+)?"
         u"(?<kind>tam giác đều|hình vuông)\\s+(?<names>(?:[A-Z]'?){3,4}(?:\\s*(?:,|và)\\s*(?:[A-Z]'?){3,4})*)",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             figuresOnSides(m.captured(u"triangle"), m.captured(u"kind"), m.captured(u"names"), ctx, out);
         }},
        {"parallelogramOnSides",
         {Figures, 2},
         false,
         u"phía ngoài",
         u"(?i:vẽ|dựng)\\s+(?:các\\s+|hai\\s+|ba\\s+)?(?<kind>tam giác đều|hình "
         u"vuông)\\s+(?<names>(?:[A-Z]'?){3,4}(?:\\s*(?:,|và)\\s*(?:[A-Z]'?){3,4})*)"
         u"\\s+(?:ra\\s+|về\\s+|nằm\\s+)?(?:phía ngoài|bên ngoài)\\s+(?:của\\s+)?tam giác\\s+{T:triangle}",
         [](const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out) {
             figuresOnSides(m.captured(u"triangle"), m.captured(u"kind"), m.captured(u"names"), ctx, out);
         }},
    };
}

} // namespace

std::vector<PlaneRuleSource> conditionRuleSources()
{
    return joinRuleTables({carrierRules(), shapeConditionRules()});
}

} // namespace brivo::figures::problem
