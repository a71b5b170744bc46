#pragma once

#include "codec/streams.h"
#include "include/detection.h"

namespace glancer::display {

/// The file that an engine window shows.
struct Source {
    Path path;
    DetectionRecord detection;
    bool asText = false;
};

/// The document's own bytes: the whole file, or the data fork of a Macintosh container.
class DataFork {
public:
    /// Throws when the file cannot be opened.
    explicit DataFork(const Source& source);

    Stream& stream() { return m_fork; }

private:
    FileStream m_file;
    SectionStream m_fork;
};

} // namespace glancer::display
