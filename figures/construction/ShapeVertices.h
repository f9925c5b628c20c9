// Which vertices of a drawn shape its kind fixes, and how they are built from the others, so
// that dragging a free vertex keeps the shape what the problem says it is (a right angle stays
// right, a parallelogram stays a parallelogram). The template gives the shape's proportions.
#pragma once

#include "figures/construction/ShapeTemplates.h"

#include <vector>

namespace brivo::figures::construction {

struct VertexStep {
    enum class How {
        Affine,               // Σ weights·P + Σ rot·turn(P) over `inputs`
        FootOnPerpendicular,  // the foot of inputs[2] on the perpendicular at inputs[0] to inputs[0]inputs[1]
        MirrorInPerpBisector, // inputs[2] mirrored in the perpendicular bisector of inputs[0]inputs[1]
        OnDiameterCircle,     // on the circle on diameter inputs[0]inputs[1], `angle` off the diameter
    };
    int vertex = 0; // index in the shape's labels
    How how = How::Affine;
    std::vector<int> inputs;     // indices of the vertices it is built from
    std::vector<double> weights; // for Affine: summing to 1
    std::vector<double> rot;     // for Affine: summing to 0, or empty
    bool awayFromFigure = false; // turn to the side of inputs[0]inputs[1] away from the rest of the figure
    double angle = 0;            // for OnDiameterCircle: radians, counter-clockwise from inputs[0]→inputs[1]
};

class ShapeVertices {
public:
    /// The steps, in an order in which each step's inputs are placed before it. `at` holds the
    /// vertices where the shape would put them (its template, or the coordinates the problem
    /// gives), from which the steps take their proportions; `fresh[k]` says the shape places
    /// vertex k itself; `given[k]` says vertex k was defined before the shape. Vertices no step
    /// builds are placed freely.
    static std::vector<VertexStep> plan(const ShapeTemplate& shape, const std::vector<QPointF>& at,
                                        const std::vector<bool>& fresh, const std::vector<bool>& given);
};

} // namespace brivo::figures::construction
