/*
 * Connects the teacher's board to the students' window. The nested Source lets AudienceSender read
 * the document content, the canvas viewport, the stroke being drawn, the laser trails, the gesture
 * state and the calculators. The sender writes into the AudienceChannel that every AudienceWindow
 * made by createWindow reads. The constructor adds the side-bar toggle and the floating bar, turns
 * document and viewport signals into send requests, and filters canvas and pane events. start asks
 * the host to open the window and checks its later answer against m_openRequest; every control
 * changes the sender first and then refresh redraws the bar from the sender's state.
 */
#include "board/audience/ui/AudienceMode.h"

#include "board/audience/ui/AudienceWindow.h"
#include "board/model/BoardDocument.h"
#include "board/ui/BoardCanvas.h"
#include "board/ui/BoardPane.h"
#include "board/ui/SideBar.h"
#include "board/ui/WindowParts.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace brivo::board {

// The teacher's board as the sender reads it.
class AudienceMode::Source : public AudienceSource {
public:
    // Holds a reference to the mode that owns it through m_source, so it lives exactly as long as
    // the mode.
    Source(AudienceMode& mode) : m_mode(mode) {}

    const NotebookContent& content() const override { return m_mode.m_doc.content(); }
    // A snapshot of the teacher's framing: the canvas size in pixels, the viewport zoom, vertical
    // scroll and horizontal pan offset, and the current page index. The receiver refits this to
    // its own window size.
    AudienceView currentView() override
    {
        BoardCanvas& canvas = m_mode.m_parts.canvas();
        const Viewport& vp = canvas.viewport();
        AudienceView v;
        v.w = canvas.width();
        v.h = canvas.height();
        v.zoom = vp.zoom();
        v.scrollY = vp.scrollY();
        v.panXOffset = vp.panXOffset();
        v.curPage = canvas.currentPageIndex();
        return v;
    }
    // The stroke still in progress is the overlay tool's draft; with no overlay tool there is
    // nothing live to show.
    const BoardObject* drawing() override
    {
        Tool* tool = m_mode.m_parts.canvas().router().overlayTool();
        return tool ? tool->draft() : nullptr;
    }
    // Hands out a pointer to the canvas tool context's own vector rather than a copy, so the
    // sender sees trails as they change.
    const std::vector<LaserTrail>* laser() override { return &m_mode.m_parts.canvas().toolContext().laserTrails; }
    // Wall-clock milliseconds since the epoch, returned as a double.
    double nowMs() override { return double(QDateTime::currentMSecsSinceEpoch()); }
    bool pointerActive() override { return m_mode.m_doc.gestureActive(); }
    // When no panel has installed the callback, the students get an empty AudienceCalc.
    AudienceCalc calculators() override { return m_mode.calculators ? m_mode.calculators() : AudienceCalc{}; }

private:
    AudienceMode& m_mode;
};

// Members initialise in declaration order: m_channel and m_source come before m_sender, so the
// sender is built from an existing Source and channel.
AudienceMode::AudienceMode(WindowParts& parts, BoardDocument& doc, AudienceHostPort host, QObject* parent)
    : QObject(parent), m_parts(parts), m_doc(doc), m_host(std::move(host)), m_source(std::make_unique<Source>(*this)),
      m_sender(*m_source, m_channel)
{
    m_button = parts.sideBar().addButton(SideBar::Display, QStringLiteral("btnShowMenu"), QStringLiteral("Chiếu"),
                                         QStringLiteral("Chiếu cho học sinh: màn chiếu chỉ hiện trang bảng và máy tính (F5)"),
                                         [this] { toggle(); });
    // Checkable so that refresh can show whether audience mode is on.
    m_button->setCheckable(true);
    buildBar();
    BoardCanvas& canvas = parts.canvas();
    // The sender only records these requests; it decides itself when to send content or view.
    connect(&doc, &BoardDocument::contentChanged, this, [this] { m_sender.requestContent(); });
    connect(&doc, &BoardDocument::viewChanged, this, [this] { m_sender.requestView(); });
    connect(&canvas, &BoardCanvas::viewportChanged, this, [this] { m_sender.requestView(); });
    // The canvas is filtered for paints and pointer releases, and the pane for resizes that move
    // the bar.
    canvas.installEventFilter(this);
    parts.pane().installEventFilter(this);
    // Brings the button and bar in line with the sender, which is off at this point, so the bar
    // stays hidden.
    refresh();
}

AudienceMode::~AudienceMode()
{
    // The sender is stopped before the windows close. The QPointer check skips any window Qt has
    // already deleted.
    m_sender.stop();
    for (const QPointer<AudienceWindow>& w : m_windows)
        if (w)
            w->window()->close();
}

void AudienceMode::buildBar()
{
    // The bar floats over the pane as a child outside any layout; placeBar gives it its position.
    m_bar = new QWidget(&m_parts.pane());
    m_bar->setObjectName(QStringLiteral("audBar"));
    m_bar->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(m_bar);
    row->setContentsMargins(12, 6, 8, 6);
    row->setSpacing(8);
    m_status = new QLabel(m_bar);
    m_status->setObjectName(QStringLiteral("audStatus"));
    // Plain text, so the status strings are never read as rich text.
    m_status->setTextFormat(Qt::PlainText);
    row->addWidget(m_status);
    auto button = [this, row](const char* id, const QString& text, const QString& tip) {
        auto* b = new QToolButton(m_bar);
        b->setObjectName(QLatin1String(id));
        b->setText(text);
        b->setToolTip(tip);
        // NoFocus keeps keyboard focus on the board when a bar button is clicked.
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
        return b;
    };
    m_freeze = button("audFreeze", QStringLiteral("⏸ Giữ hình"),
                      QStringLiteral("Học sinh thấy hình đứng yên trong lúc thầy cô vẽ, chuẩn bị"));
    m_freeze->setCheckable(true);
    // The new state comes from the sender, not from the button's checked flag, and refresh then
    // sets the flag back from the sender.
    connect(m_freeze, &QToolButton::clicked, this, [this] { setFrozen(!m_sender.frozen()); });
    m_black = button("audBlack", QStringLiteral("⬛ Màn đen"), QStringLiteral("Màn chiếu tối đen"));
    m_black->setCheckable(true);
    connect(m_black, &QToolButton::clicked, this, [this] { setBlack(!m_sender.black()); });
    QToolButton* stopButton = button("audStop", QStringLiteral("✕ Dừng chiếu"), QString());
    connect(stopButton, &QToolButton::clicked, this, &AudienceMode::stop);
    // Hidden until refresh sees the sender on.
    m_bar->hide();
}

void AudienceMode::refresh()
{
    const bool on = m_sender.isOn();
    m_button->setChecked(on);
    m_freeze->setChecked(m_sender.frozen());
    m_freeze->setText(m_sender.frozen() ? QStringLiteral("▶ Chiếu tiếp") : QStringLiteral("⏸ Giữ hình"));
    m_black->setChecked(m_sender.black());
    // Black is tested first, so it wins over frozen in the status text.
    if (m_sender.black())
        m_status->setText(QStringLiteral("⬛ Học sinh đang thấy màn đen"));
    else if (m_sender.frozen())
        m_status->setText(QStringLiteral("⏸ Học sinh đang thấy hình đứng yên"));
    else
        m_status->setText(QStringLiteral("📺 Đang chiếu cho học sinh"));
    m_bar->setVisible(on);
    // placeBar runs after setVisible because it does nothing while the bar is hidden.
    placeBar();
}

void AudienceMode::placeBar()
{
    if (!m_bar->isVisible())
        return;
    m_bar->adjustSize();
    const QWidget& pane = m_parts.pane();
    // Centred horizontally 12 px below the top, clamped to x = 0 when the bar is wider than the
    // pane; for example, a 1280 px pane and a 400 px bar give x = 440.
    m_bar->move(std::max(0, (pane.width() - m_bar->width()) / 2), 12);
    m_bar->raise();
}

void AudienceMode::start(std::optional<int> monitor)
{
    if (m_sender.isOn())
        return;
    // The sender starts and the bar appears before the host is asked, so the bar is up even while
    // the host answer is pending.
    m_sender.start();
    refresh();
    // Each start takes a new number, and stop or a failure raise it again, so only the latest
    // start's answer acts.
    const int request = ++m_openRequest;
    auto answered = [this, request, guard = QPointer<AudienceMode>(this)](const QString& failure, bool separate) {
        // The guard is checked first, so after the mode is destroyed an answer returns without
        // touching any member.
        if (!guard || request != m_openRequest || !m_sender.isOn())
            return;
        // A non-empty failure text or a missing open function both undo the start: the pending
        // request is invalidated, the sender stops and the bar hides.
        if (!failure.isEmpty() || !m_host.open) {
            m_parts.pane().showToast(QStringLiteral("Không mở được cửa sổ màn chiếu"));
            ++m_openRequest;
            m_sender.stop();
            refresh();
            return;
        }
        m_parts.pane().showToast(
            separate ? QStringLiteral("Đã mở màn chiếu trên máy chiếu: học sinh chỉ thấy trang bảng")
                     : QStringLiteral("Đã mở cửa sổ màn chiếu: kéo cửa sổ đó sang máy chiếu rồi bấm toàn màn hình "
                                      "(hoặc cắm máy chiếu rồi mở lại)"));
    };
    // Without a host open function the answer comes at once with a failure text, so it takes the
    // same failure path.
    if (m_host.open)
        m_host.open(monitor, answered);
    else
        answered(QStringLiteral("no host"), false);
}

void AudienceMode::stop()
{
    if (!m_sender.isOn())
        return;
    // Invalidates any answer still pending from the host.
    ++m_openRequest;
    m_sender.stop(); // the students' window closes itself on the close message
    // The host close function is optional; the close message from the sender already reaches the
    // window.
    if (m_host.close)
        m_host.close();
    refresh();
}

void AudienceMode::toggle()
{
    if (m_sender.isOn())
        stop();
    else
        start();
}

void AudienceMode::setFrozen(bool frozen)
{
    m_sender.setFrozen(frozen);
    refresh();
}

void AudienceMode::setBlack(bool black)
{
    m_sender.setBlack(black);
    refresh();
}

AudienceWindow* AudienceMode::createWindow(QWidget* parent)
{
    // The window shares this mode's channel and clock, and takes the canvas theme once, when it is
    // made.
    auto* w = new AudienceWindow(m_channel, m_clock, parent);
    w->scene().setTheme(m_parts.canvas().theme());
    // Dead pointers are dropped first, so the list does not grow as windows are opened and closed.
    std::erase_if(m_windows, [](const QPointer<AudienceWindow>& p) { return !p; });
    m_windows.emplace_back(w);
    return w;
}

bool AudienceMode::eventFilter(QObject* watched, QEvent* e)
{
    // Pane events only move the bar. The filter returns false in every case, so the watched
    // widgets still get all their events.
    if (watched == &m_parts.pane()) {
        if (e->type() == QEvent::Resize)
            placeBar();
        return false;
    }
    // While audience mode is off, canvas events are not watched.
    if (!m_sender.isOn())
        return false;
    switch (e->type()) {
    case QEvent::Paint:
        // The teacher's frame is being drawn: the pending view follows right after it.
        if (m_sender.viewPending() && !m_frameTickPosted) {
            m_frameTickPosted = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_frameTickPosted = false;
                    m_sender.frameTick();
                },
                Qt::QueuedConnection);
        }
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::TabletRelease:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        // After the board has handled the release (the stroke is in the notebook).
        QMetaObject::invokeMethod(
            this, [this] { m_sender.interactionEnded(); }, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return false;
}

} // namespace brivo::board
