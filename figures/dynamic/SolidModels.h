// The model tables of the solids: vertices in model units (Y up), faces, auxiliary
// dashed segments, right-angle marks and the default view.
#pragma once

#include <QStringView>

#include <vector>

namespace brivo::figures {

struct SolidVertexSpec {
    const char* key;
    const char* label;
    double x, y, z;
    bool isAux;
};

struct SolidSpec {
    const char* subtype;
    double yaw, pitch;
    std::vector<SolidVertexSpec> verts;
    std::vector<std::vector<int>> faces;
    std::vector<std::pair<int, int>> auxDashed;
    std::vector<std::vector<int>> rightMarks;
};

// The model of a solid subtype, or nullptr for plane ids.
const SolidSpec* findSolidSpec(QStringView subtype);

} // namespace brivo::figures
