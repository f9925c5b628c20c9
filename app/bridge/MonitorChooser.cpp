/*
 * A window-modal dialog lists monitors as buttons and emits chosen with the index of the one
 * clicked. The constructor builds the fixed title, explanation and close button once. Each call to
 * showMonitors rebuilds the buttons inside m_list and brings the dialog to the front, so one
 * dialog can be shown again with a fresh list.
 */
#include "app/bridge/MonitorChooser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace brivo::bridge {

MonitorChooser::MonitorChooser(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("brMonitorChooser"));
    setWindowTitle(QStringLiteral("📺 Chọn màn hình máy chiếu"));
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("📺 Chọn màn hình máy chiếu"));
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    layout->addWidget(title);
    auto* line = new QLabel(QStringLiteral("Chọn màn hình hiển thị cửa sổ Màn chiếu cho học sinh (chỉ hiện trang bảng và "
                                           "máy tính, ẩn thanh công cụ)."));
    line->setWordWrap(true);
    layout->addWidget(line);
    m_list = new QVBoxLayout;
    layout->addLayout(m_list);
    auto* buttons = new QHBoxLayout;
    auto* close = new QPushButton(QStringLiteral("Đóng"));
    close->setObjectName(QStringLiteral("brMonitorClose"));
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void MonitorChooser::showMonitors(const JsonArray& monitors)
{
    // The previous call's buttons are removed first. Deleting each widget also drops its clicked
    // connection.
    while (QLayoutItem* item = m_list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    bool anySecondary = false;
    for (const JsonValue& m : monitors)
        anySecondary = anySecondary || !m.object().value(u"isPrimary").toBool();
    for (const JsonValue& v : monitors) {
        const JsonObject& m = v.object();
        // A missing index becomes -1, and a missing scale of 1 shows as 100%. A scale of 1.25
        // gives lround(125.0), which shows as 125%.
        const int index = int(m.value(u"index").toDouble(-1));
        const bool primary = m.value(u"isPrimary").toBool();
        const int percent = int(std::lround(m.value(u"scaleFactor").toDouble(1) * 100));
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("monitor_%1").arg(index));
        // Plain text: a monitor's name comes from the system.
        b->setText(
            QStringLiteral("%1  [%2]\n%3 × %4 · Toạ độ (%5, %6) · Tỉ lệ %7%")
                .arg(m.value(u"name").toString(), primary ? QStringLiteral("Màn chính") : QStringLiteral("Máy chiếu / Phụ"))
                .arg(int(m.value(u"width").toDouble()))
                .arg(int(m.value(u"height").toDouble()))
                .arg(int(m.value(u"x").toDouble()))
                .arg(int(m.value(u"y").toDouble()))
                .arg(percent));
        // Every secondary monitor is recommended when there is at least one. When all are primary,
        // the primary one is recommended instead. For example, with one primary and one secondary
        // monitor, only the secondary gets the bold blue border.
        const bool recommended = anySecondary ? !primary : primary;
        b->setProperty("recommended", recommended);
        if (recommended)
            b->setStyleSheet(QStringLiteral("font-weight: 700; border: 2px solid #2563eb; padding: 8px;"));
        // The dialog closes before chosen is emitted, so slots receive the index with the chooser
        // already hidden.
        connect(b, &QPushButton::clicked, this, [this, index] {
            close();
            emit chosen(index);
        });
        m_list->addWidget(b);
    }
    // raise and activateWindow also bring a dialog that is already open back to the front.
    show();
    raise();
    activateWindow();
}

} // namespace brivo::bridge
