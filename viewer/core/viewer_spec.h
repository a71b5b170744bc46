#pragma once

#include "include/detection.h"

#include <optional>
#include <string>
#include <string_view>

namespace glancer::viewer {

/// A value under VAPI: the viewer that shows a format, or the converter that comes first.
struct ViewerSpec {
    enum Mode {
        Show = 1,
        Convert,             ///< in the stream form
        ConvertKeepingNames, ///< the document bears this step's viewer and format name
        ConvertByPath,       ///< likewise, in the path form
    };

    std::string viewerName;
    std::optional<int> mode;
    std::string library;
    std::optional<int> ordinal;

    /// Words that the text lacks stay empty.
    static ViewerSpec parse(std::string_view text);
    static std::optional<ViewerSpec> read(std::string_view key);

    bool converts() const { return mode >= Convert; }
    bool keepsNames() const { return mode == ConvertKeepingNames || mode == ConvertByPath; }
};

/// Tries ever longer keys, so a shorter one hides all that begin with it.
std::optional<ViewerSpec> FindViewerSpec(const DetectionRecord& record);

} // namespace glancer::viewer
