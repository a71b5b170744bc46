#pragma once

// One program fuzzes every parser. A target is a row of one of these tables.

#include "codec/bytes.h"
#include "platform/paths.h"

#include <functional>
#include <string>

namespace glancer::fuzz {

struct Target {
    std::string name;
    /// May throw a FormatError, which is how a host refuses a file. Any other exception is a finding.
    std::function<void(ByteView input)> run;
    std::vector<Bytes> seeds;
};

using Targets = std::vector<Target>;

Targets detectorTargets();
Targets rasterTargets();
Targets drawingTargets();
Targets rasterEngineTargets();
Targets vectorEngineTargets();
/// It starts from the seeds of all the others that read pictures.
Target verifierTarget(const Targets& pictureTargets);
Targets documentTargets();
Targets archiveTargets();
Targets settingsTargets();
Targets socketTargets();

/// For what takes only a path. It is the same file each time.
Path asFile(ByteView input);

inline Bytes textFile(std::string_view text)
{
    return {text.begin(), text.end()};
}

/// The input's length chooses, so that every byte of it is the file's and any real file can be a seed.
const auto& chosenBy(ByteView input, const auto& choices)
{
    return std::data(choices)[input.size() % std::size(choices)];
}

/// An Ami Pro drawing with something of everything.
Bytes amiDrawing();
/// A picture in another format, for a seed.
Bytes written(const char* from, ByteView file, const char* to);
/// A reader filter, and behind it one of the writers.
Target pictureTarget(const char* format, std::vector<Bytes> seeds);

} // namespace glancer::fuzz
