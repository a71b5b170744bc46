#pragma once

#include "codec/fax_decoder.h"

namespace glancer {

/// Encodes rows of one bit a pixel, 1 for black. The bits beyond the width are ignored.
class FaxEncoder {
public:
    FaxEncoder(ByteWriter& out, FaxCoding coding, int width);

    void writeRow(ByteView row);
    /// Closes the page as its coding asks, and fills the last byte with zeros.
    void finish();

private:
    void findChanges(ByteView row);
    void writeRuns();
    void writeAgainstRowAbove();
    void writeRun(bool black, int length);

    BitWriter<BitOrder::HighFirst> m_bits;
    FaxCoding m_coding;
    int m_width;
    std::vector<int> m_changes; ///< where the colour changes, first to black; then the width, three times
    std::vector<int> m_changesAbove;
};

} // namespace glancer
