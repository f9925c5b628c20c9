// The JSON reader under everything we load: it must answer every input with a value or an
// error, and a value it reads must write back to text it reads again.
#include "common/JsonParser.h"
#include "common/JsonWriter.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = brivo::fuzz::bytes(data, size);
    const brivo::JsonParseResult first = brivo::parseJson(input);
    if (!first.value)
        return 0;
    const QByteArray written = brivo::writeJson(*first.value);
    const brivo::JsonParseResult second = brivo::parseJson(written);
    if (!second.value)
        std::abort(); // what we write must read back
    return 0;
}
