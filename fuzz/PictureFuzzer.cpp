// A picture handed to the import or pasted: recognised, decoded within bounds and encoded
// as the data URL an image object stores.
#include "board/io/PictureFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    brivo::fuzz::ensureGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)brivo::board::pictureFromBytes(brivo::fuzz::bytes(data, size));
    return 0;
}
