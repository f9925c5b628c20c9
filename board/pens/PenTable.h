// The 25 pens: id, picker name, width bucket and the colour of the picker's sample stroke.
#pragma once

#include <QString>

#include <vector>

namespace brivo::board {

enum class WidthBucket { Smooth, Fountain, Chalk, Highlighter };

struct PenSpec {
    const char* id;
    QString name;
    WidthBucket bucket;
    const char* previewColor; // "#111827" is the ink
    bool artBrush;
};

const std::vector<PenSpec>& allPens(); // writing pens first, then the art brushes
const PenSpec* findPen(QStringView id);
double defaultBucketWidth(WidthBucket b); // 2.5, 2.5, 4, 5

} // namespace brivo::board
