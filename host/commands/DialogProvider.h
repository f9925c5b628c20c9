/// Native open and save dialogs, asked without blocking the event loop. Tests substitute
/// a provider that answers at once and records what was asked.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace brivo::host {

struct FileDialogRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QStringList nameFilters; // "Brivo Notebook (*.brivo)", in order
    QString proposedName;    // save dialogs: the name offered
    QString defaultSuffix;   // save dialogs: added when the teacher types none
    QPointer<QWidget> parent;
};

// The chosen path, or nullopt when the dialog was cancelled.
using FileDialogDone = std::function<void(const std::optional<QString>& path)>;

class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    /// Shows the dialog and returns at once; done runs on the GUI thread when it closes.
    virtual void askForFile(const FileDialogRequest& request, FileDialogDone done) = 0;
};

/// QFileDialog, window-modal over the parent and opened with open(), never exec().
class QtDialogProvider : public DialogProvider {
public:
    void askForFile(const FileDialogRequest& request, FileDialogDone done) override;
};

} // namespace brivo::host
