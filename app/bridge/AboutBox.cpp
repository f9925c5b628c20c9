/*
 * Builds a dialog once, with a fixed title, a description line, an empty rich-text label for the
 * version and keys, and two buttons. showInfo fills that label from values the host supplies and
 * brings the dialog forward. The site button only emits openMakerSite, and whoever connects to
 * that signal decides what happens. The close button closes the dialog without destroying it, so a
 * later showInfo reuses the same widgets.
 */
#include "app/bridge/AboutBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brivo::bridge {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("brAbout"));
    setWindowTitle(QStringLiteral("Brivo Desktop"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Brivo Desktop"));
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    layout->addWidget(title);
    auto* line = new QLabel(QStringLiteral("Bảng viết dạy học, hình học 2D/3D, đồ thị & màn chiếu học sinh — hoạt động "
                                           "ngoại tuyến trên Windows và macOS."));
    line->setWordWrap(true);
    layout->addWidget(line);
    // Left empty here. Each showInfo call rewrites it, so the label shows whatever the last call
    // gave.
    m_keys = new QLabel;
    m_keys->setObjectName(QStringLiteral("brAboutKeys"));
    m_keys->setTextFormat(Qt::RichText);
    layout->addWidget(m_keys);
    auto* buttons = new QHBoxLayout;
    auto* site = new QPushButton(QStringLiteral("Mở Tarvik"));
    site->setObjectName(QStringLiteral("brAboutSite"));
    auto* close = new QPushButton(QStringLiteral("Đóng"));
    close->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(site);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(site, &QPushButton::clicked, this, &AboutBox::openMakerSite);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void AboutBox::showInfo(const QString& version, const QString& platform, const QString& arch)
{
    // Only the exact string "macos" switches to ⌘ and the mac shortcuts. Any other platform,
    // including an empty one, gets Ctrl, F5 and F11.
    const bool mac = platform == u"macos";
    const QString ctrl = mac ? QStringLiteral("⌘") : QStringLiteral("Ctrl");
    // An empty arch leaves only the platform in the parentheses, for example "windows" instead of
    // "windows, x64".
    const QString details = arch.isEmpty() ? platform : platform + QStringLiteral(", ") + arch;
    // The values come from the host; escaped before they enter the rich text.
    m_keys->setText(QStringLiteral("<b>Phiên bản:</b> %1 (%2)<br>"
                                   "<b>Lưu / Mở sổ:</b> %3+S (sao lưu .brivo) · %3+O (mở .brivo / .pdf)<br>"
                                   "<b>Xuất nhanh:</b> %3+E (PDF) · %3+Shift+E (PNG)<br>"
                                   "<b>Màn chiếu học sinh:</b> %4 · <b>Toàn màn hình:</b> %5")
                        .arg(version.toHtmlEscaped(), details.toHtmlEscaped(), ctrl,
                             mac ? QStringLiteral("⌘+Shift+P") : QStringLiteral("F5"),
                             mac ? QStringLiteral("Ctrl+⌘+F") : QStringLiteral("F11")));
    show();
    // raise and activateWindow bring the box in front again when it is already shown behind the
    // main window.
    raise();
    activateWindow();
}

} // namespace brivo::bridge
