// The problem-text engine: any text gives a figure or a reason, in bounded time.
#include "figures/problem/ProblemTextEngine.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The rule catalogue is compiled on first use, once per process: do it before the clock of
    // the first input starts, so that the time-out measures reading a text, not the start-up.
    (void)brivo::figures::problem::generateFromProblem(QStringLiteral("Cho tam giác ABC."));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)brivo::figures::problem::generateFromProblem(brivo::fuzz::text(data, size));
    return 0;
}
