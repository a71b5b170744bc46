#pragma once

// Which control of which page edits which word of the record. `standard` is what the Defaults button sets.

#include "include/viewer_options.h"
#include "options/quantity.h"
#include "options/word.h"

#include <optional>
#include <vector>

namespace glancer::options {

struct CheckBinding {
    int box;
    Word word;
    bool standard;
};

struct RadioBinding {
    struct Button {
        template <typename Enum>
        Button(int control, Enum meaning)
            : id(control)
            , value(int16_t(meaning))
        {
        }

        int id;
        int16_t value;
    };

    Word word;
    int standard; ///< one of the buttons
    std::vector<Button> buttons;
};

struct SpinBinding {
    int edit;
    Word word;
    Quantity quantity;
    int16_t standard;
    int complaint; ///< the string for a value out of range
};

/// Controls that mean something only with a radio button checked, or only without.
struct Dependency {
    int radio;
    std::vector<int> with, without;
};

struct PageBindings {
    int dialog;
    int label; ///< the caption is the next string
    std::vector<CheckBinding> checks;
    std::vector<RadioBinding> radios;
    std::vector<SpinBinding> spins; ///< in the order in which they are validated
    std::optional<Dependency> dependency;
};

/// In the order of the tabs. The bindings point into the record.
std::vector<PageBindings> bindPages(ViewerOptions& options, bool metric);
/// Sets the words that have no control of their own, but follow others.
void deriveWords(ViewerOptions& options);

/// The index of the page for a viewer, or of the general one without a name. Nothing for an unknown viewer.
std::optional<int> startPage(const char* viewerName);

} // namespace glancer::options
