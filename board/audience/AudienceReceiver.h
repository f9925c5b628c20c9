// The audience window's side: says hello until the teacher's window answers, then keeps
// what the students see: the notebook of the last board, the teacher's last good view, the
// stroke being written (kept after it ends until the next board, so nothing flickers), the
// laser trails, the black cover and the open calculators. It never writes anything back.
#pragma once

#include "board/audience/AudienceChannel.h"
#include "board/render/LaserTrail.h"
#include "board/render/ViewTransform.h"
#include "common/Clock.h"

#include <QPointer>
#include <QRectF>
#include <QTimer>

#include <memory>
#include <optional>

namespace brivo::board {

class AudienceReceiver : public QObject {
    Q_OBJECT
public:
    static constexpr int kHelloRepeatMs = 1500;
    // A stroke kept without its own description is drawn with the smooth pen.
    static constexpr double kDefaultStrokeWidth = 2.5;

    AudienceReceiver(AudienceChannel& channel, const Clock& clock, QObject* parent = nullptr);

    // Attaches to the channel and says hello, again every 1.5 s until the first view.
    void start();
    bool showing() const { return m_showing; }
    int hellosSent() const { return m_hellos; }

    const NotebookContent& content() const { return *m_content; }
    // Bumped by every board taken.
    quint64 contentGeneration() const { return m_generation; }
    // The teacher's last view with usable sizes; none before the first.
    const std::optional<AudienceView>& mainView() const { return m_main; }
    // The stroke being written (or just finished), or the line or shape being drawn.
    const BoardObject* preview() const { return m_preview.isNull() ? nullptr : &m_preview; }
    bool previewIsStream() const { return !m_streamId.isEmpty() && !m_preview.isNull(); }
    const std::vector<LaserTrail>& laser() const { return m_laser; }
    std::vector<LaserTrail>& laser() { return m_laser; }
    bool black() const { return m_black; }
    const AudienceCalc& calc() const { return m_calc; }
    double nowMs() const { return double(m_clock.nowMs()); }

    // When the last message only added points to the stroke being written, with nothing else
    // changed: the part of the page (stored coordinates) those points and the stroke's
    // end around them cover. A window then redraws that part only.
    const std::optional<QRectF>& strokeGrowth() const { return m_growth; }

    // How a surface of `size` shows the teacher's view: zoom scaled by
    // k = min(width / w, height / h), the teacher's vertical centre kept at the centre.
    ViewTransform transformFor(QSizeF size, double dpr = 1) const;

    // Handles one message (the channel calls it; tests may too).
    void handle(const AudienceMessage& m);

signals:
    // After every message: the picture may have changed.
    void changed();
    // The teacher's window ended audience mode.
    void closeRequested();

private:
    void takeBoard(const AudienceMessage& m);
    void takeView(const AudienceView& v);
    void sayHello();

    QPointer<AudienceChannel> m_channel; // the teacher's side may go first
    const Clock& m_clock;
    QTimer m_helloTimer;
    int m_hellos = 0;
    bool m_showing = false;
    std::shared_ptr<const NotebookContent> m_content;
    quint64 m_generation = 0;
    std::optional<AudienceView> m_main;
    BoardObject m_preview;
    QString m_streamId;
    bool m_streamLive = false; // the last view carried the stroke: it is still being written
    JsonObject m_streamMeta;
    JsonArray m_streamPts;
    std::vector<LaserTrail> m_laser;
    std::optional<QRectF> m_growth;
    bool m_black = false;
    AudienceCalc m_calc;
};

// The same arithmetic on its own: the transform of `main` shown on a surface of `size`.
ViewTransform audienceTransform(const AudienceView& main, QSizeF size, double dpr);

} // namespace brivo::board
