/*
 * Builds the library home screen and keeps it in step with the library model. The constructor
 * assembles a top bar, a hidden crash notice, a side panel of sections and folders, and a main
 * area with heading, search, chips and a QListView fed by LibraryListModel and drawn by
 * LibraryDelegate. The view state lives in m_query (section, folder, sort, search) and m_prefs.
 * Each setter edits m_query, saves prefs where needed and calls refresh(), which rebuilds the rows
 * and then redraws the side panel, heading, chips and empty text. Left clicks on the list's
 * viewport are caught by eventFilter and turned into actions by clickAt, using the delegate's hit
 * test.
 */
#include "library/ui/LibraryScreen.h"

#include "library/ui/CoverCache.h"
#include "library/ui/CoverCatalog.h"
#include "library/ui/LibraryActions.h"
#include "library/ui/LibraryDelegate.h"
#include "library/ui/LibraryListModel.h"

#include <QActionGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace brivo::library {

namespace {

// Shows its text literally, so names the user typed are never read as rich text. The id becomes
// the object name that style sheets and findChild lookups use.
QLabel* plainLabel(const QString& text, const char* id)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QLatin1String(id));
    return label;
}

// Empties a layout before it is refilled. takeAt(0) is called repeatedly until it returns null;
// each item's widget is deleted, which does nothing for stretch or spacer items that have none,
// and then the item itself.
void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

// Only section and sort are copied from the loaded prefs into the query. The list-view choice is
// applied near the end by setListView.
LibraryScreen::LibraryScreen(LibraryModel& library, SettingsStore& settings, const Clock& clock, QWidget* parent)
    : QWidget(parent), m_library(library), m_settings(settings), m_clock(clock), m_prefs(LibraryPrefs::load(settings))
{
    setObjectName(QStringLiteral("libScreen"));
    m_query.section = m_prefs.section;
    m_query.sort = m_prefs.sort;
    // The action helper, cover cache, list model and delegate are created first. The delegate
    // needs the model and the cache, and the build functions connect buttons to m_actions and give
    // m_rows and m_delegate to the grid.
    m_actions = new LibraryActions(library, this);
    m_covers = new CoverCache(this);
    m_rows = new LibraryListModel(library, this);
    m_delegate = new LibraryDelegate(library, *m_rows, *m_covers, clock, this);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(buildTopBar());
    // The crash notice sits between the top bar and the body and starts hidden; showCrashNotice
    // reveals it.
    root->addWidget(buildCrashNotice());
    auto* body = new QHBoxLayout;
    body->addWidget(buildSide());
    // Stretch factor 1 gives the main area all the width left over by the side panel's fixed 210
    // px.
    body->addWidget(buildMain(), 1);
    root->addLayout(body, 1);

    // The toast is a child of the screen but is kept out of every layout, so it floats above the
    // content and showToast places it by hand.
    m_toast = plainLabel({}, "libToast");
    m_toast->setParent(this);
    m_toast->setStyleSheet(QStringLiteral("background:#10302a;color:white;border-radius:8px;padding:8px 14px;"));
    m_toast->hide();
    // Single-shot timer that hides the toast. Each new toast restarts it, so the latest message
    // gets a full kToastMs.
    m_toastTimer = new QTimer(this);
    m_toastTimer->setSingleShot(true);
    connect(m_toastTimer, &QTimer::timeout, m_toast, &QWidget::hide);

    // A hidden screen only marks itself stale instead of rebuilding widgets nobody sees. showEvent
    // then refreshes once.
    connect(&library, &LibraryModel::changed, this, [this] {
        if (isVisible())
            refresh();
        else
            m_stale = true;
    });
    connect(&library, &LibraryModel::message, this, &LibraryScreen::showToast);
    connect(m_actions, &LibraryActions::toast, this, &LibraryScreen::showToast);
    // If the folder on display is removed, go back to the top level so the heading and rows stop
    // pointing at it.
    connect(m_actions, &LibraryActions::folderRemoved, this, [this](const QString& id) {
        if (m_query.folder == id)
            enterFolder(std::nullopt);
    });
    // When a cover has finished loading, only the matching notebook row is told to redraw, not the
    // whole screen.
    connect(m_covers, &CoverCache::ready, m_rows, &LibraryListModel::notebookChanged);
    // setListView also calls savePrefs, which writes back the section and sort that were just
    // copied from the prefs.
    setListView(m_prefs.listView);
    refresh();
}

// Each file button is visible only while its hook is set. The backup-import hook controls two
// buttons: the one in the side panel and the one in the header. The buttons already exist because
// the constructor built them.
void LibraryScreen::setFileHooks(LibraryFileHooks hooks)
{
    m_hooks = std::move(hooks);
    m_backupAll->setVisible(bool(m_hooks.backupAll));
    m_sideImport->setVisible(bool(m_hooks.importBackups));
    m_importBrivo->setVisible(bool(m_hooks.importBackups));
    m_importPdf->setVisible(bool(m_hooks.importDocuments));
}

// Auto-raised, text-only tool button. Repeated buttons such as folder entries and chips share one
// id as their object name.
QToolButton* LibraryScreen::makeButton(const char* id, const QString& text, const QString& tip)
{
    auto* b = new QToolButton;
    b->setObjectName(QLatin1String(id));
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QWidget* LibraryScreen::buildTopBar()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("libTopBar"));
    bar->setStyleSheet(QStringLiteral("#libTopBar{background:#10302a;} QLabel{color:#f6c344;font-weight:bold;font-size:18px;}"));
    auto* layout = new QHBoxLayout(bar);
    layout->addWidget(plainLabel(QStringLiteral("◆ Brivo"), "libBrand"));
    layout->addStretch();
    return bar;
}

QWidget* LibraryScreen::buildCrashNotice()
{
    m_notice = new QWidget;
    m_notice->setObjectName(QStringLiteral("libCrashNotice"));
    // Without WA_StyledBackground a plain QWidget does not paint the background set in its style
    // sheet.
    m_notice->setAttribute(Qt::WA_StyledBackground);
    m_notice->setStyleSheet(QStringLiteral("#libCrashNotice{background:#fff4d6;border-bottom:1px solid #e7b94c;}"));
    auto* layout = new QHBoxLayout(m_notice);
    m_noticeText = plainLabel({}, "libCrashNoticeText");
    m_noticeText->setWordWrap(true);
    layout->addWidget(m_noticeText, 1);
    m_noticeReadOnly = makeButton("libCrashReadOnly", QStringLiteral("Mở chỉ để xem"),
                                  QStringLiteral("Mở vở mà không sửa, không lưu gì vào vở"));
    m_noticeExport = makeButton("libCrashExport", QStringLiteral("Xuất từng đối tượng..."),
                                QStringLiteral("Ghi mỗi đối tượng của vở ra một tệp .brivo riêng trong thư mục bạn chọn"));
    QToolButton* close = makeButton("libCrashClose", QStringLiteral("×"), QStringLiteral("Ẩn thông báo"));
    for (QToolButton* b : {m_noticeReadOnly, m_noticeExport, close})
        layout->addWidget(b);
    // Both action buttons only re-emit signals; whatever connects to those signals decides what
    // read-only opening or exporting does.
    connect(m_noticeReadOnly, &QToolButton::clicked, this, &LibraryScreen::crashReadOnlyRequested);
    connect(m_noticeExport, &QToolButton::clicked, this, &LibraryScreen::crashExportRequested);
    connect(close, &QToolButton::clicked, this, &LibraryScreen::hideCrashNotice);
    m_notice->hide();
    return m_notice;
}

// When canAct is false, only the first sentence is shown and both action buttons are hidden, so
// the notice only informs. The name passes through arg into a plain-text label, so any markup in
// it shows as typed.
void LibraryScreen::showCrashNotice(const QString& name, bool canAct)
{
    QString text =
        QStringLiteral("Lần trước Brivo bị tắt đột ngột khi đang mở vở \"%1\", nên vở này không được tự mở lại.").arg(name);
    if (canAct)
        text += QStringLiteral(" Vở vẫn còn nguyên, không có gì bị xoá: bạn có thể mở vở chỉ để xem, hoặc xuất từng "
                               "đối tượng ra thư mục để lấy lại phần còn dùng được.");
    m_noticeText->setText(text);
    m_noticeReadOnly->setVisible(canAct);
    m_noticeExport->setVisible(canAct);
    m_notice->show();
}

void LibraryScreen::hideCrashNotice()
{
    m_notice->hide();
}

QWidget* LibraryScreen::buildSide()
{
    auto* side = new QWidget;
    side->setObjectName(QStringLiteral("libSide"));
    // A fixed width keeps the side panel steady while the counts in the button text change.
    side->setFixedWidth(210);
    auto* layout = new QVBoxLayout(side);
    m_secAll = makeButton("libSecAll", QStringLiteral("Tài liệu"));
    m_secFav = makeButton("libSecFav", QStringLiteral("Yêu thích"));
    for (QToolButton* b : {m_secAll, m_secFav}) {
        b->setCheckable(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout->addWidget(b);
    }
    // Choosing all documents also leaves any folder. The favourites button only changes the
    // section, and setSection drops the folder by itself.
    connect(m_secAll, &QToolButton::clicked, this, [this] {
        setSection(LibrarySection::All);
        enterFolder(std::nullopt);
    });
    connect(m_secFav, &QToolButton::clicked, this, [this] { setSection(LibrarySection::Favourites); });
    auto* folderHead = new QHBoxLayout;
    folderHead->addWidget(plainLabel(QStringLiteral("Thư mục"), "libFolderHead"));
    QToolButton* add = makeButton("libFolderAdd", QStringLiteral("+"), QStringLiteral("Tạo thư mục mới"));
    connect(add, &QToolButton::clicked, m_actions, &LibraryActions::newFolder);
    folderHead->addWidget(add);
    layout->addLayout(folderHead);
    // Holds one button per folder. refreshSide clears and refills it on every refresh.
    m_folderList = new QVBoxLayout;
    layout->addLayout(m_folderList);
    layout->addStretch();
    m_backupAll =
        makeButton("libBackupAll", QStringLiteral("Sao lưu (.brivo)"), QStringLiteral("Xuất toàn bộ vở ra tệp sao lưu .brivo"));
    m_sideImport =
        makeButton("libSideImportBrivo", QStringLiteral("Nhập .brivo"), QStringLiteral("Nhập tệp sao lưu .brivo vào thư viện"));
    connect(m_backupAll, &QToolButton::clicked, this, [this] {
        if (m_hooks.backupAll)
            m_hooks.backupAll();
    });
    connect(m_sideImport, &QToolButton::clicked, this, [this] {
        if (m_hooks.importBackups)
            m_hooks.importBackups();
    });
    // Backup and side-import buttons start hidden; setFileHooks shows them once their hooks are
    // set.
    for (QToolButton* b : {m_backupAll, m_sideImport}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->hide();
        layout->addWidget(b);
    }
    return side;
}

QWidget* LibraryScreen::buildMain()
{
    auto* main = new QWidget;
    auto* layout = new QVBoxLayout(main);
    auto* head = new QHBoxLayout;
    m_back = makeButton("libBack", QStringLiteral("‹ Tài liệu"), QStringLiteral("Về Tài liệu"));
    connect(m_back, &QToolButton::clicked, this, [this] { enterFolder(std::nullopt); });
    head->addWidget(m_back);
    m_heading = plainLabel({}, "libHeading");
    QFont big = m_heading->font();
    // The heading font is 1.5 times the default point size; for example, 9 pt becomes 13.5 pt.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    m_heading->setFont(big);
    head->addWidget(m_heading);
    m_count = plainLabel({}, "libCount");
    head->addWidget(m_count);
    head->addStretch();
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("libSearch"));
    m_search->setPlaceholderText(QStringLiteral("Tìm vở, môn học..."));
    m_search->setMaximumWidth(260);
    // Every edit to the text updates the query and rebuilds the rows at once.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_query.search = text;
        refresh();
    });
    head->addWidget(m_search);
    QToolButton* clear = makeButton("libSearchClear", QStringLiteral("×"));
    // Clearing also fires textChanged, so the search resets by the same path as typing.
    connect(clear, &QToolButton::clicked, m_search, &QLineEdit::clear);
    head->addWidget(clear);
    QToolButton* folderBtn =
        makeButton("libNewFolder", QStringLiteral("Thư mục"), QStringLiteral("Tạo thư mục để xếp các quyển vở"));
    connect(folderBtn, &QToolButton::clicked, m_actions, &LibraryActions::newFolder);
    head->addWidget(folderBtn);
    m_importPdf = makeButton("libImportPdf", QStringLiteral("Nhập PDF"),
                             QStringLiteral("Nhập file PDF / ảnh thành một quyển vở mới để ghi chú lên tài liệu"));
    m_importBrivo = makeButton("libImportBrivo", QStringLiteral("Nhập .brivo"), QStringLiteral("Nhập tệp sao lưu .brivo"));
    connect(m_importPdf, &QToolButton::clicked, this, [this] {
        if (m_hooks.importDocuments)
            m_hooks.importDocuments();
    });
    connect(m_importBrivo, &QToolButton::clicked, this, [this] {
        if (m_hooks.importBackups)
            m_hooks.importBackups();
    });
    for (QToolButton* b : {m_importPdf, m_importBrivo}) {
        b->hide();
        head->addWidget(b);
    }
    QToolButton* view = makeButton("libViewBtn", QStringLiteral("☰"), QStringLiteral("Kiểu hiển thị, sắp xếp"));
    // The menu is rebuilt on each press, so its check marks follow the current m_prefs and
    // m_query. WA_DeleteOnClose frees it once it closes.
    connect(view, &QToolButton::clicked, this, [this, view] {
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("libViewMenu"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        auto check = [](QAction* a, bool on) {
            a->setCheckable(true);
            a->setChecked(on);
        };
        check(menu->addAction(QStringLiteral("Lưới"), this, [this] { setListView(false); }), !m_prefs.listView);
        check(menu->addAction(QStringLiteral("Danh sách"), this, [this] { setListView(true); }), m_prefs.listView);
        menu->addSeparator();
        QMenu* sort = menu->addMenu(QStringLiteral("Sắp xếp theo"));
        check(sort->addAction(QStringLiteral("Ngày sửa gần nhất"), this, [this] { setSort(LibrarySort::Updated); }),
              m_query.sort == LibrarySort::Updated);
        check(sort->addAction(QStringLiteral("Ngày tạo"), this, [this] { setSort(LibrarySort::Created); }),
              m_query.sort == LibrarySort::Created);
        check(sort->addAction(QStringLiteral("Tên (A - Z)"), this, [this] { setSort(LibrarySort::Name); }),
              m_query.sort == LibrarySort::Name);
        // Opens just below the view button, aligned with its left edge.
        menu->popup(view->mapToGlobal(QPoint(0, view->height())));
    });
    head->addWidget(view);
    layout->addLayout(head);

    m_chips = new QWidget;
    m_chips->setObjectName(QStringLiteral("libChips"));
    m_chipLayout = new QHBoxLayout(m_chips);
    m_chipLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chips);

    // Selection and editing are off, and this screen filters the viewport's mouse events. Clicks
    // therefore reach clickAt rather than the view's own handling. Mouse tracking lets the
    // viewport get move events without a button held.
    m_grid = new QListView;
    m_grid->setObjectName(QStringLiteral("libGrid"));
    m_grid->setModel(m_rows);
    m_grid->setItemDelegate(m_delegate);
    m_grid->setMouseTracking(true);
    m_grid->setUniformItemSizes(true);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->viewport()->installEventFilter(this);
    layout->addWidget(m_grid, 1);

    m_empty = new QLabel;
    m_empty->setObjectName(QStringLiteral("libEmpty"));
    m_empty->setWordWrap(true);
    m_empty->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_empty);
    layout->addWidget(plainLabel(QStringLiteral("Brivo · Tarvik"), "libFooter"), 0, Qt::AlignHCenter);
    return main;
}

// ---- state ------------------------------------------------------------------------------

void LibraryScreen::savePrefs()
{
    // Section and sort are taken from the live query. listView is already in m_prefs, set by
    // setListView. Folder and search are never saved.
    m_prefs.section = m_query.section;
    m_prefs.sort = m_query.sort;
    m_prefs.save(m_settings);
}

void LibraryScreen::setSection(LibrarySection section)
{
    // Favourites cuts across folders, so entering that section drops any folder. Choosing All
    // keeps the current folder.
    m_query.section = section;
    if (section == LibrarySection::Favourites)
        m_query.folder.reset();
    savePrefs();
    refresh();
}

void LibraryScreen::enterFolder(const std::optional<QString>& folder)
{
    // Entering a folder forces the All section, so a folder is never shown together with
    // favourites. nullopt goes to the top level and leaves the section unchanged. The folder
    // choice is not saved.
    m_query.folder = folder;
    if (folder)
        m_query.section = LibrarySection::All;
    refresh();
}

void LibraryScreen::setListView(bool list)
{
    // Grid mode is an icon view flowing left to right with wrapping and the delegate's fixed cell
    // size. List mode is one column from top to bottom with no grid size, so each row uses its
    // size hint. doItemsLayout lays the items out again at once.
    m_prefs.listView = list;
    m_delegate->setListMode(list);
    m_grid->setViewMode(list ? QListView::ListMode : QListView::IconMode);
    m_grid->setFlow(list ? QListView::TopToBottom : QListView::LeftToRight);
    m_grid->setWrapping(!list);
    m_grid->setResizeMode(QListView::Adjust);
    m_grid->setMovement(QListView::Static);
    m_grid->setGridSize(list ? QSize() : LibraryDelegate::kGridCell);
    savePrefs();
    m_grid->doItemsLayout();
}

void LibraryScreen::setSort(LibrarySort sort)
{
    m_query.sort = sort;
    savePrefs();
    refresh();
}

void LibraryScreen::showEvent(QShowEvent* event)
{
    // Catches up on model changes that arrived while the screen was hidden.
    QWidget::showEvent(event);
    if (m_stale)
        refresh();
}

void LibraryScreen::showToast(const QString& text)
{
    m_toast->setText(text);
    // adjustSize runs first, so width() and height() match the new text. A 200x36 toast on a
    // 1000x700 screen lands at (400, 640): centred, with its bottom edge 24 px above the screen's
    // bottom.
    m_toast->adjustSize();
    m_toast->move((width() - m_toast->width()) / 2, height() - m_toast->height() - 24);
    m_toast->show();
    // Raised so the toast stays above the grid and the other children.
    m_toast->raise();
    m_toastTimer->start(kToastMs);
}

// ---- drawing the state ------------------------------------------------------------------

void LibraryScreen::refresh()
{
    // Staleness is cleared first. A folder id the library no longer knows is dropped before the
    // rows are built, so every later step sees a valid folder or none.
    m_stale = false;
    if (m_query.folder && !m_library.folder(*m_query.folder))
        m_query.folder.reset();
    // Rows are rebuilt before the heading and empty text, because those read notebookRows and
    // folderRows from the rebuilt model.
    m_rows->refresh(m_query);
    refreshSide();
    refreshHeading();
    refreshChips();
    refreshEmpty();
}

void LibraryScreen::refreshSide()
{
    const auto& notebooks = m_library.notebooks();
    const int all = int(notebooks.size());
    // Counts cover the whole library, not the current query. A zero count shows no number; 3
    // favourites shows two spaces and then 3 after the label.
    const int fav = int(std::count_if(notebooks.begin(), notebooks.end(), [](const NotebookRecord& r) { return r.fav; }));
    auto countText = [](int n) { return n ? QStringLiteral("  %1").arg(n) : QString(); };
    m_secAll->setText(QStringLiteral("Tài liệu") + countText(all));
    m_secFav->setText(QStringLiteral("Yêu thích") + countText(fav));
    // All is checked only at the top level. Inside a folder the section is All, yet neither
    // section button is checked.
    m_secAll->setChecked(m_query.section == LibrarySection::All && !m_query.folder);
    m_secFav->setChecked(m_query.section == LibrarySection::Favourites);
    clearLayout(m_folderList);
    if (m_library.folders().empty())
        m_folderList->addWidget(plainLabel(QStringLiteral("Chưa có thư mục"), "libNoFolders"));
    for (const FolderRecord& f : m_library.folders()) {
        QToolButton* b = makeButton("libFolderEntry", QStringLiteral("● ") + f.name + countText(m_library.folderCount(f.id)));
        b->setStyleSheet(QStringLiteral("QToolButton{color:%1;}").arg(folderAccent(f.cover).name()));
        b->setCheckable(true);
        b->setChecked(m_query.folder == f.id);
        // Each button captures its folder id by value, so the click enters the folder the button
        // was built for.
        connect(b, &QToolButton::clicked, this, [this, id = f.id] { enterFolder(id); });
        m_folderList->addWidget(b);
    }
}

void LibraryScreen::refreshHeading()
{
    // The folder is looked up again; refresh has already dropped an unknown id, so null here means
    // the top level. Two notebook rows give "2 quyển", and zero rows give an empty count.
    const FolderRecord* folder = m_query.folder ? m_library.folder(*m_query.folder) : nullptr;
    m_back->setVisible(folder != nullptr);
    if (folder)
        m_heading->setText(QStringLiteral("/ ") + folder->name);
    else
        m_heading->setText(m_query.section == LibrarySection::Favourites ? QStringLiteral("Yêu thích")
                                                                         : QStringLiteral("Tài liệu"));
    const int n = m_rows->notebookRows();
    m_count->setText(n ? QStringLiteral("%1 quyển").arg(n) : QString());
}

void LibraryScreen::refreshChips()
{
    clearLayout(m_chipLayout);
    // Chips exist only in the All section. In Favourites they are cleared and hidden. The order is
    // an all chip, one chip per folder, a new-folder chip, then a stretch that keeps them packed
    // to the left.
    const bool show = m_query.section == LibrarySection::All;
    m_chips->setVisible(show);
    if (!show)
        return;
    // fn is a generic parameter so that each chip can take its own lambda type.
    auto chip = [this](const QString& text, bool on, auto fn) {
        QToolButton* b = makeButton("libChip", text);
        b->setCheckable(true);
        b->setChecked(on);
        connect(b, &QToolButton::clicked, this, fn);
        m_chipLayout->addWidget(b);
    };
    chip(QStringLiteral("Tất cả"), !m_query.folder, [this] { enterFolder(std::nullopt); });
    for (const FolderRecord& f : m_library.folders())
        chip(f.name, m_query.folder == f.id, [this, id = f.id] { enterFolder(id); });
    chip(QStringLiteral("＋ Thư mục"), false, [this] { m_actions->newFolder(); });
    m_chipLayout->addStretch();
}

void LibraryScreen::refreshEmpty()
{
    // The empty text shows only when there are neither notebook rows nor folder tiles; the
    // new-notebook card does not count.
    const bool nothing = m_rows->notebookRows() == 0 && m_rows->folderRows() == 0;
    m_empty->setVisible(nothing);
    if (!nothing)
        return;
    // A search of only whitespace falls through to the favourites or general message.
    if (!m_query.search.trimmed().isEmpty()) {
        m_empty->setTextFormat(Qt::PlainText); // the teacher's own words
        m_empty->setText(QStringLiteral("Không tìm thấy vở nào khớp \"%1\".").arg(m_query.search));
    } else if (m_query.section == LibrarySection::Favourites) {
        m_empty->setTextFormat(Qt::PlainText);
        m_empty->setText(QStringLiteral("Chưa có vở yêu thích. Bấm ☆ trên bìa vở để thêm vào đây."));
    } else {
        // The format is set in every branch because the same label switches between plain and rich
        // text from one refresh to the next.
        m_empty->setTextFormat(Qt::RichText); // fixed text with two bold runs
        m_empty->setText(QStringLiteral(
            "Chưa có quyển vở nào. Bấm <b>Vở mới</b> để bắt đầu viết, hoặc <b>Nhập PDF</b> để ghi chú lên tài liệu!"));
    }
}

// ---- clicks -----------------------------------------------------------------------------

bool LibraryScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Only left-button releases on the grid's viewport are consumed. Returning true keeps the view
    // from also handling them, and all other events pass on.
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            clickAt(e->position().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LibraryScreen::popupMenu(QWidget* menu, const QRect& buttonRect)
{
    // At the button's right edge, 4 px below it, kept 10 px inside the window.
    const QSize size = menu->sizeHint();
    // A button rect with right 300 and bottom 120 and a 180x200 menu gives viewport point (120,
    // 124), which is then mapped to global coordinates.
    QPoint pos = m_grid->viewport()->mapToGlobal(QPoint(buttonRect.right() - size.width(), buttonRect.bottom() + 4));
    const QRect inside = window()->geometry().adjusted(10, 10, -10, -10);
    // The max with the lower bound keeps clamp's upper bound from falling below it when the menu
    // is wider or taller than the window. In that case the menu sticks to the left or top margin.
    pos.setX(std::clamp(pos.x(), inside.left(), std::max(inside.left(), inside.right() - size.width())));
    pos.setY(std::clamp(pos.y(), inside.top(), std::max(inside.top(), inside.bottom() - size.height())));
    static_cast<QMenu*>(menu)->popup(pos);
}

void LibraryScreen::clickAt(const QPoint& viewportPos)
{
    // Clicks that hit no item do nothing.
    const QModelIndex index = m_grid->indexAt(viewportPos);
    if (!index.isValid())
        return;
    const LibraryRow& row = m_rows->row(index.row());
    const QRect item = m_grid->visualRect(index);
    const bool list = m_prefs.listView;
    // The delegate works out which part of the card was hit from the item's rect, the view mode
    // and the point.
    const CardPart part = LibraryDelegate::partAt(item, list, viewportPos);
    switch (row.kind) {
    case LibraryRow::Kind::NewCard:
        // Any part of the new-notebook card creates a notebook in the current folder, or at the
        // top level when none is chosen.
        m_actions->newNotebook(m_query.folder);
        return;
    case LibraryRow::Kind::Folder: {
        // For folder rows, row.index points into the library's folders.
        const QString id = m_library.folders()[size_t(row.index)].id;
        // The menu part opens the folder menu aligned under its menu button; a null menu shows
        // nothing. Any other part enters the folder.
        if (part == CardPart::Menu) {
            if (QMenu* menu = m_actions->folderMenu(id))
                popupMenu(menu, LibraryDelegate::menuRect(item, list));
        } else {
            enterFolder(id);
        }
        return;
    }
    case LibraryRow::Kind::Notebook: {
        // For notebook rows, row.index points into the library's notebooks.
        const QString id = m_library.notebooks()[size_t(row.index)].id;
        // The star toggles favourite, the menu part opens the notebook menu, and the cover or name
        // opens the notebook. Any other part of the card does nothing.
        if (part == CardPart::Star)
            m_actions->toggleFavourite(id);
        else if (part == CardPart::Menu) {
            if (QMenu* menu = m_actions->notebookMenu(id))
                popupMenu(menu, LibraryDelegate::menuRect(item, list));
        } else if (part == CardPart::Cover || part == CardPart::Name)
            m_actions->open(id);
        return;
    }
    }
}

} // namespace brivo::library
