// Resolving anchors and moving companions onto them.
#include "figures/dynamic/LinkedGeometry.h"

#include <cmath>
#include <map>

namespace brivo::figures {
namespace {

// Linear search that returns the first match as a pointer into v; the pointer is valid only while
// v is unchanged.
const ProjectedVertex* findKey(const std::vector<ProjectedVertex>& v, const QString& key)
{
    for (const ProjectedVertex& p : v)
        if (p.key == key)
            return &p;
    return nullptr;
}

// The only record types that syncLinkedGeometry rewrites.
bool isCompanion(const QString& type)
{
    return type == u"point" || type == u"dyn_segment" || type == u"angle_mark";
}

// Sets x/y keys to p; true when they changed.
bool setPair(JsonObject& o, const QString& kx, const QString& ky, QPointF p)
{
    // Counts as unchanged only when both keys already hold numbers exactly equal to p; otherwise
    // both keys are written, replacing any non-numeric value.
    if (o.value(kx).isNumber() && o.value(ky).isNumber() && o.value(kx).toDouble() == p.x() && o.value(ky).toDouble() == p.y())
        return false;
    o.set(kx, p.x());
    o.set(ky, p.y());
    return true;
}

// A point follows "anchor"; a dyn_segment resolves each end on its own; any other companion is
// treated as an angle mark whose p1, v and p2 sub-objects each carry an anchor. Returns true if
// any coordinate was written.
bool syncOne(JsonObject& o, const AnchorResolver& r)
{
    const QString type = o.value(u"type").toString();
    const QString x = QStringLiteral("x"), y = QStringLiteral("y");
    bool changed = false;
    if (type == u"point") {
        if (const auto p = r.resolve(o.value(u"anchor")))
            changed = setPair(o, x, y, *p);
    } else if (type == u"dyn_segment") {
        if (const auto p = r.resolve(o.value(u"anchor1")))
            changed |= setPair(o, QStringLiteral("x1"), QStringLiteral("y1"), *p);
        if (const auto p = r.resolve(o.value(u"anchor2")))
            changed |= setPair(o, QStringLiteral("x2"), QStringLiteral("y2"), *p);
    } else {
        for (const QString& k : {QStringLiteral("p1"), QStringLiteral("v"), QStringLiteral("p2")}) {
            if (!o.value(k).isObject())
                continue;
            // Works on a copy of the step, which is written back into o only when its coordinates
            // changed.
            JsonObject step = o.value(k).object();
            const auto p = r.resolve(step.value(u"anchor"));
            if (p && setPair(step, x, y, *p)) {
                o.set(k, JsonValue(std::move(step)));
                changed = true;
            }
        }
    }
    return changed;
}

} // namespace

// Indexes only shapes and points by id, skipping null entries; if ids repeat, the later index
// replaces the earlier one.
AnchorResolver::AnchorResolver(const ObjectRefs& objects) : m_objects(objects)
{
    for (size_t i = 0; i < m_objects.size(); ++i) {
        const JsonObject* o = m_objects[i];
        if (!o)
            continue;
        const QString type = o->value(u"type").toString();
        if (type == u"shape" || type == u"point")
            m_byId.insert(o->value(u"id").toString(), int(i));
    }
}

const std::vector<ProjectedVertex>* AnchorResolver::verticesOf(int index) const
{
    // Projects a shape once per index and caches it for the resolver's lifetime; replace does not
    // clear this cache.
    auto it = m_vertices.find(index);
    if (it == m_vertices.end())
        it = m_vertices.insert(index, getProjectedVertices(readShape(*m_objects[size_t(index)])));
    return &*it;
}

std::optional<QPointF> AnchorResolver::resolve(const JsonValue& anchor) const
{
    const JsonObject& a = anchor.object();
    const QString kind = a.value(u"kind").toString();
    // A missing or unknown objId gives -1, so nothing resolves.
    const int index = m_byId.value(a.value(u"objId").toString(), -1);
    if (index < 0 || kind.isEmpty())
        return std::nullopt;
    const JsonObject& target = *m_objects[size_t(index)];
    const bool isPoint = target.value(u"type").toString() == u"point";
    // Reads the target's stored x and y with NaN defaults, and accepts them only when the target
    // is a point and both coordinates are finite.
    if (kind == u"point_obj") {
        const double x = readCoord(target.value(u"x"), NAN), y = readCoord(target.value(u"y"), NAN);
        if (!isPoint || !std::isfinite(x) || !std::isfinite(y))
            return std::nullopt;
        return QPointF(x, y);
    }
    // The remaining kinds need a shape, not a point.
    if (isPoint)
        return std::nullopt;
    const std::vector<ProjectedVertex>& v = *verticesOf(index);
    if (kind == u"shape_vertex") {
        const ProjectedVertex* p = findKey(v, a.value(u"key").toString());
        return p ? std::optional<QPointF>(p->pos()) : std::nullopt;
    }
    if (kind == u"shape_edge") {
        const ProjectedVertex* p = findKey(v, a.value(u"k1").toString());
        const ProjectedVertex* q = findKey(v, a.value(u"k2").toString());
        // t defaults to 0.5, the midpoint, and is not clamped: t 0.25 from (0, 0) to (100, 0)
        // gives (25, 0).
        const double t = readCoord(a.value(u"t"), 0.5);
        if (!p || !q)
            return std::nullopt;
        return p->pos() + (q->pos() - p->pos()) * t;
    }
    return std::nullopt;
}

std::optional<QPointF> resolveAnchor(const JsonValue& anchor, const ObjectRefs& objects)
{
    // Builds a fresh resolver for each call, so no projection is cached across calls.
    return AnchorResolver(objects).resolve(anchor);
}

std::vector<LinkedUpdate> syncLinkedGeometry(const ObjectRefs& objects)
{
    std::vector<size_t> companions;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i] && isCompanion(objects[i]->value(u"type").toString()))
            companions.push_back(i);
    }
    if (companions.empty())
        return {};
    AnchorResolver resolver(objects);
    // The map's nodes do not move when other entries are inserted, so the &slot pointer passed to
    // replace stays valid.
    std::map<size_t, JsonObject> changed; // node-based: the resolver keeps pointers into it
    // A second pass lets a point anchored to a point later in the list catch up: in the first pass
    // it reads that point's old position, and in the second it reads the updated record through
    // replace.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i : companions) {
            auto it = changed.find(i);
            // Starts from the latest version: the already-changed copy if there is one, otherwise
            // the original record.
            JsonObject o = it != changed.end() ? it->second : *objects[i];
            if (!syncOne(o, resolver))
                continue;
            JsonObject& slot = changed[i];
            slot = std::move(o);
            // Later point_obj anchors then see the moved position instead of the stale record.
            resolver.replace(i, &slot);
        }
    }
    std::vector<LinkedUpdate> out;
    // Iterating the map returns the updates in ascending index order.
    for (auto& [index, object] : changed)
        out.push_back(LinkedUpdate{index, std::move(object)});
    return out;
}

} // namespace brivo::figures
