/*
 * Implements the queries and edits on PlaneFigure. Name lookups scan the point statements. code
 * emits the figure code in a fixed order: points, shapes, marks, then one `an` line for the
 * underscore names. prune removes points together with every statement and check that depends on
 * them.
 */
#include "figures/problem/PlaneFigure.h"

#include <algorithm>

namespace brivo::figures::problem {

bool PlaneFigure::hasPoint(const QString& name) const
{
    return std::any_of(points.begin(), points.end(), [&](const CodeLine& l) { return l.defines == name; });
}

QStringList PlaneFigure::pointNames() const
{
    QStringList out;
    for (const CodeLine& l : points)
        out << l.defines;
    return out;
}

QString PlaneFigure::code() const
{
    QStringList out;
    QStringList hidden;
    for (const CodeLine& l : points) {
        out << l.text;
        // Names beginning with '_' are collected so that a single trailing `an` statement covers
        // them all. Without any, no `an` line is written.
        if (l.defines.startsWith(u'_'))
            hidden << l.defines;
    }
    for (const CodeLine& l : shapes)
        out << l.text;
    for (const CodeLine& l : marks)
        out << l.text;
    if (!hidden.isEmpty())
        out << QStringLiteral("an ") + hidden.join(u' ');
    return out.join(u'\n');
}

// Returns the removed point names in statement order, including points only reached through
// dependencies.
QStringList PlaneFigure::prune(const QSet<QString>& names)
{
    // gone grows during the pass, so a point that uses a removed point is removed in turn and then
    // removes its own users. E.g. pruning {A}, with M built from A and B and N built from M,
    // removes A, M and N, while B stays.
    QSet<QString> gone = names;
    QStringList removed;
    // Points are in dependency order, so one pass carries the removal to dependents.
    std::vector<CodeLine> kept;
    for (const CodeLine& l : points) {
        const bool uses = std::any_of(l.uses.begin(), l.uses.end(), [&](const QString& u) { return gone.contains(u); });
        // The test relies on every statement coming after the points it uses; a user listed before
        // its dependency would survive.
        if (gone.contains(l.defines) || uses) {
            gone.insert(l.defines);
            removed << l.defines;
            continue;
        }
        kept.push_back(l);
    }
    points = std::move(kept);
    auto dropUsers = [&](std::vector<CodeLine>& list) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const CodeLine& l) {
                                      return std::any_of(l.uses.begin(), l.uses.end(),
                                                         [&](const QString& u) { return gone.contains(u); });
                                  }),
                   list.end());
    };
    // Shapes, marks, checks and circles are filtered against the final gone set, after all the
    // points have been handled.
    dropUsers(shapes);
    dropUsers(marks);
    checks.erase(std::remove_if(checks.begin(), checks.end(),
                                [&](const GeometryCheck& c) {
                                    return std::any_of(c.p.begin(), c.p.end(), [&](const QString& n) { return gone.contains(n); });
                                }),
                 checks.end());
    // A circle is dropped when its centre or its radius field names a removed point. A literal
    // radius such as "3" never matches.
    for (auto it = circles.begin(); it != circles.end();)
        it = (gone.contains(it->centre) || gone.contains(it->radius)) ? circles.erase(it) : std::next(it);
    return removed;
}

} // namespace brivo::figures::problem
