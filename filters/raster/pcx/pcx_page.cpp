/*
 * Decodes what a PCX file and a fax page share: the 128-byte header and the run-length encoded
 * lines. A caller reads the header first, sizes a buffer from its planes and bytes per plane, then
 * has readLine fill that buffer once for each row. No state is kept between lines, so a run cut at
 * the end of one does not go on in the next.
 */
#include "filters/raster/pcx/pcx_page.h"

#include "filters/raster/common/pixels.h"

namespace glancer::pcx {

namespace {

// The resolution of a fine fax.
constexpr int defaultXDpi = 204;
constexpr int defaultYDpi = 192;

int orDefault(int stored, int fallback)
{
    return stored != 0 ? stored : fallback;
}

} // namespace

Header Header::read(ByteReader& file)
{
    ByteReader in = file.record(headerBytes);
    in.skip(1); // manufacturer
    Header header{.version = in.u8()};
    require(in.u8() == runLengthEncoding, "the encoding is not supported");
    header.bitsPerPlane = in.u8();
    // The file stores the last column and row themselves; adding one makes the bounds exclusive,
    // so 0 to 639 gives a width of 640.
    header.bounds = {in.i16(), in.i16(), narrow<int16_t>(in.i16() + 1), narrow<int16_t>(in.i16() + 1)};
    header.xDpi = orDefault(in.u16(), defaultXDpi);
    header.yDpi = orDefault(in.u16(), defaultYDpi);
    header.palette = readPalette(in, headerColors);
    in.skip(1); // reserved
    header.planes = in.u8();
    header.bytesPerPlane = in.u16();
    require(header.bytesPerPlane >= packedRowBytes(header.width(), header.bitsPerPlane),
            "the lines are shorter than the picture is wide");
    return header;
}

bool readLine(ByteReader& in, std::span<uint8_t> line)
{
    while (!line.empty()) {
        // Two bytes for each that is wanted are enough, unless there are empty runs.
        const ByteView data = in.peek(2 * std::ssize(line));
        size_t used = 0;
        while (!line.empty() && used < data.size()) {
            const size_t isRun = data[used] >= runMark;
            // The run's value lies beyond the peeked bytes, so the mark is left for the next peek.
            // At the end of the file that peek uses nothing, and the line fails.
            if (used + isRun == data.size())
                break;
            // C3 07 yields three bytes of 07. C0 is an empty run: it uses two bytes and leaves the
            // line as long as before.
            const size_t count = isRun ? std::min<size_t>(data[used] - runMark, line.size()) : 1;
            line[0] = data[used + isRun];
            if (count > 1)
                std::ranges::fill(line.first(count), line[0]);
            line = line.subspan(count);
            used += 1 + isRun;
        }
        if (used == 0)
            return false;
        in.skip(int64_t(used));
    }
    return true;
}

} // namespace glancer::pcx
