// A row of cover designs to pick from, and a live preview of the chosen one.
#pragma once

#include "library/ui/CoverPainter.h"

#include <QListWidget>

namespace brivo::library {

class CoverPicker : public QListWidget {
    Q_OBJECT
public:
    CoverPicker(bool withPageCover, bool folderFaces, QWidget* parent = nullptr);
    void setCurrentKey(const QString& key);
    QString currentKey() const;
};

class CoverPreview : public QWidget {
public:
    explicit CoverPreview(bool folderFace, QWidget* parent = nullptr);
    void show(const QString& key, const QString& name, const QString& subject);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_folder;
    QString m_key, m_name, m_subject;
};

} // namespace brivo::library
