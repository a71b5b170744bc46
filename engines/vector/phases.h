#pragma once

// The two halves of the vector engine, which meet in an SGIF file. Each is entered like a program: its name, the paths
// that it reads and writes, a format's name, then options. Each returns 0 when it is done and -1 when it is not.

#include "engines/framework/interchange_header.h"
#include "engines/framework/phase.h"

namespace glancer::engine {

/// From a source to SGIF. The index chooses among the symbols of a library.
int vectorPhaseOne(Call& call, Arguments arguments, int symbolIndex = 0);
/// From SGIF to a target.
int vectorPhaseTwo(Call& call, Arguments arguments);

/// What phase one makes of a source, and what phase two takes for a target; none for a format that it does not have.
std::optional<InterchangeKind> vectorSourceKind(std::string_view format);
std::optional<InterchangeKind> vectorTargetKind(std::string_view format);
/// The sources of phase one that make this kind, as a list for a person.
std::string vectorSourcesOf(InterchangeKind kind);

} // namespace glancer::engine
