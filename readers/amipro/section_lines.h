#pragma once

#include "readers/amipro/markup.h"

namespace glancer::amipro {

struct SectionTag {
    std::string name;
    size_t depth = 0;
};

/// The lines of the sections. Older versions of the format end a section early, so no value is ever read from a tag.
class SectionLines {
public:
    explicit SectionLines(ByteReader& in)
        : m_in(in)
    {
    }

    ByteReader& input() { return m_in; }

    /// Passes whatever comes before it. Nothing at the end of the input.
    std::optional<SectionTag> nextTag();
    /// Nothing, and no move, at a tag or the end.
    std::optional<std::string> line();
    /// The next line, without its tabs, if it has that many.
    std::optional<std::string> lineAt(size_t depth);
    void skip(int count);

    std::string text(size_t depth, size_t maxLength);
    std::optional<int32_t> number();
    /// One to a line; missing ones are 0.
    template <size_t Count>
    std::array<int32_t, Count> numbers()
    {
        std::array<int32_t, Count> values{};
        for (int32_t& value : values)
            value = number().value_or(0);
        return values;
    }

private:
    ByteReader& m_in;
};

size_t depthOf(std::string_view line);

} // namespace glancer::amipro
