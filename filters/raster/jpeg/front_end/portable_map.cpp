/*
 * Reads portable maps, text or raw, and writes raw ones. The reader parses the header at once but
 * draws samples from the input only as rows are asked for, stretching them to the range 0 to 255
 * where the file has another maximum.
 */
#include "filters/raster/jpeg/front_end/image_files.h"
#include "platform/text.h"

#include <algorithm>
#include <fmt/format.h>

namespace glancer::jpeg {

namespace {

// Each value is the digit after the P, so a byte read converts directly, and the writer can print
// it back.
enum class Format : char { TextGreymap = '2', TextPixmap = '3', RawGreymap = '5', RawPixmap = '6' };

constexpr int fullSample = 255;
constexpr int endOfFile = -1;

/// A comment counts as the line feed that ends it.
int nextCharacter(ByteReader& in)
{
    // The end is -1, which no byte can equal.
    const auto next = [&] { return in.atEnd() ? endOfFile : int(in.u8()); };
    int character = next();
    if (character == '#') {
        while (character != '\n' && character != endOfFile)
            character = next();
    }
    return character;
}

/// Swallows the character that follows the number.
int readNumber(ByteReader& in)
{
    int character = nextCharacter(in);
    while (character == ' ' || character == '\t' || character == '\n')
        character = nextCharacter(in);
    require(isDigit(char(character)), "Bogus data in PPM file");
    int number = 0;
    // Each step must fit 16 bits, so the next multiplication by ten cannot overflow an int.
    for (; isDigit(char(character)); character = nextCharacter(in))
        number = narrow<uint16_t>(10 * number + character - '0');
    return number;
}

} // namespace

RowStream readPortableMap(ByteReader& in)
{
    using enum Format;
    require(in.skipIf("P"), "Not a PPM file");
    const auto format = Format(in.u8());
    const bool text = format == TextGreymap || format == TextPixmap;
    require(text || format == RawGreymap || format == RawPixmap, "Not a PPM file");
    // Braced initializers are evaluated in order, so the width is read before the height, as the
    // file has them.
    RowStream picture{
        .width = readNumber(in), .height = readNumber(in), .grey = format == TextGreymap || format == RawGreymap};
    // The one character swallowed after the maximum ends the header, so raw samples start right
    // here.
    const int maximum = readNumber(in);
    require(picture.width > 0 && picture.height > 0 && maximum > 0, "Not a PPM file");
    require(text || maximum <= fullSample, "samples of two bytes are not supported");

    picture.nextRow = [=, &in, row = Bytes(picture.width * picture.samplesPerPixel())]() mutable {
        if (!text)
            in.read(row);
        if (text || maximum != fullSample) {
            for (uint8_t& sample : row) {
                // A sample above the maximum is held to it, or the scaled value would not fit a
                // byte.
                const int value = std::min<int>(text ? readNumber(in) : sample, maximum);
                // Half the maximum is added to round to the nearest: with a maximum of 4, a sample
                // of 1 gives (255 + 2) / 4 = 64.
                sample = uint8_t((value * fullSample + maximum / 2) / maximum);
            }
        }
        return ByteView(row);
    };
    return picture;
}

void writePortableMap(ByteWriter& out, const RowStream& picture)
{
    const Format format = picture.grey ? Format::RawGreymap : Format::RawPixmap;
    out.text(fmt::format("P{}\n{} {}\n{}\n", char(format), picture.width, picture.height, fullSample));
    Bytes buffer;
    for (int y = 0; y < picture.height; ++y)
        out.bytes(picture.nextSamples(buffer));
}

} // namespace glancer::jpeg
