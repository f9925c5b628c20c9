/*
 * Builds a floating row of tool buttons over the board and keeps their lit and enabled states in
 * step with the document. The constructor creates every button as a direct child first, then moves
 * them all into the layout in creation order. Undo and redo call the document directly. Tool
 * buttons and the more-pens menu entries call the canvas's setTool. showTool must be called with
 * the active tool id to re-light the row, and refreshHistory runs on every historyChanged signal.
 */
#include "board/ui/BoardToolStrip.h"

#include "board/pens/PenTable.h"
#include "board/ui/BoardCanvas.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace brivo::board {
namespace {

// One row per main tool button. `tool` is the id given to the canvas and the key in m_toolButtons,
// and objectName is the widget name. The two differ only for the lasso.
struct ToolButtonSpec {
    const char* tool;
    const char* objectName;
    const char* text;
    const char* tip;
};

const ToolButtonSpec kTools[] = {
    {"pen_smooth", "pen_smooth", "✒", "Bút bi mượt (Phím 1 / B)"},
    {"pen_fountain", "pen_fountain", "🖋", "Bút máy ngòi thanh đậm (Phím 2 / N)"},
    {"pen_chalk", "pen_chalk", "🖍", "Bút lông / Phấn (Phím 3 / C)"},
    {"pen_highlighter", "pen_highlighter", "🖊", "Bút dạ quang (Phím 4 / G)"},
    {"eraser", "eraser", "⌫", "Tẩy nét / hình (Phím 7 / E)"},
    {"select", "select", "➚", "Chọn, Kéo Đỉnh, Chỉnh Góc & Xoay Hình 2D/3D (Phím 8 / V)"},
    {"lasso", "btnLasso", "◌", "Chọn vùng (Lasso): khoanh chữ, nét, hình để kéo đi, phóng to thu nhỏ, đổi màu, nhân bản, xoá (Phím 9 / O)"},
    {"laser", "laser", "✦", "Bút Laser chỉ bài (Phím L)"},
};

} // namespace

BoardToolStrip::BoardToolStrip(BoardDocument& doc, BoardCanvas& canvas, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_canvas(canvas)
{
    setObjectName(QStringLiteral("toolStrip"));
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(2);
    m_undo = addButton(QStringLiteral("btnUndo"), QStringLiteral("↶"), QStringLiteral("Hoàn tác (Ctrl+Z)"));
    m_redo = addButton(QStringLiteral("btnRedo"), QStringLiteral("↷"), QStringLiteral("Làm lại (Ctrl+Y / Ctrl+Shift+Z)"));
    connect(m_undo, &QToolButton::clicked, this, [this] { m_doc.undo(); });
    connect(m_redo, &QToolButton::clicked, this, [this] { m_doc.redo(); });
    row->addSpacing(10);
    // Each button keeps its own tool id in its lambda, so a click always asks for that tool,
    // whatever is lit at the moment.
    for (const ToolButtonSpec& t : kTools) {
        const QString tool = QString::fromLatin1(t.tool);
        QToolButton* b = addButton(QString::fromLatin1(t.objectName), QString::fromUtf8(t.text), QString::fromUtf8(t.tip));
        b->setCheckable(true);
        connect(b, &QToolButton::clicked, this, [this, tool] { m_canvas.setTool(tool); });
        m_toolButtons.insert(tool, b);
        if (tool == u"pen_highlighter") {
            // The more-pens button goes right after the highlighter. InstantPopup opens its menu
            // on any press instead of firing clicked.
            m_morePens = addButton(QStringLiteral("btnPenExtra"), QStringLiteral("＋"),
                                   QStringLiteral("Thêm kiểu bút: bút kim, thư pháp, bút lông mềm, bút chì, bút sáp, marker... (Phím 5 / M)"));
            m_morePens->setCheckable(true);
            m_morePens->setPopupMode(QToolButton::InstantPopup);
            auto* menu = new QMenu(m_morePens);
            // Each pen from allPens() becomes one menu entry named pen.name, and choosing it sets
            // that pen's id as the tool.
            for (const PenSpec& pen : allPens()) {
                const QString id = QString::fromLatin1(pen.id);
                connect(menu->addAction(pen.name), &QAction::triggered, this, [this, id] { m_canvas.setTool(id); });
            }
            m_morePens->setMenu(menu);
        }
    }
    // Widgets are added to the row only here, in the order they were created with this as parent:
    // undo, redo, the kTools buttons with more pens after the highlighter. The menu is a child of
    // m_morePens, so it is not picked up.
    for (QToolButton* b : findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
        row->addWidget(b);
    setStyleSheet(QStringLiteral(
        "#toolStrip { background: rgba(255,255,255,0.95); border: 1px solid #d6d3d1; border-radius: 16px; }"
        "#toolStrip QToolButton { border: none; padding: 4px 8px; font-size: 15px; color: #1f2937; }"
        "#toolStrip QToolButton:checked { background: #dbeafe; border-radius: 10px; }"
        "#toolStrip QToolButton:disabled { color: #9ca3af; }"));
    // Redo's enabled state is set once now and again on each history change. The initial showTool
    // lights the tool already stored in the document state.
    connect(&m_doc, &BoardDocument::historyChanged, this, &BoardToolStrip::refreshHistory);
    refreshHistory();
    showTool(m_doc.state().tools.tool);
}

QToolButton* BoardToolStrip::addButton(const QString& name, const QString& text, const QString& tip)
{
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void BoardToolStrip::refreshHistory()
{
    // Undo stays enabled: with nothing left it says so.
    m_redo->setEnabled(m_doc.history().redoDepth() > 0);
}

// Lights only the button whose key equals id and clears every other one, so at most one tool
// button stays checked.
void BoardToolStrip::showTool(const QString& id)
{
    for (auto it = m_toolButtons.begin(); it != m_toolButtons.end(); ++it)
        it.value()->setChecked(it.key() == id);
    // A pen id with no button of its own (starts with "pen_" but is not a kTools key) lights more
    // pens instead. For "eraser" or any main pen, more pens goes dark.
    m_morePens->setChecked(id.startsWith(u"pen_") && !m_toolButtons.contains(id));
}

} // namespace brivo::board
