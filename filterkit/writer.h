#pragma once

// The skeleton of the writer filters. A filter derives from Writer or RasterWriter, throws when it cannot write the
// picture, and ends with GLANCER_WRITER_ENTRIES. Failed writes are the skeleton's business.

#include "codec/byte_writer.h"
#include "filterkit/image.h"
#include "include/filter.h"

#include <optional>

namespace glancer {

/// What the suite's files name as their maker.
constexpr std::string_view creatorName = "Solvane ZDN: MRIF V1.0.0";

struct TargetFormat {
    WriterTag tag;
    FilterFormatId format;
    PictureClass pictureClass = PictureClass::Raster;
    std::optional<ColorModel> colorModel; ///< the source's, unless given
    ByteOrder byteOrder = ByteOrder::Little;
};

class Writer : public WriterHandle {
public:
    Writer()
        : WriterHandle{}
    {
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    virtual ~Writer() = default;

    template <typename Filter>
    static WriterHandle* start(IoObject* target, ConversionContext* conversion, ProgressProc progressProc)
    {
        return guarded<WriterHandle*>(Maker::Writer, nullptr, nullptr, [&] {
            std::unique_ptr<Writer> writer = std::make_unique<Filter>();
            writer->attach(*target, *conversion, progressProc);
            return writer.release();
        });
    }

protected:
    virtual TargetFormat targetFormat() const = 0;
    /// Writes what comes before the first object. The context's target fields are filled by now.
    virtual void begin(ByteWriter&) {}
    virtual PutResult write(ByteWriter& out, GraphicObject& object) = 0;

    /// The target format that the caller had put into the context.
    FilterFormatId presetFormat() const { return m_preset; }
    /// To be called between rows. Throws when the caller wants to stop.
    void reportProgress();
    Image loadImage(RasterBody& raster);

private:
    void attach(IoObject& target, ConversionContext& conversion, ProgressProc progressProc);

    ByteWriter m_out;
    FilterFormatId m_preset = FilterFormatId::None;
};

/// Writes the picture's first raster image, and passes over everything else.
class FirstRasterWriter : public Writer {
protected:
    virtual void writeRaster(ByteWriter& out, RasterBody& raster) = 0;

private:
    PutResult write(ByteWriter& out, GraphicObject& object) final;

    bool m_imageWritten = false;
};

/// The same, for a format that needs all the rows at hand.
class RasterWriter : public FirstRasterWriter {
protected:
    virtual void writeImage(ByteWriter& out, Image& image) = 0;

private:
    void writeRaster(ByteWriter& out, RasterBody& raster) final;
};

} // namespace glancer

/// The three entries of the filter that `glancer_writer_filter(TAG ...)` declares, by the names that it exports:
/// STARTTRG<TAG>, PUT<TAG>OBJECT and SHUTDOWN<TAG>TRG. The link fails where the two differ.
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are a type and a part of the names that are being declared.
#define GLANCER_WRITER_ENTRIES(Filter, TAG)                                                                            \
    extern "C" WriterHandle* STARTTRG##TAG(IoObject* target, ConversionContext* context, ProgressProc progress)        \
    {                                                                                                                  \
        return glancer::Writer::start<Filter>(target, context, progress);                                              \
    }                                                                                                                  \
    extern "C" PutResult PUT##TAG##OBJECT(WriterHandle* writer, GraphicObject* object)                                 \
    {                                                                                                                  \
        return writer->put(writer, object);                                                                            \
    }                                                                                                                  \
    extern "C" void SHUTDOWN##TAG##TRG(WriterHandle* writer)                                                           \
    {                                                                                                                  \
        writer->shutdown(writer);                                                                                      \
    }
// NOLINTEND(bugprone-macro-parentheses)
