#pragma once

#include "codec/byte_writer.h"

#include <algorithm>
#include <string>

namespace glancer::test {

/// A file from terms such as `'text' 0D 0A 20*8 @512 FF`: texts, bytes, repeated bytes, and offsets to go on at. What
/// is passed over is zero.
inline Bytes layOut(std::string_view terms)
{
    Bytes file;
    size_t at = 0;
    while (!terms.empty()) {
        const size_t end = terms.find(' ', terms[0] == '\'' ? terms.find('\'', 1) : 0);
        const std::string term(terms.substr(0, end));
        terms.remove_prefix(std::min(term.size() + 1, terms.size()));

        std::string bytes;
        if (term[0] == '@')
            at = std::stoul(term.substr(1));
        else if (term[0] == '\'')
            bytes = term.substr(1, term.size() - 2);
        else
            bytes.assign(term.size() > 2 ? std::stoul(term.substr(3)) : 1, char(std::stoi(term, nullptr, 16)));
        file.resize(std::max(file.size(), at + bytes.size()));
        std::ranges::copy(bytes, file.begin() + at);
        at += bytes.size();
    }
    return file;
}

inline Bytes inMacBinary(const Bytes& data, const Bytes& resources = {})
{
    ByteWriter file(ByteOrder::Big);
    file.u8(0).u8(1).text("x").fill(80).u32(data.size()).u32(resources.size()).fill(37);
    return file.bytes(data).fill(-data.size() % 128).bytes(resources).data();
}

/// The data fork lies at 50, and a resource fork of 40 bytes behind it.
inline Bytes inAppleSingle(const Bytes& data)
{
    ByteWriter file(ByteOrder::Big);
    file.u32(0x00051600).u32(0x00020000).fill(16).u16(2);
    file.u32(1).u32(50).u32(data.size()).u32(2).u32(50 + data.size()).u32(40);
    return file.bytes(data).fill(40, 0xEE).data();
}

/// A compound file with one stream, whose 64 bytes lie in the second sector of the mini stream. Its entry is in the
/// directory's first or second sector.
inline Bytes compoundFile(std::string_view name, const Bytes& stream = {}, bool inSecondSector = false)
{
    // Sector 0 is the allocation table; the directory is sectors 4 and 1, the mini stream sectors 3 and 2.
    Bytes file = layOut("D0 CF 11 E0 A1 B1 1A E1 @24 3E 00 03 00 FE FF 09 00 06 00 @48 04 @56 00 10 @80 FF*432 "
                        "FD FF*3 FE FF*3 FE FF*3 02 00*3 01 00*3 FF*492 @3072");
    const auto writeEntry = [&](size_t at, std::string_view entryName, uint8_t start) {
        for (size_t i = 0; i < entryName.size(); ++i)
            file[at + 2 * i] = entryName[i];
        file[at + 116] = start;
        file[at + 120] = 64;
    };
    writeEntry(5 * 512, "Root Entry", 3);
    writeEntry(inSecondSector ? 2 * 512 : 5 * 512 + 128, name, 9);
    std::ranges::copy(stream, file.begin() + 3 * 512 + 64);
    return file;
}

} // namespace glancer::test
