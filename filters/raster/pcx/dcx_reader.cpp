#include "filters/raster/pcx/pcx_page.h"

namespace glancer {
namespace {

// A fax of several pages: a table of their positions, and a bilevel PCX picture at each.
class DcxReader final : public RasterReader {
    static constexpr uint32_t magic = 987654321;
    static constexpr uint8_t allWhite = 0xFF;

    PictureHeader readHeader(ByteReader& in) override
    {
        require(in.u32() == magic, "not a DCX file");
        for (uint32_t position; (position = in.u32()) != 0 && position < in.size();) {
            require(m_pages.size() < INT16_MAX, "there are too many pages");
            m_pages.push_back(position);
        }
        require(!m_pages.empty(), "the fax has no pages");
        readPageHeader(in, 1);
        checkPage();
        m_bounds = m_page.bounds;
        return pictureHeader();
    }

    RasterLayout beginRows(ByteReader& in, int page) override
    {
        readPageHeader(in, page);
        describePage(pictureHeader());
        m_line.resize(m_page.bytesPerPlane);
        return layout();
    }

    void checkPage() const override
    {
        require(m_page.bitsPerPlane == 1 && m_page.planes == 1, "the page is not bilevel");
    }

    void readRow(ByteReader& in, std::span<uint8_t> row) override
    {
        if (pcx::readLine(in, m_line))
            std::copy_n(m_line.begin(), row.size(), row.begin());
        else
            std::ranges::fill(row, allWhite);
    }

    void readPageHeader(ByteReader& in, int page)
    {
        in.seek(m_pages[page - 1]);
        m_page = pcx::Header::read(in);
        require(!in.atEnd(), "the page has no data");
        // Some fax programs store the size of a CGA screen in place of a resolution.
        if (m_page.xDpi == 640 && m_page.yDpi == 200)
            m_page.xDpi = 200;
    }

    RasterLayout layout() const
    {
        return {.width = m_page.width(),
                .height = m_page.height(),
                .bitsPerPixel = 1,
                .colorModel = ColorModel::Bilevel,
                .palette = {black, white},
                .paddingByte = allWhite};
    }

    PictureHeader pictureHeader() const
    {
        PictureHeader header = rasterHeader(ReaderTag::Dcx, FilterFormatId::Dcx, layout(), m_page.xDpi, m_page.yDpi);
        header.bounds = m_bounds;
        header.pageCount = int(m_pages.size());
        return header;
    }

    std::vector<uint32_t> m_pages;
    Bounds m_bounds{}; ///< every page fills the first one's rectangle, whatever its size in inches
    pcx::Header m_page{};
    Bytes m_line;
};

} // namespace
} // namespace glancer

GLANCER_READER_ENTRIES(glancer::DcxReader, DCX)
