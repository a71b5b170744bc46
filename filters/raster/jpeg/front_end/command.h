#pragma once

// What both front ends do around the codec.

#include "codec/byte_reader.h"
#include "codec/byte_writer.h"
#include "filters/raster/jpeg/front_end/front_end.h"

#include <functional>

namespace glancer::jpeg {

struct Switch {
    std::string_view names; ///< its spellings, with blanks between them
    size_t shortest;        ///< the letters that an abbreviation must keep
    bool takesValue;
    std::function<void(std::string_view value)> apply;
};

/// Takes the number off the front of a switch's value. Throws when there is none.
int takeNumber(std::string_view& text);
int numberIn(std::string_view text);

/// The switches for tracing and for a memory limit, which change nothing: no message is shown, and no file is swapped
/// to.
Switch traceSwitch();
Switch memorySwitch();

/// Applies the switches, opens the two files and converts one into the other. Whatever throws makes the call fail.
JpegResult runCommand(const Arguments& arguments, std::span<const Switch> switches,
                      const std::function<void(ByteReader& in, ByteWriter& out)>& convert);

} // namespace glancer::jpeg
