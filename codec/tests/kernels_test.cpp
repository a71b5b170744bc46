/*
 * Compares the fast form of each kernel with its plain form on random texts of every length up to
 * a limit, then pins both to known results with small worked cases. The seeds are fixed, so a
 * failure comes back on the next run. The lengths matter because a fast kernel may treat whole
 * blocks and leftover bytes by different paths.
 */
#include "codec/kernels.h"

#include <gtest/gtest.h>
#include <random>

namespace glancer::test {
namespace {

constexpr size_t longestText = 160; // some vectors and words, and bytes left over

/// Texts of every length up to longestText, of characters that the kernel passes over and now and then of any byte,
/// 0x80 to 0xFF among them; from one in sixty-four to all of them. Each has a block of its own size, so that the
/// sanitizers see a kernel that reads beyond it.
std::vector<Bytes> randomTexts(std::string_view passedOver, uint32_t seed)
{
    std::mt19937 chance(seed);
    std::vector<Bytes> texts;
    for (const int oneIn : {0, 64, 8, 1}) {
        for (size_t length = 0; length <= longestText; ++length) {
            Bytes& text = texts.emplace_back(length);
            // With oneIn at 0 the test stops before the modulo, so there is no division by zero
            // and the text holds passed-over characters alone. At 1 each byte is a random one.
            for (uint8_t& c : text)
                c = oneIn && chance() % oneIn == 0 ? uint8_t(chance())
                                                   : uint8_t(passedOver[chance() % passedOver.size()]);
        }
    }
    return texts;
}

std::string everyByteBut(std::string_view left)
{
    std::string bytes;
    for (int c = 0; c < 256; ++c) {
        if (left.find(char(c)) == left.npos)
            bytes += char(c);
    }
    return bytes;
}

std::string encodingCharacters()
{
    std::string characters;
    for (char c = ' '; c <= '`'; ++c)
        characters += c;
    return characters;
}

TEST(Kernels, FindWhereLinesAndTheirUuencodingEnd)
{
    // The explicit length of 3 keeps the zero byte in the set; a plain literal would end before
    // it.
    for (const Bytes& bytes : randomTexts(everyByteBut(std::string_view("\r\n\0", 3)), 1)) {
        const std::string_view text = asText(bytes);
        ASSERT_EQ(lineStop<Kernel::Fast>(text), lineStop<Kernel::Plain>(text)) << text;
    }
    for (const Bytes& bytes : randomTexts(encodingCharacters(), 2)) {
        const std::string_view text = asText(bytes);
        ASSERT_EQ(uuEncodingEnd<Kernel::Fast>(text), uuEncodingEnd<Kernel::Plain>(text)) << text;
        ASSERT_EQ(isUuEncoding<Kernel::Fast>(text), isUuEncoding<Kernel::Plain>(text)) << text;
    }
    // A zero byte ends a line as a line break does. Below, 'a' is the first character past '`',
    // and 0xA0 is a space with its top bit set, which a signed or masked comparison could let
    // through.
    EXPECT_EQ(lineStop(std::string_view("ab\0\r\n", 5)), 2u);
    EXPECT_EQ(uuEncodingEnd(std::string(40, '`') + "a"), 40u);
    EXPECT_FALSE(isUuEncoding(std::string(40, ' ') + "\xA0"));
}

TEST(Kernels, DecodeUuencodedGroupsOfAnyCharacters)
{
    for (const Bytes& bytes : randomTexts(encodingCharacters(), 3)) {
        const std::string_view text = asText(bytes);
        // The buffers have two bytes more than the groups decode to, and just the decoded bytes
        // are compared, so what a kernel leaves after them does not count.
        std::array<uint8_t, longestText / 4 * 3 + 2> fast{}, plain{};
        ASSERT_EQ(decodeUuGroups<Kernel::Fast>(text, fast.data()), text.size() / 4 * 4);
        ASSERT_EQ(decodeUuGroups<Kernel::Plain>(text, plain.data()), text.size() / 4 * 4);
        const size_t decoded = text.size() / 4 * 3;
        ASSERT_TRUE(std::ranges::equal(ByteView(fast).first(decoded), ByteView(plain).first(decoded))) << text;
    }
    std::array<uint8_t, 8> out{};
    // Less 0x20, the characters 0V%T are 16, 54, 5 and 52, whose six-bit halves join to 43 61 74,
    // "Cat". A '`' gives 64, which counts as 0 in six bits.
    decodeUuGroups("0V%T````", out.data());
    EXPECT_EQ(asText(ByteView(out).first(6)), std::string_view("Cat\0\0\0", 6));
}

TEST(Kernels, SwapRedAndBlueInRowsOfEveryLength)
{
    for (const Bytes& stored : randomTexts(everyByteBut(""), 4)) {
        Bytes expected = stored, fast(stored.size()), plain(stored.size());
        // One or two bytes after the last whole pixel stay as they are.
        for (size_t pixel = 0; pixel + 3 <= expected.size(); pixel += 3)
            std::swap(expected[pixel], expected[pixel + 2]);
        copySwappingRedAndBlue<Kernel::Fast>(stored, fast);
        copySwappingRedAndBlue<Kernel::Plain>(stored, plain);
        ASSERT_EQ(fast, expected) << stored.size() << " bytes";
        ASSERT_EQ(plain, expected) << stored.size() << " bytes";
    }
}

TEST(Kernels, AddTheErrorsFromTheRowAbove)
{
    std::mt19937 chance(5);
    const auto random16 = [&] { return uint16_t(chance()); };
    for (const Bytes& samples : randomTexts(everyByteBut(""), 6)) {
        const int step = std::array{-3, -1, 1, 3}[chance() % 4];
        ErrorsFromAbove spread;
        std::ranges::generate(spread.weights, random16);
        std::ranges::generate(spread.offsets, random16);
        // The errors have one step of padding at either end, so the first and last samples have
        // neighbours on both sides. Sums may pass 16 bits, and both kernels must then wrap alike.
        std::vector<uint16_t> errors(samples.size() + 2 * size_t(std::abs(step))), fast(samples.size()),
            plain(samples.size());
        std::ranges::generate(errors, random16);
        addErrorsFromAbove<Kernel::Fast>(samples, errors, step, spread, fast);
        addErrorsFromAbove<Kernel::Plain>(samples, errors, step, spread, plain);
        ASSERT_EQ(fast, plain) << samples.size() << " samples, a step of " << step;
    }

    // Sample 0 lies below errors[1]. With a step of -1 the weights 1, 10 and 100 meet errors 3, 2
    // and 1, giving 3 + 20 + 100, plus 16 times the sample and the offset 7. The offsets
    // alternate, so sample 1 gets 8.
    const ErrorsFromAbove spread{.weights = {1, 10, 100}, .offsets = {7, 8}};
    const std::vector<uint16_t> errors{1, 2, 3, 4};
    std::vector<uint16_t> sums(2);
    addErrorsFromAbove(asBytes("\x01\x02"), errors, -1, spread, sums);
    EXPECT_EQ(sums, (std::vector<uint16_t>{16 + 7 + 3 + 20 + 100, 32 + 8 + 4 + 30 + 200}));
    // A step of 3 needs 2 + 2 * 3 = 8 errors, and there are 4.
    EXPECT_THROW(addErrorsFromAbove(asBytes("\x01\x02"), errors, 3, spread, sums), std::exception);
}

} // namespace
} // namespace glancer::test
