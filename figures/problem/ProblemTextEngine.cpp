#include "figures/problem/ProblemTextEngine.h"

#include "figures/construction/ConstructionPipeline.h"
#include "figures/language/FigureCompiler.h"
#include "figures/problem/PlaneRuleCatalogue.h"

#include <QLocale>

#include <optional>

namespace brivo::figures::problem {
namespace {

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

// The failure a text gets before it is read: empty, or too long to be one problem.
std::optional<ProblemResult> unreadable(const QString& text)
{
    if (text.size() > kMaxProblemLength)
        return failure(QStringLiteral("too-long"));
    if (text.trimmed().isEmpty())
        return emptyText();
    return std::nullopt;
}

QStringList clauseTexts(const std::vector<Clause>& clauses)
{
    QStringList out;
    for (const Clause& c : clauses)
        out << c.text;
    return out;
}

ProblemResult planeThroughRecord(const ProblemReading& reading)
{
    const construction::PlaneOutcome o = construction::ConstructionPipeline::run(reading.intents, namedPoints(reading));
    ProblemResult r;
    if (!o.ok) {
        const QStringList items =
            o.reason == u"named-missing" || o.reason == u"intent-dropped" ? o.detail.split(QStringLiteral(", ")) : QStringList();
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
    const construction::PartialOutcome p = construction::ConstructionPipeline::runPartial(
        reading.intents, namedPoints(reading), clauseTexts(reading.coverage.uncovered));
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
        if (items.isEmpty())
            return QStringLiteral("Brivo mới hiểu được một phần đề thôi nè 🥺 Phần còn lại hơi lắt léo, bạn thử diễn đạt "
                                  "gọn "
                                  "hơn hoặc vẽ tiếp trong Studio nhé!");
        QStringList quoted;
        for (const QString& c : items)
            quoted << QStringLiteral("«%1»").arg(c);
        return QStringLiteral("Brivo mới hiểu được một phần đề thôi nè 🥺 Chưa vẽ tự động được đoạn: %1. Bạn thử diễn đạt "
                              "gọn "
                              "lại hoặc vẽ tiếp trong Studio nha!")
            .arg(quoted.join(QStringLiteral("; ")));
    }
    if (reason == u"named-missing")
        return QStringLiteral("Brivo thấy đề nhắc tới %1 nhưng chưa tìm được chỗ đặt cho chuẩn nè 🤔 Bạn thử bổ sung dữ "
                              "kiện "
                              "hoặc chỉnh thêm trong Studio nha!")
            .arg(items.isEmpty() ? QStringLiteral("một số đối tượng") : items.join(QStringLiteral(", ")));
    if (reason == u"build-throw")
        return QStringLiteral("Ối, mấy dữ kiện trong đề hơi xoắn não làm Brivo dựng hình bị vấp rồi 😵💫 Bạn thử rà lại đề "
                              "hoặc mở Studio vẽ nhanh nha!");
    if (reason == u"transpile-throw" || reason == u"transpile-fail")
        return QStringLiteral("Hic, Brivo hiểu ý đề rồi mà lúc ráp nét vẽ lại hơi rối chỉ 🧶 Bạn thử diễn đạt gọn lại một "
                              "chút "
                              "hoặc mở Studio chỉnh tiếp nhé!");
    if (reason == u"verify-fail")
        return QStringLiteral("Ớ, hình dựng thử ra thấy các số đo chưa khớp nhau lắm nên Brivo không dám vẽ bừa 🧐 Bạn kiểm "
                              "tra "
                              "lại số liệu đề bài nhé!");
    if (reason == u"intent-dropped")
        return QStringLiteral("Brivo đã dựng được khung chính nhưng điểm %1 chạy trốn mất tiêu rồi 🏃♂️ Bạn thử bổ sung rõ "
                              "hơn "
                              "hoặc chấm thêm trong Studio nha!")
            .arg(items.join(QStringLiteral(", ")));
    if (reason == u"empty-code")
        return QStringLiteral(
            "Hic, Brivo dựng hình xong mà giấy vẽ lại trống trơn 🙈 Bạn thử diễn đạt gọn lại hoặc mở Studio nha!");
    if (reason == u"solid-unavailable")
        return QStringLiteral("Đề này trông giống bài hình không gian hoặc toạ độ Oxyz 🧊 Bản này của Brivo mới tự vẽ được "
                              "hình "
                              "phẳng, bạn mở Studio để dựng hình nhé!");
    return QStringLiteral("Úi, câu này hơi khó nhằn nên Brivo chưa vẽ tự động được 🙈 Bạn thử mở Studio tự vẽ cho nhanh nhé!");
}

ProblemResult generatePlaneFigure(const QString& text)
{
    if (auto failed = unreadable(text))
        return *failed;
    const ProblemReading reading = PlaneRuleCatalogue::instance().read(text);
    if (reading.matches.empty())
        return failure(QStringLiteral("no-match"));
    if (!reading.coverage.complete) {
        ProblemResult r = failure(QStringLiteral("incomplete-coverage"), clauseTexts(reading.coverage.uncovered));
        r.intents = reading.intents;
        r.coverage = reading.coverage;
        return r;
    }
    return planeThroughRecord(reading);
}

ProblemResult generatePartialPlaneFigure(const QString& text)
{
    if (auto failed = unreadable(text))
        return *failed;
    const ProblemReading reading = PlaneRuleCatalogue::instance().read(text);
    if (reading.intents.empty())
        return failure(QStringLiteral("no-match"));
    return partialThroughRecord(reading);
}

ProblemResult generateFromProblem(const QString& text, RequestedMode mode)
{
    if (auto failed = unreadable(text))
        return *failed;
    const ProblemMode detected = detectMode(text);
    if (!isPlaneRequest(mode, detected) && mode != RequestedMode::Auto) {
        ProblemResult r = failure(QStringLiteral("solid-unavailable"));
        r.mode = mode == RequestedMode::Solid ? QStringLiteral("3d") : QStringLiteral("oxyz");
        return r;
    }
    ProblemResult plane = generatePlaneFigure(text);
    if (plane.ok)
        return plane;
    ProblemResult partial = generatePartialPlaneFigure(text);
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
