#pragma once

#include "codec/cgm.h"

namespace glancer::sgif {

/// The standard's name of an element that its first version has.
std::string_view nameOf(cgm::Element element);

} // namespace glancer::sgif
