/*
 * Reads a picture on first use, from the document's stored bytes or from a file beside it, and
 * keeps the result for measuring and painting.
 */
#include "display/document/illustration.h"

#include "codec/errors.h"
#include "codec/streams.h"
#include "display/printing.h"
#include "filterkit/sniffer.h"

namespace glancer::document {

namespace {

std::optional<display::Drawing> readDrawing(IoObject& source)
{
    OpenPicture picture(FormatSniffer(source), source);
    display::Drawing drawing = display::Drawing::read(picture);
    // An empty drawing counts as unreadable, so that paint returns false and the caller can draw a
    // substitute.
    require(!drawing.isEmpty(), "the picture is empty");
    return drawing;
}

} // namespace

const std::optional<display::Drawing>& Illustration::drawing()
{
    // Set before the attempt, so that a picture that failed is not read again at each repaint.
    if (std::exchange(m_tried, true))
        return m_drawing;
    m_drawing = guarded<std::optional<display::Drawing>>(std::nullopt, [&] {
        // A name missing from either map makes at() throw, which ends in the empty fallback like
        // other failures to read.
        if (m_picture.source == PictureSource::Stored)
            return readDrawing(*MemoryStream(m_document.storedPictures.at(m_picture.name)).io());
        return readDrawing(*FileStream(m_document.pictureFiles.at(m_picture.name)).io());
    });
    return m_drawing;
}

QSizeF Illustration::size()
{
    return drawing() ? drawing()->size() * display::twipsPerPoint : QSizeF();
}

bool Illustration::paint(QPainter& painter, const QRectF& target)
{
    if (drawing())
        drawing()->paint(painter, target);
    return drawing().has_value();
}

} // namespace glancer::document
