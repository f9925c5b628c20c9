// The controls of an image crop: the "Cắt xén hình ảnh" button beside the selection's actions
// while a picture is selected, and the crop bar while a crop runs ("Đặt lại", "Huỷ",
// "✓ Cắt ảnh").
#pragma once

#include <QObject>

class QLabel;
class QToolButton;
class QWidget;

namespace brivo::board {

class BoardDocument;

class CropControls : public QObject {
    Q_OBJECT
public:
    // barHost: the surface's pane (the bar floats over its top); actions: the selection's
    // action row, where the crop button goes.
    CropControls(BoardDocument& doc, QWidget& barHost, QWidget* actions, QObject* parent);

    void start();
    void apply();
    void cancel();
    void refresh();
    QWidget* bar() const { return m_bar; }
    QToolButton* cropButton() const { return m_button; }

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void place();

    BoardDocument& m_doc;
    QWidget& m_host;
    QWidget* m_bar;
    QToolButton* m_button = nullptr;
};

} // namespace brivo::board
