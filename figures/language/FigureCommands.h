// The element commands of the figure language (doan, dagiac, khoi, tron, ...).
#pragma once

#include "figures/language/FigureModel.h"

#include <QStringView>

namespace brivo::figures {

// Runs one command line (comment already removed, trimmed) of 0-based index `line`.
// Throws FigureFault on an error; may append a warning to figure.errs when it succeeded.
// Sets *uses3d when the command makes the figure three-dimensional.
void runElementCommand(QStringView text, int line, CompiledFigure& figure, bool* uses3d);

} // namespace brivo::figures
