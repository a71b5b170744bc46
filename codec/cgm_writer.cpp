/*
 * Parameters encodes one element's values in memory, big-endian, and writeElement() then frames
 * them with a header, partitions and padding. The values must be complete before that, since the
 * header that precedes them carries their length.
 */
#include "codec/cgm_writer.h"

#include "codec/errors.h"

#include <cmath>

namespace glancer::cgm {

Parameters& Parameters::byte(int value)
{
    m_out.u8(narrow<uint8_t>(value));
    return *this;
}

Parameters& Parameters::bytes(ByteView bytes)
{
    m_out.bytes(bytes);
    return *this;
}

Parameters& Parameters::words(std::initializer_list<int> values)
{
    // Words are signed here, so 65,535 does not fit and throws.
    for (const int value : values)
        m_out.u16(narrow<int16_t>(value));
    return *this;
}

Parameters& Parameters::points(std::span<const Point> points)
{
    for (const Point point : points)
        m_out.u16(point.x).u16(point.y);
    return *this;
}

Parameters& Parameters::colors(std::span<const Rgb> colors)
{
    for (const Rgb color : colors)
        m_out.bytes({color.red, color.green, color.blue});
    return *this;
}

Parameters& Parameters::colorIndex(int index, int bits)
{
    return bits == 8 ? byte(index) : words({index});
}

Parameters& Parameters::real(double value)
{
    // Rounding down makes the high word the signed whole part and the low word a fraction to add
    // to it: -0.5 becomes FFFF 8000, which is -1 plus 0.5.
    m_out.u32(narrow<int32_t>(std::floor(value * 0x10000)));
    return *this;
}

Parameters& Parameters::name(std::string_view text)
{
    // At most 254 bytes, as a length byte of 255 announces the long form.
    text = text.substr(0, longString - 1);
    return byte(int(text.size())).bytes(asBytes(text));
}

Parameters& Parameters::text(std::string_view text)
{
    if (text.size() < longString)
        return name(text);
    // words() holds the length to 32,767, which keeps the partition flag clear.
    return byte(longString).words({narrow<int>(text.size())}).bytes(asBytes(text));
}

std::vector<std::pair<Element, Parameters>> colorDescriptor(int indexBits)
{
    constexpr int componentBits = 8, lastIndex = 255;
    constexpr Rgb extent[] = {{0, 0, 0}, {255, 255, 255}};
    // The index precision comes before the maximum index, which is already written in that width.
    return {
        {Element::ColorPrecision, Parameters().words({componentBits})},
        {Element::ColorIndexPrecision, Parameters().words({indexBits})},
        {Element::MaximumColorIndex, Parameters().colorIndex(lastIndex, indexBits)},
        {Element::ColorValueExtent, Parameters().colors(extent)},
    };
}

void writeElement(ByteWriter& out, Element element, const Parameters& parameters, LengthForm form)
{
    // A multiple of four, so that no point is split.
    constexpr size_t fullPartition = longestPartition / 4 * 4;
    const auto word = [&](size_t value) { out.number(value, 2, ByteOrder::Big); };

    ByteView rest = parameters.view();
    // A length field of 31 marks the long form, so 30 is the most that the first word can count.
    const bool isLong = form == LengthForm::Long || rest.size() >= longForm;
    word(size_t(element) << lengthBits | (isLong ? longForm : rest.size()));
    if (isLong) {
        // 40,000 bytes go out as 32,764 with the flag, then 7,236 without it. A full partition is
        // even, so only the last one can need padding.
        for (; rest.size() > longestPartition; rest = rest.subspan(fullPartition)) {
            word(partitionFlag | fullPartition);
            out.bytes(rest.first(fullPartition));
        }
        word(rest.size());
    }
    out.bytes(rest).fill(rest.size() % 2);
}

} // namespace glancer::cgm
