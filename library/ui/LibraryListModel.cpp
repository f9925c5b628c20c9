/*
 * Flattens the library into rows: an optional new-notebook card, folder rows, then the notebooks
 * the lister selects for the query. Each row holds its kind and a position in the library's
 * vectors. Because rows store positions, refresh must run again after those vectors change.
 */
#include "library/ui/LibraryListModel.h"

namespace brivo::library {

LibraryListModel::LibraryListModel(const LibraryModel& library, QObject* parent) : QAbstractListModel(parent), m_library(library)
{
}

void LibraryListModel::refresh(const LibraryQuery& query)
{
    beginResetModel();
    m_rows.clear();
    const bool all = query.section == LibrarySection::All;
    const bool noSearch = query.search.trimmed().isEmpty();
    // The new card appears only in the All section with no search text; folders also require the
    // top level (no query.folder).
    if (all && noSearch)
        m_rows.push_back({LibraryRow::Kind::NewCard, -1});
    // The folder count is reset first, so a filtered or searched view reports zero folders.
    m_folderRows = 0;
    if (all && noSearch && !query.folder) {
        for (int i = 0; i < int(m_library.folders().size()); ++i)
            m_rows.push_back({LibraryRow::Kind::Folder, i});
        m_folderRows = int(m_library.folders().size());
    }
    const std::vector<int> shown = m_lister.list(m_library.notebooks(), m_library.folders(), query);
    for (int i : shown)
        m_rows.push_back({LibraryRow::Kind::Notebook, i});
    m_notebookRows = int(shown.size());
    endResetModel();
}

int LibraryListModel::rowOfNotebook(const QString& id) const
{
    // A linear scan that returns -1 when the notebook is not among the shown rows.
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const LibraryRow& r = m_rows[size_t(i)];
        if (r.kind == LibraryRow::Kind::Notebook && m_library.notebooks()[size_t(r.index)].id == id)
            return i;
    }
    return -1;
}

void LibraryListModel::notebookChanged(const QString& id)
{
    const int r = rowOfNotebook(id);
    if (r >= 0)
        emit dataChanged(index(r), index(r));
}

int LibraryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant LibraryListModel::data(const QModelIndex& index, int role) const
{
    // Only the display role carries data; out-of-range rows and other roles return an empty
    // variant.
    if (!index.isValid() || index.row() >= int(m_rows.size()) || role != Qt::DisplayRole)
        return {};
    const LibraryRow& r = m_rows[size_t(index.row())];
    switch (r.kind) {
    case LibraryRow::Kind::NewCard:
        return QStringLiteral("Vở mới");
    case LibraryRow::Kind::Folder:
        return m_library.folders()[size_t(r.index)].name;
    case LibraryRow::Kind::Notebook:
        return m_library.notebooks()[size_t(r.index)].name;
    }
    return {};
}

} // namespace brivo::library
