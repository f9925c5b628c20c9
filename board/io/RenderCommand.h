// `brivo render FILE --page N --out page.png [--scale S] [--theme light|dark]`: one page of a
// notebook file as a PNG picture, exactly as the board draws it, without a window.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace brivo::board {

int runRenderCommand(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace brivo::board
