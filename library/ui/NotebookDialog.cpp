/*
 * Builds the notebook card: name and subject fields, a cover picker and a live cover preview, plus
 * a paper combo box only in Create mode. Edits to the name or subject, and row changes in the
 * picker, each rerun updatePreview, which reads the same trimmed accessors the caller uses. After
 * the dialog closes, the caller reads name(), subject(), cover() and paper().
 */
#include "library/ui/NotebookDialog.h"

#include "board/render/PaperTable.h"
#include "library/model/NotebookRecord.h"
#include "library/ui/CoverPicker.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brivo::library {

NotebookDialog::NotebookDialog(Mode mode, const QString& name, const QString& subject, const QString& cover, QWidget* parent)
    : QDialog(parent)
{
    const bool create = mode == Mode::Create;
    // Mode sets the object name, the title and the submit label; the rest of the layout is shared,
    // and only Create adds the paper combo box.
    setObjectName(create ? QStringLiteral("dlgNewNotebook") : QStringLiteral("dlgEditCover"));
    setWindowTitle(create ? QStringLiteral("Vở mới") : QStringLiteral("Bìa vở"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* form = new QFormLayout;
    m_name = new QLineEdit(name);
    m_name->setObjectName(QStringLiteral("nbName"));
    m_name->setMaxLength(kMaxNameLength);
    // Selecting the prefilled name lets the first keystroke replace it.
    m_name->selectAll();
    m_subject = new QLineEdit(subject);
    m_subject->setObjectName(QStringLiteral("nbSubject"));
    m_subject->setMaxLength(kMaxSubjectLength);
    m_subject->setPlaceholderText(QStringLiteral("VD: Toán 12, Ôn thi THPT"));
    form->addRow(QStringLiteral("Tên vở"), m_name);
    form->addRow(QStringLiteral("Môn học / ghi chú trên bìa"), m_subject);
    top->addLayout(form, 1);
    m_preview = new CoverPreview(false);
    top->addWidget(m_preview);
    layout->addLayout(top);
    layout->addWidget(new QLabel(QStringLiteral("Trang bìa")));
    m_covers = new CoverPicker(true, false);
    m_covers->setObjectName(QStringLiteral("nbCovers"));
    // Preselects the cover key passed in, so in EditCover mode the notebook's current cover is
    // already chosen.
    m_covers->setCurrentKey(cover);
    layout->addWidget(m_covers);
    if (create) {
        layout->addWidget(new QLabel(QStringLiteral("Loại giấy bên trong")));
        m_paper = new QComboBox;
        m_paper->setObjectName(QStringLiteral("nbPaper"));
        for (const board::PaperSpec& paper : board::allPapers())
            if (paper.inPicker)
                m_paper->addItem(paper.name, QString::fromLatin1(paper.key));
        // findData returns -1 when "ruled_margin" is not among the picker papers; std::max turns
        // that into 0, so the first listed paper is chosen instead.
        m_paper->setCurrentIndex(std::max(0, m_paper->findData(QStringLiteral("ruled_margin"))));
        layout->addWidget(m_paper);
    }
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Huỷ"), QDialogButtonBox::RejectRole);
    QPushButton* ok = buttons->addButton(create ? QStringLiteral("Tạo vở") : QStringLiteral("Lưu"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("nbSubmit"));
    // Being the default button means Enter in either field submits the dialog.
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(m_name, &QLineEdit::textChanged, this, &NotebookDialog::updatePreview);
    connect(m_subject, &QLineEdit::textChanged, this, &NotebookDialog::updatePreview);
    connect(m_covers, &QListWidget::currentRowChanged, this, &NotebookDialog::updatePreview);
    // Called once here so the preview shows the passed-in values before the user edits anything.
    updatePreview();
}

void NotebookDialog::updatePreview()
{
    // name() is trimmed, so a blank or all-space name previews with the "Vở mới" placeholder.
    m_preview->show(cover(), name().isEmpty() ? QStringLiteral("Vở mới") : name(), subject());
}

QString NotebookDialog::name() const
{
    return m_name->text().trimmed();
}
QString NotebookDialog::subject() const
{
    return m_subject->text().trimmed();
}
QString NotebookDialog::cover() const
{
    return m_covers->currentKey();
}
QString NotebookDialog::paper() const
{
    // m_paper is null in EditCover mode, so this falls back to the same key that the Create combo
    // box prefers.
    return m_paper ? m_paper->currentData().toString() : QStringLiteral("ruled_margin");
}

} // namespace brivo::library
