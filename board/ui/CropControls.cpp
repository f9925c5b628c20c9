/*
 * Shows the crop bar and the crop button for images, kept in step with the document's crop state.
 * The constructor builds a hidden bar over the host widget and, when an actions row is given, a
 * hidden crop button inside it. start, apply and cancel call the crop tool functions and then
 * refresh, which is also run whenever the document's view or content changes. An event filter on
 * the host re-centres the bar whenever the host is resized while the bar is shown.
 */
#include "board/ui/CropControls.h"

#include "board/model/BoardDocument.h"
#include "board/tools/CropTool.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QToolButton>
#include <QWidget>

namespace brivo::board {
namespace {

QToolButton* cropBarButton(QWidget* parent, const char* id, const QString& text)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(id));
    b->setText(text);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

CropControls::CropControls(BoardDocument& doc, QWidget& barHost, QWidget* actions, QObject* parent)
    : QObject(parent), m_doc(doc), m_host(barHost)
{
    m_bar = new QWidget(&barHost);
    m_bar->setObjectName(QStringLiteral("cropBar"));
    m_bar->setAttribute(Qt::WA_StyledBackground);
    m_bar->setStyleSheet(QStringLiteral("#cropBar { background: rgba(15,23,42,0.92); border-radius: 12px; }"
                                        "#cropBar QLabel { color: white; }"
                                        "#cropBar QToolButton { color: white; padding: 4px 10px; border-radius: 8px;"
                                        " background: rgba(255,255,255,0.12); }"
                                        "#cropBar QToolButton#btnCropApply { background: #0f766e; font-weight: bold; }"));
    auto* row = new QHBoxLayout(m_bar);
    row->setContentsMargins(14, 6, 8, 6);
    auto* hint = new QLabel(QStringLiteral("Kéo các góc / cạnh khung để chọn phần giữ lại"), m_bar);
    row->addWidget(hint);
    QToolButton* reset = cropBarButton(m_bar, "btnCropReset", QStringLiteral("Đặt lại"));
    QToolButton* cancelButton = cropBarButton(m_bar, "btnCropCancel", QStringLiteral("Huỷ"));
    QToolButton* applyButton = cropBarButton(m_bar, "btnCropApply", QStringLiteral("✓ Cắt ảnh"));
    for (QToolButton* b : {reset, cancelButton, applyButton})
        row->addWidget(b);
    connect(reset, &QToolButton::clicked, this, [this] { resetCrop(m_doc); });
    connect(cancelButton, &QToolButton::clicked, this, &CropControls::cancel);
    connect(applyButton, &QToolButton::clicked, this, &CropControls::apply);
    m_bar->hide();
    if (actions) {
        m_button = new QToolButton(actions);
        m_button->setObjectName(QStringLiteral("btnCropImg"));
        m_button->setText(QStringLiteral("✂ Cắt"));
        m_button->setToolTip(QStringLiteral("Cắt xén hình ảnh"));
        m_button->setFocusPolicy(Qt::NoFocus);
        // The button is added to the actions row only if that row already has a layout.
        if (actions->layout())
            actions->layout()->addWidget(m_button);
        connect(m_button, &QToolButton::clicked, this, &CropControls::start);
        m_button->hide();
    }
    connect(&m_doc, &BoardDocument::viewChanged, this, &CropControls::refresh);
    connect(&m_doc, &BoardDocument::contentChanged, this, &CropControls::refresh);
    barHost.installEventFilter(this);
}

void CropControls::start()
{
    const auto& selected = m_doc.state().selection.selectedId;
    // Cropping starts only when an object is selected and startCrop accepts it.
    if (selected && startCrop(m_doc, *selected))
        refresh();
}

void CropControls::apply()
{
    applyCrop(m_doc);
    refresh();
}

void CropControls::cancel()
{
    endCrop(m_doc);
    refresh();
}

void CropControls::refresh()
{
    const bool cropping = m_doc.state().crop.has_value();
    // The bar is changed only when its visibility differs from the crop state, so it is sized and
    // placed only as it appears.
    if (cropping != m_bar->isVisible()) {
        m_bar->setVisible(cropping);
        if (cropping) {
            m_bar->adjustSize();
            place();
            // Raising keeps the bar above the host's other children.
            m_bar->raise();
        }
    }
    // Without an actions row there is no button to update.
    if (!m_button)
        return;
    bool image = false;
    if (const auto& id = m_doc.state().selection.selectedId; id && !cropping) {
        for (const BoardObject& o : m_doc.content().objects) {
            if (o.id() == *id) {
                // The button shows only for an unlocked image that is selected while no crop is
                // running.
                image = o.type() == u"image" && !o.locked();
                break;
            }
        }
    }
    m_button->setVisible(image);
}

void CropControls::place()
{
    // Centres the bar 12 pixels below the host's top; a 400 wide bar on an 800 wide host sits at x
    // 200.
    m_bar->move((m_host.width() - m_bar->width()) / 2, 12);
}

bool CropControls::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_host && event->type() == QEvent::Resize && m_bar->isVisible())
        place();
    // The event still goes on to the host; the filter only watches it.
    return QObject::eventFilter(watched, event);
}

} // namespace brivo::board
