// Anchors of the companion objects (points, connecting segments, angle marks) and keeping
// them on their shapes. The object list is the board's, in paint order, as plain records.
#pragma once

#include "common/JsonValue.h"
#include "figures/dynamic/ShapeProjection.h"

#include <QHash>
#include <QPointF>

#include <optional>
#include <vector>

namespace brivo::figures {

using ObjectRefs = std::vector<const JsonObject*>;

// Finds shapes and points by id and keeps their projected vertices for one pass.
class AnchorResolver {
public:
    explicit AnchorResolver(const ObjectRefs& objects);

    // The place an anchor names, or none (missing object, key or wrong kind).
    std::optional<QPointF> resolve(const JsonValue& anchor) const;
    // Point objects may move during a sync; the resolver reads the latest record.
    void replace(size_t index, const JsonObject* object) { m_objects[index] = object; }

private:
    const std::vector<ProjectedVertex>* verticesOf(int index) const;

    ObjectRefs m_objects;
    QHash<QString, int> m_byId;
    mutable QHash<int, std::vector<ProjectedVertex>> m_vertices;
};

std::optional<QPointF> resolveAnchor(const JsonValue& anchor, const ObjectRefs& objects);

struct LinkedUpdate {
    size_t index;
    JsonObject object;
};

// Two passes: anchored points take their anchor's position, anchored segment ends theirs,
// angle-mark steps theirs (so a mark is drawn, hit and bounded where its anchors are).
// Unresolvable anchors leave the stored values. Returns only the records that changed.
std::vector<LinkedUpdate> syncLinkedGeometry(const ObjectRefs& objects);

} // namespace brivo::figures
