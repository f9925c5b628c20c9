/*
 * Shows a non-blocking Qt file dialog for opening or saving, starting in the Documents folder, and
 * reports the chosen path or a cancel through the done callback.
 */
#include "host/commands/DialogProvider.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace brivo::host {

void QtDialogProvider::askForFile(const FileDialogRequest& request, FileDialogDone done)
{
    const bool save = request.mode == FileDialogRequest::Mode::Save;
    auto* dialog = new QFileDialog(request.parent, save ? QStringLiteral("Lưu file") : QStringLiteral("Mở file"));
    // open() returns at once, so the dialog lives on the heap and frees itself once it is closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setNameFilters(request.nameFilters);
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (save) {
        dialog->setDefaultSuffix(request.defaultSuffix);
        dialog->selectFile(request.proposedName);
    }
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, done](int result) {
        const QStringList chosen = dialog->selectedFiles();
        // A cancel and an accept with no selection both answer nullopt.
        if (result != QDialog::Accepted || chosen.isEmpty())
            done(std::nullopt);
        else
            done(chosen.first());
    });
    dialog->open();
}

} // namespace brivo::host
