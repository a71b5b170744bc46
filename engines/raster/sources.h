#pragma once

#include "engines/framework/phase.h"
#include "engines/raster/siif_writer.h"

namespace glancer::engine {

struct SourceOptions {
    bool blackAndWhite = false;
    bool grey = false;
    int threshold = midGrey;
    /// These three describe a bitmap that has no header.
    PixelSize size;
    int bitsPerPixel = 1;
    int padBitsPerRow = 0;
    SiifOptions output;
};

/// What a source of phase one works with. It begins one picture, and writes all of its rows.
class Importer {
public:
    Importer(Phase& phase, const SourceOptions& options, ByteWriter& out)
        : m_phase(phase)
        , m_options(options)
        , m_out(out)
    {
    }

    Phase& phase() const { return m_phase; }
    const SourceOptions& options() const { return m_options; }

    void begin(const Picture& picture, int rowsPerStrip = 0);
    void writeRow(ByteView row);
    void finish() { m_writer.value().finish(); }

private:
    Phase& m_phase;
    const SourceOptions& m_options;
    ByteWriter& m_out;
    std::optional<SiifWriter> m_writer;
    int64_t m_height = 0;
};

/// A PICT file's bitmaps, one below the other; or else the image that its PostScript draws. Nothing else is drawn.
void importPict(Importer& importer, ByteReader& in);
/// The one sampled image of a PostScript program.
void importPostScriptImage(Importer& importer, std::string_view program);

// The hexadecimal data of an RTF picture, which holds a PICT, a metafile with bitmaps, or bare rows.
void importRtfPict(Importer& importer, ByteReader& in);
void importRtfMetafile(Importer& importer, ByteReader& in);
void importRtfBitmap(Importer& importer, ByteReader& in);

} // namespace glancer::engine
