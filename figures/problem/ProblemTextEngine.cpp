/*
 * Turns a problem statement into plane figure code and packs the outcome, success or failure, into
 * a ProblemResult. generateFromProblem first rejects texts that are too long, blank or not plane,
 * and unreadable then rejects coordinate problems that cannot be drawn. readPlane runs the rule
 * catalogue, gathers named points and stated measures, and pins free segments and given
 * coordinates into the intents. planeFigure needs a match and full coverage; planeThroughRecord
 * then builds the figure and checks it, adding the names of faulty points to a distrusted list.
 * When the whole figure fails, that list seeds partialThroughRecord, which redraws without those
 * points for at most four rounds.
 */
#include "figures/problem/ProblemTextEngine.h"

#include "figures/construction/ConstructionPipeline.h"
#include "figures/language/FigureCompiler.h"
#include "figures/problem/CompiledChecks.h"
#include "figures/problem/PlaneCoordinates.h"
#include "figures/problem/PlaneRuleCatalogue.h"
#include "figures/problem/StatedMeasures.h"

#include <QLocale>

#include <optional>

namespace brivo::figures::problem {
namespace {

// Takes point names only from clauses flagged as geometric, keeps the order in which they first
// appear, and drops duplicates.
QStringList namedPoints(const ProblemReading& r)
{
    QStringList out;
    for (const Clause& c : r.clauses)
        if (c.hasGeometry)
            for (const QString& n : pointNamesInClause(c.text))
                if (!out.contains(n))
                    out << n;
    return out;
}

// Every failure carries both the machine reason and its user-facing message; ok keeps its false
// default.
ProblemResult failure(const QString& reason, const QStringList& items = {})
{
    ProblemResult r;
    r.reason = reason;
    r.message = failureMessage(reason, items);
    return r;
}

// Shared by unreadable and generateFromProblem, so both report blank text the same way.
ProblemResult emptyText()
{
    ProblemResult r = failure(QStringLiteral("empty"));
    return r;
}

// The failure a text gets before it is read: empty, too long to be one problem, or a
// coordinate problem drawn by equations the engine cannot draw.
std::optional<ProblemResult> unreadable(const QString& text)
{
    // Length is checked before trimming, so whitespace longer than kMaxProblemLength is reported
    // as too-long, not empty.
    if (text.size() > kMaxProblemLength)
        return failure(QStringLiteral("too-long"));
    if (text.trimmed().isEmpty())
        return emptyText();
    // Any unsupported element rejects the whole text; what was unsupported goes into detail for
    // developers, not into the message.
    if (const PlaneCoordinates c = readPlaneCoordinates(text); !c.unsupported.isEmpty()) {
        ProblemResult r = failure(QStringLiteral("oxy-unavailable"));
        r.detail = c.unsupported;
        return r;
    }
    return std::nullopt;
}

QStringList clauseTexts(const std::vector<Clause>& clauses)
{
    QStringList out;
    for (const Clause& c : clauses)
        out << c.text;
    return out;
}

// What the plane pipelines build from: the reading, with the points the text gives by
// coordinates placed at them.
struct PlaneInput {
    ProblemReading reading;
    // Points the figure must show: those of geometric clauses first, then any coordinate points
    // not already among them.
    QStringList named;
    // Coordinates read from the text, by point name, handed to the compiled-figure checks.
    QHash<QString, QPointF> given;
    std::vector<StatedMeasure> measures;
};

// True when an intent already defines the name, as its own point or as a vertex of a drawn shape,
// so that placeGivenPoints adds no second free point for it.
bool isShapeVertex(const std::vector<Intent>& intents, const QString& name)
{
    return std::any_of(intents.begin(), intents.end(), [&](const Intent& i) {
        return i.name == name || (i.op == Intent::Op::DrawShape && i.refs.contains(name));
    });
}

void placeGivenPoints(std::vector<Intent>& intents, const PlaneCoordinates& c)
{
    for (Intent& i : intents) {
        // A shape with at least one given vertex keeps explicit places only for its given
        // vertices; its other vertices lose any place set earlier.
        if (i.op == Intent::Op::DrawShape) {
            const bool anyGiven =
                std::any_of(i.refs.begin(), i.refs.end(), [&](const QString& n) { return c.points.contains(n); });
            if (!anyGiven)
                continue;
            // Places the rules worked out from measures give way to the coordinates.
            i.explicitCoords.clear();
            for (const QString& n : i.refs)
                if (c.points.contains(n))
                    i.explicitCoords.insert(n, c.points.value(n));
        } else if (i.op == Intent::Op::AddPoint && i.kind == u"free" && c.points.contains(i.name)) {
            i.explicitCoords.insert(i.name, c.points.value(i.name));
        }
    }
    // Coordinate points that no intent mentions become new free points, in the text's order, and
    // are inserted ahead of every existing intent.
    std::vector<Intent> points;
    for (const QString& n : c.order)
        if (!isShapeVertex(intents, n)) {
            Intent p;
            p.op = Intent::Op::AddPoint;
            p.kind = QStringLiteral("free");
            p.name = n;
            p.explicitCoords.insert(n, c.points.value(n));
            points.push_back(p);
        }
    intents.insert(intents.begin(), points.begin(), points.end());
}

// "Cho đoạn thẳng AB = 4 cm" with A and B free: B is put 4 from A, in the units the radii
// and other lengths in centimetres are drawn in. Only when the length is the only one given
// between free points, so that no two such lengths compete.
void placeFreeSegment(std::vector<Intent>& intents, const std::vector<StatedMeasure>& measures)
{
    // Returns the first free AddPoint for n that has no explicit place, but null as soon as any
    // other intent names n or uses it as a shape vertex (a second AddPoint of the same name
    // included), so only a point that appears nowhere else qualifies.
    auto freeIntent = [&](const QString& n) -> Intent* {
        Intent* found = nullptr;
        for (Intent& i : intents) {
            if (i.name == n && i.op == Intent::Op::AddPoint && i.kind == u"free" && i.explicitCoords.isEmpty() && !found)
                found = &i;
            else if (i.name == n || (i.op == Intent::Op::DrawShape && i.refs.contains(n)))
                return nullptr;
        }
        return found;
    };
    const StatedMeasure* only = nullptr;
    // Only centimetre lengths that are not radii and that join two qualifying points are
    // candidates.
    for (const StatedMeasure& m : measures) {
        if (m.kind != StatedMeasure::Kind::Length || m.radius || m.unit != u"cm")
            continue;
        const QStringList ends = construction::splitPointNames(m.points.value(0));
        if (ends.size() != 2 || !freeIntent(ends[0]) || !freeIntent(ends[1]))
            continue;
        if (only)
            return;
        only = &m;
    }
    // Zero, negative and above-1000 lengths are ignored; e.g. AB = 6 cm puts A at (0, 0) and B at
    // (6, 0).
    if (!only || only->value <= 0 || only->value > 1000)
        return;
    // The ends are split again from the chosen measure; the first end becomes the origin and the
    // second lies on the x-axis.
    const QStringList ends = construction::splitPointNames(only->points.value(0));
    freeIntent(ends[0])->explicitCoords.insert(ends[0], QPointF(0, 0));
    freeIntent(ends[1])->explicitCoords.insert(ends[1], QPointF(only->value, 0));
}

PlaneInput readPlane(const QString& text)
{
    PlaneInput in;
    in.reading = PlaneRuleCatalogue::instance().read(text);
    in.named = namedPoints(in.reading);
    in.measures = statedMeasures(in.reading.stated);
    // The free segment is placed before coordinates are applied, so a given coordinate overwrites
    // the place of any end it names.
    placeFreeSegment(in.reading.intents, in.measures);
    const PlaneCoordinates c = readPlaneCoordinates(text);
    if (!c.points.isEmpty()) {
        in.given = c.points;
        placeGivenPoints(in.reading.intents, c);
        // Coordinate points that no clause names are appended after the clause names.
        for (const QString& n : c.order)
            if (!in.named.contains(n))
                in.named << n;
    }
    return in;
}

// The faults of drawn code against what the problem states, checked on the compiled figure.
std::vector<ModelFault> drawnFaults(const QString& code, const PlaneInput& in)
{
    return compiledModelFaults(code, in.reading.intents, in.named, in.given);
}

// One fault detail per line, in the order the checks returned them.
QString faultDetail(const std::vector<ModelFault>& faults)
{
    QStringList lines;
    for (const ModelFault& f : faults)
        lines << f.detail;
    return lines.join(u'\n');
}

// Builds the full figure, then checks in turn the pipeline outcome, the compiled faults, and the
// stated measures; the first check that fails sets the reason. Intents, coverage and the record
// are filled even on failure.
ProblemResult planeThroughRecord(const PlaneInput& in, QStringList* distrusted)
{
    const ProblemReading& reading = in.reading;
    const construction::PlaneOutcome o = construction::ConstructionPipeline::run(reading.intents, in.named);
    ProblemResult r;
    if (!o.ok) {
        // Only these two reasons list items: their detail is a comma-separated list of names,
        // which the message quotes.
        const QStringList items =
            o.reason == u"named-missing" || o.reason == u"intent-dropped" ? o.detail.split(QStringLiteral(", ")) : QStringList();
        r = failure(o.reason, items);
        r.detail = o.detail;
    } else if (const std::vector<ModelFault> faults = drawnFaults(o.figure.code, in); !faults.empty()) {
        r = failure(QStringLiteral("verify-fail"));
        r.detail = faultDetail(faults);
        // Fault names go into distrusted, without duplicates, only when a list is passed, for the
        // partial fallback to leave out.
        for (const ModelFault& f : faults)
            if (!f.name.isEmpty() && distrusted && !distrusted->contains(f.name))
                *distrusted << f.name;
    } else if (const QStringList unmet = unmetMeasures(compileFigureCode(o.figure.code), in.measures, reading.intents);
               !unmet.isEmpty()) {
        r = failure(QStringLiteral("verify-fail"));
        r.detail = QStringLiteral("số đo chưa khớp: ") + unmet.join(QStringLiteral("; "));
    } else {
        r.ok = true;
        r.provider = QStringLiteral("deterministic-2d");
        r.code = o.figure.code;
        r.mode3 = o.figure.mode3;
        r.th = o.figure.th;
        r.ph = o.figure.ph;
    }
    r.intents = reading.intents;
    r.coverage = reading.coverage;
    r.record = o.record.toJson();
    return r;
}

// The part of the figure that is sure. Points the compiled figure shows wrong are left out
// and drawn again without them, a few rounds at most.
ProblemResult partialThroughRecord(const PlaneInput& in, QStringList distrusted)
{
    const ProblemReading& reading = in.reading;
    constexpr int kRounds = 4;
    // Each round redraws with the current distrusted list. Faults that name new points add them
    // and start another round; faults with nothing new end the loop; four rounds without a clean
    // figure also end as verify-fail.
    for (int round = 0; round < kRounds; ++round) {
        const construction::PartialOutcome p = construction::ConstructionPipeline::runPartial(
            reading.intents, in.named, clauseTexts(reading.coverage.uncovered), distrusted);
        // A pipeline failure ends at once as no-match, whatever the round.
        if (!p.ok)
            return failure(QStringLiteral("no-match"));
        const std::vector<ModelFault> faults = drawnFaults(p.figure.code, in);
        bool more = false;
        for (const ModelFault& f : faults)
            if (!f.name.isEmpty() && !distrusted.contains(f.name)) {
                distrusted << f.name;
                more = true;
            }
        if (!faults.empty()) {
            if (more)
                continue;
            break;
        }
        // Measures the part drawn does not hold go on the list too.
        construction::PartialTodo todo = p.todo;
        todo.unmet = unmetMeasures(compileFigureCode(p.figure.code), in.measures, reading.intents);
        ProblemResult r;
        r.ok = true;
        r.partial = true;
        r.provider = QStringLiteral("deterministic-2d-partial");
        r.code = p.figure.code;
        r.partialMessage = construction::ConstructionPipeline::partialMessage(todo);
        // To-do order: quoted uncovered clauses, then unquoted missing named points and pruned
        // items, then quoted unmet measures.
        for (const QString& c : todo.uncovered)
            r.todo << QStringLiteral("«%1»").arg(c);
        r.todo << todo.missingNamed << todo.pruned;
        for (const QString& m : todo.unmet)
            r.todo << QStringLiteral("«%1»").arg(m);
        r.intents = reading.intents;
        r.coverage = reading.coverage;
        r.record = p.record.toJson();
        return r;
    }
    return failure(QStringLiteral("verify-fail"));
}

} // namespace

// Maps each reason to a fixed Vietnamese message, with a general fallback for unknown reasons;
// only too-long, incomplete-coverage, named-missing and intent-dropped fill in placeholders.
QString failureMessage(const QString& reason, const QStringList& items)
{
    if (reason == u"empty")
        return QStringLiteral(
            "Nhập đề bài hoặc dán ảnh đề vào đây để Brivo vẽ hình cùng bạn nhé ✏️");
    if (reason == u"too-long")
        return QStringLiteral("Đề bài dài quá rồi 😵 Brivo chỉ đọc được đề dưới %1 kí tự thôi. Bạn tách ra từng bài "
                              "hoặc chỉ dán phần đề cần vẽ hình nhé!")
            .arg(QLocale(QLocale::Vietnamese).toString(kMaxProblemLength));
    if (reason == u"no-match")
        return QStringLiteral("Úi, Brivo đọc mãi mà chưa nhận ra dáng hình nào trong đề này 🙈 Bạn thử viết rõ tên hình hơn "
                              "(vd: tam giác ABC, đường tròn (O)...) hoặc mở Studio vẽ tay nhé!");
    if (reason == u"incomplete-coverage") {
        // With no clauses, the message leaves out the list rather than showing an empty one.
        if (items.isEmpty())
            return QStringLiteral(
                "Brivo mới hiểu được một phần đề thôi nè 🥺 Phần còn lại hơi lắt léo, bạn thử "
                "diễn "
                "đạt "
                "gọn "
                "hơn hoặc vẽ tiếp trong Studio nhé!");
        QStringList quoted;
        for (const QString& c : items)
            quoted << QStringLiteral("«%1»").arg(c);
        return QStringLiteral("Brivo mới hiểu được một phần đề thôi nè 🥺 Chưa vẽ tự động được đoạn: %1. "
                              "Bạn "
                              "thử "
                              "diễn "
                              "đạt "
                              "gọn "
                              "lại hoặc vẽ tiếp trong Studio nha!")
            .arg(quoted.join(QStringLiteral("; ")));
    }
    if (reason == u"named-missing")
        return QStringLiteral(
                   "Brivo thấy đề nhắc tới %1 nhưng chưa tìm được chỗ đặt cho chuẩn nè 🤔 Bạn thử "
                   "bổ "
                   "sung "
                   "dữ "
                   "kiện "
                   "hoặc chỉnh thêm trong Studio nha!")
            .arg(items.isEmpty() ? QStringLiteral("một số đối tượng") : items.join(QStringLiteral(", ")));
    if (reason == u"build-throw")
        return QStringLiteral("Ối, mấy dữ kiện trong đề hơi xoắn não làm Brivo dựng hình bị vấp rồi 😵💫 Bạn thử rà lại đề "
                              "hoặc mở Studio vẽ nhanh nha!");
    if (reason == u"transpile-throw" || reason == u"transpile-fail")
        return QStringLiteral(
            "Hic, Brivo hiểu ý đề rồi mà lúc ráp nét vẽ lại hơi rối chỉ 🧶 Bạn thử diễn đạt "
            "gọn "
            "lại "
            "một "
            "chút "
            "hoặc mở Studio chỉnh tiếp nhé!");
    if (reason == u"verify-fail")
        return QStringLiteral(
            "Ớ, hình dựng thử ra thấy các số đo chưa khớp nhau lắm nên Brivo không dám vẽ bừa 🧐 "
            "Bạn "
            "kiểm "
            "tra "
            "lại số liệu đề bài nhé!");
    if (reason == u"intent-dropped")
        return QStringLiteral("Brivo đã dựng được khung chính nhưng điểm %1 chạy trốn mất tiêu rồi 🏃♂️ Bạn "
                              "thử "
                              "bổ "
                              "sung "
                              "rõ "
                              "hơn "
                              "hoặc chấm thêm trong Studio nha!")
            .arg(items.join(QStringLiteral(", ")));
    if (reason == u"empty-code")
        return QStringLiteral(
            "Hic, Brivo dựng hình xong mà giấy vẽ lại trống trơn 🙈 Bạn thử diễn đạt gọn lại hoặc mở Studio nha!");
    if (reason == u"oxy-unavailable")
        return QStringLiteral("Đề này là bài toạ độ Oxy có phương trình, tham số hoặc trục toạ độ 📐 Brivo chưa tự vẽ được "
                              "phần này cho đúng, bạn mở Studio để dựng hình theo toạ độ nhé!");
    if (reason == u"solid-unavailable")
        return QStringLiteral(
            "Đề này trông giống bài hình không gian hoặc toạ độ Oxyz 🧊 Bản này của Brivo mới tự "
            "vẽ "
            "được "
            "hình "
            "phẳng, bạn mở Studio để dựng hình nhé!");
    return QStringLiteral("Úi, câu này hơi khó nhằn nên Brivo chưa vẽ tự động được 🙈 Bạn thử mở Studio tự vẽ cho nhanh nhé!");
}

namespace {

// No rule match fails before coverage is considered. Incomplete coverage returns without building
// but keeps intents and coverage, and in both cases distrusted is left unchanged.
ProblemResult planeFigure(const PlaneInput& in, QStringList* distrusted)
{
    const ProblemReading& reading = in.reading;
    if (reading.matches.empty())
        return failure(QStringLiteral("no-match"));
    if (!reading.coverage.complete) {
        ProblemResult r = failure(QStringLiteral("incomplete-coverage"), clauseTexts(reading.coverage.uncovered));
        r.intents = reading.intents;
        r.coverage = reading.coverage;
        return r;
    }
    return planeThroughRecord(in, distrusted);
}

// A partial figure needs only intents, not a rule match or full coverage.
ProblemResult partialPlaneFigure(const PlaneInput& in, const QStringList& distrusted)
{
    if (in.reading.intents.empty())
        return failure(QStringLiteral("no-match"));
    return partialThroughRecord(in, distrusted);
}

} // namespace

// Skips mode detection and the partial fallback.
ProblemResult generatePlaneFigure(const QString& text)
{
    if (auto failed = unreadable(text))
        return *failed;
    return planeFigure(readPlane(text), nullptr);
}

ProblemResult generatePartialPlaneFigure(const QString& text)
{
    if (auto failed = unreadable(text))
        return *failed;
    return partialPlaneFigure(readPlane(text), {});
}

ProblemResult generateFromProblem(const QString& text, RequestedMode mode)
{
    // These checks repeat ahead of mode detection, so that too-long and empty take priority over
    // solid-unavailable; unreadable then repeats them.
    if (text.size() > kMaxProblemLength)
        return failure(QStringLiteral("too-long"));
    if (text.trimmed().isEmpty())
        return emptyText();
    // A solid or a problem in space is never drawn as a plane figure, whatever mode is asked.
    const ProblemMode detected = detectMode(text);
    // Even a requested Plane mode fails when the detected mode is not plane.
    if (mode == RequestedMode::Solid || mode == RequestedMode::Oxyz || detected != ProblemMode::Plane) {
        ProblemResult r = failure(QStringLiteral("solid-unavailable"));
        // An explicit Solid or Oxyz request names the mode; Auto or Plane reports the detected
        // mode's name.
        r.mode = mode == RequestedMode::Solid  ? QStringLiteral("3d")
                 : mode == RequestedMode::Oxyz ? QStringLiteral("oxyz")
                                               : modeName(detected);
        return r;
    }
    if (auto failed = unreadable(text))
        return *failed;
    const PlaneInput in = readPlane(text);
    QStringList distrusted;
    // The full figure runs first; the faulty point names it collects are left out of the partial
    // attempt from its first round.
    ProblemResult plane = planeFigure(in, &distrusted);
    if (plane.ok)
        return plane;
    ProblemResult partial = partialPlaneFigure(in, distrusted);
    if (partial.ok) {
        // A partial success records why the full figure failed, as "reason" or "reason: detail".
        partial.detail = plane.detail.isEmpty() ? plane.reason : QStringLiteral("%1: %2").arg(plane.reason, plane.detail);
        return partial;
    }
    // When both attempts fail, the full figure's failure is reported, not the partial one's.
    return plane;
}

} // namespace brivo::figures::problem
