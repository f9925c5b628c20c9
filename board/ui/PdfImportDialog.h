// The choices for bringing PDF pages into the notebook: where the writing room goes, how big
// the document page is, the paper of the writing room and the page lock. Opens preselected
// with the remembered choices; the caller stores them again when the teacher confirms.
#pragma once

#include "board/pdf/ImportPrefs.h"

#include <QDialog>
#include <QHash>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace brivo::board {

class PdfImportDialog : public QDialog {
    Q_OBJECT
public:
    // `fresh`: a new notebook is being made from the files (the paper "keep" reads "Mặc định").
    PdfImportDialog(const QStringList& files, const ImportPrefs& prefs, bool fresh, QWidget* parent = nullptr);

    static QString subtitle(const QStringList& files);

    // What is chosen now: the options for the import and the choices to remember.
    ImportOptions options() const;
    ImportPrefs prefs() const;

private:
    void buildHeader(QVBoxLayout* root, const QStringList& files);
    void buildLayoutCards(QVBoxLayout* root);
    void buildRatioRow(QVBoxLayout* root);
    void buildPaperRow(QVBoxLayout* root, bool fresh);
    void buildButtons(QVBoxLayout* root);
    void chooseLayout(DocLayout layout);
    void chooseRatio(double ratio);
    void refresh();
    double& currentRatio();

    DocLayout m_layout;
    double m_ratioRight;
    double m_ratioBottom;
    QString m_paper = QStringLiteral("keep");
    QHash<int, QAbstractButton*> m_layoutCards;
    QWidget* m_ratioRow;
    QList<QAbstractButton*> m_ratioButtons;
    QCheckBox* m_lock;
    QPushButton* m_confirm;
};

} // namespace brivo::board
