#pragma once

#include "launch/core/settings.h"
#include "tests/support/support.h"

namespace glancer::test {

/// A program that writes its working directory and its arguments, one a line, into the file of its name plus ".run".
inline Path makeProgram(const Path& name, const std::string& then = {})
{
    Path program =
        makeFile(name, "#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" >\"$0.new\"; mv \"$0.new\" \"$0.run\"\n" + then);
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return program;
}

/// Waits for such a program to run, and takes what it has written.
inline std::string nextRunOf(Path program)
{
    program += ".run";
    EXPECT_TRUE(eventually([&] { return isRegularFile(program); })) << program;
    std::string text = textOf(program);
    std::filesystem::remove(program);
    return text;
}

inline std::string runOn(const Path& file)
{
    return file.parent_path().native() + '\n' + file.native() + '\n';
}

inline Path makeGif(const Path& name)
{
    Path gif = std::filesystem::absolute(name);
    EXPECT_EQ(run({"convert", "rose:", "gif:" + gif.native()}).exitCode, 0);
    return gif;
}

/// Literals, a match that overlaps itself, and one from the blanks that the ring begins with.
inline Bytes lzCompressedFile()
{
    return fromHex("53 5A 44 44 88 F0 27 33 41 74 0D 00 00 00  27 61 62 63 F0 F2 00 01 21");
}

constexpr std::string_view lzExpandedText = "abcabcab    !";

} // namespace glancer::test
