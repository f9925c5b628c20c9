/*
 * Judges one corpus problem's result against its entry. It first checks the expected outcome, then
 * compiles the code and checks the entry's "checks" and "facts" predicates. It also checks names
 * that must be absent, to-do items the partial message must contain, and the count of right-angle
 * marks. Only when all of that passes is each free point dragged and the "checks" predicates run
 * again on the recompiled figure; "facts" are tested on the drawn figure alone.
 */
#include "figures/problem/CorpusPredicates.h"

#include "figures/construction/FigurePredicates.h"
#include "figures/language/FigureCompiler.h"
#include "figures/problem/ProblemTextEngine.h"

namespace brivo::figures::problem {
namespace {

using construction::FigurePredicates;

// How far each free point is dragged when the stated relations are checked again.
constexpr double kDragX = 0.23, kDragY = -0.17;
// This cap applies whether or not the entry states an expected rightMarks count.
constexpr int kMaxRightMarks = 4;

// where prefixes each fault, so faults found after a drag name the moved point.
QStringList checkAll(const QJsonArray& predicates, const CompiledFigure& f, const QString& where)
{
    QStringList out;
    for (const QJsonValue& c : predicates)
        if (const QString why = FigurePredicates::fault(c.toArray(), f); !why.isEmpty())
            out << QStringLiteral("%1%2 %3").arg(where, FigurePredicates::describe(c.toArray()), why);
    return out;
}

// The outcome the problem expects: "ok", "partial" or "fail" with its reason.
QStringList outcomeFaults(const QJsonObject& problem, const ProblemResult& r)
{
    // An entry without "expect" expects success. An expected failure must fail with exactly the
    // stated reason.
    const QString expect = problem.value(u"expect").toString(QStringLiteral("ok"));
    if (expect == u"fail") {
        if (r.ok)
            return {QStringLiteral("expected failure %1, drawn").arg(problem.value(u"reason").toString())};
        if (r.reason != problem.value(u"reason").toString())
            return {QStringLiteral("expected failure %1, got %2").arg(problem.value(u"reason").toString(), r.reason)};
        return {};
    }
    if (!r.ok)
        return {QStringLiteral("%1: %2").arg(r.reason, r.message)};
    // The partial flag must match expect == "partial"; the message shows the first line of the
    // detail.
    if (r.partial != (expect == u"partial"))
        return {QStringLiteral("partial %1 where %2 was expected (%3): %4")
                    .arg(r.partial)
                    .arg(expect, r.detail.section(u'\n', 0, 0), QString(r.partialMessage).replace(u'\n', u' '))};
    return {};
}

} // namespace

QStringList CorpusPredicates::problemFaults(const QJsonObject& problem, const ProblemResult& r)
{
    QStringList faults = outcomeFaults(problem, r);
    // After an outcome fault, or an expected failure that occurred, nothing more is checked.
    if (!faults.isEmpty() || !r.ok)
        return faults;
    const CompiledFigure fig = compileFigureCode(r.code);
    if (!fig.errs.empty())
        return {QStringLiteral("compile: ") + fig.errorTexts().join(u' ')};
    const QJsonArray checks = problem.value(u"checks").toArray();
    faults << checkAll(checks, fig, {});
    // The drawn code is appended only when a "checks" predicate fails, before the facts are added.
    if (!faults.isEmpty())
        faults << QStringLiteral("drawn as:\n") + r.code;
    faults << checkAll(problem.value(u"facts").toArray(), fig, {});
    for (const QJsonValue& name : problem.value(u"absent").toArray())
        if (fig.pts.contains(name.toString()))
            faults << QStringLiteral("%1 is drawn").arg(name.toString());
    for (const QJsonValue& item : problem.value(u"todo").toArray())
        if (!r.partialMessage.contains(item.toString()))
            faults << QStringLiteral("the to-do list lacks ") + item.toString();
    if (problem.contains(u"rightMarks") && int(fig.rights.size()) != problem.value(u"rightMarks").toInt())
        faults << QStringLiteral("%1 right-angle marks, %2 expected")
                      .arg(fig.rights.size())
                      .arg(problem.value(u"rightMarks").toInt());
    if (fig.rights.size() > size_t(kMaxRightMarks))
        faults << QStringLiteral("%1 right-angle marks").arg(fig.rights.size());
    // Dragging only runs once every static check has passed.
    if (!faults.isEmpty())
        return faults;
    // Each free point is moved from the original figure, and the first failing drag is returned
    // alone.
    for (auto it = fig.free.begin(); it != fig.free.end(); ++it) {
        const Vec3 p = fig.pts.value(it.key());
        const CompiledFigure moved =
            compileFigureCode(updateFreePointInSource(r.code, fig, it.key(), Vec3{p.x + kDragX, p.y + kDragY, 0}));
        const QString where = QStringLiteral("after moving %1: ").arg(it.key());
        if (!moved.errs.empty())
            return {where + moved.errorTexts().join(u' ')};
        if (const QStringList f = checkAll(checks, moved, where); !f.isEmpty())
            return f;
    }
    return {};
}

} // namespace brivo::figures::problem
