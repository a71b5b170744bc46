#pragma once

#include "codec/tiff.h"
#include "engines/raster/pixels.h"

namespace glancer::engine {

struct SiifOptions {
    bool plainTiff = false; ///< only the byte-order mark differs
    tiff::Compression bilevelCompression = tiff::Compression::None;
    double width = 0, height = 0; ///< in inches; when both are given they decide the resolution
    int rowsPerStrip = 0;         ///< chosen by the writer when 0
};

/// Writes a TIFF structure where the output stands, with its directory last. Its offsets are positions in the whole
/// file. A palette is filled up to 256 colours from a default one.
class SiifWriter {
public:
    SiifWriter(ByteWriter& out, const Picture& picture, const SiifOptions& options);

    /// Takes the bytes that a row of the picture has.
    void writeRow(ByteView row);
    int rowsWritten() const { return m_rowsWritten; }
    /// After the last row.
    void finish();

private:
    void add(tiff::Tag tag, tiff::Type type, int64_t value, size_t count = 1);
    void describeClass(ImageClass imageClass);
    void describeSide(tiff::Tag sizeTag, int pixels, tiff::Tag resolutionTag, double dpi);
    void writeColorMap(std::span<const Rgb> palette);
    void writeStripList(tiff::Tag tag, const std::vector<int64_t>& values);

    ByteWriter& m_out;
    int64_t m_start;
    PixelSize m_size;
    int64_t m_rowBytes;
    tiff::Compression m_compression;
    int m_rowsPerStrip;
    int m_rowsWritten = 0;
    std::vector<int64_t> m_stripOffsets, m_stripByteCounts;
    std::vector<tiff::Entry> m_entries;
};

} // namespace glancer::engine
