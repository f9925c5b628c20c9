// The way out for a notebook that cannot be opened safely: every object of its stored text
// goes to a .brivo file of its own, without drawing anything, so that what is intact can be
// imported back piece by piece. The stored notebook is only read, never changed.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace brivo::bridge {

struct RescueReport {
    int total = 0; // entries in the notebook's object list
    int written = 0;
    QStringList skipped; // one line per object left out, with the reason
    QString error;       // the text could not be read as a notebook at all: nothing was written
    QString notesPath;   // the list of what was written and what was left out
};

using RescueProgress = std::function<void(int done, int total)>;

// Writes object i (from 1) to "<name>-<i>-<type>.brivo" in folder, a notebook of that one
// object on the notebook's paper and pages. Existing files are never replaced: a taken name
// gets a suffix. An entry that is not an object, or a file that cannot be written, is skipped
// with a note and the rest go on.
RescueReport exportObjectsOneByOne(const QByteArray& storedText, const QString& notebookName, const QString& folder, qint64 nowMs,
                                   const RescueProgress& progress = {});

// The teacher's summary of a report, in one line.
QString rescueMessage(const RescueReport& report);

} // namespace brivo::bridge
