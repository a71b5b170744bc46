#pragma once

// The two programs within MRJPEG. Each takes its name, its switches, an input path and an output path.

#include "include/mrjpeg.h"

#include <string>
#include <vector>

namespace glancer::jpeg {

using Arguments = std::vector<std::string>;

JpegResult djmain(const Arguments& arguments);
JpegResult cjmain(const Arguments& arguments);

} // namespace glancer::jpeg
