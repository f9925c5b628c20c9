// The papers: every key with its desk, paper colour, dark flag, picker name and ruling.
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace brivo::board {

using RulingFn = void (*)(QPainter&, const QRectF& page);

struct PaperSpec {
    const char* key;
    QString name; // shown in the paper picker
    QColor desk;
    QColor paper;
    bool dark;
    bool inPicker; // `oxy` is only drawn, never offered
    RulingFn ruling;
};

// Every paper, in picker order (the hidden `oxy` last).
const std::vector<PaperSpec>& allPapers();

// The paper of a key; an unknown key is `ruled_margin`.
const PaperSpec& paperSpec(QStringView key);

} // namespace brivo::board
