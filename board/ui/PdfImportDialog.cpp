/*
 * Builds a modal dialog from three static tables (layout cards, size presets, paper choices),
 * preselected from the remembered ImportPrefs. Each click writes its choice into a member, and
 * refresh() then re-syncs every check mark, the visibility of the size row and lock box, and the
 * confirm button's text. The right-margin and bottom-margin sizes are held apart, so switching
 * layouts keeps each one's value. prefs() reports layout, both sizes and the lock; options() adds
 * the paper on top. refresh() reads m_ratioRow, m_lock and m_confirm, so the constructor calls it
 * only after all of them exist.
 */
#include "board/ui/PdfImportDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace brivo::board {
namespace {

struct LayoutCard {
    DocLayout layout;
    const char* title;
    const char* text;
};

// The side-pane layout ("split") joins these cards when the document side pane exists.
const LayoutCard kCards[] = {
    {DocLayout::MarginRight, "Đề bên trái · Viết bên phải  (Khuyên dùng)", "Chừa rộng lề phải & dưới để giải bài ngay cạnh đề"},
    {DocLayout::Interleave, "Xen kẽ trang trống", "Giữ đề to 100%, tự chèn 1 trang trống sau mỗi trang PDF"},
    {DocLayout::MarginBottom, "Đề phía trên · Viết phía dưới", "Hợp slide ngang 16:9 hoặc phiếu bài tập ngắn"},
    {DocLayout::Full, "Kín trang (như cũ)", "Phóng to hết trang để khoanh trắc nghiệm, gạch chân trực tiếp"},
};

struct RatioPreset {
    double right;
    double bottom;
    const char* label;
};

// Each preset carries one size for the right-margin layout and one for the bottom-margin layout;
// the current layout decides which one applies.
const RatioPreset kRatios[] = {{0.45, 0.4, "Nhỏ"}, {0.55, 0.48, "Vừa"}, {0.65, 0.58, "Lớn"}};

struct PaperChoice {
    const char* key;
    const char* label;
};

const PaperChoice kPapers[] = {
    {"keep", "Theo vở"}, {"ruled_margin", "Kẻ ngang"}, {"math_grid", "Ô ly Toán"}, {"two_col", "Hai cột"}, {"blank", "Trắng"}};

// Only the two margin layouts use a size, so only they show the size row.
bool hasRatio(DocLayout l)
{
    return l == DocLayout::MarginRight || l == DocLayout::MarginBottom;
}

QToolButton* chip(QWidget* parent, const QString& id, const QString& text)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(id);
    b->setText(text);
    b->setCheckable(true);
    b->setAutoRaise(false);
    return b;
}

} // namespace

// For {"a/b.pdf", "c.pdf", "d.pdf"} the name becomes "b.pdf (+2 tệp)"; an empty list, or a path
// with no file name, falls back to the generic PDF label.
QString PdfImportDialog::subtitle(const QStringList& files)
{
    QString name = files.isEmpty() ? QString() : QFileInfo(files.first()).fileName();
    if (name.isEmpty())
        name = QStringLiteral("Tài liệu PDF");
    if (files.size() > 1)
        name += QStringLiteral(" (+%1 tệp)").arg(files.size() - 1);
    return name + QStringLiteral(" — Chọn cách bố trí chỗ viết lời giải");
}

// The layout taken from prefs can still be replaced in buildLayoutCards when it has no card.
PdfImportDialog::PdfImportDialog(const QStringList& files, const ImportPrefs& prefs, bool fresh, QWidget* parent)
    : QDialog(parent), m_layout(prefs.layout), m_ratioRight(prefs.ratioRight), m_ratioBottom(prefs.ratioBottom)
{
    setObjectName(QStringLiteral("pdfImportModal"));
    setWindowTitle(QStringLiteral("Nhập tài liệu PDF"));
    setModal(true);
    auto* root = new QVBoxLayout(this);
    buildHeader(root, files);
    buildLayoutCards(root);
    buildRatioRow(root);
    buildPaperRow(root, fresh);
    m_lock = new QCheckBox(QStringLiteral("Khoá vị trí trang PDF nền (tránh kéo nhầm khi viết hoặc chọn vùng)"), this);
    m_lock->setObjectName(QStringLiteral("pdfLockDoc"));
    m_lock->setChecked(prefs.lockDoc);
    root->addWidget(m_lock);
    buildButtons(root);
    refresh();
    m_confirm->setFocus();
}

void PdfImportDialog::buildHeader(QVBoxLayout* root, const QStringList& files)
{
    auto* head = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Nhập tài liệu PDF"), this);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 16px;"));
    head->addWidget(title, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("pdfImportClose"));
    close->setText(QStringLiteral("×"));
    close->setAutoRaise(true);
    // The × closes the dialog the same way as cancel, by rejecting it.
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    head->addWidget(close);
    root->addLayout(head);
    auto* sub = new QLabel(subtitle(files), this);
    sub->setObjectName(QStringLiteral("pdfImportSubtitle"));
    sub->setTextFormat(Qt::PlainText); // a file's name, never rich text
    sub->setWordWrap(true);
    root->addWidget(sub);
}

void PdfImportDialog::buildLayoutCards(QVBoxLayout* root)
{
    auto* cards = new QButtonGroup(this);
    for (const LayoutCard& c : kCards) {
        // The card's title and its description share one button text, split by a newline.
        auto* b = new QPushButton(QString::fromUtf8(c.title) + u'\n' + QString::fromUtf8(c.text), this);
        b->setObjectName(QStringLiteral("pdfLayout_") + docLayoutName(c.layout));
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 8px 12px; }"));
        cards->addButton(b);
        // Cards are keyed by int(layout) so refresh() can check the one matching m_layout.
        m_layoutCards.insert(int(c.layout), b);
        connect(b, &QPushButton::clicked, this, [this, l = c.layout] { chooseLayout(l); });
        root->addWidget(b);
    }
    // A remembered layout with no card, such as Split (which kCards does not list), falls back to
    // MarginRight.
    if (!m_layoutCards.contains(int(m_layout)))
        m_layout = DocLayout::MarginRight;
}

void PdfImportDialog::buildRatioRow(QVBoxLayout* root)
{
    m_ratioRow = new QWidget(this);
    auto* row = new QHBoxLayout(m_ratioRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Cỡ đề trên trang:"), m_ratioRow));
    for (int i = 0; i < int(std::size(kRatios)); ++i) {
        QToolButton* b = chip(m_ratioRow, QStringLiteral("pdfRatio_%1").arg(i), QString::fromUtf8(kRatios[i].label));
        connect(b, &QToolButton::clicked, this,
                [this, i] { chooseRatio(m_layout == DocLayout::MarginBottom ? kRatios[i].bottom : kRatios[i].right); });
        m_ratioButtons << b;
        row->addWidget(b);
    }
    row->addStretch();
    root->addWidget(m_ratioRow);
}

void PdfImportDialog::buildPaperRow(QVBoxLayout* root, bool fresh)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Nền phần viết:"), this));
    auto* papers = new QButtonGroup(this);
    for (const PaperChoice& p : kPapers) {
        const QString key = QString::fromLatin1(p.key);
        // Only when a new notebook is made from the files does the "keep" chip get the other
        // label.
        const QString label = fresh && key == u"keep" ? QStringLiteral("Mặc định") : QString::fromUtf8(p.label);
        QToolButton* b = chip(this, QStringLiteral("pdfPaper_") + key, label);
        // m_paper is still "keep" while the row is built, so that chip starts checked.
        b->setChecked(key == m_paper);
        papers->addButton(b);
        // The button group is exclusive by default, so clicking a chip also unchecks the one
        // before it.
        connect(b, &QToolButton::clicked, this, [this, key] { m_paper = key; });
        row->addWidget(b);
    }
    row->addStretch();
    root->addLayout(row);
}

void PdfImportDialog::buildButtons(QVBoxLayout* root)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Huỷ"), this);
    cancel->setObjectName(QStringLiteral("pdfImportCancel"));
    // Without this the cancel button could take Enter once it had focus; Enter stays with the
    // confirm button.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(cancel);
    m_confirm = new QPushButton(this);
    m_confirm->setObjectName(QStringLiteral("pdfImportConfirm"));
    m_confirm->setDefault(true); // Enter confirms, Esc cancels
    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(m_confirm);
    root->addLayout(row);
}

// Returns a reference so chooseRatio can write into whichever size the layout uses; every layout
// but MarginBottom maps to the right-margin size.
double& PdfImportDialog::currentRatio()
{
    return m_layout == DocLayout::MarginBottom ? m_ratioBottom : m_ratioRight;
}

void PdfImportDialog::chooseLayout(DocLayout layout)
{
    m_layout = layout;
    refresh();
}

void PdfImportDialog::chooseRatio(double ratio)
{
    currentRatio() = ratio;
    refresh();
}

void PdfImportDialog::refresh()
{
    for (auto it = m_layoutCards.begin(); it != m_layoutCards.end(); ++it)
        it.value()->setChecked(it.key() == int(m_layout));
    m_ratioRow->setVisible(hasRatio(m_layout));
    const double ratio = currentRatio();
    for (int i = 0; i < m_ratioButtons.size(); ++i) {
        const double preset = m_layout == DocLayout::MarginBottom ? kRatios[i].bottom : kRatios[i].right;
        // A chip is lit when the remembered size lies within 0.02 of its preset (1e-9 absorbs
        // rounding): 0.56 lights the right-margin 0.55 chip, while 0.50 lights none. The presets
        // lie at least 0.08 apart, so at most one lights.
        m_ratioButtons[i]->setChecked(hasRatio(m_layout) && std::abs(preset - ratio) <= 0.02 + 1e-9);
    }
    // In the side-pane layout the lock box is hidden and the confirm button gets its own label.
    const bool split = m_layout == DocLayout::Split;
    m_lock->setVisible(!split);
    m_confirm->setText(split ? QStringLiteral("Mở PDF bên cạnh") : QStringLiteral("Nhập tài liệu"));
}

ImportPrefs PdfImportDialog::prefs() const
{
    ImportPrefs p;
    p.layout = m_layout;
    // Both sizes are returned even when the chosen layout uses neither, so both are remembered.
    p.ratioRight = m_ratioRight;
    p.ratioBottom = m_ratioBottom;
    p.lockDoc = m_lock->isChecked();
    return p;
}

ImportOptions PdfImportDialog::options() const
{
    ImportOptions o = prefs().options();
    // The paper is set here and is not part of prefs(), so it is not among the choices handed back
    // to be remembered.
    o.paper = m_paper;
    return o;
}

} // namespace brivo::board
