#pragma once

// The codec's side of the two programs, for them and for the JPEG filters, which hand their rows over in memory.

#include "filters/raster/jpeg/front_end/codec.h"
#include "filters/raster/jpeg/front_end/dithering_thread.h"
#include "filters/raster/jpeg/front_end/image_files.h"
#include "filters/raster/jpeg/front_end/quantizer.h"
#include "platform/files.h"

#include <array>
#include <optional>

namespace glancer::jpeg {

struct DecodeSettings {
    std::optional<int> colors;
    bool blockSmoothing = false;
    bool grey = false;
    bool dither = true;
    bool twoPasses = true;
    bool mapped = false; ///< colours must come through a colour map of at most 256, as GIF has them
};

/// What the decoder puts into its GIF file: 256 greys, or at most 256 colours that one pass picks, dithered.
constexpr DecodeSettings gifFileDecoding{.twoPasses = false, .mapped = true};

/// Gives the codec the bytes of a ByteReader. A file that ends early is ended there, so that what it holds is shown.
class Source : public jpeg_source_mgr {
public:
    explicit Source(ByteReader& in);

private:
    static Source& of(j_decompress_ptr codec) { return *static_cast<Source*>(codec->src); }

    void fill();
    void skip(long count);

    ByteReader& m_in;
};

/// A JPEG file's picture, decoded a row at a time. Where its colours are picked and dithered, that is done a band of
/// rows behind the codec, on a thread of its own.
class DecodedJpeg {
public:
    /// Reads the file's header. `in` must outlive this, which must not move.
    DecodedJpeg(ByteReader& in, const DecodeSettings& settings);
    DecodedJpeg(const DecodedJpeg&) = delete;
    DecodedJpeg& operator=(const DecodedJpeg&) = delete;

    const RowStream& picture() const { return m_picture; }

private:
    struct Band {
        Bytes samples, indices;
        int rows = 0;
        std::exception_ptr failure; ///< of the codec, after those rows
    };

    ByteView nextRow();
    ByteView nextDitheredRow();
    void showNextBand();
    void decode(Band& band);

    Source m_source;
    jpeg_progress_mgr m_monitor{};
    Decompressor m_codec;
    std::optional<DitheringQuantizer> m_quantizer;
    Bytes m_samples;
    RowStream m_picture;

    std::array<Band, 2> m_bands;
    int m_shown = 0; ///< the band whose rows are given, while the thread dithers the other one
    int m_rowsShown = 0;
    bool m_failed = false;
    bool m_dithersHere = false;                 ///< where no thread could start
    std::optional<DitheringThread> m_dithering; ///< after what it uses
};

struct Sampling {
    int horizontal = 1, vertical = 1;
};

using SamplingFactors = std::array<Sampling, 4>;

struct EncodeSettings {
    bool grey = false;
    bool optimize = false;
    std::optional<int> quality;
    std::optional<Path> tablesFile;
    int restartBlocks = 0, restartRows = 0;
    std::optional<SamplingFactors> sampling;
    int smoothing = 0;
};

/// Hands the codec's bytes to a ByteWriter.
class Destination : public jpeg_destination_mgr {
public:
    explicit Destination(ByteWriter& out);

private:
    static constexpr size_t bufferBytes = 16384;

    static Destination& of(j_compress_ptr codec) { return *static_cast<Destination*>(codec->dest); }

    void drain(size_t count);

    ByteWriter& m_out;
    Bytes m_buffer = Bytes(bufferBytes);
};

/// Writes a JFIF file of rows that come from the top down: a grey sample a pixel, or red, green and blue.
class JpegCompression {
public:
    JpegCompression(ByteWriter& out, int width, int height, bool grey, const EncodeSettings& settings = {});
    JpegCompression(const JpegCompression&) = delete;
    JpegCompression& operator=(const JpegCompression&) = delete;

    void writeRow(ByteView samples);
    /// After the last row.
    void finish();

private:
    Destination m_destination;
    Compressor m_codec;
};

} // namespace glancer::jpeg
