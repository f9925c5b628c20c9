// A notebook's cover picture: page 1 drawn 300 × 420 as a JPEG data URL (quality 72).
// Safe to call on a worker thread.
#pragma once

#include "board/model/NotebookContent.h"

#include <QByteArray>

namespace brivo::library {

QByteArray notebookThumbnail(const board::NotebookContent& content);

} // namespace brivo::library
