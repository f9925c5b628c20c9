// Asks for a notebook's password: a new one (twice) when locking, or the current one
// before a guarded action. The key derivation runs on a worker while a busy bar shows.
#pragma once

#include "library/model/PasswordLock.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace brivo::library {

class PasswordDialog : public QDialog {
    Q_OBJECT
public:
    // Setting a new password: title and hint as given.
    PasswordDialog(const QString& title, const QString& hint, QWidget* parent);
    // Checking against lock.
    PasswordDialog(const QString& title, const NotebookLock& lock, QWidget* parent);
    ~PasswordDialog() override;

    void submit(); // what the main button does
    bool isBusy() const;

signals:
    void lockCreated(const brivo::library::NotebookLock& lock);
    void unlocked(const brivo::library::LockCheck& check);

private:
    void build(const QString& title, const QString& hint, bool setting);
    void setBusy(bool busy);
    void clearFields();

    std::optional<NotebookLock> m_lock; // set when checking
    QLineEdit* m_password;
    QLineEdit* m_repeat = nullptr;
    QLabel* m_error;
    QProgressBar* m_busy;
    QPushButton* m_ok;
};

} // namespace brivo::library
