#pragma once

#include "display/document/document.h"
#include "display/vector/drawing.h"

namespace glancer::document {

/// One of a document's pictures, which is read when it is first needed.
class Illustration {
public:
    Illustration(const Document& document, const Picture& picture)
        : m_document(document)
        , m_picture(picture)
    {
    }

    /// Its own size in twips; empty when it cannot be read.
    QSizeF size();
    /// False when it cannot be read.
    bool paint(QPainter& painter, const QRectF& target);

private:
    const std::optional<display::Drawing>& drawing();

    const Document& m_document;
    const Picture& m_picture;
    bool m_tried = false;
    std::optional<display::Drawing> m_drawing;
};

} // namespace glancer::document
