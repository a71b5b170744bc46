#pragma once

// A small product to install, and what its setup script knows from the start.

#include "netsuite/installer/standins/session.h"

namespace glancer::installer {

Path sampleInf();

/// Starts a session with the sample's texts and symbols. The product's files are made in `source`: 1000 bytes for the
/// readme, 2048 for each tool and 40960 for the guide.
void beginSampleSetup(const Path& source);

} // namespace glancer::installer
