// The last touches of a record built from intents: circles said to meet are moved until they
// do, tangent points that would fall on another point take the other tangent, and parts of
// the figure that share nothing are laid out side by side.
#pragma once

#include "figures/construction/PlaneRecord.h"

namespace brivo::figures::construction {

class RecordAdjustments {
public:
    static void apply(PlaneRecord& record);
    static void moveCirclesToMeet(PlaneRecord& record);
    static void avoidCoincidentTangents(PlaneRecord& record);
    static void layOutSideBySide(PlaneRecord& record);
};

} // namespace brivo::figures::construction
