/*
 * Side panel that lists pages as cards in an icon grid, either every page or only bookmarked ones,
 * each showing its thumbnail, page number, a bookmark button and an options button. The list model
 * maps rows to page indices and asks PageThumbnails for pictures; the delegate paints cards and
 * turns clicks into callbacks into the panel. Content changes are debounced through a single-shot
 * timer and held off during gestures. Viewport changes only move the current-page highlight unless
 * the page count changed. Every refresh restarts thumbnail work with the pages in view first. Page
 * operations from the menu go through the canvas's tool context, and most refresh and announce
 * themselves through the undo toast.
 */
#include "board/ui/PagesPanel.h"

#include "board/edit/ToolContext.h"
#include "board/model/BoardDocument.h"
#include "board/pdf/DocumentReflow.h"
#include "board/ui/BoardCanvas.h"
#include "board/ui/BoardDialog.h"
#include "board/ui/PageThumbnails.h"
#include "board/ui/UndoToast.h"
#include "common/SettingsStore.h"

#include <QAbstractListModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace brivo::board {

namespace {

// Grid cell 118×196 and thumbnail area 110×154; the rectangle helpers below derive every hit and
// paint area from these.
constexpr int kCardW = 118, kCardH = 196, kThumbW = 110, kThumbH = 154;

// Parts of a card, relative to its cell.
QRect cardRect(const QRect& cell)
{
    return QRect(cell.x() + 4, cell.y() + 4, kCardW - 8, kCardH - 8);
}
QRect thumbRect(const QRect& cell)
{
    const QRect c = cardRect(cell);
    // For a cell at (0,0) the card is (4,4,110,188) and the thumbnail (8,8,102,146), centred in
    // the card with 4 px above.
    return QRect(c.x() + (c.width() - kThumbW + 8) / 2, c.y() + 4, kThumbW - 8, kThumbH - 8);
}
QRect markRect(const QRect& cell)
{
    const QRect t = thumbRect(cell);
    // Sits in the thumbnail's top-right corner; for a cell at (0,0) it spans x 85–108 and y 10–33.
    return QRect(t.right() - 24, t.top() + 2, 24, 24);
}
QRect optionsRect(const QRect& cell)
{
    const QRect c = cardRect(cell);
    // For a cell at (0,0) the options button is (85,163,26,26), in the card's bottom-right corner.
    return QRect(c.right() - 28, c.bottom() - 28, 26, 26);
}

enum PageRoles { PageRole = Qt::UserRole + 1, MarkedRole, CurrentRole };

} // namespace

// Rows hold page indices, all pages in order or the bookmarked subset, so a row number is not a
// page number in the bookmark tab.
class PageListModel : public QAbstractListModel {
public:
    PageListModel(BoardDocument& doc, PageThumbnails& thumbs, QObject* parent)
        : QAbstractListModel(parent), m_doc(doc), m_thumbs(thumbs)
    {
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_pages.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_pages.size())
            return {};
        const int page = m_pages.at(index.row());
        switch (role) {
        case PageRole:
            return page;
        case MarkedRole:
            // Read live from the document, so a bookmark toggle only needs a repaint of the row.
            return m_doc.content().bookmarks.contains(page);
        case CurrentRole:
            return page == m_current;
        case Qt::DisplayRole:
            return QStringLiteral("Trang %1").arg(page + 1);
        case Qt::DecorationRole:
            // May decode a JPEG on demand; gives a null image until the page's thumbnail is made.
            return m_thumbs.image(page);
        default:
            return {};
        }
    }
    void setPages(QList<int> pages, int current)
    {
        beginResetModel();
        m_pages = std::move(pages);
        m_current = current;
        endResetModel();
    }
    void setCurrent(int current)
    {
        if (current == m_current)
            return;
        // Only the old and new current rows repaint; either is -1 when its page is not listed, as
        // in the bookmark tab, and is skipped.
        const int before = m_pages.indexOf(m_current), after = m_pages.indexOf(current);
        m_current = current;
        for (int row : {before, after})
            if (row >= 0)
                emit dataChanged(index(row), index(row), {CurrentRole});
    }
    void pageChanged(int page)
    {
        const int row = m_pages.indexOf(page);
        // Repaints every role of the row, used when a thumbnail arrives or a bookmark changes.
        if (row >= 0)
            emit dataChanged(index(row), index(row));
    }
    const QList<int>& pages() const { return m_pages; }

private:
    BoardDocument& m_doc;
    PageThumbnails& m_thumbs;
    QList<int> m_pages;
    int m_current = -1;
};

namespace {

class PageCardDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Callbacks set by the panel; an unset one makes the matching click do nothing.
    std::function<void(int page)> onPage, onMark;
    std::function<void(int page, QRect buttonRect)> onOptions;

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {kCardW, kCardH}; }

    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override
    {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect card = cardRect(opt.rect);
        const bool current = index.data(CurrentRole).toBool();
        p->setPen(QPen(current ? QColor(0x0f, 0x76, 0x6e) : QColor(0xcb, 0xd5, 0xe1), current ? 2.5 : 1));
        p->setBrush(current ? QColor(0xec, 0xfd, 0xf5) : QColor(Qt::white));
        p->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        const QRect thumb = thumbRect(opt.rect);
        const QImage img = index.data(Qt::DecorationRole).value<QImage>();
        if (img.isNull()) {
            p->setPen(Qt::NoPen);
            p->setBrush(QColor(0xf1, 0xf5, 0xf9));
            p->drawRect(thumb);
        } else {
            p->setRenderHint(QPainter::SmoothPixmapTransform);
            p->drawImage(thumb, img);
        }
        const QRect mark = markRect(opt.rect);
        const bool marked = index.data(MarkedRole).toBool();
        p->setPen(Qt::NoPen);
        p->setBrush(marked ? QColor(0xf5, 0x9e, 0x0b) : QColor(255, 255, 255, 200));
        p->drawEllipse(mark);
        p->setPen(marked ? Qt::white : QColor(0x64, 0x74, 0x8b));
        p->drawText(mark, Qt::AlignCenter, QStringLiteral("🔖"));
        p->setPen(QColor(0x1f, 0x29, 0x37));
        // Leaves 40 px on the right so the label never runs under the options button.
        const QRect footer(card.x() + 8, card.bottom() - 30, card.width() - 40, 30);
        p->drawText(footer, Qt::AlignVCenter | Qt::AlignLeft, index.data(Qt::DisplayRole).toString());
        p->drawText(optionsRect(opt.rect), Qt::AlignCenter, QStringLiteral("⌄"));
        p->restore();
    }

    bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& opt, const QModelIndex& index) override
    {
        if (event->type() != QEvent::MouseButtonRelease)
            return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton)
            return false;
        const int page = index.data(PageRole).toInt();
        const QPoint at = e->position().toPoint();
        // The mark and options areas lie inside the card, so they are tested first; a release
        // elsewhere in the card opens the page.
        if (markRect(opt.rect).contains(at)) {
            if (onMark)
                onMark(page);
        } else if (optionsRect(opt.rect).contains(at)) {
            if (onOptions)
                onOptions(page, optionsRect(opt.rect));
        } else if (cardRect(opt.rect).contains(at) && onPage) {
            onPage(page);
        }
        // Every left release is consumed, even one in the cell's margin outside the card.
        return true;
    }
};

QToolButton* panelButton(QWidget* parent, const char* id, const QString& text, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(id));
    b->setText(text);
    b->setToolTip(tip);
    // Panel buttons never take keyboard focus.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    return b;
}

} // namespace

PagesPanel::PagesPanel(BoardDocument& doc, BoardCanvas& canvas, BoardDialog& dialog, UndoToast& undoToast,
                       SettingsStore& settings, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_canvas(canvas), m_dialog(dialog), m_undoToast(undoToast), m_settings(settings)
{
    setObjectName(QStringLiteral("pagePanel"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(kWidth);
    // Created before the model, which holds a reference to it; both are children of the panel.
    m_thumbs = new PageThumbnails(this);
    m_model = new PageListModel(doc, *m_thumbs, this);

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(8, 8, 8, 8);
    col->setSpacing(6);
    auto* head = new QHBoxLayout;
    QToolButton* add = panelButton(this, "btnPanelAddPage", QStringLiteral("＋"), QStringLiteral("Thêm trang mới ở cuối"));
    auto* title = new QLabel(QStringLiteral("Trang"), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 15px;"));
    QToolButton* close = panelButton(this, "btnPanelClose", QStringLiteral("✕"), QStringLiteral("Đóng"));
    head->addWidget(add);
    head->addWidget(title, 1, Qt::AlignCenter);
    head->addWidget(close);
    col->addLayout(head);
    auto* tabs = new QHBoxLayout;
    m_tabAll = panelButton(this, "tabAllPages", QStringLiteral("Tất cả trang"), {});
    m_tabMarks = panelButton(this, "tabBookmarks", QStringLiteral("Trang yêu thích"), {});
    for (QToolButton* b : {m_tabAll, m_tabMarks}) {
        b->setCheckable(true);
        tabs->addWidget(b, 1);
    }
    m_tabAll->setChecked(true);
    col->addLayout(tabs);
    m_empty = new QLabel(QStringLiteral("Chưa có trang yêu thích. Bấm 🔖 trên ảnh trang hoặc ⌄ → Thêm vào Yêu thích."), this);
    m_empty->setObjectName(QStringLiteral("pagePanelEmpty"));
    m_empty->setWordWrap(true);
    m_empty->hide();
    col->addWidget(m_empty);
    m_grid = new QListView(this);
    m_grid->setObjectName(QStringLiteral("pageGrid"));
    m_grid->setViewMode(QListView::IconMode);
    m_grid->setResizeMode(QListView::Adjust);
    m_grid->setMovement(QListView::Static);
    m_grid->setUniformItemSizes(true);
    m_grid->setGridSize(QSize(kCardW, kCardH));
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_grid->setModel(m_model);
    auto* delegate = new PageCardDelegate(m_grid);
    delegate->onPage = [this](int page) { goTo(page); };
    delegate->onMark = [this](int page) { bookmark(page); };
    delegate->onOptions = [this](int page, QRect r) { showMenu(page, r); };
    m_grid->setItemDelegate(delegate);
    col->addWidget(m_grid, 1);

    // Debounce for content changes: each change restarts it, so a burst gives one full refresh
    // kRefreshMs after the last.
    m_later = new QTimer(this);
    m_later->setSingleShot(true);
    m_later->setInterval(kRefreshMs);
    connect(m_later, &QTimer::timeout, this, [this] {
        // Never while the teacher writes: try again after the gesture.
        if (m_doc.gestureActive())
            m_later->start();
        else
            sync(true);
    });
    connect(add, &QToolButton::clicked, this, &PagesPanel::addAtEnd);
    connect(close, &QToolButton::clicked, this, [this] { toggle(false); });
    connect(m_tabAll, &QToolButton::clicked, this, [this] { setBookmarkTab(false); });
    connect(m_tabMarks, &QToolButton::clicked, this, [this] { setBookmarkTab(true); });
    connect(&m_doc, &BoardDocument::contentChanged, this, &PagesPanel::later);
    // Cheap path: sync(false) only moves the highlight unless the page count changed.
    connect(&m_canvas, &BoardCanvas::viewportChanged, this, [this] { sync(false); });
    connect(m_thumbs, &PageThumbnails::thumbnailReady, this, [this](int page) { m_model->pageChanged(page); });
    // Scrolling brings the pages that come into view to the front of the queue.
    auto* scrolled = new QTimer(this);
    scrolled->setSingleShot(true);
    scrolled->setInterval(120);
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, scrolled, qOverload<>(&QTimer::start));
    // Reordering is worth it only while a pass is still running; when none is, every changed page
    // already has its picture.
    connect(scrolled, &QTimer::timeout, this, [this] {
        if (isOpen() && m_thumbs->busy())
            m_thumbs->update(m_doc.content(), currentTheme && currentTheme() ? Theme::Dark : Theme::Light, visiblePages());
    });
    // Starts closed; toggle() opens it.
    hide();
}

PagesPanel::~PagesPanel() = default;

void PagesPanel::toggle(std::optional<bool> on)
{
    // With no argument the panel flips; asking for the state it already has does nothing.
    const bool open = on.value_or(!isOpen());
    if (open == isOpen())
        return;
    setVisible(open);
    m_settings.setValue(QStringLiteral("brPagePanel"), open ? QStringLiteral("1") : QStringLiteral("0"));
    if (open) {
        // -1 marks the panel as just opened, which sync() uses to scroll the current page into
        // view.
        m_shownCount = -1;
        sync(true);
    } else {
        m_later->stop();
        // Closing drops all pictures; reopening makes them again from scratch.
        m_thumbs->clear();
    }
    emit openChanged(open);
}

void PagesPanel::setBookmarkTab(bool bookmarks)
{
    m_marksTab = bookmarks;
    m_tabAll->setChecked(!bookmarks);
    m_tabMarks->setChecked(bookmarks);
    rebuild();
}

void PagesPanel::rebuild()
{
    const NotebookContent& c = m_doc.content();
    QList<int> pages;
    if (m_marksTab) {
        // Bookmarks out of range are skipped; the rest keep their stored order.
        for (int b : c.bookmarks)
            if (b >= 0 && b < c.pageCount)
                pages << b;
    } else {
        pages.reserve(c.pageCount);
        for (int i = 0; i < c.pageCount; ++i)
            pages << i;
    }
    m_model->setPages(pages, m_canvas.currentPageIndex());
    m_empty->setVisible(m_marksTab && pages.isEmpty());
    // Records the page count, not the number of rows, so sync() can detect added or removed pages
    // in either tab.
    m_shownCount = c.pageCount;
}

void PagesPanel::sync(bool force)
{
    if (!isOpen())
        return;
    // Same page count and not forced: only the highlight changes.
    if (!force && m_shownCount == m_doc.content().pageCount) {
        m_model->setCurrent(m_canvas.currentPageIndex());
        return;
    }
    // A pending debounced refresh is covered by this one.
    m_later->stop();
    const bool opening = m_shownCount < 0;
    rebuild();
    if (opening) {
        // Opened: the current page's card in view, and its thumbnails made first.
        m_grid->doItemsLayout();
        const int row = m_model->pages().indexOf(m_canvas.currentPageIndex());
        if (row >= 0)
            m_grid->scrollTo(m_model->index(row), QAbstractItemView::PositionAtTop);
    }
    m_thumbs->update(m_doc.content(), currentTheme && currentTheme() ? Theme::Dark : Theme::Light, visiblePages());
}

void PagesPanel::later()
{
    if (isOpen())
        m_later->start();
}

bool PagesPanel::refreshPending() const
{
    return m_later->isActive();
}

QList<int> PagesPanel::visiblePages() const
{
    QList<int> out;
    const QRect view = m_grid->viewport()->rect();
    const QList<int>& pages = m_model->pages();
    // The view shows a few rows; the first visible row is found from the top left cell.
    const QModelIndex first = m_grid->indexAt(QPoint(kCardW / 2, 8));
    for (int row = first.isValid() ? first.row() : 0; row < pages.size(); ++row) {
        const QRect r = m_grid->visualRect(m_model->index(row));
        if (r.top() > view.bottom())
            break;
        if (r.intersects(view))
            out << pages.at(row);
    }
    // With no layout yet (just opened), the current page and those around it.
    if (out.isEmpty()) {
        const int current = m_canvas.currentPageIndex();
        // E.g. current page 10 of 12 gives pages 6 to 11; at most four before and seven after.
        for (int p = std::max(0, current - 4); p < std::min(m_doc.content().pageCount, current + 8); ++p)
            out << p;
    }
    return out;
}

void PagesPanel::goTo(int page)
{
    // Page count is unchanged here, so sync(false) just moves the highlight to the new page.
    m_canvas.goPage(page);
    sync(false);
}

// ---- page operations ----------------------------------------------------------------------

void PagesPanel::insertAfter(int page)
{
    // A readOnly callback that is unset or returns false allows editing.
    if (readOnly && readOnly())
        return;
    const int at = insertPageAfter(m_canvas.toolContext(), page);
    // A negative result means nothing was inserted and the view stays put.
    if (at >= 0)
        goTo(at);
}

void PagesPanel::addAtEnd()
{
    // Passes -1 when the notebook has no pages.
    insertAfter(m_doc.content().pageCount - 1);
}

void PagesPanel::duplicate(int page)
{
    if (readOnly && readOnly())
        return;
    const int at = duplicatePage(m_canvas.toolContext(), page);
    if (at >= 0)
        goTo(at);
}

void PagesPanel::copy(int page)
{
    // Kept in the panel until replaced; paste() and the menu's paste item need it.
    m_copy = copyPage(m_canvas.toolContext(), page);
}

void PagesPanel::paste(int after)
{
    if (!m_copy || (readOnly && readOnly()))
        return;
    const int at = pastePage(m_canvas.toolContext(), after, *m_copy);
    if (at >= 0)
        goTo(at);
}

void PagesPanel::clear(int page)
{
    if (readOnly && readOnly())
        return;
    // Ids are taken before asking, so a yes clears exactly the objects present when the question
    // was shown.
    const QStringList ids = pageObjectIds(m_canvas.toolContext(), page);
    if (ids.isEmpty()) {
        emit m_doc.toast(QStringLiteral("Trang này đang trống"));
        return;
    }
    m_dialog.confirm(QStringLiteral("Xoá hết chữ, nét vẽ, ảnh trên trang %1?").arg(page + 1),
                     QStringLiteral("Trang vẫn giữ lại. Xoá nhầm thì bấm Hoàn tác."), QStringLiteral("Xoá nội dung"), true,
                     [this, page, ids](bool yes) {
                         if (!yes || clearPage(m_canvas.toolContext(), page, ids) < 0)
                             return;
                         // Forced, since clearing keeps the page count and a plain sync would only
                         // move the highlight.
                         sync(true);
                         m_undoToast.showMessage(QStringLiteral("Đã xoá nội dung trang %1").arg(page + 1));
                     });
}

void PagesPanel::remove(int page)
{
    if (readOnly && readOnly())
        return;
    m_dialog.confirm(QStringLiteral("Xoá trang %1?").arg(page + 1),
                     QStringLiteral("Trang và mọi nội dung trên trang sẽ bị xoá. Xoá nhầm thì bấm Hoàn tác."),
                     QStringLiteral("Xoá trang"), true, [this, page](bool yes) {
                         if (!yes)
                             return;
                         const int at = deletePage(m_canvas.toolContext(), page);
                         if (at < 0)
                             return;
                         // deletePage returns the page to show next; sync(true) then rebuilds the
                         // grid with the new count.
                         goTo(at);
                         sync(true);
                         m_undoToast.showMessage(QStringLiteral("Đã xoá trang %1").arg(page + 1));
                     });
}

void PagesPanel::rotate(int page, int degrees)
{
    if (readOnly && readOnly())
        return;
    if (rotatePage(m_canvas.toolContext(), page, degrees) < 0)
        return;
    goTo(page);
    // Rotation is part of the page's thumbnail signature, so this refresh re-renders the turned
    // page.
    sync(true);
    m_undoToast.showMessage(QStringLiteral("Đã xoay trang %1").arg(page + 1));
}

void PagesPanel::bookmark(int page)
{
    toggleBookmark(m_canvas.toolContext(), page);
    // In the bookmark tab the list itself changes; elsewhere only the card's mark repaints.
    if (m_marksTab)
        rebuild();
    else
        m_model->pageChanged(page);
}

QMenu* PagesPanel::buildPageMenu(int page)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pageMenu"));
    const bool marked = m_doc.content().bookmarks.contains(page);
    menu->addAction(marked ? QStringLiteral("Bỏ khỏi Yêu thích") : QStringLiteral("Thêm vào Yêu thích"), this,
                    [this, page] { bookmark(page); });
    // Read-only mode still allows bookmarking; every editing item below is left out.
    if (readOnly && readOnly())
        return menu;
    menu->addAction(QStringLiteral("Sao chép trang"), this, [this, page] { copy(page); });
    if (m_copy)
        menu->addAction(QStringLiteral("Dán trang vào sau"), this, [this, page] { paste(page); });
    QMenu* turn = menu->addMenu(QStringLiteral("Xoay trang này"));
    turn->addAction(QStringLiteral("↻ Xoay phải 90°"), this, [this, page] { rotate(page, 90); });
    turn->addAction(QStringLiteral("↺ Xoay trái 90°"), this, [this, page] { rotate(page, -90); });
    turn->addAction(QStringLiteral("⟲ Xoay 180°"), this, [this, page] { rotate(page, 180); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Chèn trang trống sau"), this, [this, page] { insertAfter(page); });
    menu->addAction(QStringLiteral("Nhân đôi trang"), this, [this, page] { duplicate(page); });
    QStringList docPages;
    // Finds objects on the page that are images with a truthy doc value; only such pages get the
    // reflow items.
    for (const QString& id : pageObjectIds(m_canvas.toolContext(), page))
        for (const BoardObject& o : m_doc.content().objects)
            if (o.id() == id && o.type() == u"image" && o.value(u"doc").truthy())
                docPages << id;
    if (!docPages.isEmpty()) {
        menu->addSeparator();
        menu->addAction(QStringLiteral("Thu gọn PDF chừa lề phải"), this,
                        [this, docPages] { reflow(docPages, DocLayout::MarginRight, 0.55); });
        menu->addAction(QStringLiteral("Thu gọn PDF lên nửa trên"), this,
                        [this, docPages] { reflow(docPages, DocLayout::MarginBottom, 0.48); });
    }
    menu->addSeparator();
    menu->addAction(QStringLiteral("Xoá nội dung trang"), this, [this, page] { clear(page); });
    menu->addAction(QStringLiteral("Xoá trang"), this, [this, page] { remove(page); });
    return menu;
}

void PagesPanel::reflow(const QStringList& ids, DocLayout layout, double ratio)
{
    const ReflowResult r = reflowDocPages(m_doc, ids, layout, ratio);
    // An empty message means nothing changed, so there is no refresh and no toast.
    if (r.message.isEmpty())
        return;
    sync(true);
    m_undoToast.showMessage(r.message);
}

void PagesPanel::showMenu(int page, const QRect& buttonRect)
{
    QMenu* menu = buildPageMenu(page);
    // A new menu is built for every click, so each deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QPoint bottomRight = m_grid->viewport()->mapTo(this, buttonRect.bottomRight());
    // Placed below the button and right-aligned to it, then clamped into the panel. E.g. with the
    // button's corner at (120, 500) in an 800-high panel, top = min(360, 504) = 360 and left is
    // clamped up to 8. If the panel is under 448 high, top becomes 8.
    const int top = std::max(8, std::min(height() - 440, bottomRight.y() + 4));
    const int left = std::max(8, std::min(width() - 228, bottomRight.x() - 220));
    menu->popup(mapToGlobal(QPoint(left, top)));
}

void PagesPanel::toggleOnClick(QWidget* widget)
{
    widget->installEventFilter(this);
    // The filter and this list work together: only widgets registered here toggle the panel.
    m_clickToggles << widget;
}

bool PagesPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && m_clickToggles.contains(watched)) {
        // A release on a registered widget opens or closes the panel and is consumed; all other
        // events pass on.
        toggle();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace brivo::board
