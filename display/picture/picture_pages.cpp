/*
 * Decodes the pages of raster files by two routes: Qt reads a JPEG whole on a second thread, and a
 * filter delivers the other formats row by row. Call begin() before decode(), and repeat decode()
 * until it returns 100. Until then a filter page's image holds the rows so far, while a JPEG's
 * stays null.
 */
#include "display/picture/picture_pages.h"

#include "codec/byte_reader.h"
#include "display/memory.h"
#include "display/raster_image.h"
#include "filterkit/open_picture.h"

#include <QBuffer>
#include <QImageReader>
#include <future>

namespace glancer::display {

namespace {

class FilterPages final : public PicturePages {
public:
    explicit FilterPages(const Source& source)
        : m_file(source)
        , m_picture(std::to_string(int(source.detection.formatCode)), m_file.stream())
    {
        const bool isRaster = m_picture.context().sourceClass == PictureClass::Raster;
        // A drawing of another format passes, since begin() can look for a bitmap inside it.
        require(isRaster || source.detection.formatCode != FormatCode::Eps, "the preview is a drawing");
    }

    int count() const override { return std::max<int>(m_picture.context().pageCount, 1); }

    QSize begin(int page) override
    {
        // Dropped before the object it was built from is replaced. If a check below throws,
        // image() is then null instead of the page before.
        m_loader.reset();
        require(m_picture.restart(page + 1), "the page is damaged");
        do {
            m_object = m_picture.next();
            require(m_object->type != OT_END, "the file holds no image");
        } while (m_object->type != OT_RASTER);
        return m_loader.emplace(m_object->raster).image().size();
    }

    int decode(QDeadlineTimer deadline) override
    {
        // The time is checked between rows, so a row that has begun may overrun it.
        while (!m_loader->isDone() && !deadline.hasExpired())
            m_loader->loadRow();
        return m_loader->percentDone();
    }

    QImage image() const override { return m_loader ? m_loader->image() : QImage(); }

    /// The context's bounds count pixels, and may be a GIF's whole screen; but they are drawing units around a
    /// drawing's one bitmap, and stay the first page's in a DCX.
    QSizeF inches() const override
    {
        const auto extent = [](Bounds bounds) {
            return QSizeF(std::abs(bounds.x1 - bounds.x0), std::abs(bounds.y1 - bounds.y0));
        };
        const ConversionContext& context = m_picture.context();
        const bool inPixels =
            context.sourceClass == PictureClass::Raster && context.sourceFormat != FilterFormatId::Dcx;
        const QSizeF part = inPixels ? image().size() : extent(m_object->raster.bounds);
        const QSizeF whole = extent(context.bounds);
        // The page gets its share of the whole extent: a GIF image 320 pixels wide on a 640-pixel
        // screen of 10 inches is 5 inches wide.
        return {context.width * part.width() / whole.width(), context.height * part.height() / whole.height()};
    }

private:
    DataFork m_file;
    OpenPicture m_picture;
    ObjectPtr m_object;
    std::optional<RasterLoader> m_loader;
};

/// The JPEG filter reduces a picture to 256 colours, so Qt decodes it. Qt does that in one piece, hence the thread.
class JpegPages final : public PicturePages {
public:
    explicit JpegPages(const Source& source)
    {
        DataFork file(source);
        ByteReader in(file.stream());
        const std::string_view bytes = asText(in.take(in.size()));
        // The buffer takes a copy, as the bytes must outlast the local file.
        m_file.setData(bytes.data(), int(bytes.size()));
    }

    int count() const override { return 1; }

    QSize begin(int) override
    {
        constexpr int mostMegabytes = 1024;
        QImageReader::setAllocationLimit(mostMegabytes);
        const QSize size = m_reader.size();
        require(!size.isEmpty(), "not a JPEG picture");
        constexpr size_t bytesPerPixel = 4;
        // Measured before the thread starts: 5000 by 4000 pixels need 80,000,000 bytes.
        requireRoomFor(bytesPerPixel * size.width() * size.height());
        m_decoding = std::async(std::launch::async, [this] { return m_reader.read(); });
        return size;
    }

    int decode(QDeadlineTimer deadline) override
    {
        if (deadline.isForever())
            m_decoding.wait();
        else if (m_decoding.wait_for(deadline.remainingTimeAsDuration()) != std::future_status::ready)
            return 0;
        // This empties the future, so after a result of 100 decode() needs a new begin().
        m_image = m_decoding.get();
        require(!m_image.isNull(), "the picture is damaged");
        return 100;
    }

    QImage image() const override { return m_image; }

    QSizeF inches() const override
    {
        constexpr double inchesPerMetre = 1 / 0.0254;
        // Before the image arrives this divides zero by zero, and the caller has to cope with a
        // result that is not a number.
        return QSizeF(double(m_image.width()) / m_image.dotsPerMeterX(),
                      double(m_image.height()) / m_image.dotsPerMeterY())
               * inchesPerMetre;
    }

private:
    QBuffer m_file;
    QImageReader m_reader{&m_file, "jpeg"};
    QImage m_image;
    // Declared last and so destroyed first: its destructor waits for the thread, which still uses
    // the reader and the buffer.
    std::future<QImage> m_decoding;
};

} // namespace

std::unique_ptr<PicturePages> PicturePages::open(const Source& source)
{
    if (source.detection.formatCode == FormatCode::Jpeg)
        return std::make_unique<JpegPages>(source);
    return std::make_unique<FilterPages>(source);
}

} // namespace glancer::display
