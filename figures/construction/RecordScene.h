// The 2D scene a plane figure record becomes: one scene object per entry, in dependency order,
// with references written as scene ids.
#pragma once

#include "figures/construction/DependencyOrder.h"

namespace brivo::figures::construction {

class RecordScene {
public:
    /// {objects, order, counter, meta}; `order` must come from DependencyOrder::of(record).
    static JsonObject build(const PlaneRecord& record, const EntryOrder& order);
};

} // namespace brivo::figures::construction
