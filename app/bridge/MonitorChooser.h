// The projector monitor chooser: one button per monitor with its size, position, scale and
// whether it is the main screen; the other screens are recommended. Built once and shown again.
#pragma once

#include "common/JsonValue.h"

#include <QDialog>

class QVBoxLayout;

namespace brivo::bridge {

class MonitorChooser : public QDialog {
    Q_OBJECT
public:
    explicit MonitorChooser(QWidget* parent);

    // Lists the monitors of list_monitors ({index, name, x, y, width, height, scaleFactor, isPrimary}).
    void showMonitors(const JsonArray& monitors);

signals:
    void chosen(int index);

private:
    QVBoxLayout* m_list;
};

} // namespace brivo::bridge
