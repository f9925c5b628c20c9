// Puts the entries of a record in dependency order (every entry after the entries it refers
// to, otherwise in record order) and gives them scene ids from their kinds' prefixes.
#pragma once

#include "figures/construction/PlaneRecord.h"

#include <QHash>
#include <QStringList>

namespace brivo::figures::construction {

struct EntryOrder {
    bool ok = false;
    QStringList names;           // in dependency order
    QHash<QString, QString> ids; // name → "p1", "i2", "s1", "poly1", "c1"…
    QStringList cycle;           // a reference cycle, first name repeated at the end
    QString message;             // Vietnamese, when not ok
};

class DependencyOrder {
public:
    /// References to names that do not exist are ignored (the validator reports them).
    static EntryOrder of(const PlaneRecord& record);
};

} // namespace brivo::figures::construction
