#include "codec/hex.h"
#include "engines/raster/sources.h"
#include "platform/text.h"

#include <array>
#include <charconv>

namespace glancer::engine {

namespace {

struct SampledImage {
    PixelSize size;
    int bits = 0;
    double widthInPoints = 0, heightInPoints = 0;
    bool bottomUp = false;
    Bytes pattern;            ///< what a constant procedure returns, again and again
    std::string_view samples; ///< without a pattern: the rest of the program
};

std::optional<double> numberIn(std::string_view word)
{
    if (word.starts_with('+'))
        word.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size() ? std::optional(value) : std::nullopt;
}

/// Looks for `width height bits [matrix] {procedure} image`, with `x y scale` somewhere before. Nothing is executed.
class ImageFinder {
public:
    explicit ImageFinder(std::string_view program)
        : m_rest(program)
    {
    }

    SampledImage find()
    {
        while (m_matched != Operator) {
            takeWhile(isSpace);
            require(!m_rest.empty(), "the program draws no image");
            if (m_rest.front() == '%')
                takeWhile([](char c) { return c != '\r' && c != '\n'; });
            else if (!matchToken())
                m_matched = Nothing;
        }
        require(m_image.widthInPoints != 0 && m_image.heightInPoints != 0, "the image has no size");
        m_image.size = {narrow<int16_t>(m_numbers[0]), narrow<int16_t>(m_numbers[1])};
        m_image.bits = narrow<int16_t>(m_numbers[2]);
        m_image.samples = m_rest;
        return m_image;
    }

private:
    enum Matched { Nothing, OneNumber, TwoNumbers, ThreeNumbers, Matrix, Procedure, Operator };

    /// False when the token does not continue the pattern.
    bool matchToken()
    {
        const char first = m_rest.front();
        if (isDigit(first) || first == '+' || first == '-' || first == '.')
            return matchNumber(takeWhile([](char c) { return !isSpace(c); }));
        if (!isDelimiter(first))
            return matchName(takeName());
        m_rest.remove_prefix(1);
        switch (first) {
        case '[':
            return matchMatrix(takeThrough(']'));
        case '{':
            return matchProcedure(trimmed(takeThrough('}')));
        case '<':
            takeThrough('>');
            break;
        case '/':
            takeName();
            break;
        case '(':
            skipString();
            break;
        }
        return false;
    }

    bool matchNumber(std::string_view word)
    {
        const std::optional<double> number = numberIn(word);
        if (!number || m_matched >= ThreeNumbers)
            return false;
        m_numbers[m_matched] = *number;
        return advance();
    }

    bool matchMatrix(std::string_view inside)
    {
        const auto elements = words(inside);
        const auto isNumber = [](std::string_view word) { return numberIn(word).has_value(); };
        if (m_matched != ThreeNumbers || elements.size() != 6 || !std::ranges::all_of(elements, isNumber))
            return false;
        m_image.bottomUp = numberIn(elements.back()) == 0;
        return advance();
    }

    bool matchProcedure(std::string_view body)
    {
        if (m_matched != Matrix)
            return false;
        m_image.pattern.clear();
        if (!body.starts_with('<')) // samples that are read as they stand are not hexadecimal
            return body.starts_with("currentfile") && body.find("readstring") == body.npos && advance();
        const size_t end = body.find('>');
        if (end == body.npos)
            return false;
        std::string digits;
        std::ranges::copy_if(body.substr(0, end), std::back_inserter(digits), isHexDigit);
        ByteReader padded(asBytes(digits += '0'));
        m_image.pattern = readHexText(padded);
        return !m_image.pattern.empty() && advance();
    }

    bool matchName(std::string_view name)
    {
        if (m_matched == TwoNumbers && name == "scale") {
            m_image.widthInPoints = m_numbers[0];
            m_image.heightInPoints = m_numbers[1];
        }
        return m_matched == Procedure && (name == "bind" || (name == "image" && advance()));
    }

    bool advance()
    {
        m_matched = Matched(m_matched + 1);
        return true;
    }

    static bool isDelimiter(char c) { return std::string_view("%()/<>[]{}").find(c) != std::string_view::npos; }

    std::string_view takeWhile(const std::function<bool(char)>& belongs)
    {
        const std::string_view taken(m_rest.begin(), std::ranges::find_if_not(m_rest, belongs));
        m_rest.remove_prefix(taken.size());
        return taken;
    }

    std::string_view takeName()
    {
        return takeWhile([](char c) { return !isSpace(c) && !isDelimiter(c); });
    }

    std::string_view takeThrough(char closer)
    {
        const std::string_view inside = takeWhile([=](char c) { return c != closer; });
        m_rest.remove_prefix(m_rest.empty() ? 0 : 1);
        return inside;
    }

    void skipString()
    {
        size_t at = 0;
        for (int64_t depth = 1; depth > 0 && at < m_rest.size(); at += m_rest[at] == '\\' ? 2 : 1)
            depth += (m_rest[at] == '(') - (m_rest[at] == ')');
        m_rest.remove_prefix(std::min(at, m_rest.size()));
    }

    std::string_view m_rest;
    Matched m_matched = Nothing;
    std::array<double, 3> m_numbers{};
    SampledImage m_image;
};

Bytes readSamples(std::string_view text, int64_t count)
{
    require(count <= std::ssize(text) / 2, "the samples end early");
    Bytes samples(count);
    ByteReader in(asBytes(text));
    readHexBytes(in, samples);
    return samples;
}

/// A sample's bits become the high bits of its level, above ones; but black stays black.
Bytes levelsOf(int bits)
{
    Bytes levels{0};
    for (int sample = 1; sample < 1 << bits; ++sample)
        levels.push_back(uint8_t(((sample + 1) << (8 - bits)) - 1));
    return levels;
}

} // namespace

void importPostScriptImage(Importer& importer, std::string_view program)
{
    constexpr double pointsPerInch = 72;
    Phase& phase = importer.phase();
    const SampledImage image = phase.step("epsProcess() failed", [&] { return ImageFinder(program).find(); });
    const auto [width, height] = image.size;
    require(image.bits <= 8 && std::has_single_bit(unsigned(image.bits)), "getPixel failed");
    if (image.bits > 1 && importer.options().blackAndWhite)
        phase.say("[Bit Map] (color) converted to B/W");
    const bool bilevel = image.bits == 1 || importer.options().blackAndWhite;
    importer.begin({bilevel ? ImageClass::Bilevel : ImageClass::Grey, image.size,
                    std::abs(width / (image.widthInPoints / pointsPerInch)) + 0.5,
                    std::abs(height / (image.heightInPoints / pointsPerInch)) + 0.5});

    const int64_t rowBytes = packedRowBytes(width, image.bits);
    const Bytes data = !image.pattern.empty() ? image.pattern : phase.step("getPixel failed", [&] {
        return readSamples(image.samples, rowBytes * height);
    });
    const Bytes levels = levelsOf(image.bits);
    Bytes stored(rowBytes), grey(width), bits(packedRowBytes(width, 1));
    for (int y = 0; y < height; ++y) {
        size_t at = (image.bottomUp ? height - 1 - y : y) * rowBytes % data.size();
        for (uint8_t& byte : stored) {
            byte = data[at];
            at = at + 1 < data.size() ? at + 1 : 0;
        }
        unpackSamples(stored, image.bits, grey);
        mapSamples(grey, levels);
        if (bilevel)
            greyToBilevel(grey, midGrey, bits);
        importer.writeRow(bilevel ? bits : grey);
    }
}

} // namespace glancer::engine
