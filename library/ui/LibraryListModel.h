// The rows of the library grid or list: the "Vở mới" card, folder tiles, then notebooks.
#pragma once

#include "library/model/LibraryModel.h"
#include "library/model/LibraryQuery.h"

#include <QAbstractListModel>

namespace brivo::library {

struct LibraryRow {
    enum class Kind { NewCard, Folder, Notebook } kind;
    int index = -1; // into the library's folders or notebooks
};

class LibraryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit LibraryListModel(const LibraryModel& library, QObject* parent = nullptr);

    void refresh(const LibraryQuery& query);
    const LibraryRow& row(int i) const { return m_rows[size_t(i)]; }
    int notebookRows() const { return m_notebookRows; }
    int folderRows() const { return m_folderRows; }
    int rowOfNotebook(const QString& id) const;
    void notebookChanged(const QString& id);
    const LibraryLister& lister() const { return m_lister; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const LibraryModel& m_library;
    LibraryLister m_lister;
    std::vector<LibraryRow> m_rows;
    int m_notebookRows = 0;
    int m_folderRows = 0;
};

} // namespace brivo::library
