#pragma once

#include "codec/bits.h"

namespace glancer {

enum class FaxCoding {
    ModifiedHuffman, ///< runs up to the width; each row begins on a byte
    Group3,          ///< T.4, one-dimensional: a row ends at its end-of-line code, or at the width without one
    Group4,          ///< T.6
};

enum class FaxStatus {
    Complete,
    EndOfLine, ///< that code came before the row was full; in Group 4 it closes the data
    BadCode,   ///< Group 3 has moved on to the next line; the other codings cannot recover
    CutShort,  ///< the data ran out within the row
    NoRow,     ///< nothing but fill was left
};

/// Decodes rows of one bit a pixel, 1 for black. Runs are clipped to the width; what a row lacks is white.
class FaxDecoder {
public:
    using Bits = BitReader<BitOrder::HighFirst>;

    FaxDecoder(FaxCoding coding, int width);

    /// Begins a page or a strip, below a white line.
    void start(Bits bits);
    /// Fills the bytes that the width needs, whatever the status.
    FaxStatus readRow(std::span<uint8_t> row);

private:
    FaxCoding m_coding;
    int m_width;
    Bits m_bits;
    std::vector<int> m_changes; ///< where the colour changes, first to black
    std::vector<int> m_changesAbove;
    std::vector<uint64_t> m_words;
    bool m_linesEnd = false; ///< the data has shown an end-of-line code
};

} // namespace glancer
