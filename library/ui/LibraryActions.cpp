/*
 * Turns menu picks into dialogs and library changes. Each action builds a dialog that deletes
 * itself when closed, opens it without blocking, and applies the change in a slot connected to its
 * accept or result signal. Opening, cover edits, renaming, duplicating, deleting, unlocking and
 * password changes go through withUnlock. withUnlock runs the continuation at once for an unlocked
 * notebook, or after a PasswordDialog reports success. Work the board has to take part in is
 * announced by signals: openRequested to show a notebook, releaseRequested before a notebook is
 * locked or deleted, folderRemoved, and toast for short messages.
 */
#include "library/ui/LibraryActions.h"

#include "library/ui/CoverCatalog.h"
#include "library/ui/FolderDialog.h"
#include "library/ui/NotebookDialog.h"
#include "library/ui/PasswordDialog.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace brivo::library {

namespace {

// Wraps a name in double quotes for dialog titles and confirmation text.
QString quoted(const QString& name)
{
    return u'"' + name + u'"';
}

// Callers keep no pointer after open(), so each dialog must free itself once it is closed.
template <typename Dialog> Dialog* deleteOnClose(Dialog* d)
{
    d->setAttribute(Qt::WA_DeleteOnClose);
    return d;
}

} // namespace

LibraryActions::LibraryActions(LibraryModel& library, QWidget* dialogParent)
    : QObject(dialogParent), m_library(library), m_parent(dialogParent)
{
}

// Returns nullptr for an unknown id. Every action lambda captures the id by value, not the record
// pointer, so the chosen action looks the notebook up again when it runs.
QMenu* LibraryActions::notebookMenu(const QString& id)
{
    const NotebookRecord* r = m_library.notebook(id);
    if (!r)
        return nullptr;
    auto* menu = new QMenu(m_parent);
    menu->setObjectName(QStringLiteral("libNotebookMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSection(r->name);
    // Uses this as the connection's context object, so the action's slot is disconnected if
    // LibraryActions is destroyed before the menu.
    auto add = [&](const char* name, const QString& text, auto fn) {
        QAction* a = menu->addAction(text, this, fn);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    add("actFavourite", r->fav ? QStringLiteral("Bỏ khỏi Yêu thích") : QStringLiteral("Thêm vào Yêu thích"),
        [this, id] { toggleFavourite(id); });
    add("actEditCover", QStringLiteral("Đổi bìa, tên vở"), [this, id] { editCover(id); });
    add("actRename", QStringLiteral("Đổi tên"), [this, id] { rename(id); });
    // The backup entry appears only when the exportBackup callback has been assigned.
    if (exportBackup)
        add("actExportBackup", QStringLiteral("Xuất bản sao lưu (.brivo)"), [this, id] { exportBackup(id); });
    if (r->locked()) {
        add("actUnlock", QStringLiteral("Bỏ khoá mật khẩu"), [this, id] { removeLock(id); });
        add("actChangePassword", QStringLiteral("Đổi mật khẩu"), [this, id] { changePassword(id); });
    } else {
        add("actLock", QStringLiteral("Khoá bằng mật khẩu"), [this, id] { lock(id); });
    }
    QMenu* move = menu->addMenu(QStringLiteral("Chuyển vào thư mục"));
    move->setObjectName(QStringLiteral("actMove"));
    move->addSection(QStringLiteral("Chuyển vào thư mục"));
    // A folder id that matches no existing folder counts as top level, so the tick then lands on
    // the top-level entry.
    const auto place = r->folder && m_library.folder(*r->folder) ? r->folder : std::nullopt;
    auto mark = [&](bool here) { return here ? QStringLiteral("✓ ") : QString(); };
    move->addAction(mark(!place) + QStringLiteral("Tài liệu (ngoài cùng)"), this, [this, id] { moveTo(id, std::nullopt); });
    for (const FolderRecord& f : m_library.folders())
        move->addAction(mark(place == f.id) + f.name, this, [this, id, fid = f.id] { moveTo(id, fid); });
    move->addAction(QStringLiteral("Thư mục mới..."), this, [this, id] { moveToNewFolder(id); });
    add("actDuplicate", QStringLiteral("Nhân bản"), [this, id] { duplicate(id); });
    menu->addSeparator();
    QAction* del = add("actDelete", QStringLiteral("Xoá vở"), [this, id] { remove(id); });
    QFont danger = menu->font();
    danger.setBold(true);
    del->setFont(danger);
    return menu;
}

QMenu* LibraryActions::folderMenu(const QString& id)
{
    const FolderRecord* f = m_library.folder(id);
    if (!f)
        return nullptr;
    auto* menu = new QMenu(m_parent);
    menu->setObjectName(QStringLiteral("libFolderMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSection(f->name);
    menu->addAction(QStringLiteral("Đổi bìa, tên, ghi chú"), this, [this, id] { editFolder(id); })
        ->setObjectName(QStringLiteral("actEditFolder"));
    menu->addAction(QStringLiteral("Xoá thư mục (giữ các vở)"), this, [this, id] { removeFolder(id); })
        ->setObjectName(QStringLiteral("actDeleteFolder"));
    return menu;
}

// ---- dialogs ----------------------------------------------------------------------------

void LibraryActions::withUnlock(const QString& id, const QString& action, std::function<void()> then)
{
    // For an unknown id, then never runs.
    const NotebookRecord* r = m_library.notebook(id);
    if (!r)
        return;
    if (!r->lock) {
        then();
        return;
    }
    // The title joins the action and the quoted name. For example, the action "Bỏ khoá" and the
    // name Toán give: Bỏ khoá: "Toán".
    auto* dialog = deleteOnClose(new PasswordDialog(action + QStringLiteral(": ") + quoted(r->name), *r->lock, m_parent));
    // then is moved into the slot. If the dialog never emits unlocked, the slot and then are
    // dropped with the dialog without running.
    connect(dialog, &PasswordDialog::unlocked, this, [this, id, then = std::move(then)](const LockCheck& check) {
        if (check.upgraded)
            m_library.setLock(id, check.upgraded); // the older form is replaced at the first good unlock
        then();
    });
    dialog->open();
}

void LibraryActions::askNewPassword(const QString& id, const QString& title, const QString& hint)
{
    auto* dialog = deleteOnClose(new PasswordDialog(title, hint, m_parent));
    connect(dialog, &PasswordDialog::lockCreated, this, [this, id](const NotebookLock& lock) {
        emit releaseRequested(id); // a locked notebook never stays on the board
        // The toast is shown only when setLock reports success.
        if (m_library.setLock(id, lock))
            emit toast(QStringLiteral("Đã khoá vở"));
    });
    dialog->open();
}

void LibraryActions::confirm(const QString& title, const QString& text, const QString& button, std::function<void()> then)
{
    // NoButton starts the box empty, so only the two buttons added below are shown.
    auto* box = deleteOnClose(new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::NoButton, m_parent));
    box->setObjectName(QStringLiteral("dlgConfirm"));
    // Plain text keeps a notebook name that contains markup characters from being drawn as rich
    // text.
    box->setTextFormat(Qt::PlainText);
    box->addButton(QStringLiteral("Huỷ"), QMessageBox::RejectRole);
    QPushButton* ok = box->addButton(button, QMessageBox::DestructiveRole);
    ok->setObjectName(QStringLiteral("confirmOk"));
    // Only a click on the destructive button runs then; the cancel button leaves it unrun.
    connect(box, &QMessageBox::buttonClicked, this, [ok, then = std::move(then)](QAbstractButton* clicked) {
        if (clicked == ok)
            then();
    });
    box->open();
}

// ---- notebook actions -------------------------------------------------------------------

void LibraryActions::open(const QString& id)
{
    const NotebookRecord* r = m_library.notebook(id);
    if (!r)
        return;
    // The empty freshPaper makes openNotebook fall back to the notebook's stored paper.
    withUnlock(id, QStringLiteral("Mở vở"), [this, id] { emit openRequested(id, {}); });
}

void LibraryActions::newNotebook(const std::optional<QString>& folder)
{
    // The default name and cover come from the current count. For example, 3 notebooks propose "Vở
    // 4" and proposedCover(3).
    const int n = int(m_library.notebooks().size());
    auto* dialog = deleteOnClose(
        new NotebookDialog(NotebookDialog::Mode::Create, QStringLiteral("Vở %1").arg(n + 1), {}, proposedCover(n), m_parent));
    connect(dialog, &QDialog::accepted, this, [this, dialog, folder] {
        const QString id = m_library.create(dialog->name(), dialog->subject(), dialog->cover(), dialog->paper(), folder);
        // An empty id means nothing was created, so no open is requested. The chosen paper is
        // passed along, so the new notebook opens with it.
        if (!id.isEmpty())
            emit openRequested(id, dialog->paper());
    });
    dialog->open();
}

void LibraryActions::editCover(const QString& id)
{
    withUnlock(id, QStringLiteral("Xác nhận"), [this, id] {
        // The record is looked up again inside the continuation, because the unlock may finish
        // later, after the notebook has changed or gone.
        const NotebookRecord* r = m_library.notebook(id);
        if (!r)
            return;
        auto* dialog = deleteOnClose(new NotebookDialog(NotebookDialog::Mode::EditCover, r->name, r->subject.value_or(QString()),
                                                        r->coverKey(), m_parent));
        connect(dialog, &QDialog::accepted, this,
                [this, dialog, id] { m_library.changeCover(id, dialog->name(), dialog->subject(), dialog->cover()); });
        dialog->open();
    });
}

void LibraryActions::rename(const QString& id)
{
    withUnlock(id, QStringLiteral("Xác nhận"), [this, id] {
        const NotebookRecord* r = m_library.notebook(id);
        if (!r)
            return;
        auto* prompt = deleteOnClose(new QInputDialog(m_parent));
        prompt->setObjectName(QStringLiteral("dlgRename"));
        prompt->setWindowTitle(QStringLiteral("Tên mới của vở"));
        prompt->setLabelText(QStringLiteral("Tên mới của vở"));
        prompt->setTextValue(r->name);
        prompt->setOkButtonText(QStringLiteral("Đổi tên"));
        prompt->setCancelButtonText(QStringLiteral("Huỷ"));
        // The length cap is applied through the dialog's line edit child. If no such child is
        // found, the name is not capped.
        if (auto* edit = prompt->findChild<QLineEdit*>())
            edit->setMaxLength(kMaxNameLength);
        connect(prompt, &QInputDialog::textValueSelected, this, [this, id](const QString& name) {
            // Blank or whitespace-only input is ignored. Otherwise the name is stored as typed,
            // without trimming.
            if (!name.trimmed().isEmpty())
                m_library.rename(id, name);
        });
        prompt->open();
    });
}

void LibraryActions::toggleFavourite(const QString& id)
{
    if (const NotebookRecord* r = m_library.notebook(id))
        m_library.setFavourite(id, !r->fav);
}

void LibraryActions::moveTo(const QString& id, const std::optional<QString>& folder)
{
    m_library.moveToFolder(id, folder);
}

void LibraryActions::moveToNewFolder(const QString& id)
{
    // The cover for the new folder is proposed from the folder count.
    const QString cover = proposedCover(int(m_library.folders().size()));
    auto* dialog = deleteOnClose(new FolderDialog(false, {}, {}, cover, m_parent));
    connect(dialog, &QDialog::accepted, this,
            [this, dialog, id] { m_library.moveToNewFolder(id, dialog->name(), dialog->note(), dialog->cover()); });
    dialog->open();
}

void LibraryActions::duplicate(const QString& id)
{
    withUnlock(id, QStringLiteral("Xác nhận"), [this, id] {
        // The toast is shown only when duplicate returns a non-empty id.
        if (!m_library.duplicate(id).isEmpty())
            emit toast(QStringLiteral("Đã nhân bản vở"));
    });
}

void LibraryActions::remove(const QString& id)
{
    withUnlock(id, QStringLiteral("Xác nhận"), [this, id] {
        const NotebookRecord* r = m_library.notebook(id);
        if (!r)
            return;
        confirm(QStringLiteral("Xoá vở ") + quoted(r->name) + u'?',
                QStringLiteral("Toàn bộ bài viết trong vở sẽ mất hẳn, không lấy lại được."), QStringLiteral("Xoá vở"),
                [this, id] {
                    // The board is released before the record is removed, so it is never left
                    // showing a notebook the library no longer holds.
                    emit releaseRequested(id);
                    m_library.remove(id);
                });
    });
}

void LibraryActions::lock(const QString& id)
{
    const NotebookRecord* r = m_library.notebook(id);
    // An already locked notebook is left alone; changePassword covers that case.
    if (!r || r->locked())
        return;
    askNewPassword(id, QStringLiteral("Khoá vở ") + quoted(r->name),
                   QStringLiteral("Đặt mật khẩu (ít nhất 4 kí tự). Quên mật khẩu sẽ không mở lại được vở này."));
}

void LibraryActions::removeLock(const QString& id)
{
    withUnlock(id, QStringLiteral("Bỏ khoá"), [this, id] {
        // Passing nullopt clears the lock; the toast follows only a successful change.
        if (m_library.setLock(id, std::nullopt))
            emit toast(QStringLiteral("Đã bỏ khoá vở"));
    });
}

void LibraryActions::changePassword(const QString& id)
{
    withUnlock(id, QStringLiteral("Đổi mật khẩu"), [this, id] {
        // The current password is checked first, then askNewPassword replaces the lock.
        askNewPassword(id, QStringLiteral("Mật khẩu mới"), QStringLiteral("Nhập mật khẩu mới cho vở (ít nhất 4 kí tự)."));
    });
}

// ---- folders ----------------------------------------------------------------------------

void LibraryActions::newFolder()
{
    const QString cover = proposedCover(int(m_library.folders().size()));
    auto* dialog = deleteOnClose(new FolderDialog(false, {}, {}, cover, m_parent));
    connect(dialog, &QDialog::accepted, this,
            [this, dialog] { m_library.createFolder(dialog->name(), dialog->note(), dialog->cover()); });
    dialog->open();
}

void LibraryActions::editFolder(const QString& id)
{
    // An unknown folder id opens nothing.
    const FolderRecord* f = m_library.folder(id);
    if (!f)
        return;
    auto* dialog = deleteOnClose(new FolderDialog(true, f->name, f->note, f->cover, m_parent));
    connect(dialog, &QDialog::accepted, this,
            [this, dialog, id] { m_library.editFolder(id, dialog->name(), dialog->note(), dialog->cover()); });
    dialog->open();
}

void LibraryActions::removeFolder(const QString& id)
{
    const FolderRecord* f = m_library.folder(id);
    if (!f)
        return;
    confirm(QStringLiteral("Xoá thư mục ") + quoted(f->name) + u'?',
            QStringLiteral("Các quyển vở trong thư mục được giữ lại và chuyển ra ngoài."), QStringLiteral("Xoá thư mục"),
            [this, id] {
                // folderRemoved is emitted only when the model reports that the folder was
                // removed.
                if (m_library.removeFolder(id))
                    emit folderRemoved(id);
            });
}

} // namespace brivo::library
