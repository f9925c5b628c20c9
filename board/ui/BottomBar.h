// The contextual bar under the surface: the tool tag and the sections that apply to the
// active tool or the selection, in a fixed order with separators; hidden when none applies.
#pragma once

#include "board/modes/BottomBarModel.h"

#include <QHash>
#include <QWidget>

#include <vector>

#include <functional>

class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QSlider;
class QToolButton;

namespace brivo::board {

class BoardCanvas;
class BoardDocument;
class ColourPanel;
class StyleControls;

class BottomBar : public QWidget {
    Q_OBJECT
public:
    BottomBar(BoardDocument& doc, BoardCanvas& canvas, StyleControls& style, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* e) override;

public:
    // Rebuilds the sections when the tool, the selection or a setting changed.
    void refresh();
    // The clickable tag of pens outside the main four opens the pen picker.
    std::function<void()> openPenPicker;
    const BarLayout& layoutShown() const { return m_layout; }
    ColourPanel& colourPanel() { return *m_colourPanel; }

private:
    QWidget* addSection(const char* id);
    QToolButton* addChoice(QWidget* section, const QString& text, const QString& tip, std::function<void()> act,
                           const char* id = nullptr);
    void buildColours();
    void buildLineEnds();
    void buildDash();
    void buildOpacity();
    void buildEraser();
    void buildLaser();
    void buildLasso();
    void buildWidth();
    void buildSelectionActions();
    void buildShapeActions(QWidget* section);
    void fitActions();
    void buildMultiActions(QWidget* lasso);
    void showValues();
    BarContext context() const;
    QString stateKey() const;

    BoardDocument& m_doc;
    BoardCanvas& m_canvas;
    StyleControls& m_style;
    QHBoxLayout* m_row;
    QToolButton* m_tag;
    QHash<BarSection, QWidget*> m_sections;
    QList<QWidget*> m_separators;
    QList<QPair<QString, QToolButton*>> m_swatches;
    QToolButton* m_customColour = nullptr;
    ColourPanel* m_colourPanel = nullptr;
    QString m_customValue = QStringLiteral("#0284c7");
    QHash<QString, QToolButton*> m_dash, m_arrow, m_laserColour, m_lassoMode;
    QList<QPair<double, QToolButton*>> m_opacity, m_eraserSize, m_laserSize;
    QToolButton* m_eraseArea = nullptr;
    QToolButton* m_eraseWhole = nullptr;
    QLabel* m_lassoLabel = nullptr;
    QList<QToolButton*> m_lassoModeButtons;
    QWidget* m_multiActions = nullptr;
    QLabel* m_widthLabel = nullptr;
    QLabel* m_widthValue = nullptr;
    QSlider* m_slider = nullptr;
    QToolButton* m_textbook = nullptr;
    QToolButton* m_shapeAngles = nullptr;
    struct Shortened {
        QToolButton* button;
        QString full, compact;
    };
    std::vector<Shortened> m_shortened; // selection actions with a short form
    QList<QToolButton*> m_shapeActions; // "Đỉnh" and "Chuẩn"
    BarLayout m_layout;
    QString m_shownKey;
    bool m_settingSlider = false;
    quint64 m_contentRevision = 0;
};

} // namespace brivo::board
