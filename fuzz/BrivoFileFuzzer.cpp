// A .brivo file as the program opens it: the JSON, the shape of the backup, then the first
// page of each notebook drawn small, as the library's thumbnails and `brivo render` do.
#include "board/io/BrivoBackup.h"
#include "board/render/SceneRenderer.h"
#include "common/JsonParser.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    brivo::fuzz::ensureGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const brivo::JsonParseResult parsed = brivo::parseJson(brivo::fuzz::bytes(data, size));
    if (!parsed.value)
        return 0;
    const auto contents = brivo::board::readBackup(*parsed.value, QStringLiteral("fuzz"));
    if (!contents)
        return 0;
    for (const auto& notebook : contents->notebooks) {
        if (notebook.board && notebook.board->pageCount > 0)
            (void)brivo::board::renderPageImage(*notebook.board, 0, 0.2, brivo::board::Theme::Light);
    }
    return 0;
}
