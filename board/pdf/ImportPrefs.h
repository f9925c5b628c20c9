// The remembered choices of the document import dialog, settings key brPdfImportPrefs:
// {"layout","ratioRight","ratioBottom","lockDoc"}. Unknown layouts and non-numeric ratios
// fall back to their defaults.
#pragma once

#include "board/pdf/ImportOptions.h"

namespace brivo {
class SettingsStore;
}

namespace brivo::board {

inline constexpr char kImportPrefsKey[] = "brPdfImportPrefs";

struct ImportPrefs {
    DocLayout layout = DocLayout::MarginRight;
    double ratioRight = 0.55;
    double ratioBottom = 0.48;
    bool lockDoc = true;

    // The options for this layout (ratio of the layout, 1 for the others), paper kept.
    ImportOptions options() const;
};

ImportPrefs readImportPrefs(const SettingsStore& settings);
void writeImportPrefs(SettingsStore& settings, const ImportPrefs& prefs);

} // namespace brivo::board
