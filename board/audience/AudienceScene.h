// The audience window's picture: the page surface as the teacher's view shows it, scaled to
// the audience's size, with the stroke being written, the line or shape preview, the laser,
// the open calculators and the black cover. No add-page button, no tool marks, no cursor.
// Caches of its own, so the teacher's caches are never invalidated by the audience.
#pragma once

#include "board/audience/AudienceReceiver.h"
#include "board/render/FrameCache.h"
#include "board/render/RenderCaches.h"
#include "board/render/Theme.h"

#include <QRect>
#include <QSize>

class QPainter;

namespace brivo::board {

class AudienceScene {
public:
    explicit AudienceScene(const AudienceReceiver& receiver) : m_receiver(receiver) {}

    void setTheme(Theme theme);
    Theme theme() const { return m_theme; }
    RenderCaches& caches() { return m_caches; }

    // Draws the whole picture for a surface of `size` logical pixels at `dpr`.
    void paint(QPainter& p, QSize size, double dpr);
    // Where calculator item i sits on a surface of `size`, scaled and kept inside it.
    static QRectF calcRect(const AudienceCalc& calc, size_t i, QSizeF size);

private:
    void paintCalculators(QPainter& p, QSizeF size);

    const AudienceReceiver& m_receiver;
    RenderCaches m_caches;
    FrameCache m_frame;
    Theme m_theme = Theme::Light;
    bool m_liveStroke = false;
    quint64 m_liveGeneration = 0;
    double m_lastDpr = 0;
    QSize m_lastSize;
};

} // namespace brivo::board
