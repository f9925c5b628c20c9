// The `calc` and `function` verbs of the command line: the calculator and the function
// engine without a window, for teachers preparing exercises and for scripts.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace brivo::mathtools {

/// args: the arguments after the verb, e.g. {"--solve", "2x^2-3x-5=0"}. Results go to out,
/// messages (Vietnamese, or the calculator's own error text) to err. Exit status: 0 success,
/// 1 an error of the engine, 2 unusable arguments. `--help` prints the usage, status 0.
int runCalcCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int runFunctionCommand(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace brivo::mathtools
