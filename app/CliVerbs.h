// The verbs of the command line that run without a window.
#pragma once

#include <QString>

namespace brivo::app {

// True when the first argument asks for a verb, the version or the help.
bool isCliInvocation(const QString& firstArg);
int runCli(int argc, char** argv);

} // namespace brivo::app
