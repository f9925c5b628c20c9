// The scroll track at the right edge of the board with its thumb: the thumb never gets
// shorter than 36 px, and the strip's end may rise to 85 % of the surface height.
#pragma once

#include <QWidget>

namespace brivo::board {

class BoardCanvas;

class ScrollTrack : public QWidget {
    Q_OBJECT
public:
    ScrollTrack(BoardCanvas& canvas, QWidget* parent = nullptr);
    void sync(); // thumb geometry from the viewport; written only when changed
    QWidget* thumb() const { return m_thumb; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent*) override { sync(); }

private:
    BoardCanvas& m_canvas;
    QWidget* m_thumb;
    bool m_dragging = false;
    double m_pressY = 0;
    double m_pressScroll = 0;
};

} // namespace brivo::board
