// The About box: the product, its version and platform, and the keys for saving, opening,
// exporting, the audience screen and full screen. Built once and shown again.
#pragma once

#include <QDialog>

class QLabel;

namespace brivo::bridge {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent);

    void showInfo(const QString& version, const QString& platform, const QString& arch);

signals:
    void openMakerSite();

private:
    QLabel* m_keys;
};

} // namespace brivo::bridge
