// Turns the statement of a school geometry problem into live figure code, with no network and
// no learned model: text repair, clauses, reading rules, construction and verification.
#pragma once

#include "common/JsonValue.h"
#include "figures/problem/ModeDetector.h"
#include "figures/problem/ProblemTypes.h"

#include <QString>
#include <QStringList>

namespace brivo::figures::problem {

struct ProblemResult {
    bool ok = false;
    QString mode = QStringLiteral("2d");
    QString code;
    bool mode3 = false;
    double th = -0.45;
    double ph = 0.32;
    QString provider; // "deterministic-2d" or "deterministic-2d-partial"
    bool partial = false;
    QString partialMessage;      // what is left to draw, for a partial result
    QStringList todo;            // the same, one item a line
    QString reason;              // on failure
    QString message;             // on failure: the Vietnamese message for the user
    QString detail;              // on failure, or for a partial result why the whole figure
                                 // was not drawn: what failed, for developers (never shown)
    std::vector<Intent> intents; // what was read
    Coverage coverage;
    JsonValue record; // the plane figure record built from the intents, when one was built
};

enum class RequestedMode { Auto, Plane, Solid, Oxyz };

/// Longest statement read, in UTF-16 units; no real problem comes near it. Longer texts fail
/// with the reason "too-long" before any reading.
inline constexpr qsizetype kMaxProblemLength = 20000;

/// The user-facing message of a failure reason ("no-match", "incomplete-coverage", …);
/// `items` fills the messages that list clauses or names.
QString failureMessage(const QString& reason, const QStringList& items = {});

/// Reads and draws a problem. Never throws. A plane problem that is read completely and whose
/// figure passes every check is a success; otherwise the part of the figure that is sure is
/// returned as a partial result with its to-do list, or the failure with its message.
ProblemResult generateFromProblem(const QString& text, RequestedMode mode = RequestedMode::Auto);

/// The plane pipeline alone: no partial result.
ProblemResult generatePlaneFigure(const QString& text);

/// The partial plane pipeline alone: `ok` false when nothing sure can be drawn.
ProblemResult generatePartialPlaneFigure(const QString& text);

} // namespace brivo::figures::problem
