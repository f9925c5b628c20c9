/*
 * Runs one of two password flows: setting a new password, typed twice, or checking one against a
 * stored NotebookLock. Each constructor calls build, which lays out the widgets. The checking
 * constructor also fills m_lock, and submit later uses that to choose its path. submit runs
 * makeLock or checkLock on a worker through QtConcurrent. The continuation is bound to this dialog
 * and clears the busy state, then emits lockCreated or unlocked and accepts. The password fields
 * are wiped when the dialog finishes and again on destruction.
 */
#include "library/ui/PasswordDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace brivo::library {

PasswordDialog::PasswordDialog(const QString& title, const QString& hint, QWidget* parent) : QDialog(parent)
{
    // setting=true adds the repeat field and the locking labels; m_lock stays empty, which selects
    // the new-password path in submit.
    build(title, hint, true);
}

PasswordDialog::PasswordDialog(const QString& title, const NotebookLock& lock, QWidget* parent) : QDialog(parent), m_lock(lock)
{
    // m_lock is already set by the initializer, so submit takes the checking path.
    build(title, QStringLiteral("Vở này đã khoá. Nhập mật khẩu để tiếp tục."), false);
}

PasswordDialog::~PasswordDialog()
{
    // The fields are also cleared here, so typed text is wiped even when the dialog is destroyed
    // without finishing.
    clearFields();
}

void PasswordDialog::build(const QString& title, const QString& hint, bool setting)
{
    setObjectName(QStringLiteral("dlgPassword"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("🔒 ") + title);
    heading->setTextFormat(Qt::PlainText);
    heading->setObjectName(QStringLiteral("pwTitle"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    auto* hintLabel = new QLabel(hint);
    hintLabel->setObjectName(QStringLiteral("pwHint"));
    hintLabel->setTextFormat(Qt::PlainText);
    hintLabel->setWordWrap(true);
    layout->addWidget(hintLabel);
    auto* form = new QFormLayout;
    m_password = new QLineEdit;
    m_password->setObjectName(QStringLiteral("pwField"));
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Mật khẩu"), m_password);
    if (setting) {
        m_repeat = new QLineEdit;
        m_repeat->setObjectName(QStringLiteral("pwRepeat"));
        m_repeat->setEchoMode(QLineEdit::Password);
        form->addRow(QStringLiteral("Nhập lại mật khẩu"), m_repeat);
    }
    layout->addLayout(form);
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("pwError"));
    m_error->setStyleSheet(QStringLiteral("color: #c0392b"));
    m_error->hide();
    layout->addWidget(m_error);
    m_busy = new QProgressBar;
    m_busy->setObjectName(QStringLiteral("pwBusy"));
    // A 0..0 range makes the bar indeterminate, because the key work reports no progress.
    m_busy->setRange(0, 0);
    m_busy->setFormat(setting ? QStringLiteral("Đang khoá vở...") : QStringLiteral("Đang kiểm tra mật khẩu..."));
    m_busy->setTextVisible(true);
    m_busy->hide();
    layout->addWidget(m_busy);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Huỷ"), QDialogButtonBox::RejectRole);
    // ActionRole rather than AcceptRole keeps the button box from accepting on click; submit
    // accepts only after the worker finishes.
    m_ok = buttons->addButton(setting ? QStringLiteral("Khoá vở") : QStringLiteral("Mở khoá"), QDialogButtonBox::ActionRole);
    m_ok->setObjectName(QStringLiteral("pwSubmit"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &PasswordDialog::submit);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // finished fires on both accept and reject, so either ending wipes the typed passwords.
    connect(this, &QDialog::finished, this, &PasswordDialog::clearFields);
}

bool PasswordDialog::isBusy() const
{
    // isVisible is false whenever the dialog itself is hidden, so the disabled OK button also
    // counts as busy.
    return m_busy->isVisible() || !m_ok->isEnabled();
}

void PasswordDialog::setBusy(bool busy)
{
    m_busy->setVisible(busy);
    m_ok->setEnabled(!busy);
    m_password->setEnabled(!busy);
    if (m_repeat)
        m_repeat->setEnabled(!busy);
}

void PasswordDialog::clearFields()
{
    m_password->clear();
    if (m_repeat)
        m_repeat->clear();
}

void PasswordDialog::submit()
{
    // submit is public and may be called directly, so this guard stops a second worker from
    // starting while one is running.
    if (!m_ok->isEnabled())
        return;
    const QString password = m_password->text();
    if (m_lock) {
        setBusy(true);
        m_error->hide();
        // The lock is copied into the worker lambda, so the worker reads no dialog state;
        // then(this, …) delivers the result in the dialog's context.
        QtConcurrent::run([lock = *m_lock, password] { return checkLock(lock, password); }).then(this, [this](LockCheck check) {
            setBusy(false);
            if (check.ok) {
                emit unlocked(check);
                accept();
                return;
            }
            // On a wrong password the field is emptied and refocused for another try, and the
            // dialog stays open.
            m_error->setText(QStringLiteral("Sai mật khẩu, thử lại."));
            m_error->show();
            m_password->clear();
            m_password->setFocus();
        });
        return;
    }
    if (password.size() < kMinPasswordLength) {
        m_error->setText(QStringLiteral("Mật khẩu cần ít nhất 4 kí tự."));
        m_error->show();
        return;
    }
    // Only the setting path reaches this point, and build created m_repeat for it, so it is not
    // null here.
    if (password != m_repeat->text()) {
        m_error->setText(QStringLiteral("Hai lần nhập không khớp."));
        m_error->show();
        return;
    }
    m_error->hide();
    setBusy(true);
    // makeLock runs off the UI thread; the busy state stays on until the new lock is emitted.
    QtConcurrent::run([password] { return makeLock(password); }).then(this, [this](NotebookLock lock) {
        setBusy(false);
        emit lockCreated(lock);
        accept();
    });
}

} // namespace brivo::library
