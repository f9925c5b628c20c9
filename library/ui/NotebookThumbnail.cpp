/*
 * Draws page index 0 in the light theme at one third scale, forces it to 300 × 420, and encodes it
 * as a JPEG at quality 72 behind a data-URL prefix. It returns an empty array if rendering or
 * encoding fails.
 */
#include "library/ui/NotebookThumbnail.h"

#include "board/render/SceneRenderer.h"

#include <QBuffer>
#include <QImageWriter>

namespace brivo::library {

QByteArray notebookThumbnail(const board::NotebookContent& content)
{
    constexpr double kScale = 300.0 / 900.0;
    QImage page = board::renderPageImage(content, 0, kScale, board::Theme::Light);
    if (page.isNull())
        return {};
    // Pages whose render is not exactly 300 × 420 are stretched to it without keeping the aspect
    // ratio.
    if (page.size() != QSize(300, 420))
        page = page.scaled(300, 420, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(72);
    if (!writer.write(page.convertToFormat(QImage::Format_RGB32)))
        return {};
    return QByteArrayLiteral("data:image/jpeg;base64,") + jpeg.toBase64();
}

} // namespace brivo::library
