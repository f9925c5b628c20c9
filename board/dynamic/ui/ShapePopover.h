// The catalogue popovers of the side bar: "popover2D" (plane shapes) and "popover3D"
// (solids). Each card picks a shape; the check box sets whether new shapes of that kind show
// their vertex names. The window connects shapeChosen to pickDynamicShape and the "shape" tool.
#pragma once

#include <QFrame>

class QCheckBox;
class QHBoxLayout;

namespace brivo::board {

class ShapePopover : public QFrame {
    Q_OBJECT
public:
    // solids: the 3D catalogue ("popover3D", check box "chk3DLabels"), else the 2D one.
    explicit ShapePopover(bool solids, QWidget* parent = nullptr);

    void setLabelsChecked(bool on);
    bool labelsChecked() const;
    // Shows the popover 8 px below the button, centred on it and kept 8 px inside the window and
    // 8 px right of `clearLeft` (the side column's edge), or hides it when it is already showing.
    void toggleBelow(QWidget* button, int clearLeft = 0);

signals:
    void shapeChosen(const QString& subtype);
    // One of the tools that work on placed shapes: point_builder, segment_builder, angle_builder.
    void toolChosen(const QString& toolId);
    void labelsToggled(bool on);

private:
    QHBoxLayout* buildToolRow();

    QCheckBox* m_labels = nullptr;
};

} // namespace brivo::board
