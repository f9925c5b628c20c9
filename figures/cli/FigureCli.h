// The `figure` command-line verb: draws figure code into a PNG or lists its points and segments.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace brivo::figures {

// args: the arguments after the verb, e.g. {"--code", "fig.txt", "--out", "fig.png", "--size", "800,600"}.
// Results on out, Vietnamese messages on err; per-line compile errors ("Dòng n: …") on err.
// Exit status: 0 success, 1 nothing compiled, 2 unusable arguments or unreadable file. `--help`: usage, 0.
// Drawing text needs a QGuiApplication.
int runFigureCommand(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace brivo::figures
