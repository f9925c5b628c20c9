// Choosing a dynamic shape from the catalogue (the 2D and 3D popovers call this).
#pragma once

#include <QString>

namespace brivo::board {

class BoardDocument;

// The tool ids of dynamic geometry.
inline constexpr char kShapeToolId[] = "shape";
inline constexpr char kPointBuilderId[] = "point_builder";
inline constexpr char kSegmentBuilderId[] = "segment_builder";
inline constexpr char kAngleBuilderId[] = "angle_builder";

// Sets the subtype the shape tool places and shows "Đã chọn {name} — Kéo chuột …". False
// (and nothing changes) for an id outside the catalogue. The caller then switches to "shape".
bool pickDynamicShape(BoardDocument& doc, const QString& subtype);

} // namespace brivo::board
