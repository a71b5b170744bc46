#pragma once

#include "codec/cgm_reader.h"
#include "engines/vector/phases.h"
#include "engines/vector/sgif/element_names.h"
#include "platform/text.h"
#include "tests/support/support.h"

namespace glancer::test {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

/// What a phase makes of a file. Empty when it fails.
inline Bytes throughPhase(int phase, const std::string& format, ByteView file, int symbolIndex = 0)
{
    engine::Call call;
    const engine::Words words{"phase", makeFile("phase.in", file), "phase.out", format, "-s"};
    std::filesystem::remove("phase.out");
    const int result = phase == 1 ? vectorPhaseOne(call, words, symbolIndex) : vectorPhaseTwo(call, words);
    EXPECT_EQ(result == 0, isRegularFile("phase.out"));
    return bytesOf("phase.out");
}

/// The elements whose names begin with one of the given ones, each as its name and its numbers: "CIRCLE 5 5 2". A text
/// is its place and its string, a record of an exact colour is its string, and a face is "FACE", its name and values.
inline std::vector<std::string> listing(ByteView metafile, std::initializer_list<std::string_view> wanted)
{
    using enum cgm::Element;
    ByteReader in(metafile);
    if (in.skipIf(cgm::sgifSignature))
        in.seek(cgm::sgifHeaderBytes);
    std::vector<std::string> lines;
    for (cgm::ElementCursor cursor; cursor.next(in) != EndMetafile;) {
        ByteReader& values = cursor.parameters();
        std::string line(sgif::nameOf(cursor.element()));
        if (cursor.element() == ApplicationData && values.size() == privateRecordBytes(cgm::PrivateRecord::Face)
            && values.peek(1)[0] == uint8_t(cgm::PrivateRecord::Face)) {
            values.skip(1);
            line = fmt::format("FACE {}", fieldText(asText(values.take(32))));
            while (!values.atEnd())
                line += fmt::format(" {}", values.u8());
        } else if (cursor.element() == ApplicationData) {
            values.skip(2);
            line = cgm::readString(values);
        } else if (cursor.element() == Text) {
            const int x = values.i16(), y = values.i16();
            values.skip(2);
            line = fmt::format("AT {} {} {}", x, y, cgm::readString(values));
        }
        while (!values.atEnd())
            line += fmt::format(" {}", values.size() % 2 ? values.u8() : values.i16());
        if (std::ranges::any_of(wanted, [&](std::string_view name) { return line.starts_with(name); }))
            lines.push_back(line);
    }
    return lines;
}

} // namespace glancer::test
