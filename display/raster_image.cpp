#include "display/raster_image.h"

#include "filterkit/image.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <sys/mman.h>
#include <sys/resource.h>

namespace glancer::display {

namespace {

/// What the rest of the program may still need once a picture has taken its memory: its event loop, its dialogs and
/// the reduced copies that it paints.
constexpr size_t roomForTheRest = size_t(64) << 20;

/// What one more painting thread may take beside its stack: the C library reserves 64 MB of heap for each thread
/// that allocates, up to a number that a program may set, and a little more.
constexpr size_t roomBesideAStack = size_t(72) << 20;
/// Long enough for a thread that can start to have started, however busy the machine is.
constexpr int startingMs = 10'000;

bool hasRoomFor(size_t bytes)
{
    // A limit on memory counts address space, which this takes without touching it.
    void* room = ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED)
        return false;
    ::munmap(room, bytes);
    return true;
}

size_t stackBytes(const QThreadPool& pool)
{
    constexpr size_t usualBytes = size_t(8) << 20;
    rlimit limit{};
    if (pool.stackSize() > 0)
        return pool.stackSize();
    return ::getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY ? limit.rlim_cur : usualBytes;
}

/// Qt hands the drawing and reducing of a large image to the threads of its global pool, and waits for them. A pool
/// thread that fails to start takes its share of the work with it, and the wait never ends. So the pool starts its
/// threads before a picture takes its memory, as many as leave room for it and the rest, and keeps them. Returns how
/// many it has.
int startPaintingThreads(size_t pictureBytes)
{
    QThreadPool& pool = *QThreadPool::globalInstance();
    const size_t roomForAThread = stackBytes(pool) + roomBesideAStack;
    pool.setExpiryTimeout(-1);
    auto arrived = std::make_shared<QSemaphore>();
    auto finish = std::make_shared<QSemaphore>();
    int count = 0;
    while (count < pool.maxThreadCount() && hasRoomFor(pictureBytes + roomForTheRest + roomForAThread)) {
        pool.start([arrived, finish] {
            arrived->release();
            finish->acquire();
        });
        if (!arrived->tryAcquire(1, startingMs))
            break;
        ++count;
    }
    finish->release(count + 1); // the one that came too late, if one did
    if (count > 0)
        pool.setMaxThreadCount(count);
    return count;
}

QList<QRgb> colorTableOf(const RasterBody& raster)
{
    const auto colors = colorsOf(raster.colorTable);
    const size_t count = size_t(1) << raster.bitsPerPixel;
    QList<QRgb> table;
    for (size_t index = 0; index < count; ++index) {
        const auto grey = uint8_t(255 * index / (count - 1));
        const Rgb color = index < colors.size() ? colors[index] : Rgb{grey, grey, grey};
        table.append(qRgb(color.red, color.green, color.blue));
    }
    return table;
}

/// The pixels are zeroed memory that the system provides only when it is written, so a lying header costs nothing.
QImage blankImage(const RasterBody& raster)
{
    const int bits = raster.bitsPerPixel;
    const auto format = bits == 1 ? QImage::Format_Mono : bits == 24 ? QImage::Format_RGB888 : QImage::Format_Indexed8;
    const int64_t stride = roundUp(packedRowBytes(raster.width, bits == 4 ? 8 : bits), 4);
    const size_t bytes = stride * raster.height;
    takePaintingThreads(bytes);
    auto block = allocate<uint8_t>(bytes);
    if (!hasRoomFor(roomForTheRest))
        throw std::bad_alloc();
    uint8_t* pixels = block.release();
    QImage image(pixels, raster.width, raster.height, stride, format, std::free, pixels);
    if (bits != 24)
        image.setColorTable(colorTableOf(raster));
    return image;
}

} // namespace

RasterLoader::RasterLoader(RasterBody& raster)
    : m_raster(raster)
{
    checkRaster(raster);
    m_places = rowPlaces(raster.rowOrder, raster.height);
    m_row.resize(raster.bytesPerRow);
    m_image = blankImage(raster);
}

void RasterLoader::loadRow()
{
    requireRow(m_raster, m_row.data());
    uint8_t* line = m_image.scanLine(m_places[m_rowsDone++]);
    if (m_raster.bitsPerPixel != 4) {
        std::copy_n(m_row.data(), packedRowBytes(m_raster.width, m_raster.bitsPerPixel), line);
        return;
    }
    for (int x = 0; x < m_raster.width; ++x)
        line[x] = pixelIndex(m_row, x, 4);
}

QImage toQImage(RasterBody& raster)
{
    RasterLoader loader(raster);
    while (!loader.isDone())
        loader.loadRow();
    return loader.image();
}

void takePaintingThreads(size_t pictureBytes)
{
    static int started = 0;
    if (started == 0)
        started = startPaintingThreads(pictureBytes);
    if (started == 0)
        throw std::bad_alloc();
}

} // namespace glancer::display
