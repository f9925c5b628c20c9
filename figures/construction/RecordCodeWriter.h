// Writes a plane figure record as figure code: derived points as constructions wherever their
// inputs are written, so that the figure stays true when a free point is dragged; then the
// shapes, dashed extensions of sides to points beyond them, right-angle marks and the hidden
// names.
#pragma once

#include "figures/construction/Intent.h"
#include "figures/construction/PlaneRecord.h"

#include <QHash>
#include <QStringList>

#include <vector>

namespace brivo::figures::construction {

struct WrittenFigure {
    QString code;
    bool mode3 = false;
    double th = -0.45;
    double ph = 0.32;
    QHash<QString, QString> names; // entry name → name in the code
    QStringList hidden;            // names in the code
    QStringList drawn;             // entry names of the points written
};

class RecordCodeWriter {
public:
    /// `intents` give the right-angled and rectangular shapes whose corners get marks.
    static WrittenFigure write(const PlaneRecord& record, const std::vector<Intent>& intents);
    /// A coordinate: rounded to 4 decimals, no trailing zeros, "0" for tiny or non-finite values.
    static QString coordinate(double value);
    /// A construction parameter: 12 decimals, no trailing zeros, so relations stay exact.
    static QString parameter(double value);
};

} // namespace brivo::figures::construction
