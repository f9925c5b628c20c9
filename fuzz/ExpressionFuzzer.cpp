// The function language of the graph drawer: compile, then evaluate at a few points.
#include "fuzz/FuzzSupport.h"
#include "mathtools/expr/CompiledFunction.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto f = brivo::mathtools::compileFunction(brivo::fuzz::text(data, size));
    if (!f.isValid())
        return 0;
    for (const double x : {-1e300, -2.5, -1.0, 0.0, 0.5, 1.0, 3.0, 1e300})
        (void)f(x);
    return 0;
}
