// The board area of the window: the surface and its scroll track, the toast line and the save
// badge. It also makes the zoom pill and the page indicator, which the window places.
#pragma once

#include "board/model/BoardDocument.h"

#include <QWidget>

class QLabel;
class QToolButton;
class QTimer;

namespace brivo::board {

class BoardCanvas;
class ScrollTrack;

class BoardPane : public QWidget {
    Q_OBJECT
public:
    static constexpr int kToastMs = 2300;

    explicit BoardPane(BoardDocument& doc, QWidget* parent = nullptr);

    BoardCanvas& canvas() { return *m_canvas; }
    void showToast(const QString& text);
    void setSaveStatus(const QString& text); // empty hides the badge
    QWidget* zoomPill() const { return m_zoomPill; }
    QLabel* pageIndicator() const { return m_pageIndicator; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void syncViewportTexts();
    void placeOverlays();
    QToolButton* makeZoomButton(const char* id, const QString& text, const QString& tip);

    BoardDocument& m_doc;
    QWidget* m_container;
    BoardCanvas* m_canvas;
    ScrollTrack* m_track;
    QWidget* m_zoomPill;
    QToolButton* m_zoomOut;
    QToolButton* m_zoomReset;
    QToolButton* m_zoomIn;
    QLabel* m_pageIndicator;
    QLabel* m_toast;
    QLabel* m_saveStatus;
    QTimer* m_toastTimer;
};

} // namespace brivo::board
