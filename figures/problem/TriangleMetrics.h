// Vertex positions of a triangle that satisfy the side lengths and angles a problem states.
#pragma once

#include <QHash>
#include <QPointF>
#include <QString>
#include <QStringList>

namespace brivo::figures::problem {

/// Reads "AB = 3 cm", "BC = 4", "góc ABC = 120°", "góc A = 60°", "∠BAC = 45°" about the
/// triangle `labels` (three names) from `text`, together with a right angle or equal sides
/// implied by `variant`. Returns coordinates (largest side about 5 units) when the facts fix the
/// shape (two sides and the angle between them, or three sides), else nothing.
QHash<QString, QPointF> solveTriangleFacts(const QStringList& labels, const QString& variant, const QString& text);

} // namespace brivo::figures::problem
