// Checks a record built from a problem before it is drawn: right-angled triangles that are
// right, sound geometry, every point computable, every point the problem names present and no
// defining intent dropped. The first failure decides the reason.
#pragma once

#include "figures/construction/Intent.h"
#include "figures/construction/PlaneRecord.h"

#include <QStringList>

#include <vector>

namespace brivo::figures::construction {

struct Breach {
    QString reason; // "verify-fail", "named-missing", "intent-dropped"
    QString detail;
    QStringList names; // the entries at fault (pruned by the partial figure)
};

class RecordVerifier {
public:
    /// Runs every check in order; may nudge free points by a few thousandths when only
    /// intersections fail to compute. Nothing when the record passes.
    /// `satisfied` are points whose defining intent held already (not dropped).
    static std::optional<Breach> verify(PlaneRecord& record, const std::vector<Intent>& intents, const QStringList& namedPoints,
                                        const QStringList& satisfied = {});
    /// The right-angled triangles whose free vertices do not make a right angle.
    static std::optional<Breach> rightTriangles(const PlaneRecord& record, const std::vector<Intent>& intents);
    /// Degenerate or inconsistent entries: non-finite free points, points off their circle,
    /// triangles on a line, circles of no size, lines through one point.
    static std::optional<Breach> geometry(const PlaneRecord& record);
};

} // namespace brivo::figures::construction
