// Builds the plane figure record of a problem from its intents: free points from the shape
// templates, then every point, line and circle the intents ask for as a record entry.
#pragma once

#include "figures/construction/Intent.h"
#include "figures/construction/PlaneRecord.h"

#include <QHash>
#include <QStringList>

#include <vector>

namespace brivo::figures::construction {

struct RecordBuild {
    bool ok = false; // false when an intent could not be built (the build threw)
    QString error;   // the first failure, in the message forms of the intents
    PlaneRecord record;
    QHash<QString, QString> aliases; // circle and line names of the intents → entry names
    QStringList satisfied;           // points whose firmer definition held already and was not written
    QStringList skipped;             // with a lenient build: the points of the intents left out
};

class IntentRecordBuilder {
public:
    /// Handles the intents in order, then moves circles that must meet, picks clear tangent
    /// points and lays unconnected parts of the figure out side by side.
    /// A lenient build leaves out the intents that cannot be built instead of failing.
    static RecordBuild build(const std::vector<Intent>& intents, bool lenient = false);
    /// The entry name of a name in the intents: the rules' hidden helpers ("_oBC") become
    /// record helpers ("hlp_oBC"); other names stay.
    static QString recordName(const QString& name);
};

} // namespace brivo::figures::construction
