// Documents in and out of the board window: the PDF export button (and Ctrl+E), the picture
// button (and I) that inserts pictures or imports PDFs, and files dropped on the window.
// Long work runs in jobs off the UI thread, with progress in the toast line and a cancel
// button, so the board stays usable. Ctrl+V stays with the surface, which pastes pictures.
#pragma once

#include "board/pdf/ImportOptions.h"
#include "board/pdf/NotebookExport.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QToolButton;

namespace brivo {
class SettingsStore;
}

namespace brivo::board {

class BoardDocument;
class PdfExportJob;
class PdfImportDialog;
class PdfImportJob;
class WindowParts;

class DocumentActions : public QObject {
    Q_OBJECT
public:
    using PathChosen = std::function<void(const QString& path)>; // not called when cancelled
    using FilesChosen = std::function<void(const QStringList& files)>;
    using OptionsChosen = std::function<void(const std::optional<ImportOptions>& options)>;

    DocumentActions(WindowParts& window, BoardDocument& doc, SettingsStore& settings);
    ~DocumentActions() override;

    // How the window asks: file dialogs and the import dialog, opened without blocking the
    // event loop. Tests put their own answers here.
    std::function<void(const QString& suggestedName, PathChosen)> askSavePath;
    std::function<void(FilesChosen)> askOpenFiles;
    std::function<void(const QStringList& files, OptionsChosen)> askImportOptions;

    void exportPdf(); // asks where, then writes
    void exportPdfTo(QString path);
    void chooseFiles(); // the picture button
    // Files from the picture button or a drop: one picture is inserted; PDFs (with the import
    // dialog) and several pictures (without it) become document pages.
    void takeFiles(const QStringList& files);
    void cancelJob();
    bool busy() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void useNativeDialogs();
    void insertPictureFile(const QString& path);
    void importDocuments(const QStringList& files, bool ask);
    void startImport(const QStringList& files, const ImportOptions& options);
    void openImportDialog(const QStringList& files, OptionsChosen chosen);
    void imported(const ImportResult& result);
    void exported(const ExportResult& result);
    void refreshCancel();
    void placeCancel();
    void toast(const QString& text);

    WindowParts& m_window;
    BoardDocument& m_doc;
    SettingsStore& m_settings;
    QObject* m_windowWidget;
    QObject* m_pane;
    QObject* m_canvas;
    PdfImportJob* m_import;
    PdfExportJob* m_export;
    QToolButton* m_cancel;
    QPointer<PdfImportDialog> m_dialog;
    OptionsChosen m_dialogAnswer;
};

// Adds the buttons, keys and drops to the window; the actions live as long as the window.
DocumentActions& installDocumentActions(WindowParts& window, BoardDocument& doc, SettingsStore& settings);

} // namespace brivo::board
