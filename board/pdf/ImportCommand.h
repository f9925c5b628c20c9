// `brivo import doc.pdf [more files] --out notebook.brivo`: a backup of a new notebook made
// from PDF files and pictures, placed as the board's document import places them.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace brivo::board {

int runImportCommand(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace brivo::board
