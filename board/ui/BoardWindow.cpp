/*
 * Builds the whole board screen and ties its controls to the document, the canvas and the mode
 * helpers. The constructor makes the pane first, then the tool, style, quick-pen, focus and
 * pen-setting helpers and the popovers, and lays out the top bar, focus bar, middle row (left
 * column, pages panel, pane) and bottom row. A dock click goes through ToolSwitcher::request into
 * applyTool. The canvas's toolChanged feeds back into the ToolSwitcher, whose onChanged runs
 * refreshTools to re-light the dock and refresh the bars. History changes run refreshButtons, and
 * view or content changes are merged into a single bottom-bar refresh.
 */
#include "board/ui/BoardWindow.h"

#include "board/edit/SelectionOps.h"
#include "board/model/BoardDocument.h"
#include "board/modes/FocusModes.h"
#include "board/modes/PenSettings.h"
#include "board/modes/QuickPens.h"
#include "board/modes/StyleControls.h"
#include "board/modes/ToolSwitcher.h"
#include "board/modes/UiThemePref.h"
#include "board/pens/PenTable.h"
#include "board/render/PaperTable.h"
#include "board/ui/BoardCanvas.h"
#include "board/ui/BoardDialog.h"
#include "board/ui/BoardPane.h"
#include "board/ui/BoardTips.h"
#include "board/ui/BottomBar.h"
#include "board/ui/ColourPanel.h"
#include "board/ui/CropControls.h"
#include "board/ui/DocumentActions.h"
#include "board/ui/FocusBar.h"
#include "board/ui/KeyBindings.h"
#include "board/ui/KeyRouter.h"
#include "board/ui/PagesPanel.h"
#include "board/ui/PaperPicker.h"
#include "board/ui/PenPicker.h"
#include "board/ui/PenSample.h"
#include "board/ui/Popover.h"
#include "board/ui/QuickPenBar.h"
#include "board/ui/ShapeActions.h"
#include "board/ui/ShortcutsPanel.h"
#include "board/ui/ToolIcons.h"
#include "board/ui/TouchOptions.h"
#include "board/ui/UiStyle.h"
#include "board/ui/UndoToast.h"
#include "common/SettingsStore.h"

#include <QHBoxLayout>
#include <QInputDevice>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace brivo::board {
namespace {

// `tool` is the id sent to ToolSwitcher and the key in m_dock, and `id` becomes the button's
// object name. They differ only for the lasso ("btnLasso").
struct DockTool {
    const char* tool;
    const char* id;
    const char* tip;
};

// The dock, in order, for the tools this board has; more pens follows the highlighter.
const DockTool kDock[] = {
    {"pen_smooth", "pen_smooth", "Bút bi mượt (Phím 1 / B)"},
    {"pen_fountain", "pen_fountain", "Bút máy ngòi thanh đậm (Phím 2 / N)"},
    {"pen_chalk", "pen_chalk", "Bút lông / Phấn (Phím 3 / C)"},
    {"pen_highlighter", "pen_highlighter", "Bút dạ quang (Phím 4 / G)"},
    {"eraser", "eraser", "Tẩy nét / hình (Phím 7 / E)"},
    {"select", "select", "Chọn, Kéo Đỉnh, Chỉnh Góc & Xoay Hình 2D/3D (Phím 8 / V)"},
    {"lasso", "btnLasso",
     "Chọn vùng (Lasso): khoanh chữ, nét, hình để kéo đi, phóng to thu nhỏ, đổi màu, nhân bản, xoá (Phím 9 / O)"},
    {"laser", "laser", "Bút Laser chỉ bài (Phím L)"},
    {"pan", "pan", "Bàn tay cuộn trang vở (Phím H hoặc giữ Space)"},
};

// These pens have their own dock button. refreshTools lights the more-pens button for any other
// tool starting with "pen_".
const QStringList kMainPens{QStringLiteral("pen_smooth"), QStringLiteral("pen_fountain"), QStringLiteral("pen_chalk"),
                            QStringLiteral("pen_highlighter")};

// The pixmap is 52×52 device pixels at ratio 2, so 26×26 logical, which matches the brand button's
// 26 px icon size. The drawing coordinates are logical.
QIcon brandMark()
{
    QPixmap pm(52, 52);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QStringLiteral("#0f766e")));
    p.drawRoundedRect(QRectF(1, 1, 24, 24), 7, 7);
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath s;
    s.moveTo(6.5, 16);
    s.cubicTo(9, 9, 11, 8, 12, 12);
    s.cubicTo(13, 16, 16, 16, 19.5, 9);
    p.drawPath(s);
    return QIcon(pm);
}

// Checked once, when the window is built, and passed to TouchOptions.
bool touchScreenPresent()
{
    for (const QInputDevice* d : QInputDevice::devices())
        if (d->type() == QInputDevice::DeviceType::TouchScreen)
            return true;
    return false;
}

} // namespace

BoardWindow::BoardWindow(BoardDocument& doc, SettingsStore& settings, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_settings(settings)
{
    setObjectName(QStringLiteral("boardWindow"));
    setAttribute(Qt::WA_StyledBackground);
    // The pane must exist first: canvas() reads it, and the top bar and bottom row take its page
    // indicator and zoom pill.
    m_pane = new BoardPane(doc);
    // Every tool request made through the ToolSwitcher ends in applyTool here.
    m_tools = std::make_unique<ToolSwitcher>(doc, [this](const QString& id) { applyTool(id); });
    m_style = std::make_unique<StyleControls>(doc, settings);
    // QuickPens takes the ToolSwitcher and StyleControls, so it has to be built after both.
    m_quickPens = std::make_unique<QuickPens>(doc, settings, *m_tools, *m_style);
    m_modes = std::make_unique<FocusModes>(doc, *m_tools);
    m_penSettings = std::make_unique<PenSettings>(doc, settings);
    // Lets QuickPens leave reading mode through FocusModes without holding a reference to it.
    m_quickPens->leaveReadingQuietly = [this] { m_modes->setReading(false, true); };

    m_penPicker = new PenPicker(this);
    // The id is requested even when findPen finds nothing. The toast with the pen's name appears
    // only for a known pen.
    m_penPicker->onChosen = [this](const QString& id) {
        m_tools->request(id);
        if (const PenSpec* pen = findPen(id))
            emit m_doc.toast(QStringLiteral("Đã chọn: ") + pen->name);
    };
    m_paperPicker = new PaperPicker(this);
    m_paperPicker->onChosen = [this](const QString& key) { choosePaper(key); };
    m_touchPopover = new TouchOptions(doc, *m_penSettings, touchScreenPresent(), this);
    m_touchPopover->onChanged = [this] { refreshButtons(); };
    // Built before the top bar because the dock's lasso handler opens it.
    m_lassoPopover = buildLassoPopover();

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // buildTopBar also assigns m_topBar itself, because buildDock parents the dock to m_topBar
    // while the bar is still being built.
    m_topBar = buildTopBar();
    root->addWidget(m_topBar);
    m_focusBar = new FocusBar(doc, *m_modes, *m_quickPens, *m_tools, this);
    root->addWidget(m_focusBar);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    m_leftColumn = new QWidget(this);
    m_leftColumn->setObjectName(QStringLiteral("leftColumn"));
    m_leftColumn->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(m_leftColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_side = new SideBar(m_leftColumn);
    column->addWidget(m_side);
    column->addStretch();
    m_quickBar = new QuickPenBar(doc, *m_quickPens, *m_tools, false, m_leftColumn);
    auto* quickHolder = new QHBoxLayout;
    quickHolder->setContentsMargins(8, 8, 8, 12);
    quickHolder->addWidget(m_quickBar);
    column->addLayout(quickHolder);
    // panelClearLeft returns this 76 px width while the column is visible.
    m_leftColumn->setFixedWidth(76);
    middle->addWidget(m_leftColumn);
    // BoardDialog and UndoToast must exist before PagesPanel, which takes both.
    m_undoToast = new UndoToast(doc, m_pane);
    m_dialog = new BoardDialog(this);
    m_pages = new PagesPanel(doc, canvas(), *m_dialog, *m_undoToast, settings, this);
    middle->addWidget(m_pages);
    // The pane gets stretch 1, so it takes all width the left column and pages panel leave.
    middle->addWidget(m_pane, 1);
    root->addLayout(middle, 1);
    m_bottomRow = buildBottomRow();
    root->addWidget(m_bottomRow);

    installShapeActions(*this, m_doc);
    // The router notices the first stylus (pen-only may switch on, stored in the settings).
    canvas().toolContext().settingsStore = &m_settings;
    // Runs when the router first sees a stylus. The touch popover and the pen-only button re-read
    // the settings, which may have changed.
    canvas().router().onFirstStylus = [this](bool) {
        m_touchPopover->refresh();
        refreshButtons();
    };
    // The theme button starts with no text or tip. applyTheme fills both later, through
    // m_themeButton found here by object name, so this lookup must come before applyTheme.
    m_side->addButton(SideBar::Display, QStringLiteral("btnTheme"), {}, {}, [this] { toggleTheme(); });
    m_themeButton = findChild<QToolButton*>(QStringLiteral("btnTheme"));

    m_tips = new BoardTips(this);
    connect(&canvas(), &BoardCanvas::toolChanged, this, [this](const QString& id) { m_tools->toolChanged(id); });
    // A tool or style change both end in refreshTools, which re-lights the dock and refreshes
    // every bar.
    m_tools->onChanged = [this](const QString&) { refreshTools(); };
    m_style->onChanged = [this] { refreshTools(); };
    m_modes->onLayoutChanged = [this] { layoutBars(); };
    connect(&m_doc, &BoardDocument::historyChanged, this, &BoardWindow::refreshButtons);
    // Selection and content changes: the bars follow once the event loop is free.
    auto* coalesce = new QTimer(this);
    coalesce->setSingleShot(true);
    coalesce->setInterval(0);
    connect(coalesce, &QTimer::timeout, this, [this] { m_bottomBar->refresh(); });
    connect(&m_doc, &BoardDocument::viewChanged, coalesce, qOverload<>(&QTimer::start));
    connect(&m_doc, &BoardDocument::contentChanged, coalesce, qOverload<>(&QTimer::start));
    // Keeps the focus bar's page text equal to the pane's page indicator as the viewport moves.
    connect(&canvas(), &BoardCanvas::viewportChanged, this, [this] { m_focusBar->setPageText(m_pane->pageIndicator()->text()); });

    installDocumentActions(*this, doc, settings);
    m_shortcuts = new ShortcutsPanel(this);
    m_side->addButton(SideBar::Display, QStringLiteral("btnShortcuts"), QStringLiteral("⌨️"),
                      QStringLiteral("Bảng phím tắt (?)"), [this] {
                          closePopovers();
                          m_shortcuts->toggle();
                      });
    // m_keys must exist before installPageControls and the crop bindings below, which bind keys on
    // it.
    m_keys = installKeyBindings(*this, doc);
    m_keys->addOverlay(m_dialog);
    installPageControls();
    m_crop = new CropControls(doc, *m_pane, findChild<QWidget*>(QStringLiteral("selectionActions")), this);
    m_keys->bind(QStringLiteral("crop_apply"), [this] { m_crop->apply(); });
    m_keys->bind(QStringLiteral("crop_cancel"), [this] { m_crop->cancel(); });
    // false: the theme loaded from the settings is applied without being written back.
    applyTheme(loadUiTheme(settings), false);
    setNotebookName({});
    m_paperPicker->light(m_doc.content().paperTemplate);
    // Sets the first bar visibility and lit states from the document state before the window is
    // shown.
    layoutBars();
    refreshTools();
    // Queued, so the toast appears only once the event loop runs, not during construction.
    QTimer::singleShot(0, this, [this] { m_pane->showToast(QStringLiteral("Sẵn sàng viết bài!")); });
}

BoardWindow::~BoardWindow() = default;

BoardCanvas& BoardWindow::canvas()
{
    return m_pane->canvas();
}

QToolButton* BoardWindow::makeButton(QWidget* parent, const QString& id, const QString& text, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(id);
    b->setText(text);
    b->setToolTip(tip);
    // NoFocus keeps keyboard focus where it was when a bar button is clicked.
    b->setFocusPolicy(Qt::NoFocus);
    b->setIconSize(QSize(22, 22));
    return b;
}

// Row order: brand, (pages button, inserted later at index 1), undo, redo, paper, the dock centred
// between two stretches, then the right group.
QWidget* BoardWindow::buildTopBar()
{
    auto* bar = new QWidget(this);
    m_topBar = bar;
    bar->setObjectName(QStringLiteral("topBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(4);

    m_brand = makeButton(bar, QStringLiteral("btnBackWeb"), {}, QStringLiteral("Về trang chủ Brivo (danh sách vở)"));
    m_brand->setIcon(brandMark());
    m_brand->setIconSize(QSize(26, 26));
    m_brand->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(m_brand, &QToolButton::clicked, this, [this] {
        closePopovers();
        emit backRequested();
    });
    row->addWidget(m_brand);
    m_undo = makeButton(bar, QStringLiteral("btnUndo"), {}, QStringLiteral("Hoàn tác (Ctrl+Z)"));
    m_redo = makeButton(bar, QStringLiteral("btnRedo"), {}, QStringLiteral("Làm lại (Ctrl+Y / Ctrl+Shift+Z)"));
    connect(m_undo, &QToolButton::clicked, this, [this] { m_doc.undo(); });
    connect(m_redo, &QToolButton::clicked, this, [this] { m_doc.redo(); });
    row->addWidget(m_undo);
    row->addWidget(m_redo);
    m_paper = makeButton(bar, QStringLiteral("btnPaperPick"), {}, QStringLiteral("Chọn loại trang giấy"));
    connect(m_paper, &QToolButton::clicked, this, [this] {
        m_paperPicker->light(m_doc.content().paperTemplate);
        // The current paper is lit before the picker opens, and the picker stays clear of the left
        // column.
        m_paperPicker->toggleUnder(m_paper, panelClearLeft());
    });
    row->addSpacing(4);
    row->addWidget(m_paper);
    row->addStretch(1);
    row->addWidget(buildDock());
    row->addStretch(1);

    m_rightGroup = new QHBoxLayout;
    m_rightGroup->setSpacing(4);
    QLabel* indicator = m_pane->pageIndicator();
    // The pane's page indicator is moved into the bar and sits first in the right group.
    indicator->setParent(bar);
    m_rightGroup->addWidget(indicator);
    m_extraButtonAt = 0;
    m_penOnly = makeButton(bar, QStringLiteral("btnPenOnly"), QStringLiteral("Chỉ bút"),
                           QStringLiteral("Chỉ viết bằng bút: ngón tay kéo trang và phóng to, chống tì tay"));
    m_penOnly->setCheckable(true);
    connect(m_penOnly, &QToolButton::clicked, this, [this] {
        // Pen-only is inverted from the stored state, not from the button's own check state, and
        // refreshButtons then re-syncs the checkmark.
        m_penSettings->setPenOnly(!m_doc.state().tools.penOnly);
        refreshButtons();
    });
    m_touchOpts = makeButton(bar, QStringLiteral("btnTouchOpts"), {}, QStringLiteral("Bút bảng vẽ, Chuột & Cử chỉ"));
    m_touchOpts->setCheckable(true);
    connect(m_touchOpts, &QToolButton::clicked, this, [this] {
        refreshButtons();
        m_touchPopover->toggleUnder(m_touchOpts);
    });
    m_focus = makeButton(bar, QStringLiteral("btnFocusMode"), {},
                         QStringLiteral("Chế độ Tập trung / Đọc: ẩn thanh công cụ tối đa diện tích viết (Alt+F)"));
    m_focus->setCheckable(true);
    connect(m_focus, &QToolButton::clicked, this, [this] {
        closePopovers();
        m_modes->toggleFocus();
    });
    // The mode buttons come after the indicator. addTopBarButton inserts extra buttons between the
    // two, so these three stay last.
    for (QToolButton* b : {m_penOnly, m_touchOpts, m_focus})
        m_rightGroup->addWidget(b);
    row->addLayout(m_rightGroup);
    return bar;
}

QWidget* BoardWindow::buildDock()
{
    auto* dock = new QWidget(m_topBar);
    dock->setObjectName(QStringLiteral("penDock"));
    dock->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(dock);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    for (const DockTool& t : kDock) {
        const QString tool = QString::fromLatin1(t.tool);
        QToolButton* b = makeButton(dock, QString::fromLatin1(t.id), {}, QString::fromUtf8(t.tip));
        b->setCheckable(true);
        b->setProperty("tool", tool);
        b->setIconSize(QSize(26, 26));
        connect(b, &QToolButton::clicked, this, [this, b, tool] {
            // A click on a checkable button toggles it. This flips it straight back, so the lit
            // state changes only when refreshTools sees the tool really change.
            b->setChecked(!b->isChecked()); // lit by the switch itself
            // The lasso clicked again while it is active offers its two modes.
            const bool lassoAgain = tool == u"lasso" && m_doc.state().tools.tool == u"lasso";
            // Read before closePopovers hides it. A second lasso click on an open popover only
            // closes it, and on a closed one opens it, without re-requesting the tool.
            const bool lassoOpen = m_lassoPopover->isVisible();
            closePopovers();
            if (lassoAgain) {
                if (!lassoOpen)
                    m_lassoPopover->openUnder(b, panelClearLeft());
                return;
            }
            m_tools->request(tool);
        });
        row->addWidget(b);
        m_dock.insert(tool, b);
        if (tool == u"pen_highlighter") {
            m_penExtra = makeButton(
                dock, QStringLiteral("btnPenExtra"), {},
                QStringLiteral("Thêm kiểu bút: bút kim, thư pháp, bút lông mềm, bút chì, bút sáp, marker... (Phím 5 / M)"));
            m_penExtra->setCheckable(true);
            m_penExtra->setIconSize(QSize(26, 26));
            connect(m_penExtra, &QToolButton::clicked, this, [this] {
                // Same undo of the automatic toggle. Whether more pens is lit follows the active
                // tool, not the picker.
                m_penExtra->setChecked(!m_penExtra->isChecked());
                m_penPicker->light(m_doc.state().tools.tool);
                m_penPicker->toggleUnder(m_penExtra, panelClearLeft());
            });
            row->addWidget(m_penExtra);
            // A fixed 6 px gap separates the pen group from the tools that follow.
            auto* gap = new QWidget(dock);
            gap->setFixedWidth(6);
            row->addWidget(gap);
        }
    }
    return dock;
}

QWidget* BoardWindow::buildBottomRow()
{
    auto* rowWidget = new QWidget(this);
    rowWidget->setObjectName(QStringLiteral("bottomRow"));
    rowWidget->setAttribute(Qt::WA_StyledBackground);
    // The bottom bar is centred between two stretches, and the zoom pill sits at the right edge.
    rowWidget->setFixedHeight(46);
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(8);
    m_bottomBar = new BottomBar(m_doc, canvas(), *m_style, rowWidget);
    // Opens, rather than toggles, the picker anchored to the top bar's more-pens button, so the
    // top bar must be built before this row.
    m_bottomBar->openPenPicker = [this] {
        m_penPicker->light(m_doc.state().tools.tool);
        m_penPicker->openUnder(m_penExtra, panelClearLeft());
    };
    row->addStretch(1);
    row->addWidget(m_bottomBar);
    row->addStretch(1);
    QWidget* pill = m_pane->zoomPill();
    pill->setParent(rowWidget);
    row->addWidget(pill);
    return rowWidget;
}

QToolButton* BoardWindow::addTopBarButton(const QString& id, const QString& label, const QString& tip,
                                          std::function<void()> onClick)
{
    QToolButton* b = makeButton(m_topBar, id, label, tip);
    connect(b, &QToolButton::clicked, this, [this, onClick = std::move(onClick)] {
        closePopovers();
        onClick();
    });
    // After the page indicator and the buttons added before it, ahead of the mode buttons.
    m_rightGroup->insertWidget(1 + m_extraButtonAt++, b);
    return b;
}

void BoardWindow::applyTool(const QString& id)
{
    BoardCanvas& c = canvas();
    if (id != u"pan") {
        c.setTool(id);
        return;
    }
    // The hand has no tool object of its own: the surface pans whenever the tool is "pan".
    PointerRouter& router = c.router();
    // Already panning: returns early, so a repeat request does not leave the tool or clear the
    // selection again.
    if (m_doc.state().tools.tool == u"pan")
        return;
    // Any gesture in progress is reset and the active tool leaves before the state switches, so no
    // tool still acts on pointer input.
    if (router.interactionRunning())
        router.resetTransientState();
    if (Tool* t = router.activeTool())
        t->leave();
    m_doc.mutableState().tools.tool = QStringLiteral("pan");
    clearSelection(m_doc);
    m_doc.requestViewRender();
    // With the state written directly here, the router's onToolChanged callback, if set, is fired
    // by hand with "pan".
    if (router.onToolChanged)
        router.onToolChanged(QStringLiteral("pan"));
}

void BoardWindow::refreshTools()
{
    const QString tool = m_doc.state().tools.tool;
    for (auto it = m_dock.begin(); it != m_dock.end(); ++it)
        it.value()->setChecked(it.key() == tool);
    // The highlighter lights its own dock button, while a pen like "pen_x" that is not in
    // kMainPens lights more pens. Non-pen tools leave more pens dark.
    m_penExtra->setChecked(tool.startsWith(u"pen_") && !kMainPens.contains(tool));
    m_penPicker->light(tool);
    m_bottomBar->refresh();
    m_quickBar->refresh();
    m_focusBar->refresh();
    refreshButtons();
}

void BoardWindow::refreshButtons()
{
    const ToolSettings& s = m_doc.state().tools;
    // Redo is enabled only while redo depth is above 0.
    m_redo->setEnabled(m_doc.history().redoDepth() > 0);
    m_penOnly->setChecked(s.penOnly);
    m_touchOpts->setChecked(m_penSettings->optionsLit());
    m_focus->setChecked(s.focusMode);
    // The quick-pen bar shows only when quick pens are on and focus mode is off.
    m_quickBar->setVisible(s.showQuickPens && !s.focusMode);
    const QString paperName = paperSpec(m_doc.content().paperTemplate).name;
    // The text is set only when the paper name differs from the one shown.
    if (m_paper->text() != paperName)
        m_paper->setText(paperName);
}

void BoardWindow::layoutBars()
{
    const bool focus = m_doc.state().tools.focusMode;
    // Entering focus mode closes every popover, then hides the top bar, bottom row and left column
    // and shows the focus bar. panelClearLeft then returns 0.
    if (focus)
        closePopovers();
    m_topBar->setVisible(!focus);
    m_bottomRow->setVisible(!focus);
    m_leftColumn->setVisible(!focus);
    m_focusBar->setVisible(focus);
    m_focusBar->setPageText(m_pane->pageIndicator()->text());
    m_focusBar->refresh();
    refreshButtons();
}

Popover* BoardWindow::buildLassoPopover()
{
    auto* pop = new Popover(QStringLiteral("popoverLasso"), QStringLiteral("Kiểu chọn vùng"), this);
    pop->setFixedWidth(280);
    auto* row = new QHBoxLayout;
    QList<QToolButton*> buttons;
    // Two mode buttons, named lassoMode_free and lassoMode_rect. A click hides the popover, then
    // hands the mode to StyleControls.
    for (const auto& [mode, label] : {std::pair{"free", "Khoanh tự do"}, std::pair{"rect", "Chữ nhật"}}) {
        auto* b = new QToolButton(pop);
        b->setObjectName(QStringLiteral("lassoMode_") + QString::fromLatin1(mode));
        b->setText(QString::fromUtf8(label));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        const QString m = QString::fromLatin1(mode);
        connect(b, &QToolButton::clicked, pop, [this, pop, m] {
            pop->hide();
            m_style->chooseLassoMode(m);
        });
        row->addWidget(b);
        buttons << b;
    }
    pop->body()->addLayout(row);
    // On each opening, the button whose name ends with the stored lassoMode is checked. With
    // "rect", lassoMode_rect is lit and lassoMode_free cleared.
    connect(pop, &Popover::opened, pop, [this, buttons] {
        for (QToolButton* b : buttons)
            b->setChecked(b->objectName().endsWith(m_doc.state().tools.lassoMode));
    });
    return pop;
}

void BoardWindow::choosePaper(const QString& key)
{
    // Stores the paper, then lights it in the picker and refreshes the paper button and both bars.
    m_doc.setPaper(key);
    m_paperPicker->light(key);
    refreshButtons();
    m_bottomBar->refresh();
    m_quickBar->refresh();
}

void BoardWindow::setNotebookName(const QString& name)
{
    m_notebookName = name;
    const QString label = name.isEmpty() ? QStringLiteral("Bảng viết") : name;
    // An empty name shows "Bảng viết". A long name is cut with an ellipsis to fit 180 px.
    m_brand->setText(m_brand->fontMetrics().elidedText(label, Qt::ElideRight, 180));
}

void BoardWindow::toggleTheme()
{
    applyTheme(m_theme == Theme::Dark ? Theme::Light : Theme::Dark, true);
}

void BoardWindow::applyTheme(Theme theme, bool store)
{
    m_theme = theme;
    // Only a user toggle stores the theme. The start-up call passes false.
    if (store)
        saveUiTheme(m_settings, theme);
    const QString css = boardStyleSheet(theme);
    setStyleSheet(css);
    // The tips get the same sheet as the window, then the canvas, theme button text and icons
    // follow the new theme.
    m_tips->setStyleSheet(css);
    canvas().setTheme(theme);
    const ThemeButtonText t = themeButtonText(theme);
    m_themeButton->setText(t.label);
    m_themeButton->setToolTip(t.tooltip);
    refreshIcons();
}

void BoardWindow::refreshIcons()
{
    const QColor ink(m_theme == Theme::Dark ? QStringLiteral("#e5e7eb") : QStringLiteral("#1f2937"));
    const QString penInk = m_theme == Theme::Dark ? QStringLiteral("#e5e7eb") : QStringLiteral("#111827");
    const double dpr = devicePixelRatioF();
    for (auto it = m_dock.begin(); it != m_dock.end(); ++it) {
        const QString& tool = it.key();
        if (tool.startsWith(u"pen_")) {
            const PenSpec* pen = findPen(tool);
            // The highlighter is always drawn yellow. Other pens use their previewColor unless it
            // is missing or "#111827", which takes the theme's ink. So in dark theme a #111827 pen
            // is drawn #e5e7eb.
            const QString colour = tool == u"pen_highlighter" ? QStringLiteral("#eab308")
                                   : pen && pen->previewColor && QString::fromLatin1(pen->previewColor) != u"#111827"
                                       ? QString::fromLatin1(pen->previewColor)
                                       : penInk;
            // Pen icons are rendered at the window's device pixel ratio so they stay sharp on
            // high-density screens.
            it.value()->setIcon(QIcon(QPixmap::fromImage(penIcon(tool, colour, 26, dpr))));
        } else {
            it.value()->setIcon(toolIcon(tool, ink));
        }
    }
    m_penExtra->setIcon(toolIcon(QStringLiteral("more"), ink));
    m_undo->setIcon(toolIcon(QStringLiteral("undo"), ink));
    m_redo->setIcon(toolIcon(QStringLiteral("redo"), ink));
    m_touchOpts->setIcon(toolIcon(QStringLiteral("options"), ink));
    m_focus->setIcon(toolIcon(QStringLiteral("focus"), ink));
    // While dark the button offers the light theme (a sun), while light the dark one (a moon).
    m_themeButton->setIcon(toolIcon(m_theme == Theme::Dark ? QStringLiteral("sun") : QStringLiteral("moon"), ink));
}

void BoardWindow::closePopovers()
{
    // Hides every Popover among the window's descendants, not just the ones kept in members.
    for (Popover* p : findChildren<Popover*>())
        p->hide();
}

bool BoardWindow::anyPopoverOpen() const
{
    for (const Popover* p : findChildren<Popover*>())
        if (p->isVisible())
            return true;
    return false;
}

bool BoardWindow::cropActive() const
{
    return m_doc.state().crop.has_value();
}

void BoardWindow::installPageControls()
{
    m_pages->readOnly = [this] { return m_tools->readOnly(); };
    m_pages->currentTheme = [this] { return m_theme == Theme::Dark ? 1 : 0; };
    // Inserted at index 1 of the top bar row, right after the brand button.
    m_pagesButton = makeButton(m_topBar, QStringLiteral("btnPages"), QStringLiteral("▦"),
                               QStringLiteral("Bảng trang: xem ảnh thu nhỏ các trang, chèn trang trống, xoay / xoá trang"));
    m_pagesButton->setCheckable(true);
    connect(m_pagesButton, &QToolButton::clicked, this, [this] {
        closePopovers();
        m_pages->toggle();
    });
    // Keeps the button's checkmark in step however the panel opens or closes.
    connect(m_pages, &PagesPanel::openChanged, m_pagesButton, &QToolButton::setChecked);
    static_cast<QHBoxLayout*>(m_topBar->layout())->insertWidget(1, m_pagesButton);
    m_pages->toggleOnClick(m_pane->pageIndicator());
    addTopBarButton(QStringLiteral("btnAddPage"), QStringLiteral("＋ Trang"),
                    QStringLiteral("Chèn trang vở trống ngay sau trang hiện tại (Phím Shift+N)"),
                    [this] { m_pages->insertAfter(canvas().currentPageIndex()); });
    // The "＋ Trang" button and the insert_page key both insert after the canvas's current page.
    m_keys->bind(QStringLiteral("insert_page"), [this] { m_pages->insertAfter(canvas().currentPageIndex()); });
    // A stored "1" reopens the pages panel, deferred until the event loop runs.
    if (m_settings.value(QStringLiteral("brPagePanel")) == u"1")
        QTimer::singleShot(0, this, [this] { m_pages->toggle(true); });
}

int BoardWindow::panelClearLeft() const
{
    // 76 px while the left column shows, 0 once focus mode hides it.
    return m_leftColumn->isVisible() ? m_leftColumn->width() : 0;
}

} // namespace brivo::board
