// Decides whether a problem is a plane figure, a solid or an Oxyz coordinate problem.
#pragma once

#include <QString>

namespace brivo::figures::problem {

enum class ProblemMode { Plane, Solid, Oxyz };

/// "2d", "3d" or "oxyz".
QString modeName(ProblemMode mode);

/// Lexical detection on the NFC, trimmed text; empty text is a plane problem.
ProblemMode detectMode(const QString& text);

} // namespace brivo::figures::problem
