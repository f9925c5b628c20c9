/*
 * Paints each LibraryListModel row as a grid card or a list row. The row's kind picks the
 * new-notebook card, a folder face or a notebook cover, and the row's index is used to index the
 * library's vectors. The geometry of each mode lives in static rect helpers that are shared by
 * painting and hit testing, so partAt answers for the same boxes that paint draws. A notebook
 * cover is chosen in this order: locked, designed cover, decoded thumbnail, and otherwise the
 * blank colour. The list flag from setListMode is read by sizeHint and by every rect helper.
 */
#include "library/ui/LibraryDelegate.h"

#include "library/model/LibraryModel.h"
#include "library/model/LibraryQuery.h"
#include "library/ui/CoverCache.h"
#include "library/ui/CoverCatalog.h"
#include "library/ui/LibraryListModel.h"

#include <QPainter>

namespace brivo::library {

namespace {

// Elides on the right to fit the rect's width, so a long name ends in an ellipsis instead of
// running past its box.
void drawElided(QPainter& p, const QRect& r, const QString& text, int flags = Qt::AlignLeft | Qt::AlignVCenter)
{
    p.drawText(r, flags, p.fontMetrics().elidedText(text, Qt::ElideRight, r.width()));
}

} // namespace

LibraryDelegate::LibraryDelegate(const LibraryModel& library, const LibraryListModel& rows, CoverCache& covers,
                                 const Clock& clock, QObject* parent)
    : QStyledItemDelegate(parent), m_library(library), m_rows(rows), m_covers(covers), m_clock(clock)
{
}

QRect LibraryDelegate::coverRect(const QRect& item, bool list)
{
    // For a grid item at (0,0), the cover spans x 13..162 and y 8..217. The 13 px margins on each
    // side fill the 176 px cell: 13 + 150 + 13 = 176.
    return list ? QRect(item.left() + 8, item.top() + 4, 40, 56) : QRect(item.left() + 13, item.top() + 8, 150, 210);
}

QRect LibraryDelegate::starRect(const QRect& item, bool list)
{
    // In a list row, the star sits left of the menu button, 72 px from the right edge against the
    // menu's 40.
    if (list)
        return QRect(item.right() - 72, item.top() + 20, 24, 24);
    // In grid mode, the star sits inside the cover's top-right corner.
    const QRect c = coverRect(item, false);
    return QRect(c.right() - 28, c.top() + 4, 24, 24);
}

QRect LibraryDelegate::menuRect(const QRect& item, bool list)
{
    return list ? QRect(item.right() - 40, item.top() + 20, 28, 24) : QRect(item.right() - 40, item.top() + 244, 28, 22);
}

CardPart LibraryDelegate::partAt(const QRect& item, bool list, const QPoint& pos)
{
    // In grid mode the star lies inside the cover, so it has to be tested first. For example, a
    // grid click at (150,20) falls in the star's box (x 134..157, y 12..35) and returns Star, not
    // Cover.
    if (starRect(item, list).contains(pos))
        return CardPart::Star;
    if (menuRect(item, list).contains(pos))
        return CardPart::Menu;
    if (coverRect(item, list).contains(pos))
        return CardPart::Cover;
    // In list mode, the name area starts at x+56 and leaves 300 px on the right for the date, star
    // and menu. In grid mode it is the label line at top+220.
    const QRect name = list ? QRect(item.left() + 56, item.top(), item.width() - 300, item.height())
                            : QRect(item.left() + 8, item.top() + 220, item.width() - 16, 22);
    return name.contains(pos) ? CardPart::Name : CardPart::None;
}

CoverSpec LibraryDelegate::coverOf(int notebookIndex) const
{
    // notebookIndex indexes notebooks() directly; it must be a valid position, not a view row.
    const NotebookRecord& r = m_library.notebooks()[size_t(notebookIndex)];
    CoverSpec cover;
    cover.name = r.name;
    cover.subject = r.subject.value_or(QString());
    // The blank colour is always filled in, so it is what shows when no other kind is chosen.
    cover.blank = blankCoverColor(notebookIndex);
    // A locked notebook never shows its design or its thumbnail.
    if (r.locked()) {
        cover.kind = CoverSpec::Kind::Locked;
        return cover;
    }
    // The key "none" means no designed cover, so only that case falls through to the thumbnail.
    if (r.coverKey() != QLatin1String("none")) {
        cover.kind = CoverSpec::Kind::Designed;
        cover.design = r.coverKey();
        return cover;
    }
    const QByteArray thumb = m_library.thumbnail(r.id);
    if (!thumb.isEmpty()) {
        cover.picture = m_covers.picture(r.id, thumb);
        // A thumbnail that fails to decode leaves the kind unchanged, so the blank cover is drawn.
        if (!cover.picture.isNull())
            cover.kind = CoverSpec::Kind::Picture;
    }
    return cover;
}

void LibraryDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const LibraryRow& row = m_rows.row(index.row());
    const QRect item = option.rect;
    const bool hover = option.state & QStyle::State_MouseOver;
    // Restoring at the end keeps the pens, fonts and render hints set by the helpers from reaching
    // the next item.
    p->save();
    if (hover)
        p->fillRect(item.adjusted(2, 2, -2, -2), QColor(23, 98, 79, 18));
    switch (row.kind) {
    case LibraryRow::Kind::NewCard:
        paintNewCard(*p, item);
        break;
    case LibraryRow::Kind::Folder:
        paintFolder(*p, item, row.index);
        break;
    case LibraryRow::Kind::Notebook:
        paintNotebook(*p, item, row.index, hover);
        break;
    }
    p->restore();
}

void LibraryDelegate::paintNewCard(QPainter& p, const QRect& item) const
{
    const QRect c = coverRect(item, m_list);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor("#17624f"), 2, Qt::DashLine));
    p.setBrush(QColor("#f3faf6"));
    p.drawRoundedRect(c, 6, 6);
    p.setPen(QColor("#17624f"));
    QFont f = p.font();
    f.setPixelSize(m_list ? 22 : 44);
    p.setFont(f);
    p.drawText(c, Qt::AlignCenter, QStringLiteral("+"));
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    const QRect label = m_list ? QRect(item.left() + 56, item.top(), 200, item.height())
                               : QRect(item.left() + 8, item.top() + 220, item.width() - 16, 22);
    p.drawText(label, m_list ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter, QStringLiteral("Vở mới"));
}

void LibraryDelegate::paintFolder(QPainter& p, const QRect& item, int folderIndex) const
{
    const FolderRecord& f = m_library.folders()[size_t(folderIndex)];
    const QString count = QStringLiteral("%1 quyển").arg(m_library.folderCount(f.id));
    const QRect c = coverRect(item, m_list);
    // In grid mode, the face is shifted down 30 px and carries the note and the count. In list
    // mode, both are passed empty and written as text beside the face.
    paintFolderFace(p, m_list ? c : c.adjusted(0, 30, 0, 0), f.cover, m_list ? QString() : f.note, m_list ? QString() : count);
    p.setPen(QColor("#10302a"));
    QFont font = p.font();
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    if (m_list) {
        drawElided(p, QRect(item.left() + 56, item.top() + 6, item.width() - 300, 24), f.name);
        font.setBold(false);
        p.setFont(font);
        drawElided(p, QRect(item.left() + 56, item.top() + 32, item.width() - 300, 24),
                   count + QStringLiteral(" · ") + f.note.left(60));
    } else {
        drawElided(p, QRect(item.left() + 8, item.top() + 220, item.width() - 16, 22), f.name, Qt::AlignCenter);
        font.setBold(false);
        p.setFont(font);
        // The width leaves 56 px free on the right for the "⋯" button drawn next.
        drawElided(p, QRect(item.left() + 8, item.top() + 244, item.width() - 56, 22), QStringLiteral("Thư mục"));
        p.drawText(menuRect(item, false), Qt::AlignCenter, QStringLiteral("⋯"));
    }
}

void LibraryDelegate::paintNotebook(QPainter& p, const QRect& item, int notebookIndex, bool hover) const
{
    const NotebookRecord& r = m_library.notebooks()[size_t(notebookIndex)];
    paintCover(p, coverRect(item, m_list), coverOf(notebookIndex));
    // The date is formatted against the clock's current time.
    const QString date = formatLibraryDate(r.updated, m_clock.nowMs());
    QFont f = p.font();
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor("#10302a"));
    if (m_list) {
        drawElided(p, QRect(item.left() + 56, item.top() + 6, item.width() - 300, 24), r.name);
        f.setBold(false);
        p.setFont(f);
        drawElided(p, QRect(item.left() + 56, item.top() + 32, item.width() - 300, 24), r.subject.value_or(QString()));
        p.drawText(QRect(item.right() - 220, item.top(), 140, item.height()), Qt::AlignRight | Qt::AlignVCenter, date);
    } else {
        drawElided(p, QRect(item.left() + 8, item.top() + 220, item.width() - 16, 22), r.name, Qt::AlignCenter);
        f.setBold(false);
        f.setPixelSize(11);
        p.setFont(f);
        p.drawText(QRect(item.left() + 13, item.top() + 244, 120, 22), Qt::AlignLeft | Qt::AlignVCenter, date);
    }
    f.setPixelSize(16);
    p.setFont(f);
    p.drawText(menuRect(item, m_list), Qt::AlignCenter, QStringLiteral("⋯"));
    // The star is drawn for favourites, on hover, and always in list mode. A hovered grid card
    // gets a white outline star over its cover.
    if (r.fav || hover || m_list) {
        p.setPen(r.fav ? QColor("#f59e0b") : (m_list ? QColor("#64748b") : QColor(Qt::white)));
        p.drawText(starRect(item, m_list), Qt::AlignCenter, r.fav ? QStringLiteral("★") : QStringLiteral("☆"));
    }
}

QSize LibraryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // In list mode, the width is at least 400 px and otherwise follows the view's rect.
    return m_list ? QSize(std::max(option.rect.width(), 400), kRowHeight) : kGridCell;
}

} // namespace brivo::library
