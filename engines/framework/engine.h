#pragma once

#include "engines/framework/conversion.h"

#include <memory>

namespace glancer::engine {

/// What makes the framework one engine or the other.
struct Engine {
    std::string_view kind; ///< the banner's first word
    std::string_view version;
    const char* modeVariable; ///< asks for prompts at a terminal
    bool takesCapitalYes;
    std::unique_ptr<Conversion> (*newConversion)(Call&);
};

/// An engine's entry, and the barrier that no exception crosses. After the engine's name come the options and two
/// paths; or a command file that holds them; or "@" and a file of answers; or nothing, for a dialog on standard input.
int16_t runEngine(const Engine& engine, int argc, const char* const* argv, ServiceRecord* service) noexcept;

} // namespace glancer::engine
