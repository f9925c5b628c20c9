// Segments merged per pair of points, and the hidden-line rule that dashes the ones behind.
#pragma once

#include "figures/language/FigureModel.h"

#include <vector>

namespace brivo::figures {

struct MergedSegment {
    QString a, b;
    Style style;           // later entries override colour, forced dash and thickness
    int line = 0;          // line of the last entry that is not a solid edge
    bool fromSolid = true; // every entry came from a hull
    bool fromPoly = false;
};

// One entry per unordered pair of names, in order of first appearance.
std::vector<MergedSegment> getDeduplicatedSegments(const CompiledFigure& fig);

// Whether the segment is drawn dashed, seen from direction viewDir (towards the viewer);
// flat views dash only forced segments.
bool isSegmentHidden(const CompiledFigure& fig, const MergedSegment& seg, bool mode3, Vec3 viewDir);

} // namespace brivo::figures
