/*
 * Holds fixed vertex positions for named shapes and their variants, and looks one up: the exact
 * shape and variant, else the shape's first row, else no points at all.
 */
#include "figures/construction/ShapeTemplates.h"

#include <cmath>

namespace brivo::figures::construction {

ShapeTemplate ShapeTemplates::find(const QString& shape, const QString& variant)
{
    // Built once on first use; for each shape the row listed first is the fallback for unknown
    // variants, so reordering rows changes what an unknown variant gets.
    static const std::vector<ShapeTemplate> table = {
        {"triangle", "any", {{0, 0}, {5, 0}, {2, 3}}},
        {"triangle", "equilateral", {{0, 0}, {4, 0}, {2, 2 * std::sqrt(3.0)}}},
        {"triangle", "isoceles-AB", {{0, 0}, {4, 0}, {2, 3}}},
        {"triangle", "isoceles-BC", {{0, 3}, {-2, 0}, {2, 0}}},
        {"triangle", "isoceles-CA", {{0, 0}, {2, 3}, {4, 0}}},
        {"triangle", "right-at-A", {{0, 0}, {4, 0}, {0, 3}}},
        {"triangle", "right-at-B", {{0, 0}, {4, 0}, {4, 3}}},
        {"triangle", "right-at-C", {{0, 0}, {6, 0}, {3, 3}}},
        {"square", "standard", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}},
        {"rectangle", "standard", {{0, 0}, {4, 0}, {4, 2.5}, {0, 2.5}}},
        {"rectangle", "tall", {{0, 0}, {2.5, 0}, {2.5, 4}, {0, 4}}},
        {"rhombus", "standard", {{-2, 0}, {0, -1.5}, {2, 0}, {0, 1.5}}},
        {"trapezoid", "right", {{0, 0}, {5, 0}, {3, 3}, {0, 3}}},
        {"trapezoid", "isoceles", {{0, 0}, {5, 0}, {4, 3}, {1, 3}}},
        {"trapezoid", "general", {{0, 0}, {5, 0}, {3.5, 3}, {1, 3}}},
        {"parallelogram", "standard", {{0, 0}, {4, 0}, {5, 3}, {1, 3}}},
        {"quadrilateral", "any", {{0, 0}, {5, 0}, {4.5, 3.5}, {0.5, 3}}},
    };
    const ShapeTemplate* first = nullptr;
    for (const ShapeTemplate& t : table) {
        if (t.shape != shape)
            continue;
        if (t.variant == variant)
            return t;
        if (!first)
            first = &t;
    }
    // For example, rectangle with variant wide returns the standard rectangle row, its variant
    // still standard; an unknown shape returns its own names with an empty point list.
    return first ? *first : ShapeTemplate{shape, variant, {}};
}

} // namespace brivo::figures::construction
