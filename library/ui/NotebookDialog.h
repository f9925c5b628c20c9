// The new-notebook dialog, and the same card for changing a notebook's cover and name.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace brivo::library {

class CoverPicker;
class CoverPreview;

class NotebookDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Create, EditCover };
    NotebookDialog(Mode mode, const QString& name, const QString& subject, const QString& cover, QWidget* parent);

    QString name() const;
    QString subject() const;
    QString cover() const;
    QString paper() const; // Create only

private:
    void updatePreview();

    QLineEdit* m_name;
    QLineEdit* m_subject;
    CoverPicker* m_covers;
    CoverPreview* m_preview;
    QComboBox* m_paper = nullptr;
};

} // namespace brivo::library
