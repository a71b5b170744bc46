#pragma once

// RANZAAPI, a program's way to the networking suite's kernel.

#include <cstddef>
#include <cstdint>

namespace ranzaapi {
/// The environment variable that holds the path of the suite's configuration.
constexpr const char* configurationVariable = "RANZA";
constexpr int16_t failure = -1;
constexpr int16_t statisticsSession = 2;

enum Query : int16_t { InterfaceTypeQuery = 61, LinkKindQuery = 66 };
enum InterfaceType : int16_t { EthernetInterface = 1, SlipInterface = 6, PppInterface = 18 };
/// The kernel knows the kind only where it has several interfaces to switch between.
enum LinkKind : int16_t { UnknownLink = 0, LanLink = 1, DialUpLink = 2 };
} // namespace ranzaapi

/// The caller's block; its contents are the library's.
struct KernelSession {
    void* state;
};

struct KernelStatistics {
    std::byte before[12];
    uint32_t received; ///< both count bytes, and wrap
    uint32_t sent;
    std::byte after[166];
};

extern "C" {

/// All of these give 0 or `failure`.
int16_t KernelOpenSession(int32_t task, KernelSession* session, int16_t kind, const char* caller);
int16_t KernelQuery(KernelSession* session, int16_t unit, int16_t query, int16_t index, int16_t* value,
                    int16_t* length);
int16_t KernelGetStatistics(KernelSession* session, KernelStatistics* statistics);
int16_t KernelCloseSession(KernelSession* session);
}
