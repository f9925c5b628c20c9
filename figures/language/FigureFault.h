// The error of one line of figure code: thrown inside the compiler, caught per line.
#pragma once

#include <QString>

namespace brivo::figures {

struct FigureFault {
    QString message; // Vietnamese, shown after "Dòng n: "
};

} // namespace brivo::figures
