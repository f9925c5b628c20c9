// Numeric positions of a plane figure record: every point, every line-like shape as two points
// on it (in the direction the figure code writes it) and every circle as centre and radius.
#pragma once

#include "figures/construction/PlaneRecord.h"

#include <QHash>
#include <QPointF>
#include <QStringList>

#include <optional>

namespace brivo::figures::construction {

struct LineGeometry {
    QPointF a, b; // through a towards b; for segments and rays, their ends
    Role role = Role::Line;
};

struct CircleGeometry {
    QPointF centre;
    double radius = 0;
};

struct Positions {
    QHash<QString, QPointF> points;
    QHash<QString, LineGeometry> lines;
    QHash<QString, CircleGeometry> circles;
    QStringList failed; // entries whose position does not compute, in order

    std::optional<QPointF> point(const QString& name) const
    {
        const auto it = points.constFind(name);
        return it == points.constEnd() ? std::nullopt : std::optional<QPointF>(*it);
    }
    bool computes(const QString& name) const { return points.contains(name) || lines.contains(name) || circles.contains(name); }
};

class PositionEvaluator {
public:
    /// Evaluates the entries in `order` (dependency order); an entry whose inputs are missing
    /// or degenerate does not compute, and neither do the entries built on it.
    static Positions evaluate(const PlaneRecord& record, const QStringList& order);
    /// The value of a distance object, or nothing when it is not finite and non-negative.
    static std::optional<double> distance(const JsonObject& d, const Positions& at);
};

} // namespace brivo::figures::construction
