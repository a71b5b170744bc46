#pragma once

#include "codec/bytes.h"
#include "include/filter.h"

#include <string>

namespace glancer::test {

using Lines = std::vector<std::string>;

/// What a reader makes of a file, an object a line.
struct Transcript {
    ConversionContext context{};
    /// Without the end object. The last line is "refused" or "failed" when the start or a later call is.
    Lines objects;

    /// The lines whose first word is this.
    Lines only(std::string_view kind) const;
    /// The lines that are neither attributes nor colours.
    Lines figures() const;
};

Transcript transcribe(std::string_view format, ByteView file, PictureInfo* info = nullptr,
                      FilterFormatId target = FilterFormatId::None);

/// Expects these figures of the file, without a complaint, through the harness of every reader's cases.
void expectFigures(std::string_view format, ByteView file, const Lines& figures);

} // namespace glancer::test
