#pragma once

#include "launch/core/session.h"

namespace glancer::launch {

/// True when the launch was handled, which includes a cancelled dialog and a default action that was reported missing.
bool launchDocument(const Session& session, const Path& document, const DetectionRecord* detection);

// The launch dialog's facts about a document.

/// "1,234,567"
std::string sizeText(const Path& file);
/// The day of the last change, in the pattern of the user's WIN.INI.
std::string dateText(const Path& file);

} // namespace glancer::launch
