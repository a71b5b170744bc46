/*
 * Writes the parts of PostScript that need care with bytes: line ends, string literals and image
 * data in hexadecimal. printImage prints an image operator that reads its samples from the file
 * itself, followed by one row of hex digits after another, made by bilevelSamples or greySamples.
 */
#include "filters/vector/eps/postscript.h"

namespace glancer::eps {

namespace {

constexpr std::string_view lineEnd = "\r\n";

/// One bit a sample, and 1 is white.
Bytes bilevelSamples(const Image& image, int y)
{
    const ByteView row = image.row(y).first(packedRowBytes(image.width(), 1));
    Bytes samples(row.begin(), row.end());
    // A sample of 0 is black to PostScript, so the bits are flipped when the palette's first
    // colour is not black.
    if (!image.palette().empty() && image.palette().front() != black)
        std::ranges::transform(samples, samples.begin(), std::bit_not<uint8_t>());
    // Whitens the unused bits of the last byte, after the flip so that it can't undo this. A width
    // of 10 takes 16 bits, and the low six are set.
    samples.back() |= (1 << (8 * std::ssize(samples) - image.width())) - 1;
    return samples;
}

Bytes greySamples(const Image& image, int y)
{
    const ByteView row = image.row(y);
    const int depth = image.bitsPerPixel();
    Bytes samples(image.width());
    for (int x = 0; x < image.width(); ++x) {
        samples[x] = greyLevel(depth == 24 ? Rgb{row[3 * x], row[3 * x + 1], row[3 * x + 2]}
                                           : image.palette()[pixelIndex(row, x, depth)]);
    }
    return samples;
}

void printHex(ByteWriter& out, ByteView samples)
{
    constexpr int samplesPerLine = 39;
    constexpr uint8_t digits[] = "0123456789ABCDEF";
    for (int count = 0; const uint8_t sample : samples) {
        out.u8(digits[sample >> 4]).u8(digits[sample & 0x0F]);
        if (++count % samplesPerLine == 0)
            out.text(lineEnd);
    }
    out.text(lineEnd);
}

} // namespace

void printLines(ByteWriter& out, fmt::string_view format, fmt::format_args arguments)
{
    fmt::memory_buffer buffer;
    fmt::vformat_to(fmt::appender(buffer), format, arguments);
    // Only a "\n" ends a line. Text after the last one stays open, so several calls can build one
    // line.
    std::string_view rest(buffer.data(), buffer.size());
    for (size_t end; (end = rest.find('\n')) != rest.npos; rest.remove_prefix(end + 1))
        out.text(rest.substr(0, end)).text(lineEnd);
    out.text(rest);
}

void printString(ByteWriter& out, std::string_view text)
{
    constexpr int charactersPerLine = 60;
    out.u8('(');
    for (size_t count = 0; const uint8_t character : asBytes(text)) {
        if (character < ' ' || character > '~')
            print(out, "\\{:03o}", character);
        else if (character == '(' || character == ')' || character == '\\')
            out.u8('\\').u8(character);
        else
            out.u8(character);
        if (++count % charactersPerLine == 0 && count < text.size())
            print(out, "\\\n");
    }
    out.u8(')');
}

void printImage(ByteWriter& out, Bounds bounds, const Image& image, const std::function<void()>& afterEachRow)
{
    const int depth = image.bitsPerPixel();
    const size_t colors = image.palette().size();
    require((depth != 4 || colors >= 16) && (depth != 8 || colors == 256), "the image's colour table is incomplete");

    const int sampleBits = depth == 1 ? 1 : 8;
    print(out, "gsave /DataString {} string def {} {} translate {} {} scale \n",
          packedRowBytes(image.width(), sampleBits), bounds.x0, bounds.y0, bounds.x1 - bounds.x0,
          bounds.y1 - bounds.y0);
    // DataString holds exactly one row, so each read takes one. The negative height in the matrix
    // puts row 0 at the top.
    print(out, "{0} {1} {2} [{0} 0 0 -{1} 0 {1}] {{currentfile DataString readhexstring pop}} image\n", image.width(),
          image.height(), sampleBits);
    for (int y = 0; y < image.height(); ++y) {
        printHex(out, depth == 1 ? bilevelSamples(image, y) : greySamples(image, y));
        afterEachRow();
    }
    print(out, "grestore\n");
}

} // namespace glancer::eps
