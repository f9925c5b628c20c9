/*
 * Builds the contextual bottom bar: a tool tag followed by sections for colours, line ends, dash,
 * highlighter opacity, eraser, laser, lasso, width and selection actions, each led by a one-pixel
 * separator. Choice buttons forward the user's pick to StyleControls. refresh condenses the tool
 * and selection state into a key string, and only when that key changes does it ask
 * bottomBarLayout which sections and controls to show. It then lights the buttons matching current
 * values through showValues and shortens labels through fitActions when the bar is too narrow.
 * Content changes bump a revision counter that forces a refresh while something is selected.
 */
#include "board/ui/BottomBar.h"

#include "board/dynamic/ShapeCommands.h"
#include "board/edit/SelectionOps.h"
#include "board/model/BoardDocument.h"
#include "board/modes/StyleControls.h"
#include "board/pens/InkColor.h"
#include "board/render/PaperTable.h"
#include "board/ui/BoardCanvas.h"
#include "board/ui/ColourPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QToolButton>

#include <cmath>

namespace brivo::board {
namespace {

using S = BarSection;

// Paints a filled circle of the given diameter, centred in a box-by-box logical square, on a
// pixmap of twice that size with device pixel ratio 2. Example: diameter 16 in box 20 starts at
// offset 2. A thin translucent black outline rings the circle.
QIcon dotIcon(const QColor& c, int diameter, int box = 20)
{
    QPixmap pm(box * 2, box * 2);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0, 60), 1));
    p.setBrush(c);
    const double d = diameter;
    p.drawEllipse(QRectF((box - d) / 2, (box - d) / 2, d, d));
    return QIcon(pm);
}

// color is what a click sends to the style controls, and shown is the colour the icon is painted
// with. The two differ only in the last entry.
struct Swatch {
    const char* color;
    const char* shown;
    const char* tip;
};
// Order matters: tests reach swatches by index, and showValues repaints the first entry's icon to
// follow the paper.
const Swatch kSwatches[] = {
    {"#111827", "#111827", "Mực chính (Đen trên giấy trắng / Trắng trên bảng đen)"},
    {"#1d4ed8", "#1d4ed8", "Xanh mực bút bi truyền thống"},
    {"#dc2626", "#dc2626", "Đỏ chấm bài / Vẽ thiết diện"},
    {"#15803d", "#15803d", "Xanh lá cây"},
    {"#ea580c", "#ea580c", "Cam"},
    {"#7e22ce", "#7e22ce", "Tím"},
    {"#eab308", "#facc15", "Vàng dạ quang / Phấn vàng"},
};

} // namespace

// Sections are built in the same order that refresh walks them. refresh indexes m_separators by
// the count of sections found, so a new section must be built at its matching place in that order.
BottomBar::BottomBar(BoardDocument& doc, BoardCanvas& canvas, StyleControls& style, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_canvas(canvas), m_style(style)
{
    setObjectName(QStringLiteral("bottomBar"));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(6, 0, 6, 0);
    m_row->setSpacing(4);
    m_tag = new QToolButton(this);
    m_tag->setObjectName(QStringLiteral("barToolTag"));
    m_tag->setFocusPolicy(Qt::NoFocus);
    // The tag acts only when the current layout marks it as opening the pen picker and a picker
    // callback has been set.
    connect(m_tag, &QToolButton::clicked, this, [this] {
        if (m_layout.tagOpensPenPicker && openPenPicker)
            openPenPicker();
    });
    m_row->addWidget(m_tag);
    buildColours();
    buildLineEnds();
    buildDash();
    buildOpacity();
    buildEraser();
    buildLaser();
    buildLasso();
    buildWidth();
    buildSelectionActions();
    // stateKey adds this counter only while something is selected, so edits refresh the bar just
    // in that case.
    connect(&m_doc, &BoardDocument::contentChanged, this, [this] { ++m_contentRevision; });
    // Shows the starting state. m_shownKey is still empty, so the first refresh always applies the
    // layout.
    refresh();
}

// Adds a separator and then a named section with its own horizontal layout. Each separator is
// remembered so refresh can show it only when a visible control precedes it.
QWidget* BottomBar::addSection(const char* id)
{
    auto* sep = new QWidget(this);
    sep->setObjectName(QStringLiteral("barSeparator"));
    sep->setAttribute(Qt::WA_StyledBackground);
    sep->setFixedSize(1, 24);
    m_row->addWidget(sep);
    m_separators << sep;
    auto* w = new QWidget(this);
    w->setObjectName(QString::fromLatin1(id));
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(2, 0, 2, 0);
    l->setSpacing(2);
    m_row->addWidget(w);
    return w;
}

// Makes a checkable choice button without keyboard focus, so clicking it leaves focus where it
// was, for example on the canvas. The object name is set only when an id is given.
QToolButton* BottomBar::addChoice(QWidget* section, const QString& text, const QString& tip, std::function<void()> act,
                                  const char* id)
{
    auto* b = new QToolButton(section);
    if (id)
        b->setObjectName(QString::fromLatin1(id));
    b->setText(text);
    b->setToolTip(tip);
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, [b, act = std::move(act)] {
        // Qt has already toggled the button before clicked fires. Flipping it back keeps the old
        // state until showValues lights whatever the state now holds.
        b->setChecked(!b->isChecked()); // the refresh lights what holds
        act();
    });
    section->layout()->addWidget(b);
    return b;
}

void BottomBar::buildColours()
{
    QWidget* s = addSection("colorPalette");
    m_sections.insert(S::Colour, s);
    for (const Swatch& sw : kSwatches) {
        const QString c = QString::fromLatin1(sw.color);
        // Each swatch sends its color field, not the shown colour.
        QToolButton* b = addChoice(s, {}, QString::fromUtf8(sw.tip), [this, c] { m_style.chooseColour(c); });
        b->setIcon(dotIcon(QColor(QString::fromLatin1(sw.shown)), 16));
        b->setIconSize(QSize(20, 20));
        m_swatches.append({c, b});
    }
    // Opens or closes the colour panel under this button. The lambda reads m_customColour at click
    // time, after the assignment has completed.
    m_customColour = addChoice(
        s, {}, QStringLiteral("Chọn màu bất kỳ"), [this] { m_colourPanel->toggleUnder(m_customColour); }, "customColorPicker");
    m_colourPanel = new ColourPanel(this);
    // A colour chosen in the panel is remembered, painted into the custom button's icon and sent
    // to the style controls.
    m_colourPanel->onChosen = [this](const QString& c) {
        m_customValue = c;
        m_customColour->setIcon(dotIcon(QColor(c), 16));
        m_style.chooseColour(c);
    };
    m_customColour->setIcon(dotIcon(QColor(m_customValue), 16));
    m_customColour->setIconSize(QSize(20, 20));
}

void BottomBar::buildLineEnds()
{
    QWidget* s = addSection("lineArrowControl");
    m_sections.insert(S::LineEnds, s);
    // The buttons are keyed by the arrow value they send, and showValues lights the one whose key
    // equals the layout's arrow.
    const std::tuple<const char*, const char*, const char*> ends[] = {
        {"none", "Thẳng", "Đoạn thẳng thường"}, {"end", "Mũi tên", "Mũi tên 1 đầu"}, {"both", "2 đầu", "Mũi tên 2 đầu"}};
    for (const auto& [key, label, tip] : ends) {
        const QString k = QString::fromLatin1(key);
        m_arrow.insert(k, addChoice(s, QString::fromUtf8(label), QString::fromUtf8(tip), [this, k] { m_style.chooseArrow(k); }));
    }
}

void BottomBar::buildDash()
{
    QWidget* s = addSection("dashGroup");
    m_sections.insert(S::Dash, s);
    // Keyed by dash value in the same way as the line ends.
    const std::tuple<const char*, const char*, const char*> dashes[] = {{"solid", "Liền", "Nét liền"},
                                                                        {"dashed", "Đứt", "Nét đứt (vẽ cạnh khuất / thiết diện)"},
                                                                        {"dotted", "Chấm", "Nét chấm"},
                                                                        {"dashdot", "Trục", "Trục đối xứng"}};
    for (const auto& [key, label, tip] : dashes) {
        const QString k = QString::fromLatin1(key);
        m_dash.insert(k, addChoice(s, QString::fromUtf8(label), QString::fromUtf8(tip), [this, k] { m_style.chooseDash(k); }));
    }
}

void BottomBar::buildOpacity()
{
    QWidget* s = addSection("highlighterControl");
    m_sections.insert(S::Opacity, s);
    // Matched with a tolerance of 0.03 in showValues: a stored 0.31 lights only the 0.32 button.
    const std::pair<double, const char*> levels[] = {{0.2, "Nhạt"}, {0.32, "Vừa"}, {0.5, "Đậm"}};
    for (const auto& [a, label] : levels) {
        const double alpha = a;
        m_opacity.append(
            {alpha, addChoice(s, QString::fromUtf8(label), QStringLiteral("Độ đậm bút dạ quang: ") + QString::fromUtf8(label),
                              [this, alpha] { m_style.chooseOpacity(alpha); })});
    }
}

void BottomBar::buildEraser()
{
    QWidget* s = addSection("eraserControl");
    m_sections.insert(S::Eraser, s);
    // The grey dot grows 6, 10, 14 and 18 px across the four sizes. The radius itself is matched
    // exactly in showValues.
    const std::pair<double, const char*> sizes[] = {{6, "Tẩy nhỏ"}, {14, "Tẩy vừa"}, {28, "Tẩy to"}, {50, "Tẩy rất to"}};
    int dot = 6;
    for (const auto& [r, tip] : sizes) {
        const double radius = r;
        QToolButton* b = addChoice(s, {}, QString::fromUtf8(tip) + QStringLiteral(" (Phím [ / ])"),
                                   [this, radius] { m_style.chooseEraserSize(radius); });
        b->setIcon(dotIcon(QColor(QStringLiteral("#94a3b8")), dot));
        b->setIconSize(QSize(20, 20));
        dot += 4;
        m_eraserSize.append({radius, b});
    }
    // Two mutually exclusive modes. showValues lights exactly one of them from eraserWhole.
    m_eraseArea = addChoice(s, QStringLiteral("Tẩy vùng"), QStringLiteral("Chỉ tẩy phần nét nằm trong vòng tẩy"),
                            [this] { m_style.setEraserWhole(false); });
    m_eraseWhole = addChoice(s, QStringLiteral("Tẩy cả nét"), QStringLiteral("Chạm vào nét là xoá cả nét"),
                             [this] { m_style.setEraserWhole(true); });
}

void BottomBar::buildLaser()
{
    QWidget* s = addSection("laserControl");
    m_sections.insert(S::Laser, s);
    // Keyed by colour text and compared case-insensitively when lit.
    const std::pair<const char*, const char*> colours[] = {{"#ff1e56", "Tia đỏ"},
                                                           {"#2563eb", "Tia xanh dương"},
                                                           {"#16a34a", "Tia xanh lá"},
                                                           {"#f97316", "Tia cam"},
                                                           {"#a855f7", "Tia tím"}};
    for (const auto& [c, tip] : colours) {
        const QString colour = QString::fromLatin1(c);
        QToolButton* b = addChoice(s, {}, QString::fromUtf8(tip), [this, colour] { m_style.chooseLaserColour(colour); });
        b->setIcon(dotIcon(QColor(colour), 14));
        b->setIconSize(QSize(20, 20));
        m_laserColour.insert(colour, b);
    }
    // Matched within 0.05 of the stored laser size.
    const std::pair<double, const char*> sizes[] = {{0.7, "Mảnh"}, {1, "Vừa"}, {1.5, "To"}};
    for (const auto& [z, label] : sizes) {
        const double size = z;
        m_laserSize.append(
            {size, addChoice(s, QString::fromUtf8(label), QStringLiteral("Cỡ tia laser: ") + QString::fromUtf8(label),
                             [this, size] { m_style.chooseLaserSize(size); })});
    }
}

void BottomBar::buildLasso()
{
    QWidget* s = addSection("lassoControl");
    m_sections.insert(S::Lasso, s);
    // The label and mode buttons are tracked apart from the section, so refresh can hide them
    // while the multi-selection actions stay visible.
    m_lassoLabel = new QLabel(QStringLiteral("Kiểu chọn:"), s);
    s->layout()->addWidget(m_lassoLabel);
    const std::pair<const char*, const char*> modes[] = {{"free", "Khoanh tự do"}, {"rect", "Chữ nhật"}};
    for (const auto& [m, label] : modes) {
        const QString mode = QString::fromLatin1(m);
        QToolButton* b =
            addChoice(s, QString::fromUtf8(label), QString::fromUtf8(label), [this, mode] { m_style.chooseLassoMode(mode); });
        m_lassoMode.insert(mode, b);
        m_lassoModeButtons << b;
    }
    buildMultiActions(s);
}

// Plain, non-checkable buttons nested in the lasso section for acting on a multi-selection. Each
// click runs its action, then refresh.
void BottomBar::buildMultiActions(QWidget* lasso)
{
    m_multiActions = new QWidget(lasso);
    m_multiActions->setObjectName(QStringLiteral("multiActions"));
    auto* l = new QHBoxLayout(m_multiActions);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    lasso->layout()->addWidget(m_multiActions);
    // The lambdas capture this tool context by reference, so every action works through the
    // canvas's context.
    ToolContext& ctx = m_canvas.toolContext();
    const std::tuple<const char*, const char*, const char*, std::function<void()>> actions[] = {
        {"btnMultiLock", "🔒 Khoá", "Khoá vị trí các mục đã chọn (Ctrl+Shift+L)", [&ctx] { lockSelection(ctx); }},
        {"btnMultiCopyPng", "Ảnh PNG", "Sao chép phần đã chọn thành ảnh PNG (Ctrl+Shift+C)", [this] { m_canvas.copyAsPng(); }},
        {"btnMultiDup", "Nhân bản", "Nhân bản các mục đã chọn (Ctrl+D)", [&ctx] { duplicateSelection(ctx); }},
        {"btnMultiDel", "Xoá", "Xoá các mục đã chọn (Delete)", [&ctx] { deleteSelection(ctx); }},
        {"btnMultiClear", "Bỏ chọn", "Bỏ chọn tất cả", [this] { clearSelection(m_doc); }},
    };
    for (const auto& [id, label, tip, act] : actions) {
        auto* b = new QToolButton(m_multiActions);
        b->setObjectName(QString::fromLatin1(id));
        b->setText(QString::fromUtf8(label));
        b->setToolTip(QString::fromUtf8(tip));
        b->setFocusPolicy(Qt::NoFocus);
        // refresh applies only if stateKey changed; content edits reach the key through
        // m_contentRevision.
        connect(b, &QToolButton::clicked, this, [this, act] {
            act();
            refresh();
        });
        l->addWidget(b);
    }
}

void BottomBar::buildWidth()
{
    QWidget* s = addSection("widthControl");
    m_sections.insert(S::Width, s);
    m_widthLabel = new QLabel(s);
    m_slider = new QSlider(Qt::Horizontal, s);
    m_slider->setObjectName(QStringLiteral("strokeWidthSlider"));
    // Integer slider values stand for half steps: value v means width v / 2, so 2..28 covers
    // 1..14.
    m_slider->setRange(2, 28); // half steps from 1 to 14
    m_slider->setFixedWidth(120);
    m_slider->setFocusPolicy(Qt::NoFocus);
    m_widthValue = new QLabel(s);
    m_widthValue->setMinimumWidth(28);
    s->layout()->addWidget(m_widthLabel);
    s->layout()->addWidget(m_slider);
    s->layout()->addWidget(m_widthValue);
    connect(m_slider, &QSlider::valueChanged, this, [this](int v) {
        // Set while showValues moves the slider. Without it, a stored width of 2.3 would show as
        // lround(4.6) = 5 and be written back as 2.5.
        if (m_settingSlider)
            return;
        m_style.setWidth(v / 2.0);
    });
}

// Holds the 3D textbook-view button, the shape toggles and the layer, lock, duplicate and delete
// actions. Each action has a full and a compact label, registered for fitActions.
void BottomBar::buildSelectionActions()
{
    QWidget* s = addSection("selectionActions");
    m_sections.insert(S::Selection, s);
    ToolContext& ctx = m_canvas.toolContext();
    m_textbook = new QToolButton(s);
    m_textbook->setObjectName(QStringLiteral("btnTextbookView"));
    m_textbook->setText(QStringLiteral("Như sách"));
    m_textbook->setToolTip(QStringLiteral("Đưa hình về góc nhìn chuẩn như sách giáo khoa"));
    m_textbook->setFocusPolicy(Qt::NoFocus);
    connect(m_textbook, &QToolButton::clicked, this, [this] { m_style.textbookView(); });
    s->layout()->addWidget(m_textbook);
    buildShapeActions(s);
    // Each action also has a short form, used when the bar is too narrow for the full labels.
    const std::tuple<const char*, const char*, const char*, const char*, std::function<void()>> actions[] = {
        {"btnBringForward", "⬆ Lên trên", "⬆", "Đưa lên một lớp (Ctrl+])", [&ctx] { reorderSelection(ctx, LayerMove::Forward); }},
        {"btnSendBackward", "⬇ Xuống dưới", "⬇", "Đưa xuống một lớp (Ctrl+[)",
         [&ctx] { reorderSelection(ctx, LayerMove::Backward); }},
        {"btnLockObj", "🔒 Khoá", "🔒", "Khoá vị trí (Ctrl+Shift+L)", [&ctx] { lockSelection(ctx); }},
        {"btnDuplicateObj", "Nhân bản", "×2", "Nhân bản (Ctrl+D)", [&ctx] { duplicateSelection(ctx); }},
        {"btnDeleteObj", "Xoá", "✕", "Xoá (Delete)", [&ctx] { deleteSelection(ctx); }},
    };
    for (const auto& [id, label, compact, tip, act] : actions) {
        auto* b = new QToolButton(s);
        b->setObjectName(QString::fromLatin1(id));
        b->setText(QString::fromUtf8(label));
        m_shortened.push_back({b, QString::fromUtf8(label), QString::fromUtf8(compact)});
        // Minimum horizontal policy keeps a button no narrower than its size hint.
        b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        b->setToolTip(QString::fromUtf8(tip));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, act] {
            act();
            refresh();
        });
        s->layout()->addWidget(b);
    }
}

// Each command receives the document and the single selected id and reports whether it changed
// anything. The bar refreshes only on a reported change, and nothing runs without a single
// selection.
void BottomBar::buildShapeActions(QWidget* section)
{
    using Command = bool (*)(BoardDocument&, const QString&);
    const std::tuple<const char*, const char*, const char*, const char*, Command> actions[] = {
        {"btnShapeAngles", "Góc°", "∠", "Hiện / ẩn số đo các góc", toggleShapeAnglesOnBoard},
        {"btnShapeLabels", "Đỉnh", "A", "Hiện / ẩn tên các đỉnh", toggleShapeLabelsOnBoard},
        {"btnShapeReset", "Chuẩn", "↺", "Đưa hình về dáng chuẩn ban đầu", resetShapePoseOnBoard},
    };
    for (const auto& [id, label, compact, tip, command] : actions) {
        auto* b = new QToolButton(section);
        b->setObjectName(QString::fromLatin1(id));
        b->setText(QString::fromUtf8(label));
        m_shortened.push_back({b, QString::fromUtf8(label), QString::fromUtf8(compact)});
        b->setToolTip(QString::fromUtf8(tip));
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed); // never cut a label
        connect(b, &QToolButton::clicked, this, [this, command = command] {
            const auto& selected = m_doc.state().selection.selectedId;
            if (selected && command(m_doc, *selected))
                refresh();
        });
        section->layout()->addWidget(b);
        // The angle toggle is shown only for dynamic polygons, while the other two show for any
        // dynamic shape.
        if (b->objectName() == u"btnShapeAngles")
            m_shapeAngles = b;
        else
            m_shapeActions << b;
    }
}

// Gathers the inputs bottomBarLayout decides from: tool, reading mode, mouse role, selected
// objects and whether a multi-selection exists.
BarContext BottomBar::context() const
{
    const BoardState& st = m_doc.state();
    BarContext c;
    c.tool = st.tools.tool;
    c.readingMode = st.tools.readingMode;
    c.mouseRole = st.tools.mouseRoleWithPen;
    c.selected = selectedObjects(m_doc);
    c.multi = !st.selection.multi.isEmpty();
    return c;
}

// Joins every tool setting and selection id the layout and showValues depend on, separated by |.
// Two equal keys mean the bar would show the same thing.
QString BottomBar::stateKey() const
{
    const BoardState& st = m_doc.state();
    const ToolSettings& t = st.tools;
    QString key = t.tool + u'|' + t.color + u'|' + t.highlighterColor + u'|' + t.dashStyle + u'|' + QString::number(t.lineWidth)
                  + u'|' + QString::number(t.highlighterAlpha) + u'|' + t.lineArrow + u'|' + QString::number(t.eraserSize) + u'|'
                  + QString::number(t.eraserWhole) + u'|' + t.laserColor + u'|' + QString::number(t.laserSize) + u'|'
                  + t.lassoMode + u'|' + t.mouseRoleWithPen + u'|' + QString::number(t.readingMode) + u'|'
                  + st.selection.selectedId.value_or(QString()) + u'|' + st.selection.multi.join(u',');
    // A selection shows its objects' values, which edits and undo change.
    if (st.selection.selectedId || !st.selection.multi.isEmpty())
        key += u'|' + QString::number(m_contentRevision);
    return key;
}

void BottomBar::refresh()
{
    const QString key = stateKey();
    // Unchanged state returns before any widget is touched.
    if (key == m_shownKey)
        return;
    m_shownKey = key;
    m_layout = bottomBarLayout(context(), m_doc.state().tools);
    m_tag->setText(m_layout.tag);
    m_tag->setVisible(!m_layout.tag.isEmpty());
    m_tag->setToolTip(m_layout.tagOpensPenPicker ? QStringLiteral("Bấm để đổi kiểu bút khác") : QString());
    m_tag->setCursor(m_layout.tagOpensPenPicker ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Tracks whether a visible control already lies to the left. A section's separator shows only
    // then: with the tag hidden, the first visible section has none, and each later visible
    // section does.
    bool first = m_tag->isVisibleTo(this);
    int index = 0;
    // Snap and Text have no built section and are skipped. index therefore counts only built
    // sections, in build order.
    for (S s :
         {S::Colour, S::LineEnds, S::Snap, S::Dash, S::Opacity, S::Eraser, S::Text, S::Laser, S::Lasso, S::Width, S::Selection}) {
        QWidget* w = m_sections.value(s);
        if (!w)
            continue; // a section whose controls this board does not have
        const bool on = m_layout.has(s);
        w->setVisible(on);
        m_separators[index++]->setVisible(on && first);
        first = first || on;
    }
    m_lassoLabel->setVisible(m_layout.lassoModes);
    for (QToolButton* b : m_lassoModeButtons)
        b->setVisible(m_layout.lassoModes);
    m_multiActions->setVisible(m_layout.multiActions);
    m_textbook->setVisible(m_layout.figure3D);
    m_shapeAngles->setVisible(m_layout.dynamicPolygon);
    for (QToolButton* b : m_shapeActions)
        b->setVisible(m_layout.dynamicShape);
    m_widthLabel->setText(m_layout.widthLabel);
    showValues();
    // The whole bar hides when the layout leaves nothing to show, as the test expects for the pan
    // tool.
    setVisible(m_layout.visible());
    // Runs after visibility changes, because the size hint depends on which controls are shown.
    fitActions();
}

// Restores every full label and the 120 px slider, then measures. If the bar's hint is wider than
// its width, every action switches to its compact label together and the slider narrows to 64 px.
// A width of zero or less keeps the full labels.
void BottomBar::fitActions()
{
    for (const Shortened& a : m_shortened)
        a.button->setText(a.full);
    m_slider->setFixedWidth(120);
    if (width() <= 0 || sizeHint().width() <= width())
        return;
    for (const Shortened& a : m_shortened)
        a.button->setText(a.compact);
    m_slider->setFixedWidth(64);
}

// A new width may allow the full labels back or require the compact ones.
void BottomBar::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    fitActions();
}

void BottomBar::showValues()
{
    const ToolSettings& t = m_doc.state().tools;
    const bool darkPaper = paperSpec(m_doc.content().paperTemplate).dark;
    bool swatchLit = false;
    for (const auto& [c, b] : std::as_const(m_swatches)) {
        // Swatches are compared case-insensitively with the colour the layout reports, not with
        // the raw tool colour.
        const bool lit = c.compare(m_layout.colour, Qt::CaseInsensitive) == 0;
        b->setChecked(lit);
        swatchLit = swatchLit || lit;
        if (c == u"#111827")
            b->setIcon(dotIcon(resolveInk(c, darkPaper), 16)); // the main ink follows the paper
    }
    // Only a seven-character # form with no matching swatch counts as a custom colour; any other
    // form lights neither a swatch nor the picker.
    const bool custom = !swatchLit && m_layout.colour.size() == 7 && m_layout.colour.startsWith(u'#');
    // The icon is repainted only when the custom value actually changes.
    if (custom && m_layout.colour != m_customValue) {
        m_customValue = m_layout.colour;
        m_customColour->setIcon(dotIcon(QColor(m_customValue), 16));
    }
    m_customColour->setChecked(custom);
    for (auto it = m_dash.begin(); it != m_dash.end(); ++it)
        it.value()->setChecked(it.key() == m_layout.dash);
    for (auto it = m_arrow.begin(); it != m_arrow.end(); ++it)
        it.value()->setChecked(it.key() == m_layout.arrow);
    for (const auto& [a, b] : std::as_const(m_opacity))
        b->setChecked(std::abs(a - m_layout.opacity) <= 0.03);
    for (const auto& [r, b] : std::as_const(m_eraserSize))
        b->setChecked(r == t.eraserSize);
    m_eraseArea->setChecked(!t.eraserWhole);
    m_eraseWhole->setChecked(t.eraserWhole);
    for (auto it = m_laserColour.begin(); it != m_laserColour.end(); ++it)
        it.value()->setChecked(it.key().compare(t.laserColor, Qt::CaseInsensitive) == 0);
    for (const auto& [z, b] : std::as_const(m_laserSize))
        b->setChecked(std::abs(z - t.laserSize) <= 0.05);
    for (auto it = m_lassoMode.begin(); it != m_lassoMode.end(); ++it)
        it.value()->setChecked(it.key() == t.lassoMode);
    m_settingSlider = true;
    // The slider holds the doubled, rounded width: 2.5 becomes 5.
    m_slider->setValue(int(std::lround(m_layout.width * 2)));
    m_settingSlider = false;
    // At most three significant digits: 2.5 shows as "2.5" and 6 as "6".
    m_widthValue->setText(QString::number(m_layout.width, 'g', 3));
}

} // namespace brivo::board
