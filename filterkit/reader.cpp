/*
 * Turns a C++ reader class into the handle of procedures that a filter exports. attach() installs
 * the procedures, reads the header into the conversion's context and begins page 1; after that
 * each get makes one object, and a raster object calls back for its rows through deliverRow(). The
 * objects share the reader's one stream and one row source, so the rows of a raster have to be
 * pulled before the next object is asked for. Exceptions stop at guarded(), since the callers know
 * only null, false and noRow.
 */
#include "filterkit/reader.h"

#include "codec/streams.h"

namespace glancer {

namespace {

Reader& self(ReaderHandle* handle)
{
    return *static_cast<Reader*>(handle);
}

void fillContext(ConversionContext& context, const PictureHeader& header)
{
    context.sourceFormat = header.format;
    context.sourceClass = header.pictureClass;
    context.bounds = header.bounds;
    context.width = header.width;
    context.height = header.height;
    context.sizeIsNominal = header.sizeIsNominal;
    context.colorModel = header.colorModel;
    context.pageCount = narrow<int16_t>(header.pageCount);
}

void checkSize(const RasterLayout& layout)
{
    require(layout.width > 0 && layout.height > 0, "the picture is empty");
    // The raster record keeps these numbers as int16_t. 10923 pixels of 24 bits, for example, need
    // 32769 bytes a row and are refused.
    require(std::max({layout.width, layout.height, layout.rowBytes()}) <= INT16_MAX, "the picture is too large");
}

} // namespace

PictureHeader rasterHeader(ReaderTag tag, FilterFormatId format, const RasterLayout& layout, double xDpi, double yDpi)
{
    checkSize(layout);
    return {.tag = tag,
            .format = format,
            .pictureClass = PictureClass::Raster,
            .bounds = {0, 0, int16_t(layout.width), int16_t(layout.height)},
            .width = double(layout.width) / xDpi,
            .height = double(layout.height) / yDpi,
            .colorModel = layout.colorModel};
}

void Reader::attach(IoObject& source, ConversionContext& conversion)
{
    stream = &source;
    context = &conversion;
    get = [](ReaderHandle* handle) {
        return guarded<GraphicObject*>(Maker::Reader, nullptr, nullptr,
                                       [&] { return self(handle).nextObject(self(handle).m_in).release(); });
    };
    restart = [](ReaderHandle* handle, int16_t page) {
        return page >= 1 && page <= handle->context->pageCount && guarded(Maker::Reader, false, [&] {
                   // The stream is about to move, so a raster made before the restart gets no more
                   // rows.
                   self(handle).m_rowsLeft = 0;
                   self(handle).beginPage(self(handle).m_in, page);
                   return true;
               });
    };
    shutdown = [](ReaderHandle* handle) {
        // Fetched before the delete, which ends the handle, and closed after it, so that a
        // filter's destructor still finds the stream open.
        IoObject& input = *handle->stream;
        delete &self(handle);
        closeStream(input);
    };

    // Closes the stream again when a step below throws. In that case start() destroys the reader
    // without calling shutdown.
    OpenedStream opened(source);
    require(bool(opened), "the file cannot be opened");
    m_in = ByteReader(source);
    const PictureHeader header = readHeader(m_in);
    tag = header.tag;
    fillContext(conversion, header);
    // Comes after fillContext(), so that a beginPage() that calls describePage() has the last word
    // on the context.
    beginPage(m_in, 1);
    opened.keepOpen(); // until shutdown
}

void Reader::describePage(const PictureHeader& header)
{
    fillContext(*context, header);
}

ObjectPtr Reader::makeRaster(const RasterLayout& layout, Bounds bounds, RowSource rows)
{
    checkSize(layout);
    ObjectPtr object = makeObject(OT_RASTER);
    object->raster = {
        .bounds = bounds,
        .origin = {bounds.x0, bounds.y1},
        .width = int16_t(layout.width),
        .height = int16_t(layout.height),
        .bitsPerPixel = int16_t(layout.bitsPerPixel),
        .bytesPerRow = int16_t(layout.rowBytes()),
        .rowOrder = layout.rowOrder,
        .colorModel = layout.colorModel,
        .colorTable = layout.palette.empty() ? nullptr : makeColorTable(layout.palette).release(),
        .source = this,
        .scanline = [](RasterBody* body, uint8_t* row) { return self(body->source).deliverRow(row); },
    };
    // There is one row source per reader: the scanline of an older raster object would from now on
    // pull the new object's rows.
    m_rows = std::move(rows);
    m_rowsLeft = int(layout.height);
    m_rowBytes = layout.rowBytes();
    return object;
}

ObjectPtr Reader::makePaddedRaster(const RasterLayout& layout, Bounds bounds,
                                   const std::function<void(std::span<uint8_t> row)>& readRow,
                                   const std::function<int(int index, int height)>& rowResult)
{
    RasterLayout padded = layout;
    if (context->targetFormat == FilterFormatId::WholeBytes && layout.bitsPerPixel == 1 && layout.paddingByte) {
        // makeRaster() checks the padded size, so a width of 32761 to 32767 passes unpadded but is
        // refused once it is rounded up to 32768.
        padded.width = roundUp(padded.width, 8);
        padded.height = roundUp(padded.height, 8);
    }
    const uint8_t padding = layout.paddingByte.value_or(0);
    // A mask of the pixels added at the right end of the last byte. A width of 13 is padded to 16,
    // which gives (1 << 3) - 1 = 7: the upper five bits stay and the lower three take the
    // background. Without padding the mask is 0 and the row stays as it was read.
    const int addedColumns = (1 << (padded.width - layout.width)) - 1;
    const int height = int(padded.height);

    // The lambda counts the rows itself. With 10 stored rows padded to 16, rows 0 to 9 come from
    // readRow() and rows 10 to 15 are background, so nothing is read past the picture.
    return makeRaster(padded, bounds, [=, storedRows = layout.height, index = 0](std::span<uint8_t> row) mutable {
        if (index < storedRows)
            readRow(row);
        else
            std::ranges::fill(row, padding);
        row.back() = uint8_t((row.back() & ~addedColumns) | (padding & addedColumns));
        return rowResult(index++, height);
    });
}

int16_t Reader::deliverRow(uint8_t* row)
{
    if (m_rowsLeft == 0)
        return RasterBody::noRow;
    const int result = guarded<int>(Maker::Reader, RasterBody::noRow, RasterBody::noRow, [&] {
        return m_rows({row, m_rowBytes});
    });
    // A negative result ends the raster: later calls get noRow without going to the row source
    // again.
    m_rowsLeft = result < 0 ? 0 : m_rowsLeft - 1;
    return int16_t(result);
}

void RasterReader::beginPage(ByteReader& in, int page)
{
    m_layout = beginRows(in, page);
    checkSize(m_layout);
    m_page = page;
    m_rasterDelivered = false;
}

ObjectPtr RasterReader::nextObject(ByteReader& in)
{
    // Two pages give a raster, a page break with nextPage 2, a raster and an end. Further calls
    // repeat the end.
    if (!std::exchange(m_rasterDelivered, true))
        return makePageRaster(in);
    if (m_page == context->pageCount)
        return makeObject(OT_END);
    beginPage(in, m_page + 1);
    ObjectPtr pageBreak = makeObject(OT_PAGEBREAK);
    pageBreak->pageBreak.nextPage = int16_t(m_page);
    return pageBreak;
}

ObjectPtr RasterReader::makePageRaster(ByteReader& in)
{
    // Checked only when the raster is due, so the page break that leads to an unreadable page
    // still goes out.
    checkPage();
    return makePaddedRaster(
        m_layout, m_layout.bounds.value_or(context->bounds), [this, &in](std::span<uint8_t> row) { readRow(in, row); },
        [this](int index, int height) { return rowResult(index, height); });
}

} // namespace glancer
