// The cover designs of notebooks and folders, the blank-cover colours and folder accents.
#pragma once

#include <QColor>
#include <QString>

#include <vector>

namespace brivo::library {

struct CoverDesign {
    const char* key;
    QString name; // shown in the picker
};

// "none" first, then the eleven designed covers, in picker order.
const std::vector<CoverDesign>& coverDesigns();
// The cover proposed for the n-th new item: the (n mod 11) + 1-th designed cover.
QString proposedCover(int n);
// A notebook without cover picture or design: colour by its position in the index.
QColor blankCoverColor(int indexPosition);
QColor folderAccent(const QString& cover);

} // namespace brivo::library
