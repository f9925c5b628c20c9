// A dynamic shape read from its stored record, checked: numbers that are missing, not
// finite or absurdly large fall back or drop the element; lists are capped; indices are
// in range. Everything downstream (projection, drawing, snapping) works on this.
#pragma once

#include "common/JsonValue.h"

#include <QHash>
#include <QPointF>
#include <QString>

#include <array>
#include <vector>

namespace brivo::figures {

struct Vertex2D {
    QString key, label;
    double x = 0, y = 0;
    double ldx = 0, ldy = -14;
};

struct Vertex3D {
    QString key, label;
    double x = 0, y = 0, z = 0;
    bool isAux = false;
};

struct ShapeModel {
    static constexpr int kMaxVertices = 256;
    static constexpr int kMaxFaces = 256;
    static constexpr int kMaxFaceSize = 64;
    static constexpr double kMaxCoordinate = 1e7; // page units; beyond this a value is rejected

    QString subtype;
    bool solid = false;
    QString color = QStringLiteral("#1e293b");
    double lineWidth = 2.5;
    QString dashStyle = QStringLiteral("solid");
    bool showLabels = true; // already resolved for the subtype
    double rotation = 0;
    bool showAngles = false;
    bool showAllDegrees = false;

    std::vector<Vertex2D> vertices; // plane shapes
    bool hasCentre = false;
    double cx = 0, cy = 0;
    double rx = 50, ry = 35;

    double scaleX = 100, scaleY = 100; // solids
    double yaw = -0.42, pitch = 0.32;
    std::vector<Vertex3D> verts3D;
    std::vector<std::vector<int>> faces;
    std::vector<std::pair<int, int>> auxDashed;
    std::vector<std::array<int, 3>> rightMarks;
    QHash<QString, QPointF> offsets; // vertexOffsets2D

    bool isRevolution() const;
    bool isSegment() const;
    bool isRound() const;
};

ShapeModel readShape(const JsonObject& o);

// A finite number within ±kMaxCoordinate, or the fallback.
double readCoord(const JsonValue& v, double fallback);

} // namespace brivo::figures
