#pragma once

// Translating between the codes of a file and the kit's enumerations. Either may hold any number.

#include <cstddef>

namespace glancer {

/// What a table gives for a code, or the fallback for a code outside it.
template <typename Value, size_t size>
constexpr Value lookUp(const Value (&table)[size], auto code, Value fallback)
{
    return size_t(code) < size ? table[size_t(code)] : fallback;
}

/// For the enumerations whose numbers are the file's as far as they go.
template <typename Code>
constexpr Code knownOrZero(Code code, Code last)
{
    return size_t(code) <= size_t(last) ? code : Code{};
}

} // namespace glancer
