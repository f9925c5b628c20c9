/*
 * Builds the create-or-edit dialog for a folder: name, note, live preview and a picker of folder
 * faces. Every change to the name, note or cover calls update, which enables submit only for a
 * non-empty trimmed name and redraws the preview. After the dialog closes, name, note and cover
 * return the trimmed texts and the picked key.
 */
#include "library/ui/FolderDialog.h"

#include "library/model/NotebookRecord.h"
#include "library/ui/CoverPicker.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brivo::library {

FolderDialog::FolderDialog(bool editing, const QString& name, const QString& note, const QString& cover, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgFolder"));
    setWindowTitle(editing ? QStringLiteral("Sửa thư mục") : QStringLiteral("Thư mục mới"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* form = new QFormLayout;
    m_name = new QLineEdit(name);
    m_name->setObjectName(QStringLiteral("fdName"));
    // QLineEdit enforces the name's limit itself; the note editor has no such limit, so it is
    // capped in its textChanged handler.
    m_name->setMaxLength(kMaxFolderNameLength);
    m_name->setPlaceholderText(QStringLiteral("Tên thư mục, VD: Toán 12"));
    m_note = new QPlainTextEdit(note);
    m_note->setObjectName(QStringLiteral("fdNote"));
    m_note->setPlaceholderText(QStringLiteral("Ghi chú trên bìa (không bắt buộc), VD: Ôn thi học kì 1"));
    m_note->setFixedHeight(m_note->fontMetrics().lineSpacing() * 3 + 12);
    form->addRow(QStringLiteral("Tên thư mục"), m_name);
    form->addRow(QStringLiteral("Ghi chú"), m_note);
    top->addLayout(form, 1);
    m_preview = new CoverPreview(true);
    top->addWidget(m_preview);
    layout->addLayout(top);
    layout->addWidget(new QLabel(QStringLiteral("Bìa thư mục")));
    // Folders get no "none" entry, and the icons are drawn as folder faces.
    m_covers = new CoverPicker(false, true);
    m_covers->setObjectName(QStringLiteral("fdCovers"));
    // This runs before currentRowChanged is connected, so it triggers no update; a cover matching
    // no key leaves no row selected, and cover() then yields "br".
    m_covers->setCurrentKey(cover);
    layout->addWidget(m_covers);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Huỷ"), QDialogButtonBox::RejectRole);
    m_ok = buttons->addButton(editing ? QStringLiteral("Lưu") : QStringLiteral("Tạo thư mục"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("fdSubmit"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(m_name, &QLineEdit::textChanged, this, &FolderDialog::update);
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] {
        if (m_note->toPlainText().size() > kMaxFolderNoteLength) {
            // The blocker stops setPlainText from re-entering this handler.
            const QSignalBlocker block(m_note);
            m_note->setPlainText(cutText(m_note->toPlainText(), kMaxFolderNoteLength));
            // Resetting the text moves the cursor, so it is put back at the end, where typing
            // continues.
            m_note->moveCursor(QTextCursor::End);
        }
        update();
    });
    connect(m_covers, &QListWidget::currentRowChanged, this, &FolderDialog::update);
    // Sets the button state and the preview for the values passed in.
    update();
}

void FolderDialog::update()
{
    // A name of only spaces counts as empty, because name() trims it.
    m_ok->setEnabled(!name().isEmpty()); // a folder needs a name
    m_preview->show(cover(), name(), note());
}

QString FolderDialog::name() const
{
    return m_name->text().trimmed();
}
QString FolderDialog::note() const
{
    // Trimming also drops leading and trailing blank lines.
    return m_note->toPlainText().trimmed();
}
QString FolderDialog::cover() const
{
    return m_covers->currentKey();
}

} // namespace brivo::library
