// The problem-text engine: any text gives a figure or a reason, in bounded time.
#include "figures/problem/ProblemTextEngine.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)brivo::figures::problem::generateFromProblem(brivo::fuzz::text(data, size));
    return 0;
}
