// The notebook snapshot reader: any text gives a notebook or a refusal, and a notebook we
// accept writes a snapshot that reads back to the same text.
#include "board/model/Snapshot.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto content = brivo::board::parseSnapshot(brivo::fuzz::bytes(data, size));
    if (!content)
        return 0;
    const QByteArray written = brivo::board::serializeBoard(*content);
    const auto again = brivo::board::parseSnapshot(written);
    if (!again || brivo::board::serializeBoard(*again) != written)
        std::abort(); // the snapshot we write must read back unchanged
    return 0;
}
