#pragma once

#include "platform/paths.h"

class QWidget;

namespace glancer::ui {

/// Shows a help file, which is HTML with an anchor `<a name="8193">` for each context number; an unknown context shows
/// the top. A relative name starts at the installation directory. False when the file cannot be read.
bool showHelp(QWidget* owner, const Path& file, int context);
/// The same for a file of the suite, from the first of suiteDirectories() that has it.
bool showSuiteHelp(QWidget* owner, const Path& name, int context);

} // namespace glancer::ui
