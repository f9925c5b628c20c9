/*
 * Orders the record's entries by a depth-first walk over their references, adding each name only
 * after every name it refers to. It then numbers the ordered names per kind prefix to make scene
 * ids. A reference cycle stops the walk, so the result has no names but carries the cycle and a
 * message.
 */
#include "figures/construction/DependencyOrder.h"

#include <functional>

namespace brivo::figures::construction {

EntryOrder DependencyOrder::of(const PlaneRecord& record)
{
    EntryOrder out;
    QHash<QString, const JsonObject*> byName;
    for (const JsonObject* e : record.entries())
        byName.insert(PlaneRecord::nameOf(*e), e);
    enum class State { Fresh, Visiting, Done };
    QHash<QString, State> state;
    QStringList stack;
    // Visiting marks the names on the current path, so meeting one again means a cycle, and false
    // is passed back up through every pending call.
    std::function<bool(const QString&)> visit = [&](const QString& name) {
        const State s = state.value(name, State::Fresh);
        if (s == State::Done)
            return true;
        if (s == State::Visiting) {
            // With stack [a, b, c] and c referring back to b, the cycle is [b, c, b].
            out.cycle = stack.mid(stack.indexOf(name)) << name;
            return false;
        }
        state.insert(name, State::Visiting);
        stack << name;
        for (const Reference& ref : PlaneRecord::references(*byName.value(name)))
            if (byName.contains(ref.name) && !visit(ref.name))
                return false;
        stack.removeLast();
        state.insert(name, State::Done);
        out.names << name;
        return true;
    };
    for (const JsonObject* e : record.entries())
        if (!visit(PlaneRecord::nameOf(*e))) {
            out.names.clear();
            out.message = QStringLiteral("Vòng tham chiếu: %1").arg(out.cycle.join(QStringLiteral(" → ")));
            return out;
        }
    QHash<QString, int> counters;
    for (const QString& name : out.names) {
        const KindInfo* info = ConstructionKinds::find(PlaneRecord::kindOf(*byName.value(name)));
        const QString prefix = info ? info->prefix : QStringLiteral("p");
        // Counters are kept per prefix, so two entries with prefix "p" get p1 and p2 in dependency
        // order; a kind that is not found also uses "p".
        out.ids.insert(name, prefix + QString::number(++counters[prefix]));
    }
    out.ok = true;
    return out;
}

} // namespace brivo::figures::construction
