#pragma once

// VRNCFG, the networking suite's reader of configuration files. A process has one open file, with one current section.
// The files are profiles whose headings may have several words, and whose keys may repeat:
//
//     [ranza kernel]
//     interface = eth0
//     interface = ppp0

#include <cstdint>

namespace vrncfg {
/// The suite's own configuration is the file that RANZA names, or else this one in the settings directory.
constexpr const char* suiteFileName = "vrn.cfg";
/// With these two, CfgGetEntry walks through the section.
constexpr int16_t anyIndex = -1;
constexpr uint16_t nextEntry = 256;
} // namespace vrncfg

extern "C" {

/// Null names the suite's own configuration. 0 when the file cannot be read.
int16_t CfgOpen(const char* fileName, uint16_t flags);
/// 0 when no file was open.
int16_t CfgClose(uint16_t flags);
/// Makes the section of this name current. The second and third word may be null. 0 when there is no such section.
int16_t CfgFindSection(const char* name, const char* secondWord, const char* thirdWord, uint16_t flags);
/// Copies the value of the current section's line number `index` (from 0) among those with this key. With `nextEntry`
/// it fills both buffers, of `size` bytes each, from the next line instead. 0 when there is no such line.
int16_t CfgGetEntry(char* key, int16_t index, char* value, uint16_t size, uint16_t flags);
}
