// Audience mode on the teacher's board: the side-bar button "Chiếu", the audience bar
// (freeze, black, stop) and the sending side of the channel. The host opens and closes the
// students' window; this class asks it through AudienceHostPort and makes the window's
// content (AudienceWindow) when the host asks for it.
#pragma once

#include "board/audience/AudienceSender.h"
#include "common/Clock.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QToolButton;
class QWidget;

namespace brivo::board {

class AudienceWindow;
class BoardDocument;
class WindowParts;

// The host's audience commands as the board sees them.
struct AudienceHostPort {
    // open_audience: done(failure text or empty, whether the window is on a separate screen).
    std::function<void(std::optional<int> monitor, std::function<void(const QString& failure, bool separate)> done)> open;
    // close_audience; errors are ignored.
    std::function<void()> close;
};

class AudienceMode : public QObject {
    Q_OBJECT
public:
    AudienceMode(WindowParts& parts, BoardDocument& doc, AudienceHostPort host, QObject* parent = nullptr);
    ~AudienceMode() override;

    // Starts audience mode (nothing when it is on): the channel opens, the host opens the
    // window (on `monitor` when given), the bar shows and the teacher is told where it went.
    void start(std::optional<int> monitor = std::nullopt);
    // Ends it: close goes to the students' window, the host closes it, the bar hides.
    void stop();
    void toggle();
    bool isOn() const { return m_sender.isOn(); }
    void setFrozen(bool frozen);
    void setBlack(bool black);

    // The content of a new audience window (the host wraps it in its top-level window).
    AudienceWindow* createWindow(QWidget* parent = nullptr);

    AudienceSender& sender() { return m_sender; }
    AudienceChannel& channel() { return m_channel; }
    QWidget* bar() const { return m_bar; }
    QToolButton* button() const { return m_button; }
    // Calculators shown to the students; the calculator panels install it.
    std::function<AudienceCalc()> calculators;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    class Source;
    void buildBar();
    void refresh();
    void placeBar();

    WindowParts& m_parts;
    BoardDocument& m_doc;
    AudienceHostPort m_host;
    SystemClock m_clock;
    AudienceChannel m_channel;
    std::unique_ptr<Source> m_source;
    AudienceSender m_sender;
    QToolButton* m_button = nullptr;
    QWidget* m_bar = nullptr;
    QLabel* m_status = nullptr;
    QToolButton* m_freeze = nullptr;
    QToolButton* m_black = nullptr;
    std::vector<QPointer<AudienceWindow>> m_windows; // made for the host, closed with this
    bool m_frameTickPosted = false;
    int m_openRequest = 0; // answers to an older start are ignored
};

} // namespace brivo::board
