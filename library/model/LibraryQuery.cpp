/*
 * Decides which notebooks the library shows and in what order, and formats their dates. list
 * filters by section, search and effective folder, then orders the surviving indexes with a stable
 * sort, so equal dates or names keep their order in the input vector. The collator, set up once in
 * the constructor, serves the name sort.
 */
#include "library/model/LibraryQuery.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace brivo::library {

QString normalizeForSearch(const QString& text)
{
    // Form D splits an accented letter such as "Ô" into "O" plus combining marks, which the loop
    // drops; "đ" has no such split, so it is mapped by hand.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c == u'đ' || c == u'Đ')
            c = u'd';
        out.append(c);
    }
    return out.toLower().trimmed();
}

std::optional<QString> effectiveFolder(const NotebookRecord& r, const std::vector<FolderRecord>& folders)
{
    if (!r.folder)
        return std::nullopt;
    const bool exists = std::any_of(folders.begin(), folders.end(), [&](const FolderRecord& f) { return f.id == *r.folder; });
    return exists ? r.folder : std::nullopt;
}

LibraryLister::LibraryLister() : m_collator(QLocale(QLocale::Vietnamese, QLocale::Vietnam))
{
    // Numeric mode compares digit runs as numbers, so "Vở 2" comes before "Vở 10".
    m_collator.setNumericMode(true);
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

std::vector<int> LibraryLister::list(const std::vector<NotebookRecord>& notebooks, const std::vector<FolderRecord>& folders,
                                     const LibraryQuery& query) const
{
    const QString needle = normalizeForSearch(query.search);
    const bool fav = query.section == LibrarySection::Favourites;
    std::vector<int> shown;
    for (int i = 0; i < int(notebooks.size()); ++i) {
        const NotebookRecord& r = notebooks[size_t(i)];
        if (fav && !r.fav)
            continue;
        // A search looks through every folder and matches name and subject together, with both
        // sides normalised the same way.
        if (!needle.isEmpty() && !normalizeForSearch(r.name + u' ' + r.subject.value_or(QString())).contains(needle))
            continue;
        // Without a search, the All section shows one folder level; a record whose folder is gone
        // compares as nullopt and so appears at the top level.
        if (needle.isEmpty() && !fav && effectiveFolder(r, folders) != query.folder)
            continue;
        shown.push_back(i);
    }
    auto byDate = [&](auto field) {
        // Newest first; a missing date is 0 and so sorts last.
        std::stable_sort(shown.begin(), shown.end(),
                         [&](int a, int b) { return notebooks[size_t(a)].*field > notebooks[size_t(b)].*field; });
    };
    switch (query.sort) {
    case LibrarySort::Updated:
        byDate(&NotebookRecord::updated);
        break;
    case LibrarySort::Created:
        byDate(&NotebookRecord::created);
        break;
    case LibrarySort::Name:
        std::stable_sort(shown.begin(), shown.end(), [&](int a, int b) {
            return m_collator.compare(notebooks[size_t(a)].name, notebooks[size_t(b)].name) < 0;
        });
        break;
    }
    return shown;
}

} // namespace brivo::library

namespace brivo::library {

QString formatLibraryDate(double ms, qint64 nowMs)
{
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(qint64(ms));
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(nowMs);
    // Dates are compared in local time, so 00:00 today still counts as today.
    if (when.date() == now.date())
        return QStringLiteral("Hôm nay ") + when.toString(QStringLiteral("HH:mm"));
    return when.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace brivo::library
