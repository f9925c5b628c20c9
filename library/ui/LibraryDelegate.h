// Paints the library's cards (grid) and rows (list) and says which part of one lies under
// a point: the cover, the name, the star or the "⋯" button.
#pragma once

#include "common/Clock.h"
#include "library/ui/CoverPainter.h"

#include <QStyledItemDelegate>

namespace brivo::library {

class CoverCache;
class LibraryListModel;
class LibraryModel;

// Which area of a card lies under a point; None when the point hits no active area.
enum class CardPart { None, Cover, Name, Star, Menu };

class LibraryDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The 176 px width equals the cover plus its 13 px margins. The 272 px height holds the menu
    // row at 244..265.
    static constexpr QSize kGridCell{176, 272};
    static constexpr int kRowHeight = 64;

    LibraryDelegate(const LibraryModel& library, const LibraryListModel& rows, CoverCache& covers, const Clock& clock,
                    QObject* parent = nullptr);
    // Rects, hit testing and sizeHint all read this flag, so it must match the view's mode before
    // painting or clicks are handled.
    void setListMode(bool list) { m_list = list; }

    static QRect coverRect(const QRect& item, bool list);
    static QRect starRect(const QRect& item, bool list);
    static QRect menuRect(const QRect& item, bool list);
    static CardPart partAt(const QRect& item, bool list, const QPoint& pos);
    // notebookIndex is a position in LibraryModel::notebooks(), not a view row.
    CoverSpec coverOf(int notebookIndex) const;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paintNewCard(QPainter& p, const QRect& item) const;
    void paintFolder(QPainter& p, const QRect& item, int folderIndex) const;
    void paintNotebook(QPainter& p, const QRect& item, int notebookIndex, bool hover) const;

    const LibraryModel& m_library;
    const LibraryListModel& m_rows;
    CoverCache& m_covers;
    const Clock& m_clock;
    // Grid mode is the default.
    bool m_list = false;
};

} // namespace brivo::library
