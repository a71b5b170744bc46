#include "filters/vector/cgm/descriptor.h"

#include "filters/vector/reading/drawing.h"

#include <cmath>

namespace glancer::cgm {

namespace {

int readPrecisionBytes(ByteReader& in)
{
    const int bits = readValue(in);
    require(bits == 8 || bits == 16 || bits == 24 || bits == 32, "a precision is not supported");
    return bits / 8;
}

template <typename Mode>
Mode readMode(ByteReader& in)
{
    const int value = in.u16();
    require(value <= 1 && in.atEnd(), "a mode is unknown");
    return Mode(value);
}

bool namesOurTools(ByteReader& in)
{
    const std::string_view description = guarded(std::string_view(), [&] { return readString(in); });
    return description.starts_with(engineDescription) || description.starts_with(filterDescription);
}

} // namespace

void Descriptor::read(Element element, ByteReader& in)
{
    switch (element) {
    case Element::MetafileDescription:
        fromOurTools |= namesOurTools(in);
        break;
    case Element::VdcType:
        require(readMode<VdcType>(in) == VdcType::Integer, "real coordinates are not supported");
        break;
    case Element::VdcIntegerPrecision:
        require(readValue(in) == 16, "only 16-bit coordinates are supported");
        break;
    case Element::VdcExtent:
        require(in.size() == sizeof extent, "only 16-bit coordinates are supported");
        extent = {in.i16(), in.i16(), in.i16(), in.i16()};
        break;
    case Element::IntegerPrecision:
        integerBytes = readPrecisionBytes(in);
        break;
    case Element::RealPrecision:
        readRealPrecision(in);
        break;
    case Element::IndexPrecision:
        readPrecisionBytes(in);
        break;
    case Element::ColorPrecision:
        colorBytes = readPrecisionBytes(in);
        break;
    case Element::ColorIndexPrecision:
        colorIndexBytes = readPrecisionBytes(in);
        break;
    case Element::ColorValueExtent:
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

void Descriptor::readRealPrecision(ByteReader& in)
{
    using Precision = std::tuple<RealForm, uint32_t, uint32_t>;
    constexpr Precision supported[] = {{RealForm::Fixed, 16, 16},
                                       {RealForm::Fixed, 32, 32},
                                       {RealForm::Floating, 9, 23},
                                       {RealForm::Floating, 12, 52}};
    const auto form = RealForm(in.u16());
    const int64_t bytes = in.remaining() / 2;
    const uint32_t whole = readUnsigned(in, bytes);
    const uint32_t fraction = readUnsigned(in, bytes);
    require(std::ranges::count(supported, Precision{form, whole, fraction}), "the real precision is not supported");
    realForm = form;
    realBits = int(whole + fraction);
}

void Descriptor::readScalingMode(ByteReader& in)
{
    // The factor is a floating-point number, whatever the precision of the other reals.
    const bool metric = ScalingMode(in.u16()) == ScalingMode::Metric;
    const int64_t factorBytes = in.remaining();
    const double factor =
        metric && (factorBytes == 4 || factorBytes == 8) ? readReal(in, RealForm::Floating, int(8 * factorBytes)) : 0;
    millimetresPerUnit = std::isnormal(factor) && factor > 0 ? std::optional(factor) : std::nullopt;
}

void Descriptor::readFontList(ByteReader& in)
{
    constexpr size_t mostFonts = 512;
    while (!in.atEnd() && fonts.size() < mostFonts)
        fonts.emplace_back(readString(in));
}

Rgb Descriptor::readDirectColor(ByteReader& in) const
{
    const uint64_t levels = std::min(uint64_t(largestColorValue) + 1, uint64_t(1) << 8 * colorBytes);
    const auto component = [&] {
        const uint64_t value = readUnsigned(in, colorBytes);
        return value == largestColorValue ? uint8_t(255) : uint8_t(value * 256 / levels);
    };
    return {component(), component(), component()};
}

int16_t Descriptor::readSize(ByteReader& in, SizeMode mode) const
{
    if (mode == SizeMode::Absolute || in.size() != realBits / 8)
        return readValue(in);
    const double factor = readReal(in, realForm, realBits);
    return factor > 1 ? clampedLength(factor + 0.5) : int16_t(1);
}

} // namespace glancer::cgm
