#pragma once

// The wrappers in which a Macintosh file's two forks travel, and the one that Wang's mail puts around a document.

#include "detect/specimen.h"
#include "include/detection.h"

namespace glancer::detect {

struct Fork {
    int32_t offset = 0;
    int32_t length = 0;
};

struct Container {
    ContainerKind kind = ContainerKind::None;
    Fork data;
    Fork resources;
};

/// The forks are as the header gives them: they need not lie inside the file.
Container findContainer(Specimen& file);

} // namespace glancer::detect
