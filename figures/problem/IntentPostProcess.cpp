#include "figures/problem/IntentPostProcess.h"

namespace brivo::figures::problem {

void postProcessIntents(std::vector<Intent>& intents, const QString& problem)
{
    Q_UNUSED(intents);
    Q_UNUSED(problem);
}

} // namespace brivo::figures::problem
