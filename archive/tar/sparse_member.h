#pragma once

#include "codec/byte_reader.h"

#include <span>
#include <string>
#include <vector>

namespace glancer {

/// Where the pieces of a sparse member's stored data lie in its file; the holes between them are zeros. Its writers
/// give the map in the member's header and in blocks that follow it, in the bookkeeping records in front of it, or at
/// the start of its data.
struct SparseMap {
    /// Stands for a number that could not be read, and spoils the map.
    static constexpr int64_t unreadable = -1;

    struct Piece {
        int64_t offset;
        int64_t bytes;
    };

    std::vector<Piece> pieces;
    int64_t fileSize = 0;
    bool inData = false; ///< the map still stands at the start of the member's data
    std::string problem; ///< why the member cannot be expanded; empty when it can

    /// Takes offsets and sizes by turns. An odd count spoils the map.
    void addPairs(std::span<const int64_t> numbers);
    /// The pieces must follow one another within the file, and hold no more than the member stores.
    void check(int64_t storedBytes);
    /// Files of 2 GB or more are not read.
    bool sizeFits() const;
};

/// The old GNU form: pairs of octal fields of 12 characters, until one that is empty.
void addOctalPairs(std::string_view fields, SparseMap& map);

/// Reads the map that stands at the start of the data, in decimal lines: the count of pieces, then an offset and a
/// size for each. Returns the bytes that the map takes, in whole blocks.
int64_t readMapInData(ByteReader& data, int64_t storedBytes, SparseMap& map);

} // namespace glancer
