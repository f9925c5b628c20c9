// Creating a folder or changing its name, note and cover.
#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace brivo::library {

class CoverPicker;
class CoverPreview;

class FolderDialog : public QDialog {
    Q_OBJECT
public:
    FolderDialog(bool editing, const QString& name, const QString& note, const QString& cover, QWidget* parent);
    QString name() const;
    QString note() const;
    QString cover() const;

private:
    void update();

    QLineEdit* m_name;
    QPlainTextEdit* m_note;
    CoverPicker* m_covers;
    CoverPreview* m_preview;
    QPushButton* m_ok;
};

} // namespace brivo::library
