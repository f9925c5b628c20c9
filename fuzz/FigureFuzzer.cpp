// Figure code as a figure object holds it: compiled line by line, then drawn into a small
// image in the 3D and the flat view.
#include "figures/language/FigureCompiler.h"
#include "figures/view/FigureRenderer.h"
#include "fuzz/FuzzSupport.h"

#include <QImage>
#include <QPainter>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    brivo::fuzz::ensureGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto figure = brivo::figures::compileFigureCode(brivo::fuzz::text(data, size));
    QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (const bool mode3 : {true, false}) {
        brivo::figures::FigureViewState view;
        view.mode3 = mode3;
        brivo::figures::renderCompiledFigure(painter, figure, view, QRectF(0, 0, 160, 120));
    }
    return 0;
}
