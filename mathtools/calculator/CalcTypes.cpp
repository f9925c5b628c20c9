/*
 * Maps each failure kind to the text the screen shows for it.
 */
#include "mathtools/calculator/CalcTypes.h"

namespace brivo::mathtools {

QString calcErrorText(CalcError error)
{
    switch (error) {
    case CalcError::Syntax:
        return QStringLiteral("Syntax ERROR");
    case CalcError::Math:
        return QStringLiteral("Math ERROR");
    case CalcError::Dimension:
        return QStringLiteral("Dimension ERROR");
    case CalcError::Variable:
        return QStringLiteral("Variable ERROR");
    case CalcError::Circular:
        return QStringLiteral("Circular ERROR");
    case CalcError::Range:
        return QStringLiteral("Range ERROR");
    case CalcError::Data:
        return QStringLiteral("Data ERROR");
    case CalcError::CantSolve:
        return QStringLiteral("Can't Solve");
    case CalcError::TimeOut:
        return QStringLiteral("Time Out");
    }
    // Reached only by a value outside the listed enumerators, which is then shown as a math error.
    return QStringLiteral("Math ERROR");
}

} // namespace brivo::mathtools
