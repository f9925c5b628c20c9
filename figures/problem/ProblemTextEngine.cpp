#include "figures/problem/ProblemTextEngine.h"

#include "figures/construction/ConstructionPipeline.h"
#include "figures/construction/IntentRecordBuilder.h"
#include "figures/language/FigureCompiler.h"
#include "figures/problem/IntentOrder.h"
#include "figures/problem/FigureVerifier.h"
#include "figures/problem/PlaneFigureBuilder.h"
#include "figures/problem/PlaneRuleCatalogue.h"

#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace brivo::figures::problem {
namespace {

constexpr int kPruneRounds = 6;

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

ProblemResult failure(const QString& reason, const QStringList& items = {})
{
    ProblemResult r;
    r.reason = reason;
    r.message = failureMessage(reason, items);
    return r;
}

ProblemResult emptyText()
{
    ProblemResult r = failure(QStringLiteral("empty"));
    return r;
}

QStringList clauseTexts(const std::vector<Clause>& clauses)
{
    QStringList out;
    for (const Clause& c : clauses)
        out << c.text;
    return out;
}

// Removes what does not compile or does not hold, round by round; returns the pruned names.
QStringList pruneUntilSound(PlaneFigure& fig)
{
    QStringList pruned;
    for (int round = 0; round < kPruneRounds; ++round) {
        const CompiledFigure compiled = compileFigureCode(fig.code());
        QSet<QString> bad;
        std::vector<CodeLine> shapes;
        const int shapeStart = int(fig.points.size());
        QSet<int> badLines;
        for (const LineError& e : compiled.errs)
            badLines.insert(e.line);
        for (int k = 0; k < int(fig.points.size()); ++k)
            if (badLines.contains(k))
                bad.insert(fig.points[size_t(k)].defines);
        for (int k = 0; k < int(fig.shapes.size()); ++k)
            if (!badLines.contains(shapeStart + k))
                shapes.push_back(fig.shapes[size_t(k)]);
        const bool shapesChanged = shapes.size() != fig.shapes.size();
        fig.shapes = std::move(shapes);
        for (const GeometryCheck& c : fig.checks)
            if (!checkHolds(c, compiled) && !c.subject.isEmpty())
                bad.insert(c.subject);
        if (bad.isEmpty() && !shapesChanged)
            break;
        for (const QString& n : fig.prune(bad))
            if (!pruned.contains(n))
                pruned << n;
    }
    return pruned;
}

// An intersection that fails only because the free points happen to make two lines parallel
// or a line miss a circle is retried with the free points moved by a thousandth or so. The
// retry counts only when every point then computes and none is thrown far off the figure.
bool nudgeFreePoints(PlaneFigure& fig)
{
    static const QRegularExpression freeLine(QStringLiteral("^(\\S+) = \\((-?[0-9.]+), (-?[0-9.]+)\\)$"));
    static const QRegularExpression meeting(QStringLiteral("^\\S+ = giao(?:diem|_dt_tron2?|_2_tron2?)?\\("));
    const CompiledFigure before = compileFigureCode(fig.code());
    if (before.errs.empty())
        return false;
    for (const LineError& e : before.errs)
        if (e.line >= int(fig.points.size()) || !meeting.match(fig.points[size_t(e.line)].text).hasMatch())
            return false;
    PlaneFigure moved = fig;
    int i = 0;
    double cx = 0, cy = 0;
    for (CodeLine& l : moved.points) {
        const auto m = freeLine.match(l.text);
        if (!m.hasMatch())
            continue;
        const double x = m.captured(2).toDouble() + ((7 * i + 3) % 11) * 0.001;
        const double y = m.captured(3).toDouble() + ((5 * i + 2) % 13) * 0.001;
        l.text = QStringLiteral("%1 = (%2, %3)").arg(m.captured(1), codeNumber(x), codeNumber(y));
        cx += x;
        cy += y;
        ++i;
    }
    if (i == 0)
        return false;
    const CompiledFigure after = compileFigureCode(moved.code());
    if (!after.errs.empty())
        return false;
    for (const LineError& e : before.errs) {
        const auto p = after.point(fig.points[size_t(e.line)].defines);
        if (!p || std::hypot(p->x - cx / i, p->y - cy / i) > 50)
            return false;
    }
    fig = std::move(moved);
    return true;
}

bool hasDrawing(const PlaneFigure& fig)
{
    return !fig.shapes.empty();
}

QString partialMessage(const QStringList& uncovered, const QStringList& missing, const QStringList& pruned)
{
    if (uncovered.isEmpty() && missing.isEmpty() && pruned.isEmpty())
        return QStringLiteral("✨ Brivo đã vẽ xong phần khung chắc chắn đúng rồi nè! Bạn kiểm tra lại phần còn lại nhé.");
    QStringList lines{QStringLiteral("✨ Brivo đã vẽ giúp bạn phần khung chắc chắn đúng rồi nè!"),
                      QStringLiteral("✏️ Bạn tự dựng nốt vài chi tiết này trong Studio nha:")};
    for (const QString& c : uncovered)
        lines << QStringLiteral("• «%1» (phần này Brivo chưa học tới)").arg(c);
    for (const QString& n : missing)
        lines << QStringLiteral("• %1 (bạn chấm thêm giúp Brivo nha)").arg(n);
    for (const QString& n : pruned)
        lines << QStringLiteral("• %1 (phụ thuộc phần chưa vẽ được)").arg(n);
    return lines.join(u'\n');
}

// The plane figure record of the intents, for the result: built in dependency order (as the
// figure path builds), or nothing when it cannot be built.
JsonValue recordOf(const std::vector<Intent>& intents)
{
    const construction::RecordBuild b = construction::IntentRecordBuilder::build(orderIntents(intents), true);
    return b.record.toJson();
}

ProblemResult planeThroughRecord(const ProblemReading& reading)
{
    const construction::PlaneOutcome o = construction::ConstructionPipeline::run(reading.intents, namedPoints(reading));
    ProblemResult r;
    if (!o.ok) {
        const QStringList items = o.reason == u"named-missing" || o.reason == u"intent-dropped"
                                      ? o.detail.split(QStringLiteral(", "))
                                      : QStringList();
        r = failure(o.reason, items);
        r.detail = o.detail;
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

ProblemResult partialThroughRecord(const ProblemReading& reading)
{
    const construction::PartialOutcome p =
        construction::ConstructionPipeline::runPartial(reading.intents, namedPoints(reading), clauseTexts(reading.coverage.uncovered));
    if (!p.ok)
        return failure(QStringLiteral("no-match"));
    ProblemResult r;
    r.ok = true;
    r.partial = true;
    r.provider = QStringLiteral("deterministic-2d-partial");
    r.code = p.figure.code;
    r.partialMessage = p.message;
    for (const QString& c : p.todo.uncovered)
        r.todo << QStringLiteral("«%1»").arg(c);
    r.todo << p.todo.missingNamed << p.todo.pruned;
    r.intents = reading.intents;
    r.coverage = reading.coverage;
    r.record = p.record.toJson();
    return r;
}

bool isPlaneRequest(RequestedMode mode, ProblemMode detected)
{
    return mode == RequestedMode::Plane || (mode == RequestedMode::Auto && detected == ProblemMode::Plane);
}

} // namespace

QString failureMessage(const QString& reason, const QStringList& items)
{
    if (reason == u"empty")
        return QStringLiteral("Nhập đề bài hoặc dán ảnh đề vào đây để Brivo vẽ hình cùng bạn nhé ✏️");
    if (reason == u"no-match")
        return QStringLiteral("Úi, Brivo đọc mãi mà chưa nhận ra dáng hình nào trong đề này 🙈 Bạn thử viết rõ tên hình hơn "
                              "(vd: tam giác ABC, đường tròn (O)...) hoặc mở Studio vẽ tay nhé!");
    if (reason == u"incomplete-coverage") {
        if (items.isEmpty())
            return QStringLiteral("Brivo mới hiểu được một phần đề thôi nè 🥺 Phần còn lại hơi lắt léo, bạn thử diễn đạt gọn "
                                  "hơn hoặc vẽ tiếp trong Studio nhé!");
        QStringList quoted;
        for (const QString& c : items)
            quoted << QStringLiteral("«%1»").arg(c);
        return QStringLiteral("Brivo mới hiểu được một phần đề thôi nè 🥺 Chưa vẽ tự động được đoạn: %1. Bạn thử diễn đạt gọn "
                              "lại hoặc vẽ tiếp trong Studio nha!")
            .arg(quoted.join(QStringLiteral("; ")));
    }
    if (reason == u"named-missing")
        return QStringLiteral("Brivo thấy đề nhắc tới %1 nhưng chưa tìm được chỗ đặt cho chuẩn nè 🤔 Bạn thử bổ sung dữ kiện "
                              "hoặc chỉnh thêm trong Studio nha!")
            .arg(items.isEmpty() ? QStringLiteral("một số đối tượng") : items.join(QStringLiteral(", ")));
    if (reason == u"build-throw")
        return QStringLiteral("Ối, mấy dữ kiện trong đề hơi xoắn não làm Brivo dựng hình bị vấp rồi 😵💫 Bạn thử rà lại đề "
                              "hoặc mở Studio vẽ nhanh nha!");
    if (reason == u"transpile-throw" || reason == u"transpile-fail")
        return QStringLiteral("Hic, Brivo hiểu ý đề rồi mà lúc ráp nét vẽ lại hơi rối chỉ 🧶 Bạn thử diễn đạt gọn lại một chút "
                              "hoặc mở Studio chỉnh tiếp nhé!");
    if (reason == u"verify-fail")
        return QStringLiteral("Ớ, hình dựng thử ra thấy các số đo chưa khớp nhau lắm nên Brivo không dám vẽ bừa 🧐 Bạn kiểm tra "
                              "lại số liệu đề bài nhé!");
    if (reason == u"intent-dropped")
        return QStringLiteral("Brivo đã dựng được khung chính nhưng điểm %1 chạy trốn mất tiêu rồi 🏃♂️ Bạn thử bổ sung rõ hơn "
                              "hoặc chấm thêm trong Studio nha!")
            .arg(items.join(QStringLiteral(", ")));
    if (reason == u"empty-code")
        return QStringLiteral("Hic, Brivo dựng hình xong mà giấy vẽ lại trống trơn 🙈 Bạn thử diễn đạt gọn lại hoặc mở Studio nha!");
    if (reason == u"solid-unavailable")
        return QStringLiteral("Đề này trông giống bài hình không gian hoặc toạ độ Oxyz 🧊 Bản này của Brivo mới tự vẽ được hình "
                              "phẳng, bạn mở Studio để dựng hình nhé!");
    return QStringLiteral("Úi, câu này hơi khó nhằn nên Brivo chưa vẽ tự động được 🙈 Bạn thử mở Studio tự vẽ cho nhanh nhé!");
}

ProblemResult generatePlaneFigure(const QString& text, PlanePath path)
{
    if (text.trimmed().isEmpty())
        return emptyText();
    const ProblemReading reading = PlaneRuleCatalogue::instance().read(text);
    if (reading.matches.empty())
        return failure(QStringLiteral("no-match"));
    if (!reading.coverage.complete) {
        ProblemResult r = failure(QStringLiteral("incomplete-coverage"), clauseTexts(reading.coverage.uncovered));
        r.intents = reading.intents;
        r.coverage = reading.coverage;
        return r;
    }
    if (path == PlanePath::Record)
        return planeThroughRecord(reading);
    PlaneFigure fig = buildPlaneFigure(reading.intents);
    Verification v = verifyFigure(fig, namedPoints(reading));
    if (!v.ok && v.reason == u"transpile-fail" && nudgeFreePoints(fig))
        v = verifyFigure(fig, namedPoints(reading));
    if (!v.ok) {
        QStringList items = v.reason == u"named-missing" ? v.missing : fig.droppedNames;
        ProblemResult r = failure(v.reason, items);
        r.intents = reading.intents;
        r.coverage = reading.coverage;
        r.record = recordOf(reading.intents);
        return r;
    }
    ProblemResult r;
    r.record = recordOf(reading.intents);
    r.code = fig.code();
    if (r.code.trimmed().isEmpty())
        return failure(QStringLiteral("empty-code"));
    r.ok = true;
    r.provider = QStringLiteral("deterministic-2d");
    r.intents = reading.intents;
    r.coverage = reading.coverage;
    return r;
}

ProblemResult generatePartialPlaneFigure(const QString& text, PlanePath path)
{
    ProblemResult none = failure(QStringLiteral("no-match"));
    if (text.trimmed().isEmpty())
        return emptyText();
    const ProblemReading reading = PlaneRuleCatalogue::instance().read(text);
    if (reading.intents.empty())
        return none;
    if (path == PlanePath::Record)
        return partialThroughRecord(reading);
    PlaneFigure fig = buildPlaneFigure(reading.intents);
    nudgeFreePoints(fig);
    QStringList pruned = fig.droppedNames;
    for (const QString& n : pruneUntilSound(fig))
        if (!pruned.contains(n))
            pruned << n;
    if (!hasDrawing(fig))
        return none;
    const CompiledFigure compiled = compileFigureCode(fig.code());
    if (!compiled.errs.empty())
        return none;
    QStringList missing;
    for (const QString& n : namedPoints(reading))
        if (!compiled.pts.contains(n) && !pruned.contains(n))
            missing << n;
    pruned.erase(std::remove_if(pruned.begin(), pruned.end(), [](const QString& n) { return n.startsWith(u'_'); }),
                 pruned.end());
    ProblemResult r;
    r.ok = true;
    r.partial = true;
    r.provider = QStringLiteral("deterministic-2d-partial");
    r.code = fig.code();
    const QStringList uncovered = clauseTexts(reading.coverage.uncovered);
    r.partialMessage = partialMessage(uncovered, missing, pruned);
    for (const QString& c : uncovered)
        r.todo << QStringLiteral("«%1»").arg(c);
    r.todo << missing << pruned;
    r.intents = reading.intents;
    r.coverage = reading.coverage;
    r.record = recordOf(reading.intents);
    return r;
}

ProblemResult generateFromProblem(const QString& text, RequestedMode mode, PlanePath path)
{
    if (text.trimmed().isEmpty())
        return emptyText();
    const ProblemMode detected = detectMode(text);
    if (!isPlaneRequest(mode, detected) && mode != RequestedMode::Auto) {
        ProblemResult r = failure(QStringLiteral("solid-unavailable"));
        r.mode = mode == RequestedMode::Solid ? QStringLiteral("3d") : QStringLiteral("oxyz");
        return r;
    }
    ProblemResult plane = generatePlaneFigure(text, path);
    if (plane.ok)
        return plane;
    ProblemResult partial = generatePartialPlaneFigure(text, path);
    if (partial.ok) {
        partial.detail = plane.detail.isEmpty() ? plane.reason : QStringLiteral("%1: %2").arg(plane.reason, plane.detail);
        return partial;
    }
    if (!isPlaneRequest(mode, detected)) {
        ProblemResult r = failure(QStringLiteral("solid-unavailable"));
        r.mode = modeName(detected);
        return r;
    }
    return plane;
}

} // namespace brivo::figures::problem
