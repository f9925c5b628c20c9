/*
 * Builds the board area. A container lays the canvas, which takes all spare width, beside its
 * scroll track, and the overlays float above as free children placed by hand. The zoom buttons
 * call the canvas, and its viewportChanged signal refreshes the zoom percentage and the page
 * indicator. The document's toast signal shows a timed message, and setSaveStatus shows or hides a
 * badge. Every change of overlay text, and every resize of the pane, ends in placeOverlays,
 * because the positions depend on the overlays' current sizes.
 */
#include "board/ui/BoardPane.h"

#include "board/ui/BoardCanvas.h"
#include "board/ui/ScrollTrack.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace brivo::board {

BoardPane::BoardPane(BoardDocument& doc, QWidget* parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("boardPane"));
    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("canvasContainer"));
    m_canvas = new BoardCanvas(doc, m_container);
    m_track = new ScrollTrack(*m_canvas, m_container);
    auto* row = new QHBoxLayout(m_container);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_canvas, 1);
    row->addWidget(m_track);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_container);

    m_zoomPill = new QWidget(this);
    m_zoomPill->setObjectName(QStringLiteral("zoomPill"));
    m_zoomPill->setAttribute(Qt::WA_StyledBackground);
    auto* pill = new QHBoxLayout(m_zoomPill);
    pill->setContentsMargins(6, 2, 6, 2);
    pill->setSpacing(2);
    m_zoomOut = makeZoomButton("btnZoomOut", QStringLiteral("−"), QStringLiteral("Thu nhỏ trang vở (Ctrl+-)"));
    m_zoomReset = makeZoomButton("btnZoomReset", QStringLiteral("100%"), QStringLiteral("Tỷ lệ vừa trang vở (Ctrl+0)"));
    m_zoomIn = makeZoomButton("btnZoomIn", QStringLiteral("+"), QStringLiteral("Phóng to trang vở (Ctrl++)"));
    // The page indicator is not added to the pill layout; it stays a child of the pane for the
    // window to place.
    m_pageIndicator = new QLabel(this);
    m_pageIndicator->setObjectName(QStringLiteral("pageIndicator"));
    m_pageIndicator->setTextFormat(Qt::PlainText);
    for (QToolButton* b : {m_zoomOut, m_zoomReset, m_zoomIn})
        pill->addWidget(b);

    m_toast = new QLabel(this);
    m_toast->setObjectName(QStringLiteral("toastMsg"));
    m_toast->setTextFormat(Qt::PlainText);
    // Mouse events pass through the toast, so it never blocks input to the canvas beneath it.
    m_toast->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_toast->setText(QStringLiteral("Sẵn sàng viết bài!"));
    m_toast->hide();
    m_toastTimer = new QTimer(this);
    m_toastTimer->setSingleShot(true);
    // The timer is single shot and is restarted by each showToast, so a newer toast stays up a
    // full kToastMs from when it appeared.
    m_toastTimer->setInterval(kToastMs);
    connect(m_toastTimer, &QTimer::timeout, m_toast, &QWidget::hide);

    m_saveStatus = new QLabel(this);
    m_saveStatus->setObjectName(QStringLiteral("saveStatus"));
    m_saveStatus->setTextFormat(Qt::PlainText);
    m_saveStatus->hide();

    // Each click scales by 1.15 about the surface centre. Zoom out divides by the same factor, so
    // from 100% it reaches about 86.96%, shown as 87%.
    connect(m_zoomOut, &QToolButton::clicked, this, [this] { m_canvas->zoomBy(1 / 1.15); });
    connect(m_zoomIn, &QToolButton::clicked, this, [this] { m_canvas->zoomBy(1.15); });
    connect(m_zoomReset, &QToolButton::clicked, this, [this] { m_canvas->resetZoom(); });
    // The zoom and history keys are the board window's (its key table).
    connect(m_canvas, &BoardCanvas::viewportChanged, this, &BoardPane::syncViewportTexts);
    connect(&m_doc, &BoardDocument::toast, this, &BoardPane::showToast);
    setStyleSheet(
        QStringLiteral("#toastMsg { background: rgba(17,24,39,0.9); color: white; border-radius: 10px; padding: 8px 16px; }"
                       "#saveStatus { background: #fef3c7; color: #92400e; border-radius: 8px; padding: 4px 10px; }"
                       "#vScrollTrack { background: transparent; }"
                       "#vScrollThumb { background: rgba(100,116,139,0.45); border-radius: 4px; }"));
    // Fills the texts once, because no viewportChanged has fired yet.
    syncViewportTexts();
}

QToolButton* BoardPane::makeZoomButton(const char* id, const QString& text, const QString& tip)
{
    auto* b = new QToolButton(m_zoomPill);
    b->setObjectName(QString::fromLatin1(id));
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

void BoardPane::syncViewportTexts()
{
    // The label shows the rounded zoom as a percentage, for example 1.15 gives 115%. Each text is
    // set only when it differs, so an unchanged text is not set again on every scroll step.
    const QString zoomText = QString::number(std::lround(m_canvas->viewport().zoom() * 100)) + u'%';
    if (m_zoomReset->text() != zoomText)
        m_zoomReset->setText(zoomText);
    // The page index is zero-based, so the first page reads as 1 of pageCount.
    const QString page = QStringLiteral("Trang %1 / %2").arg(m_canvas->currentPageIndex() + 1).arg(m_doc.content().pageCount);
    if (m_pageIndicator->text() != page)
        m_pageIndicator->setText(page);
    // The reset button's width can change with its text, so the overlays are placed again.
    placeOverlays();
}

void BoardPane::showToast(const QString& text)
{
    m_toast->setText(text);
    m_toast->adjustSize();
    m_toast->show();
    m_toast->raise();
    placeOverlays();
    m_toastTimer->start();
}

void BoardPane::setSaveStatus(const QString& text)
{
    m_saveStatus->setText(text);
    m_saveStatus->setVisible(!text.isEmpty());
    // The badge is sized before it is placed, so its new text fits.
    m_saveStatus->adjustSize();
    placeOverlays();
}

void BoardPane::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    placeOverlays();
}

void BoardPane::placeOverlays()
{
    // Once a window reparents the pill, the window positions it and the pane leaves it alone.
    // Otherwise the pill sits 24 px from the right edge and 16 px from the bottom.
    if (m_zoomPill->parentWidget() == this) { // not placed by a window
        m_zoomPill->adjustSize();
        m_zoomPill->move(width() - m_zoomPill->width() - 24, height() - m_zoomPill->height() - 16);
        m_zoomPill->raise();
    }
    // The toast is centred 24 px above the bottom edge, and the badge is pinned 16 px in from the
    // top left.
    m_toast->move((width() - m_toast->width()) / 2, height() - m_toast->height() - 24);
    m_saveStatus->move(16, 16);
    m_saveStatus->raise();
}

} // namespace brivo::board
