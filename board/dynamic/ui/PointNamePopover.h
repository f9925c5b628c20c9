// "popoverPointLabel": the name chips of the point tool (M, N, P, H, K, I, G, E, A, B, C, D, S, O).
#pragma once

#include <QFrame>

namespace brivo::board {

class PointNamePopover : public QFrame {
    Q_OBJECT
public:
    explicit PointNamePopover(QWidget* parent = nullptr);

    static QStringList chipNames();

signals:
    void nameChosen(const QString& name);
};

} // namespace brivo::board
