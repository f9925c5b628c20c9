// A single picture placed on the page as a movable image object (the image button, drops of
// one picture, paste): sized to at most 760 × 480, kept on the paper, turned to match a
// turned page, one undo step. The widget then selects it and shows the toast.
#pragma once

#include "board/io/PictureFile.h"

#include <QString>

#include <optional>

namespace brivo::board {

class BoardDocument;

struct InsertPictureOptions {
    double viewCenterY = 0;      // the stored y 35 % down the view
    std::optional<double> width; // a requested width: centred on the page, shifted by `shift`
    double shift = 0;            // up to ±60, chosen by the caller
};

struct InsertedPicture {
    QString id;      // empty when nothing was added
    QString message; // the toast
};

InsertedPicture insertPicture(BoardDocument& doc, const Picture& picture, const InsertPictureOptions& options, qint64 nowMs);

} // namespace brivo::board
