#pragma once

#include "convmgr/core/job.h"

namespace glancer::convmgr {

/// The translators of one family share an exchange format, and a bridge program leads to the other's.
enum class Family { First, Second };

struct Converter {
    std::string id; ///< the prefix of its programs, or the engines' name of its format
    std::string name;
    Family family = Family::First;
    bool isNeq = false; ///< the format is an exchange format itself, and needs no translator
    Path program;
};

struct Plan {
    DocumentClass documentClass;
    Converter source;
    std::optional<Converter> target;
    /// With no target converter: the second family's output is bridged and unpacked into the "df" form.
    bool unpacksDf = false;
    Path bridge; ///< empty within one family
    /// The target's configuration file; empty for none.
    Path configuration;

    int passes() const { return target ? 2 + !bridge.empty() : 1; }
};

bool isPicture(DocumentClass documentClass);

/// Chooses the converters, logs the choice, and checks the programs and files. Throws a Termination.
Plan makePlan(const Job& job);

} // namespace glancer::convmgr
