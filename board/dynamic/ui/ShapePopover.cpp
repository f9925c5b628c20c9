/*
 * Builds one catalogue popover for either plane shapes or solids. It holds a bold title, a
 * three-column grid of cards for the catalogue entries whose solid flag matches, a row of the
 * three builder tools, and an auto-label check box. Card and tool clicks hide the popover before
 * emitting shapeChosen or toolChosen, and the check box forwards toggled as labelsToggled.
 * toggleBelow places the popover under a button inside its parent widget, or hides it when it is
 * already open.
 */
#include "board/dynamic/ui/ShapePopover.h"

#include "figures/dynamic/ShapeCatalog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace brivo::board {
namespace {

// Card n goes to row n/3, column n%3.
constexpr int kColumns = 3;
constexpr int kMarginPx = 8;

struct ShapeToolButton {
    const char* id;
    const char* label;
    const char* tip;
};

// The tools that work on placed shapes: points, segments and angle marks anchored to them.
constexpr ShapeToolButton kShapeTools[] = {
    {"point_builder", "Chấm điểm", "Chấm điểm trên hình, bắt vào đỉnh, trung điểm, cạnh (Phím P)"},
    {"segment_builder", "Nối đoạn", "Nối đoạn / Thiết diện giữa các đỉnh hoặc trung điểm"},
    {"angle_builder", "Đánh dấu góc", "Đánh dấu góc: bấm lần lượt 3 điểm (Phím A)"},
};

} // namespace

QHBoxLayout* ShapePopover::buildToolRow()
{
    auto* row = new QHBoxLayout;
    for (const ShapeToolButton& t : kShapeTools) {
        auto* b = new QToolButton(this);
        const QString id = QString::fromLatin1(t.id);
        b->setObjectName(QStringLiteral("shapeTool_") + id);
        b->setText(QString::fromUtf8(t.label));
        b->setToolTip(QString::fromUtf8(t.tip));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The popover hides first, so whatever the tool switch does next happens with the popover
        // already closed.
        connect(b, &QToolButton::clicked, this, [this, id] {
            hide();
            emit toolChosen(id);
        });
        row->addWidget(b);
    }
    return row;
}

ShapePopover::ShapePopover(bool solids, QWidget* parent) : QFrame(parent)
{
    setObjectName(solids ? QStringLiteral("popover3D") : QStringLiteral("popover2D"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(solids ? QStringLiteral("Hình 3D") : QStringLiteral("Hình 2D"), this);
    title->setTextFormat(Qt::PlainText);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);
    auto* grid = new QGridLayout;
    int n = 0;
    // Only entries whose solid flag equals the requested kind get cards, in catalogue order. The
    // object name "shapeCard_" plus the id lets other code find a card by its subtype.
    for (const figures::CatalogEntry& e : figures::shapeCatalog()) {
        if (e.solid != solids)
            continue;
        auto* card = new QToolButton(this);
        card->setObjectName(QStringLiteral("shapeCard_") + e.idString());
        card->setText(e.displayName());
        card->setToolTip(e.displayName());
        card->setToolButtonStyle(Qt::ToolButtonTextOnly);
        card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        card->setMinimumHeight(40);
        const QString id = e.idString();
        connect(card, &QToolButton::clicked, this, [this, id] {
            hide();
            emit shapeChosen(id);
        });
        grid->addWidget(card, n / kColumns, n % kColumns);
        ++n;
    }
    column->addLayout(grid);
    column->addLayout(buildToolRow());
    m_labels = new QCheckBox(solids ? QStringLiteral("Hiện đầy đủ tên đỉnh (S, A, B, C, D, O...)")
                                    : QStringLiteral("Hiện tên các đỉnh (A, B, C, D, O)"),
                             this);
    m_labels->setObjectName(solids ? QStringLiteral("chk3DLabels") : QStringLiteral("chk2DLabels"));
    // The box is checked by default until a caller syncs it with setLabelsChecked.
    m_labels->setChecked(true);
    // toggled fires both on user clicks and on programmatic setChecked, which is why
    // setLabelsChecked blocks signals.
    connect(m_labels, &QCheckBox::toggled, this, &ShapePopover::labelsToggled);
    column->addWidget(m_labels);
    hide();
}

void ShapePopover::setLabelsChecked(bool on)
{
    // The blocker suppresses toggled for the duration of this call, so syncing from the settings
    // does not emit labelsToggled and rewrite the setting.
    const QSignalBlocker block(m_labels);
    m_labels->setChecked(on);
}

bool ShapePopover::labelsChecked() const
{
    return m_labels->isChecked();
}

void ShapePopover::toggleBelow(QWidget* button, int clearLeft)
{
    if (isVisible()) {
        hide();
        return;
    }
    // The size is settled first, because the placement below uses width() and height().
    adjustSize();
    QWidget* host = parentWidget();
    // Without a button or a parent, the popover shows wherever it already is.
    if (button && host) {
        // The anchor is the button's bottom centre plus 8 px, in host coordinates, and the
        // popover's horizontal centre is put there. A button at y 10 and 40 high gives y 58.
        const QPoint below = button->mapTo(host, QPoint(button->width() / 2, button->height() + kMarginPx));
        int x = below.x() - width() / 2;
        int y = below.y();
        const int left = clearLeft + kMarginPx;
        // The max keeps the clamp range valid when the host is narrower than the popover, so the
        // left bound wins. Example: a button at x 10 that is 60 wide has its centre at 40, and
        // with clearLeft 74 the bound is 82. Any popover wider than zero starts left of 82, so x
        // becomes 82.
        x = std::clamp(x, left, std::max(left, host->width() - width() - kMarginPx));
        y = std::clamp(y, kMarginPx, std::max(kMarginPx, host->height() - height() - kMarginPx));
        move(x, y);
    }
    show();
    // raise keeps the popover above sibling widgets that were shown after it.
    raise();
}

} // namespace brivo::board
