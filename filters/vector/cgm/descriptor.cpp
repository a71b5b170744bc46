/*
 * Gathers from the descriptor elements what is needed to decode the rest of a CGM: precisions,
 * extent, colour scale, fonts and the modes of colours and sizes. Descriptor::read stores each
 * element as it comes and throws when the file asks for a form that is not supported.
 * readDirectColor and readSize then decode by the stored state, so the descriptors must be read
 * before the elements that depend on them.
 */
#include "filters/vector/cgm/descriptor.h"

#include "filters/vector/reading/drawing.h"

#include <cmath>

namespace glancer::cgm {

namespace {

template <typename Mode>
Mode readMode(ByteReader& in)
{
    // Both kinds of mode have just the values 0 and 1, held in one 16-bit word with nothing after
    // it.
    const int value = in.u16();
    require(value <= 1 && in.atEnd(), "a mode is unknown");
    return Mode(value);
}

bool namesOurTools(ByteReader& in)
{
    // A description that cannot be read counts as empty, so it does not stop the file from being
    // read.
    const std::string_view description = guarded(std::string_view(), [&] { return readString(in); });
    return description.starts_with(engineDescription) || description.starts_with(filterDescription);
}

} // namespace

void Descriptor::read(Element element, ByteReader& in)
{
    // Coordinates are 16-bit integers here, so the precision of real ones means nothing.
    if (element != Element::VdcRealPrecision && precisions.read(element, in))
        return checkPrecision(element, in);
    switch (element) {
    case Element::MetafileDescription:
        // Once set, the flag stays set, whatever a later description says.
        fromOurTools |= namesOurTools(in);
        break;
    case Element::VdcExtent:
        require(in.size() == sizeof extent, "only 16-bit coordinates are supported");
        // Braces evaluate from left to right, so the reads follow the order in the file.
        extent = {in.i16(), in.i16(), in.i16(), in.i16()};
        break;
    case Element::ColorValueExtent:
        // The element holds six equal components. In 12 bytes each has 2, so 10 are skipped and
        // white's blue is read as the largest value. A zero is ignored, and the earlier value
        // stays.
        in.skip(in.size() / 6 * 5); // black, and white's red and green
        if (const uint32_t largest = readUnsigned(in, in.size() / 6))
            largestColorValue = largest;
        break;
    case Element::FontList:
        readFontList(in);
        break;
    case Element::ScalingMode:
        readScalingMode(in);
        break;
    case Element::ColorSelectionMode:
        colorSelection = readMode<ColorSelection>(in);
        break;
    case Element::LineWidthMode:
        lineWidthMode = readMode<SizeMode>(in);
        break;
    case Element::MarkerSizeMode:
        markerSizeMode = readMode<SizeMode>(in);
        break;
    case Element::EdgeWidthMode:
        edgeWidthMode = readMode<SizeMode>(in);
        break;
    default:
        break;
    }
}

void Descriptor::checkPrecision(Element element, const ByteReader& in) const
{
    // Of 32 or 64 bits in all. The value checked has already been stored by precisions.read.
    constexpr RealPrecision supportedReals[] = {{RealForm::Fixed, 16, 16},
                                                {RealForm::Fixed, 32, 32},
                                                {RealForm::Floating, 9, 23},
                                                {RealForm::Floating, 12, 52}};
    switch (element) {
    case Element::VdcType:
        require(in.atEnd(), "a mode is unknown");
        require(precisions.vdcType == VdcType::Integer, "real coordinates are not supported");
        break;
    case Element::VdcIntegerPrecision:
        require(precisions.vdcIntegerBits == 16, "only 16-bit coordinates are supported");
        break;
    case Element::RealPrecision:
        require(std::ranges::count(supportedReals, precisions.real), "the real precision is not supported");
        break;
    default:
        break;
    }
}

void Descriptor::readScalingMode(ByteReader& in)
{
    // The factor is a floating-point number, whatever the precision of the other reals.
    const bool metric = ScalingMode(in.u16()) == ScalingMode::Metric;
    const int64_t factorBytes = in.remaining();
    const double factor =
        metric && (factorBytes == 4 || factorBytes == 8) ? readReal(in, RealForm::Floating, int(8 * factorBytes)) : 0;
    // Zero, negative, infinite and undefined factors all leave the picture without a length.
    millimetresPerUnit = std::isnormal(factor) && factor > 0 ? std::optional(factor) : std::nullopt;
}

void Descriptor::readFontList(ByteReader& in)
{
    // The limit counts the names of all lists together, as a second list adds to the first.
    constexpr size_t mostFonts = 512;
    while (!in.atEnd() && fonts.size() < mostFonts)
        fonts.emplace_back(readString(in));
}

Rgb Descriptor::readDirectColor(ByteReader& in) const
{
    const int colorBytes = precisions.colorBytes;
    // The sum is 64 bits wide so that the largest 32-bit extent does not wrap to 0. The second
    // bound holds when the extent is more than the bytes can express.
    const uint64_t levels = std::min(uint64_t(largestColorValue) + 1, uint64_t(1) << 8 * colorBytes);
    const auto component = [&] {
        const uint64_t value = readUnsigned(in, colorBytes);
        // With an extent of 1000, a value of 500 gives 500 * 256 / 1001 = 127. The largest value
        // is set apart because with an extent of 3 it would give only 192, not full brightness.
        return value == largestColorValue ? uint8_t(255) : uint8_t(value * 256 / levels);
    };
    return {component(), component(), component()};
}

int16_t Descriptor::readSize(ByteReader& in, SizeMode mode) const
{
    const RealPrecision& real = precisions.real;
    // A scaled size that is not as long as a real number is taken for a plain integer.
    if (mode == SizeMode::Absolute || in.size() != real.bits() / 8)
        return readValue(in);
    const double factor = readReal(in, real.form, int(real.bits()));
    // Rounds to the nearest unit, so 2.5 gives 3. A factor of 1 or less, or one that is not a
    // number, gives 1, and the line stays visible.
    return factor > 1 ? clampedLength(factor + 0.5) : int16_t(1);
}

} // namespace glancer::cgm
