// A PDF handed to the import: opened from bytes, every page measured, the first pages
// rasterised small. Poppler does the parsing; this checks our side of it (bounds, sizes,
// pages that fail to draw).
#include "board/pdf/PdfDocument.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    brivo::fuzz::ensureGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto opened = brivo::board::openPdfBytes(brivo::fuzz::bytes(data, size));
    if (!opened.doc)
        return 0;
    const int pages = opened.doc->pageCount();
    for (int i = 0; i < pages && i < 64; ++i)
        (void)opened.doc->pageSizePt(i);
    for (int i = 0; i < pages && i < 2; ++i) {
        const QSizeF size = opened.doc->pageSizePt(i);
        if (!size.isEmpty())
            (void)opened.doc->renderPage(i, brivo::board::boundedRasterScale(size, 0.1));
    }
    return 0;
}
