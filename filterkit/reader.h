#pragma once

// The skeleton of the reader filters. A filter derives from Reader or RasterReader, throws when the file is bad, and
// ends with GLANCER_READER_ENTRIES.

#include "codec/byte_reader.h"
#include "filterkit/objects.h"
#include "include/filter.h"

#include <functional>
#include <optional>

namespace glancer {

/// What a reader's start tells the conversion.
struct PictureHeader {
    ReaderTag tag;
    FilterFormatId format;
    PictureClass pictureClass;
    Bounds bounds;
    double width, height; ///< inches
    ColorModel colorModel;
    int pageCount = 1;
    /// Units that stand for no length: the width and height are only what a screen would show.
    bool sizeIsNominal = false;
};

struct RasterLayout {
    int64_t width, height;
    int bitsPerPixel;
    ColorModel colorModel;
    RowOrder rowOrder = RowOrder::TopDown;
    std::vector<Rgb> palette;
    /// For a bilevel picture that a FilterFormatId::WholeBytes target gets padded: eight pixels of its background.
    std::optional<uint8_t> paddingByte;
    std::optional<Bounds> bounds; ///< the context's, unless given

    int64_t rowBytes() const { return packedRowBytes(width, bitsPerPixel); }
};

/// The header of a file that is one picture of this layout.
PictureHeader rasterHeader(ReaderTag tag, FilterFormatId format, const RasterLayout& layout, double xDpi = 96,
                           double yDpi = 96);

class Reader : public ReaderHandle {
public:
    Reader()
        : ReaderHandle{}
    {
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    virtual ~Reader() = default;

    template <typename Filter>
    static ReaderHandle* start(IoObject* source, ConversionContext* conversion)
    {
        return guarded<ReaderHandle*>(Maker::Reader, nullptr, nullptr, [&] {
            std::unique_ptr<Reader> reader = std::make_unique<Filter>();
            reader->attach(*source, *conversion);
            return reader.release();
        });
    }

protected:
    /// Fills one row, and returns what the scanline procedure is to return: anything but a negative number.
    using RowSource = std::function<int(std::span<uint8_t> row)>;

    virtual PictureHeader readHeader(ByteReader& in) = 0;
    /// Makes the next object the first of a page, from 1 to the page count. Called after readHeader(), and to restart.
    virtual void beginPage(ByteReader& in, int page) = 0;
    virtual ObjectPtr nextObject(ByteReader& in) = 0;

    /// Makes the context describe the page that is begun, where pages may differ.
    void describePage(const PictureHeader& header);
    /// A raster object whose rows come from `rows`, until the next one is made.
    ObjectPtr makeRaster(const RasterLayout& layout, Bounds bounds, RowSource rows);
    /// The same, with the padding that the target asks for. Rows are counted from 0, of the padded height.
    ObjectPtr makePaddedRaster(const RasterLayout& layout, Bounds bounds,
                               const std::function<void(std::span<uint8_t> row)>& readRow,
                               const std::function<int(int index, int height)>& rowResult);
    /// The last raster object gives no more rows.
    void dropRows() { m_rowsLeft = 0; }

private:
    void attach(IoObject& source, ConversionContext& conversion);
    int16_t deliverRow(uint8_t* row);

    ByteReader m_in;
    RowSource m_rows;
    int m_rowsLeft = 0;
    size_t m_rowBytes = 0;
};

/// Delivers one raster object a page, with page breaks between them.
class RasterReader : public Reader {
protected:
    /// Moves to the page's first row.
    virtual RasterLayout beginRows(ByteReader& in, int page) = 0;
    /// Throws for a page that can be turned to but not read. The pages before it end as usual.
    virtual void checkPage() const {}
    virtual void readRow(ByteReader& in, std::span<uint8_t> row) = 0;
    /// What the scanline procedure returns for a row.
    virtual int rowResult(int index, int /*height*/) const { return index; }

private:
    void beginPage(ByteReader& in, int page) final;
    ObjectPtr nextObject(ByteReader& in) final;
    ObjectPtr makePageRaster(ByteReader& in);

    RasterLayout m_layout{};
    int m_page = 0;
    bool m_rasterDelivered = false;
};

} // namespace glancer

/// The three entries of the filter that `glancer_reader_filter(TAG ...)` declares, by the names that it exports:
/// STARTSRC<TAG>, GET<TAG>OBJECT and SHUTDOWN<TAG>SRC. The link fails where the two differ.
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are a type and a part of the names that are being declared.
#define GLANCER_READER_ENTRIES(Filter, TAG)                                                                            \
    extern "C" ReaderHandle* STARTSRC##TAG(IoObject* source, ConversionContext* context)                               \
    {                                                                                                                  \
        return glancer::Reader::start<Filter>(source, context);                                                        \
    }                                                                                                                  \
    extern "C" GraphicObject* GET##TAG##OBJECT(ReaderHandle* reader)                                                   \
    {                                                                                                                  \
        return reader->get(reader);                                                                                    \
    }                                                                                                                  \
    extern "C" void SHUTDOWN##TAG##SRC(ReaderHandle* reader)                                                           \
    {                                                                                                                  \
        reader->shutdown(reader);                                                                                      \
    }
// NOLINTEND(bugprone-macro-parentheses)
