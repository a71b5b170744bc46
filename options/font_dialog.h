#pragma once

#include "include/viewer_options.h"
#include "platform/ui/resources.h"

namespace glancer::options {

/// Lets the user pick the face and the size for text files. Cancel changes nothing.
void chooseTextFont(const ui::Resources& resources, QWidget* owner, ViewerOptions& options);

} // namespace glancer::options
