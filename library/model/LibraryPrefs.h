// The library's remembered view: section, grid or list, sort ("bhPrefs" in the settings).
#pragma once

#include "library/model/LibraryQuery.h"

namespace brivo {
class SettingsStore;
}

namespace brivo::library {

struct LibraryPrefs {
    static inline const QString kKey = QStringLiteral("bhPrefs");
    LibrarySection section = LibrarySection::All;
    bool listView = false;
    LibrarySort sort = LibrarySort::Updated;

    static LibraryPrefs load(const SettingsStore& settings); // bad or missing values: defaults
    void save(SettingsStore& settings) const;
};

} // namespace brivo::library
