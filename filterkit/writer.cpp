/*
 * Connects a concrete writer to its target stream and to the C-style handle through which objects
 * arrive. attach installs the callbacks, opens the target and lets the filter write its beginning;
 * put then passes objects on until shutdown deletes the writer and closes the stream. Exceptions
 * from a filter end at put as a failed result.
 */
#include "filterkit/writer.h"

#include "codec/streams.h"

namespace glancer {

namespace {

void fillContext(ConversionContext& context, const TargetFormat& target)
{
    context.targetFormat = target.format;
    context.targetClass = target.pictureClass;
    context.targetWidth = context.width;
    context.targetHeight = context.height;
    context.targetBounds = context.bounds;
    context.targetColorModel = target.colorModel.value_or(context.colorModel);
}

} // namespace

void Writer::attach(IoObject& target, ConversionContext& conversion, ProgressProc progressProc)
{
    stream = &target;
    context = &conversion;
    progress = progressProc;
    put = [](WriterHandle* handle, GraphicObject* given) {
        // Takes the object over before the guarded part, so this holds even when writing throws.
        const ObjectPtr object(given);
        Writer& self = *static_cast<Writer*>(handle);
        return guarded(Maker::Writer, PutResult::Failed, PutResult::Failed, [&] {
            const PutResult result = object ? self.write(self.m_out, *object) : PutResult::Failed;
            // Only a complete picture forces a flush; before that the writer's error state is
            // enough.
            const bool stored = result == PutResult::Complete ? self.m_out.flush() : self.m_out.ok();
            require(stored, "the target cannot be written");
            return result;
        });
    };
    shutdown = [](WriterHandle* handle) {
        // The stream is fetched first, because the handle is gone after the delete.
        IoObject& output = *handle->stream;
        delete static_cast<Writer*>(handle);
        closeStream(output);
    };

    OpenedStream opened(target);
    require(bool(opened), "the target cannot be opened");
    const TargetFormat format = targetFormat();
    tag = format.tag;
    m_out = ByteWriter(target, format.byteOrder);
    // Must come before fillContext, which overwrites the format the caller had set.
    m_preset = conversion.targetFormat;
    fillContext(conversion, format);
    begin(m_out);
    require(m_out.flush(), "the target cannot be written");
    opened.keepOpen(); // until shutdown
}

void Writer::reportProgress()
{
    // Without a callback the conversion cannot be stopped; a false answer unwinds to the guarded
    // caller.
    if (progress && !progress(this))
        throw std::runtime_error("the conversion was stopped");
}

Image Writer::loadImage(RasterBody& raster)
{
    return Image(raster, [this] { reportProgress(); });
}

PutResult FirstRasterWriter::write(ByteWriter& out, GraphicObject& object)
{
    if (object.type == OT_RASTER) {
        checkRaster(object.raster);
        writeRaster(out, object.raster);
        // Set only after writeRaster returned, so a picture that ends without a written image is
        // reported as failed.
        m_imageWritten = true;
        return PutResult::Complete;
    }
    return object.type == OT_END && !m_imageWritten ? PutResult::Failed : PutResult::More;
}

void RasterWriter::writeRaster(ByteWriter& out, RasterBody& raster)
{
    Image image = loadImage(raster);
    writeImage(out, image);
}

} // namespace glancer
