// New dynamic shapes from a drag box, as stored records.
#pragma once

#include "common/JsonValue.h"

#include <QRectF>
#include <QString>

namespace brivo::figures {

struct ShapeOptions {
    QString color = QStringLiteral("#1e293b");
    double lineWidth = 2.5;
    QString dashStyle = QStringLiteral("solid");
    bool showLabels = true;
};

// Shorter drags than this make the standard box about the press (page units).
constexpr double kMinShapeDrag = 12;
constexpr double kStandardBoxW = 240, kStandardBoxH = 220;

// The record of a new shape dragged from (x1, y1) to (x2, y2). Unknown subtypes make a
// rectangle-like polygon, as stored files may hold ids this build does not know.
JsonObject createDynamicShape(const QString& id, const QString& subtype, double x1, double y1, double x2, double y2,
                              const ShapeOptions& opts);

// The drag end the shape tool uses: the standard box for a short drag, a square box with Shift.
QRectF shapeDragBox(QPointF start, QPointF end, bool square, bool* standard = nullptr);

} // namespace brivo::figures
