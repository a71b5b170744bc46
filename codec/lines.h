#pragma once

#include "codec/byte_reader.h"

namespace glancer {

/// The rest of the line, or as much of its start as is asked for; its end is passed. A line ends with any number of
/// CRs, an LF, or both: each transfer as text may have added a CR.
inline std::string readLine(ByteReader& in, size_t longestKept = SIZE_MAX)
{
    std::string line;
    while (!in.atEnd()) {
        const char c = char(in.u8());
        if (c == '\n')
            break;
        if (c == '\r') {
            while (in.skipIf("\r")) {}
            in.skipIf("\n");
            break;
        }
        if (line.size() < longestKept)
            line += c;
    }
    return line;
}

} // namespace glancer
