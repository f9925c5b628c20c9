// The figure language: compiling figure code into a figure model, and the edits the editors
// make to the code. This is the interface other engines (the problem-text engine, the studio,
// the board) use.
#pragma once

#include "figures/language/FigureModel.h"
#include "figures/language/FigureValue.h"

#include <QString>

#include <optional>

namespace brivo::figures {

struct CompileOptions {
    /// Build the automatic hull that decides hidden segments of 3D figures drawn without `khoi`.
    bool autoHull = true;
};

/// Compiles figure code (one statement per line, `#` comments). Never throws: each bad line
/// is skipped and reported in `errs` ("Dòng n: …", n counted from 1 over all lines), and
/// everything else is compiled. Every point of the result has finite coordinates.
CompiledFigure compileFigureCode(const QString& code, const CompileOptions& options = {});

/// The code with the defining line of the free point `name` replaced by `name = (x, y)` or
/// `name = (x, y, z)` (2 decimals, trailing zeros dropped). Code of a point that is not free
/// is returned unchanged.
QString updateFreePointInSource(const QString& code, const CompiledFigure& figure, const QString& name, Vec3 coord);

/// Evaluates one expression (for example "trungdiem(A, B)" or "khoangcach(A, C)") over the
/// points of a compiled figure. On failure returns nothing and sets *error to the message.
std::optional<FigureValue> evaluateFigureExpression(const CompiledFigure& figure, const QString& expression,
                                                    QString* error = nullptr);

/// Number text as written back into figure code: rounded to 2 decimals, no trailing zeros, no "-0".
QString formatCodeNumber(double value);

} // namespace brivo::figures
