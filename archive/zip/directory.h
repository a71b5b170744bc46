#pragma once

#include "codec/byte_reader.h"
#include "include/archive_readers.h"
#include "platform/complaint.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace glancer::zip {

/// The gravest thing that has happened so far. Its reason is kept for whoever asks why a call failed.
class WorstResult {
public:
    void note(ZipResult result) { m_result = std::max(m_result, result); }
    void note(ZipResult result, const std::exception& why)
    {
        if (result > m_result)
            keepComplaint(why);
        note(result);
    }
    void note(ZipResult result, const char* why) { note(result, std::runtime_error(why)); }
    ZipResult result() const { return m_result; }

private:
    ZipResult m_result = ZipResult::Done;
};

enum class Method : uint16_t { Stored, Shrunk, Reduced1, Reduced2, Reduced3, Reduced4, Imploded, Deflated = 8 };

/// The fields that a member's local header shares with its entry in the central directory.
struct MemberHeader {
    enum Flag : uint16_t { Encrypted = 1, LargeDictionary = 2, CodedLiterals = 4, SizesFollowData = 8 };

    uint8_t versionNeeded;
    uint8_t systemNeeded;
    uint16_t flags;
    Method method;
    uint16_t dosTime;
    uint16_t dosDate;
    uint32_t crc;
    uint32_t packedSize;
    uint32_t size;
    uint16_t nameLength;
    uint16_t extraLength;
    bool sizesFit = true; ///< false where ZIP64 sizes need more than 32 bits

    /// Begins after the signature, or in the directory after the maker's version.
    static MemberHeader read(ByteReader& in);
};

struct DirectoryEntry {
    MemberHeader header;
    std::string name;
    int64_t localHeaderPosition;
    int64_t statedLocalHeaderPosition; ///< without the correction for bytes before the archive
};

/// A stated size or offset of all ones stands for one of 64 bits in the extra field.
constexpr uint32_t inZip64Field = UINT32_MAX;

/// Visits the entries of the central directory, as far as they can be read.
void walkDirectory(ByteReader& in, WorstResult& worst, const std::function<void(const DirectoryEntry&)>& visit);

/// Moves behind the signature, if it stands at that position.
bool enterRecord(ByteReader& in, int64_t position, std::string_view signature);

} // namespace glancer::zip
