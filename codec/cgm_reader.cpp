/*
 * Turns bytes into elements: next() decodes a header, sets the padding apart and leaves a reader
 * over the parameters, from which the free functions take strings, numbers and private records.
 * Parameters in a single partition stay a view of what `in` handed out; those in several are
 * gathered in m_joined, which the next partitioned element overwrites.
 */
#include "codec/cgm_reader.h"

namespace glancer::cgm {

namespace {

int readWord(ByteReader& in)
{
    return in.number<uint16_t>(ByteOrder::Big);
}

} // namespace

ByteView ElementCursor::takePadded(ByteReader& in, int length)
{
    // The pad byte is taken along with the data, so that `in` stands at the next header: 5 bytes
    // of data take 6.
    const ByteView padded = in.take(roundUp(length, 2));
    m_padding = length % 2 ? padded.back() : 0;
    return padded.first(length);
}

Element ElementCursor::next(ByteReader& in)
{
    m_parameters = ByteReader();
    if (in.remaining() < 2)
        return m_element = Element::EndMetafile;

    // 0x0022, for example, holds code 1, Begin Metafile, and length 2.
    const int first = readWord(in);
    m_element = Element(first >> lengthBits);
    int length = first & longForm;
    if (length == longForm)
        length = readWord(in);

    ByteView parameters = takePadded(in, length & longestPartition);
    if (length & partitionFlag) {
        m_joined.assign(parameters.begin(), parameters.end());
        while (length & partitionFlag) {
            length = readWord(in);
            const ByteView partition = takePadded(in, length & longestPartition);
            m_joined.insert(m_joined.end(), partition.begin(), partition.end());
        }
        parameters = m_joined;
    }
    m_parameters = ByteReader(parameters, ByteOrder::Big);
    return m_element;
}

std::optional<PrivateValues> readPrivateRecord(ByteReader& in, int integerBytes)
{
    const int64_t length = in.remaining();
    // The length tells the two forms apart: a Fill record has 5 bytes in the older one, and 14 in
    // the newer with 16-bit integers.
    if (length > 0 && length == privateRecordBytes(PrivateRecord(in.peek(1)[0]))) {
        const auto kind = PrivateRecord(in.u8());
        return PrivateValues{kind, in.record(in.remaining())};
    }
    if (length <= integerBytes)
        return std::nullopt;
    const uint32_t identifier = readUnsigned(in, integerBytes);
    // Clamped first, since the cast alone would turn identifier 256 into kind 0.
    const auto kind = PrivateRecord(std::min<uint32_t>(identifier, UINT8_MAX));
    // Our data record is a short string that fills the element.
    const int64_t dataBytes = in.u8();
    // An unknown kind has no value bytes, and the zero test refuses it.
    if (dataBytes != in.remaining() || dataBytes != std::ssize(privateRecordOwner) + privateValueBytes(kind)
        || !privateValueBytes(kind) || !in.skipIf(privateRecordOwner))
        return std::nullopt;
    return PrivateValues{kind, in.record(in.remaining())};
}

uint32_t readUnsigned(ByteReader& in, int64_t bytes)
{
    uint32_t value = 0;
    for (const uint8_t byte : in.take(bytes))
        value = value << 8 | byte;
    return value;
}

std::string_view readString(ByteReader& in)
{
    const int length = in.u8();
    return asText(in.take(length == longString ? readWord(in) & longestPartition : length));
}

double readReal(ByteReader& in, RealForm form, int bits)
{
    if (form == RealForm::Floating)
        return bits == 32 ? in.f32() : in.f64();
    // As 32 bits, 0x00018000 gives 98,304 / 65,536 = 1.5.
    return bits == 32 ? in.i32() / 0x1p16 : double(int64_t(in.number<uint64_t>(ByteOrder::Big))) / 0x1p32;
}

} // namespace glancer::cgm
