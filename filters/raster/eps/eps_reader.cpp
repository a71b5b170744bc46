/*
 * Delivers an EPS file as a picture by one of two paths, chosen when the header is read. If the
 * file starts with the preview mark, a TIFF or metafile section is handed to an inner reader,
 * which then answers for pages and objects. Otherwise HexImage finds the image in the program
 * text, and its hexadecimal samples are decoded here, as one object for each page.
 */
#include "codec/hex.h"
#include "codec/marks.h"
#include "codec/streams.h"
#include "filters/raster/common/inner_reader.h"
#include "filters/raster/common/pixels.h"
#include "filters/raster/eps/hex_image.h"
#include "include/filter.h"

namespace glancer {
namespace {

struct Section {
    int64_t offset, length;

    // A zero offset or length means that the section is absent. The length may still run past the
    // end of the file; startPreview cuts it.
    bool isIn(const ByteReader& file) const { return offset != 0 && length != 0 && offset < file.size(); }
};

bool holdsTiff(ByteReader& in, Section section)
{
    if (!section.isIn(in))
        return false;
    // Moves the reader, so the section table must have been read completely before this is called.
    in.seek(section.offset);
    return in.skipIf("II") || in.skipIf("MM");
}

// What can be had of encapsulated PostScript without running it: its preview, or the one image that it draws.
class EpsReader final : public Reader {
    static constexpr int pointsPerInch = 72;

    PictureHeader readHeader(ByteReader& in) override
    {
        if (in.skipIf(marks::bytesOf<marks::epsPreview>))
            return startPreview(in);
        m_image = HexImage::find(in);
        return rasterHeader(ReaderTag::Eps, FilterFormatId::Eps, imageLayout(), pointsPerInch, pointsPerInch);
    }

    void beginPage(ByteReader& in, int page) override
    {
        if (m_preview)
            return m_preview->beginPage(page);
        // Going back to the first sample lets the image be delivered again.
        in.seek(m_image.dataPosition);
        m_imageDelivered = false;
    }

    ObjectPtr nextObject(ByteReader& in) override
    {
        if (m_preview)
            return m_preview->nextObject();
        // The exchange returns the old flag: the first call after beginPage makes the image, and
        // later ones give OT_END.
        return std::exchange(m_imageDelivered, true) ? makeObject(OT_END) : makeImage(in);
    }

    PictureHeader startPreview(ByteReader& in)
    {
        in.skip(8); // the PostScript section
        // Braced values are read from left to right, so the offset comes before the length.
        const Section metafile{in.u32(), in.u32()};
        const Section tiff{in.u32(), in.u32()};
        const bool useTiff = holdsTiff(in, tiff);
        // The TIFF wins when both are there; the metafile is the fallback and has yet to be
        // checked.
        const Section preview = useTiff ? tiff : metafile;
        require(preview.isIn(in), "the file has no preview");

        // With an offset of 1000 and a stated length of 5000 in a file of 4000 bytes, 3000 remain.
        // The section must exist before the inner reader, which is started on it.
        m_section.emplace(*stream, preview.offset, std::min(preview.length, in.size() - preview.offset));
        return m_preview.emplace(useTiff ? STARTSRCTIF : STARTSRCWMF, *m_section, *context).header(ReaderTag::Eps);
    }

    RasterLayout imageLayout() const
    {
        return {.width = m_image.width,
                .height = m_image.height,
                .bitsPerPixel = m_image.bitsPerPixel,
                .colorModel = m_image.color               ? ColorModel::Rgb
                              : m_image.bitsPerPixel == 1 ? ColorModel::Bilevel
                                                          : ColorModel::Grey,
                .rowOrder = m_image.topDown ? RowOrder::TopDown : RowOrder::BottomUp};
    }

    ObjectPtr makeImage(ByteReader& in)
    {
        RasterLayout layout = imageLayout();
        const int bits = layout.bitsPerPixel;
        require(isRasterDepth(bits), "the depth is not supported");
        if (bits <= 8)
            layout.palette = greyRamp(1 << bits);
        // Unlike the other readers, this one adds rows but no columns.
        if (bits == 1 && context->targetFormat == FilterFormatId::WholeBytes)
            layout.height = roundUp(layout.height, 8);

        // Rows are read in sequence from where beginPage put the reader, which is captured by
        // reference. Rows past the image's own height are filled with ones, white in the
        // two-colour ramp, and take nothing from the file.
        return makeRaster(layout, context->bounds, [this, &in, index = 0](std::span<uint8_t> row) mutable {
            if (index < m_image.height)
                readHexBytes(in, row);
            else
                std::ranges::fill(row, 0xFF);
            return index++;
        });
    }

    // Declared before m_preview so that it is destroyed after it: the inner reader needs its
    // stream to the end.
    std::optional<SectionStream> m_section;
    std::optional<InnerReader> m_preview;
    HexImage m_image{};
    bool m_imageDelivered = false;
};

} // namespace
} // namespace glancer

GLANCER_READER_ENTRIES(glancer::EpsReader, EPS)
