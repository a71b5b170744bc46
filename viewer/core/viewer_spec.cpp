/*
 * Looks up which viewer or converter is registered for a detected format. FindViewerSpec() builds
 * the keys, ViewerSpec::read() fetches the text for each, and parse() splits it into fields.
 */
#include "viewer/core/viewer_spec.h"

#include "platform/text.h"
#include "viewer/core/settings.h"

#include <fmt/core.h>
#include <utility>

namespace glancer::viewer {

namespace {

std::optional<int> numberIn(std::string_view word)
{
    const auto number = leadingNumber(word);
    // A number too large for an int counts as missing, rather than being cut to a wrong one.
    return number && std::in_range<int>(*number) ? std::optional(int(*number)) : std::nullopt;
}

/// A version follows without a dot, and 0 leaves no trace.
std::string versionPart(int version)
{
    return version ? std::to_string(version) : "";
}

} // namespace

ViewerSpec ViewerSpec::parse(std::string_view text)
{
    enum { Name, Number, Library, Ordinal, Count };
    auto fields = words(text);
    // Pads a short text with empty words, so that the indexing below stays in range, and drops
    // surplus words.
    fields.resize(Count);
    return {std::string(fields[Name]), numberIn(fields[Number]), std::string(fields[Library]),
            numberIn(fields[Ordinal])};
}

std::optional<ViewerSpec> ViewerSpec::read(std::string_view key)
{
    const auto text = ReadRegString("VAPI", key);
    return text ? std::optional(parse(*text)) : std::nullopt;
}

std::optional<ViewerSpec> FindViewerSpec(const DetectionRecord& record)
{
    std::string key;
    for (const std::string& part :
         {fmt::format("{}", int(record.formatCode)), fmt::format(".{}", int(record.documentClass)),
          fmt::format(".{}", record.subKind), versionPart(record.majorVersion), versionPart(record.minorVersion)}) {
        // The key grows in place. Format 12, class 3, sub-kind 0, version 2.1 tries "12", "12.3",
        // "12.3.0", "12.3.02" and "12.3.021".
        if (auto spec = ViewerSpec::read(key += part))
            return spec;
    }
    return std::nullopt;
}

} // namespace glancer::viewer
