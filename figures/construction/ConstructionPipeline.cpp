/*
 * Turns a list of intents into figure code in stages: build a plane record, validate its JSON, put
 * it in dependency order, verify it against the intents, then build the scene and write the code.
 * `run` stops at the first failing stage and reports a reason string with detail, after retrying
 * once on intents put in dependency order by orderIntents. `runPartial` builds leniently, then
 * repeatedly removes failing entries together with everything that references them, until the
 * record validates, orders and passes the checks. It then lists what was left out in a to-do
 * message. `Attempt` carries one build-validate-order pass between these functions.
 */
#include "figures/construction/ConstructionPipeline.h"

#include "figures/construction/DependencyOrder.h"
#include "figures/construction/IntentOrder.h"
#include "figures/construction/IntentRecordBuilder.h"
#include "figures/construction/PositionEvaluator.h"
#include "figures/construction/RecordScene.h"
#include "figures/construction/RecordVerifier.h"

#include <QSet>

namespace brivo::figures::construction {
namespace {

// Upper bound on prune rounds in runPartial; a record still failing after six rounds gives ok
// false.
constexpr int kPruneRounds = 6;

// One build-validate-order pass. The first failing stage sets `reason` and the later fields keep
// their defaults. For example, after a build failure both `issues` and `order` are left empty.
struct Attempt {
    RecordBuild build;
    std::vector<RecordIssue> issues;
    EntryOrder order;
    QString reason; // empty when the record builds, validates and orders
};

// `lenient` goes to the builder: runPartial passes true and run passes false. Issues are filled
// only after a successful build, and the order is computed only when validation found nothing.
Attempt attempt(const std::vector<Intent>& intents, bool lenient)
{
    Attempt a;
    a.build = IntentRecordBuilder::build(intents, lenient);
    if (!a.build.ok) {
        a.reason = QStringLiteral("build-throw");
        return a;
    }
    // Validation runs on the JSON form of the record.
    a.issues = RecordValidator::validate(a.build.record.toJson());
    if (!a.issues.empty()) {
        a.reason = QStringLiteral("transpile-fail");
        return a;
    }
    a.order = DependencyOrder::of(a.build.record);
    // A failed order gives the same reason as validation issues; detailOf tells the two apart by
    // whether issues exist.
    if (!a.order.ok)
        a.reason = QStringLiteral("transpile-fail");
    return a;
}

// Intents are compared by their serialised form, so run can skip a second attempt when
// orderIntents leaves the sequence unchanged.
bool sameOrder(const std::vector<Intent>& a, const std::vector<Intent>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t k = 0; k < a.size(); ++k)
        if (a[k].serialise() != b[k].serialise())
            return false;
    return true;
}

// Picks the detail by stage: the builder's error if the build failed, else one "code: message"
// line per issue, else the order's message.
QString detailOf(const Attempt& a)
{
    if (!a.build.ok)
        return a.build.error;
    QStringList lines;
    for (const RecordIssue& i : a.issues)
        lines << QStringLiteral("%1: %2").arg(i.code, i.message);
    if (lines.isEmpty())
        lines << a.order.message;
    return lines.join(u'\n');
}

// Counts UNKNOWN_REF issues, one of the measures runPartial uses to choose between two attempts.
int unknownRefs(const Attempt& a)
{
    return int(std::count_if(a.issues.begin(), a.issues.end(), [](const RecordIssue& i) { return i.code == u"UNKNOWN_REF"; }));
}

// Removes the entries named and, repeatedly, every entry whose references no longer resolve.
void pruneWithDependents(PlaneRecord& r, QStringList names, QStringList& pruned)
{
    // Each round removes the current names and adds each to `pruned` once. It then collects every
    // remaining entry with a reference that no longer resolves, so removing E drops F, built on E,
    // in the next round. The loop ends when a round finds nothing.
    while (!names.isEmpty()) {
        r.remove(names);
        for (const QString& n : names)
            if (!pruned.contains(n))
                pruned << n;
        names.clear();
        for (const JsonObject* e : r.entries())
            for (const Reference& ref : PlaneRecord::references(*e))
                if (!r.contains(ref.name) && !names.contains(PlaneRecord::nameOf(*e)))
                    names << PlaneRecord::nameOf(*e);
    }
}

} // namespace

PlaneOutcome ConstructionPipeline::run(const std::vector<Intent>& intents, const QStringList& namedPoints)
{
    PlaneOutcome out;
    // A strict attempt in the given order comes first; a second attempt is made only when it fails
    // and the dependency order differs from the given one.
    Attempt a = attempt(intents, false);
    if (!a.reason.isEmpty()) {
        const std::vector<Intent> ordered = orderIntents(intents);
        if (!sameOrder(ordered, intents)) {
            Attempt second = attempt(ordered, false);
            // `reordered` is set whenever a second attempt was made, even if its result is then
            // dropped.
            out.reordered = true;
            // Only when both builds threw is the first attempt kept, so its error refers to the
            // intents as given. In every other case the second replaces the first, even when it
            // fails too.
            const bool bothThrew = a.reason == u"build-throw" && second.reason == u"build-throw";
            if (!bothThrew)
                a = std::move(second);
        }
    }
    // Record and issues are copied out even on failure, for the caller to inspect.
    out.record = a.build.record;
    out.issues = a.issues;
    if (!a.reason.isEmpty()) {
        out.reason = a.reason;
        out.detail = detailOf(a);
        return out;
    }
    // The verifier also gets the builder's `satisfied` list; a failure it returns carries its own
    // reason and detail, such as "named-missing".
    if (const auto b = RecordVerifier::verify(out.record, intents, namedPoints, a.build.satisfied)) {
        out.reason = b->reason;
        out.detail = b->detail;
        return out;
    }
    // The scene takes a freshly computed dependency order of the final record.
    out.scene = RecordScene::build(out.record, DependencyOrder::of(out.record));
    out.figure = RecordCodeWriter::write(out.record, intents);
    // Code that is only whitespace counts as a failure.
    if (out.figure.code.trimmed().isEmpty()) {
        out.reason = QStringLiteral("empty-code");
        return out;
    }
    out.ok = true;
    return out;
}

PartialOutcome ConstructionPipeline::runPartial(const std::vector<Intent>& intents, const QStringList& namedPoints,
                                                const QStringList& uncoveredClauses, const QStringList& distrusted)
{
    PartialOutcome out;
    // With no intents the outcome stays at ok false.
    if (intents.empty())
        return out;
    // The reordered attempt is always tried after a failed lenient build. It wins on any one of
    // three counts: fewer issues, fewer unknown references, or building where the first did not.
    Attempt a = attempt(intents, true);
    if (!a.reason.isEmpty()) {
        Attempt second = attempt(orderIntents(intents), true);
        const bool better =
            second.issues.size() < a.issues.size() || unknownRefs(second) < unknownRefs(a) || (!a.build.ok && second.build.ok);
        if (better)
            a = std::move(second);
    }
    PlaneRecord r = a.build.record;
    // Entries the lenient build skipped start the pruned list.
    QStringList pruned = a.build.skipped;
    QStringList wrong;
    // Only distrusted names present in the record are removed. Their dependents go to `pruned` but
    // the names themselves do not, so a named one shows up under missingNamed instead.
    for (const QString& n : distrusted)
        if (r.contains(n))
            wrong << n;
    if (!wrong.isEmpty()) {
        QStringList gone;
        pruneWithDependents(r, wrong, gone);
        for (const QString& n : gone)
            if (!wrong.contains(n) && !pruned.contains(n))
                pruned << n;
    }
    bool sound = false;
    // Each round collects the owners of validation issues, plus the cycle if ordering fails. When
    // both are clean, the right-triangle check and then the geometry check are consulted, and the
    // first that fails supplies the names. Those are pruned with their dependents and the loop
    // runs again, until a round finds nothing bad.
    for (int round = 0; round < kPruneRounds && !sound; ++round) {
        QStringList bad;
        // Issues without an owner name no entry to remove, so they are skipped here.
        for (const RecordIssue& i : RecordValidator::validate(r.toJson()))
            if (!i.owner.isEmpty() && !bad.contains(i.owner))
                bad << i.owner;
        const EntryOrder order = DependencyOrder::of(r);
        if (!order.ok)
            bad << order.cycle;
        if (bad.isEmpty()) {
            if (const auto b = RecordVerifier::rightTriangles(r, intents))
                bad = b->names;
            else if (const auto g = RecordVerifier::geometry(r))
                bad = g->names;
        }
        if (bad.isEmpty())
            sound = true;
        else
            pruneWithDependents(r, bad, pruned);
    }
    // A sound record with every shape pruned away also gives ok false.
    if (!sound || r.shapes.empty())
        return out;
    out.record = r;
    out.figure = RecordCodeWriter::write(r, intents);
    out.todo.uncovered = uncoveredClauses;
    // A named point is listed as missing only when it is neither drawn nor pruned, so no name
    // appears under both headings.
    for (const QString& n : namedPoints)
        if (!out.figure.drawn.contains(n) && !pruned.contains(n))
            out.todo.missingNamed << n;
    // Names beginning with "hlp" are left off the list, as are names still in the record and
    // repeats.
    for (const QString& n : pruned)
        if (!n.startsWith(QLatin1String("hlp")) && r.find(n) == nullptr && !out.todo.pruned.contains(n))
            out.todo.pruned << n;
    out.message = partialMessage(out.todo);
    out.ok = true;
    return out;
}

// Returns a single line when all four lists are empty. Otherwise it writes a heading of two lines
// and then one bullet per item, in the order uncovered, missing, pruned, unmet.
QString ConstructionPipeline::partialMessage(const PartialTodo& todo)
{
    if (todo.uncovered.isEmpty() && todo.missingNamed.isEmpty() && todo.pruned.isEmpty() && todo.unmet.isEmpty())
        return QStringLiteral("✨ Brivo đã vẽ xong phần khung chắc chắn đúng rồi nè! Bạn kiểm tra lại phần còn lại nhé.");
    QStringList lines{QStringLiteral("✨ Brivo đã vẽ giúp bạn phần khung chắc chắn đúng rồi nè!"),
                      QStringLiteral("✏️ Bạn tự dựng nốt vài chi tiết này trong Studio nha:")};
    for (const QString& c : todo.uncovered)
        lines << QStringLiteral("• «%1» (phần này Brivo chưa học tới)").arg(c);
    for (const QString& n : todo.missingNamed)
        lines << QStringLiteral("• %1 (bạn chấm thêm giúp Brivo nha)").arg(n);
    for (const QString& n : todo.pruned)
        lines << QStringLiteral("• %1 (phụ thuộc phần chưa vẽ được)").arg(n);
    for (const QString& m : todo.unmet)
        lines << QStringLiteral("• «%1» (hình chưa đúng số đo này, bạn chỉnh lại giúp Brivo nha)").arg(m);
    return lines.join(u'\n');
}

} // namespace brivo::figures::construction
