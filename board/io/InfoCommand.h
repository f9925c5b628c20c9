// `brivo info FILE [--snapshot] [--json]`: what a notebook file holds, without a window.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace brivo::board {

// args: what follows the verb. Exit status 0, or 2 for unusable input.
int runInfoCommand(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace brivo::board
