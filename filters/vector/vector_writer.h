#pragma once

#include "filterkit/attributes.h"
#include "filterkit/geometry.h"
#include "filterkit/object_visitor.h"
#include "filterkit/writer.h"

namespace glancer {

/// Writes the first page of a picture, object by object.
class VectorWriter : public Writer, protected ObjectVisitor {
protected:
    virtual void beginPicture() = 0;
    virtual void endPicture() = 0;
    virtual void drawImage(const RasterBody& placement, Image& image) = 0;

    ByteWriter& out() { return *m_target; }

    /// For the formats that store a picture's extent in a word: 2 when the picture must be halved to fit, otherwise 1.
    int reduction() const
    {
        const auto [x0, y0, x1, y1] = context->bounds;
        return std::max(std::abs(x1 - x0), std::abs(y1 - y0)) > INT16_MAX ? 2 : 1;
    }

private:
    void begin(ByteWriter& target) final
    {
        m_target = &target;
        beginPicture();
    }

    PutResult write(ByteWriter&, GraphicObject& object) final
    {
        if (visit(object))
            return PutResult::More;
        endPicture();
        return PutResult::Complete;
    }

    void drawRaster(RasterBody& raster) final
    {
        Image image = loadImage(raster);
        drawImage(raster, image);
    }

    ByteWriter* m_target = nullptr;
};

} // namespace glancer
