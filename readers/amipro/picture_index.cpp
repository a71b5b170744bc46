/*
 * Goes to the offset written in the last ten bytes and maps each picture name listed there to its
 * place in the file, leaving out entries that do not fit in it.
 */
#include "readers/amipro/picture_index.h"

#include "platform/text.h"
#include "readers/amipro/markup.h"

namespace glancer::amipro {

PictureIndex readPictureIndex(ByteReader& in)
{
    constexpr int trailerBytes = 10;
    constexpr int tagLineBytes = 12;
    constexpr size_t extensionBytes = 6;

    const int64_t resume = in.position();
    const int64_t end = std::max<int64_t>(in.size() - trailerBytes, 0);
    in.seek(end);
    const int64_t offset = leadingNumber(in.text(in.remaining())).value_or(end);
    PictureIndex index;
    if (offset >= 0 && offset < end - tagLineBytes) {
        in.seek(offset + tagLineBytes);
        for (const std::string_view line : lines(asText(in.take(end - in.position())))) {
            const std::string_view word = line.substr(0, line.find(' '));
            // In "3 .bmp 5120 2048" the word has 1 character and " .bmp " has 6, so the numbers
            // are read from character 7 on.
            const auto [start, length] = numbersOf<2>(line.substr(std::min(word.size() + extensionBytes, line.size())));
            // Added in 64 bits, since the sum of two large 32-bit values would overflow.
            if (start > 0 && length > 0 && int64_t(start) + length <= in.size())
                index.emplace(word, Extent{start, length});
        }
    }
    in.seek(resume);
    return index;
}

} // namespace glancer::amipro
