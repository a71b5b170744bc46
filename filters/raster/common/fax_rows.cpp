/*
 * Wraps the fax decoder with a policy for damaged data, and offers a stream that reverses the bits
 * of each byte it reads. FaxRows keeps its state from row to row until start clears it.
 */
#include "filters/raster/common/fax_rows.h"

#include <algorithm>
#include <array>

namespace glancer {

FaxRows::FaxRows(FaxCoding coding, int width, uint8_t errorByte)
    : m_decoder(coding, width)
    , m_coding(coding)
    , m_errorByte(errorByte)
{
}

void FaxRows::start(FaxDecoder::Bits bits)
{
    // m_begun is left as it is, so a later strip without rows can still be made up.
    m_decoder.start(bits);
    m_failed = false;
    m_closed = false;
}

bool FaxRows::read(std::span<uint8_t> row)
{
    // After a failure this returns true for every further call, so the caller must count the rows
    // itself.
    if (m_failed) {
        makeUp(row);
        return true;
    }
    if (m_closed)
        return false;
    const FaxStatus status = m_decoder.readRow(row);
    if (status == FaxStatus::NoRow)
        return false;
    m_closed = status == FaxStatus::EndOfLine && m_coding == FaxCoding::Group4;
    // The row with the bad code is still delivered; made-up rows start with the next call. Group 3
    // keeps decoding instead.
    m_failed = status == FaxStatus::BadCode && m_coding != FaxCoding::Group3;
    m_begun = m_begun || !m_closed;
    return !m_closed;
}

void FaxRows::makeUp(std::span<uint8_t> row) const
{
    require(m_begun, "the fax holds no row");
    std::ranges::fill(row, m_errorByte);
}

ReversedBitsStream::ReversedBitsStream(IoObject& source, int64_t count)
    : m_source(source)
    , m_size(count)
    , m_reader(*this)
{
}

size_t ReversedBitsStream::readAt(int64_t position, std::span<uint8_t> into)
{
    const size_t count = m_source.seek(&m_source, int32_t(position), SeekOrigin::Start) ? readFrom(m_source, into) : 0;
    reverseBits(into.first(count));
    return count;
}

} // namespace glancer
