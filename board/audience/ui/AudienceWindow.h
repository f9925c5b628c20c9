// What the audience window shows: the page surface only, as the teacher's view scaled to
// this window, with live ink, previews, the laser, calculators and the black cover. It takes
// no input, shows no cursor, toast or tooltip, and never writes the notebook. It closes its
// top-level window when the teacher's window ends audience mode.
#pragma once

#include "board/audience/AudienceReceiver.h"
#include "board/audience/AudienceScene.h"
#include "common/Clock.h"

#include <QTimer>
#include <QWidget>

namespace brivo::board {

class AudienceWindow : public QWidget {
    Q_OBJECT
public:
    AudienceWindow(AudienceChannel& channel, const Clock& clock, QWidget* parent = nullptr);

    AudienceReceiver& receiver() { return m_receiver; }
    AudienceScene& scene() { return m_scene; }
    int framesPainted() const { return m_frames; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void laserFrame();

    AudienceReceiver m_receiver;
    AudienceScene m_scene;
    QTimer m_laserTimer;
    int m_frames = 0;
    bool m_started = false;
};

} // namespace brivo::board
