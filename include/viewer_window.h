#pragma once

#include <cstdint>

/// The class of the running viewer's mailbox.
constexpr const char* viewerWindowClass = "Glancer CLASS";

/// Tells the viewer to read its options again.
constexpr uint32_t GLM_RELOADOPTIONS = 5425;
