/*
 * Gathers and checks the map of a sparse member's stored pieces. Octal header fields or decimal
 * lines in the data become a flat list of numbers, which addPairs joins into pieces and check then
 * tests against the file size and the stored bytes. Trouble is noted in the map's problem, not
 * thrown, so the reader can still list the member and refuses it only on extraction.
 */
#include "archive/tar/sparse_member.h"

#include "archive/tar/tar_header.h"
#include "codec/bytes.h"

#include <algorithm>

namespace glancer {

namespace {

constexpr const char* badMap = "the map of the member's holes cannot be read";
constexpr int64_t unreadable = SparseMap::unreadable;

} // namespace

void SparseMap::addPairs(std::span<const int64_t> numbers)
{
    if (numbers.size() % 2 != 0)
        problem = badMap;
    for (size_t i = 0; i + 1 < numbers.size(); i += 2)
        pieces.push_back({numbers[i], numbers[i + 1]});
}

void SparseMap::check(int64_t storedBytes)
{
    int64_t end = 0, stored = 0;
    for (const auto& [offset, bytes] : pieces) {
        // An unreadable number is -1 and fails here too. Subtracting avoids the overflow that
        // offset + bytes could have: in a file of 100 bytes, 20 bytes at offset 90 exceed the 10
        // that remain.
        if (offset < end || bytes < 0 || bytes > fileSize - offset) {
            problem = badMap;
            return;
        }
        end = offset + bytes;
        stored += bytes;
    }
    if (!sizeFits() || stored > storedBytes)
        problem = badMap;
}

bool SparseMap::sizeFits() const
{
    return fileSize >= 0 && fileSize <= INT32_MAX;
}

void addOctalPairs(std::string_view fields, SparseMap& map)
{
    constexpr size_t fieldBytes = 12;
    std::vector<int64_t> numbers;
    // A header's 96 bytes hold four pairs, and the 504 of a continuation block 21.
    for (; fields.size() >= 2 * fieldBytes && fields[0] != '\0'; fields.remove_prefix(2 * fieldBytes)) {
        for (const std::string_view field : {fields.substr(0, fieldBytes), fields.substr(fieldBytes, fieldBytes)})
            numbers.push_back(leadingNumber(fieldText(field), 8).value_or(unreadable));
    }
    map.addPairs(numbers);
}

int64_t readMapInData(ByteReader& data, int64_t storedBytes, SparseMap& map)
{
    constexpr size_t longestLine = 20;
    const int64_t start = data.position(), end = std::min(start + storedBytes, data.size());
    const auto number = [&data, end]() -> int64_t {
        std::string line;
        for (char c; data.position() < end && (c = char(data.u8())) != '\n';) {
            if (line.size() == longestLine)
                return unreadable;
            line.push_back(c);
        }
        return leadingNumber(line).value_or(unreadable);
    };
    const int64_t count = number();
    if (count < 0)
        map.problem = badMap;
    std::vector<int64_t> numbers;
    // Dividing i avoids doubling a count that may be huge: a count of 3 reads i = 0 to 5, six
    // numbers. The first unreadable number ends the loop.
    for (int64_t i = 0; i / 2 < count && map.problem.empty(); ++i) {
        numbers.push_back(number());
        if (numbers.back() == unreadable)
            map.problem = badMap;
    }
    map.addPairs(numbers);
    map.inData = false;
    // The pieces' data begins at a block boundary, so a map of 30 bytes takes 512.
    return roundUp(data.position() - start, TarHeader::blockBytes);
}

} // namespace glancer
