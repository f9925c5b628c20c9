// From the intents of a plane problem to figure code through the plane figure record: build,
// validate, order, verify and write; and the partial figure that keeps only what is sure.
#pragma once

#include "figures/construction/Intent.h"
#include "figures/construction/RecordCodeWriter.h"
#include "figures/construction/RecordValidator.h"

namespace brivo::figures::construction {

struct PlaneOutcome {
    bool ok = false;
    QString reason; // on failure: "build-throw", "transpile-fail", "verify-fail", …
    QString detail;
    PlaneRecord record;
    std::vector<RecordIssue> issues; // validation issues of the record
    WrittenFigure figure;
    JsonObject scene;       // the record as 2D scene objects
    bool reordered = false; // the intents were put in dependency order and built again
};

struct PartialTodo {
    QStringList uncovered;    // clauses no rule explained
    QStringList missingNamed; // points the problem names that are not drawn
    QStringList pruned;       // entries removed because they could not be built soundly
    QStringList unmet;        // measures of the problem the figure does not hold, as written
};

struct PartialOutcome {
    bool ok = false;
    PlaneRecord record;
    WrittenFigure figure;
    PartialTodo todo;
    QString message; // the to-do list for the teacher
};

class ConstructionPipeline {
public:
    /// `namedPoints` are the point names written in the problem's geometry clauses.
    static PlaneOutcome run(const std::vector<Intent>& intents, const QStringList& namedPoints);
    /// Keeps the part of the figure that builds soundly; `ok` false when no shape remains.
    /// `distrusted` are points found wrong on an earlier drawing: they are left out with what
    /// depends on them, and listed for the teacher to place.
    static PartialOutcome runPartial(const std::vector<Intent>& intents, const QStringList& namedPoints,
                                     const QStringList& uncoveredClauses, const QStringList& distrusted = {});
    static QString partialMessage(const PartialTodo& todo);
};

} // namespace brivo::figures::construction
