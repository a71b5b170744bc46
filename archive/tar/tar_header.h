#pragma once

#include "platform/text.h"

#include <array>

namespace glancer {

/// A member's header in the version 7 format, or in its later forms, which add fields behind it: texts, and numbers
/// in octal digits. The member's data follows in whole blocks.
struct TarHeader {
    static constexpr size_t blockBytes = 512;

    struct Field {
        size_t offset;
        size_t size;
    };
    static constexpr Field name{0, 100};
    static constexpr Field mode{100, 8};
    static constexpr Field owner{108, 8};
    static constexpr Field group{116, 8};
    static constexpr Field size{124, 12};
    static constexpr Field time{136, 12};
    static constexpr Field checksum{148, 8};
    static constexpr Field type{156, 1};
    static constexpr Field magic{257, 6};
    static constexpr Field prefix{345, 155}; ///< of the name, in the POSIX form only
    // The old GNU form keeps the map of a sparse member where the POSIX form has the prefix, and goes on in blocks of
    // its own between the header and the data while the flag behind the last map says so.
    static constexpr Field sparseMap{386, 96};
    static constexpr Field sparseGoesOn{482, 1};
    static constexpr Field sparseFileSize{483, 12};
    static constexpr Field moreSparseMap{0, 504};
    static constexpr Field moreSparseGoesOn{504, 1};

    std::string_view bytes(Field field) const { return {&block[field.offset], field.size}; }
    std::string_view text(Field field) const { return fieldText(std::span(block).subspan(field.offset, field.size)); }
    std::optional<int64_t> number(Field field) const { return leadingNumber(text(field), 8); }
    void set(Field field, std::string_view text) { text.copy(&block[field.offset], field.size); }

    std::array<char, blockBytes> block{};
};

} // namespace glancer
