// `brivo export FILE --pdf out.pdf` and `brivo export FILE --png out.png --page N`: a notebook
// file (snapshot or backup) as the board's PDF or as a picture of one page, without a window.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace brivo::board {

int runExportCommand(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace brivo::board
