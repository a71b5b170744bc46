#pragma once

// The one entry of Simple MAPI that the viewer uses.

#include "include/window_handle.h"

#include <cstdint>

namespace mapi {
constexpr const char* fileName = "MAPI.DLL";

enum Result : uint32_t { Success = 0, NoMailProgram = 3 };
} // namespace mapi

/// Lets the user write a mail with the files attached. The delimiter's first character divides both lists; with an
/// empty one, each is a single name.
extern "C" mapi::Result MAPISendDocuments(WindowHandle owner, const char* delimiter, const char* paths,
                                          const char* titles, uint32_t reserved);
