// What the library lists: search that ignores Vietnamese accents and case, the sections
// and folders, and the three sorts (names in Vietnamese order with numbers numeric).
#pragma once

#include "library/model/NotebookRecord.h"

#include <QCollator>
#include <QString>

#include <vector>

namespace brivo::library {

enum class LibrarySection { All, Favourites };
enum class LibrarySort { Updated, Created, Name };

// Base letters without marks, "đ" as "d", lower case, trimmed: "  Ôn thi " → "on thi".
QString normalizeForSearch(const QString& text);

struct LibraryQuery {
    LibrarySection section = LibrarySection::All;
    std::optional<QString> folder; // the current folder (none: the top level)
    QString search;
    LibrarySort sort = LibrarySort::Updated;
};

// Indexes into notebooks of what is shown, in order. A folder id naming no existing folder
// counts as the top level.
class LibraryLister {
public:
    LibraryLister();
    std::vector<int> list(const std::vector<NotebookRecord>& notebooks, const std::vector<FolderRecord>& folders,
                          const LibraryQuery& query) const;
    // Name order alone (Vietnamese collation, numeric digit runs).
    bool nameLess(const QString& a, const QString& b) const { return m_collator.compare(a, b) < 0; }

private:
    QCollator m_collator;
};

// The folder a record is in, when that folder exists.
std::optional<QString> effectiveFolder(const NotebookRecord& r, const std::vector<FolderRecord>& folders);

} // namespace brivo::library

namespace brivo::library {

// "Hôm nay HH:mm" for today (local time), otherwise dd/MM/yyyy.
QString formatLibraryDate(double ms, qint64 nowMs);

} // namespace brivo::library
