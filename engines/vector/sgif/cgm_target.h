#pragma once

#include "engines/vector/sgif/interpreter.h"
#include "engines/vector/sgif/writer.h"

namespace glancer::sgif {

/// Draws the picture again as a plain CGM: its colours in a real table, its attributes only where they change.
void writePlainCgm(Interpreter& in, Writer& out);

} // namespace glancer::sgif
