#pragma once

#include <cstdint>

/// The memory procedures that VRNSSVWR lends to the worksheet and archive readers. New blocks are zero-filled. A block
/// outlives its pool: what a reader hands over, the host frees through a pool of its own.
struct HostPool {
    uint8_t hostData[42];
    void* (*allocate)(HostPool*, uint32_t size);
    void* (*allocateWithFlags)(HostPool*, uint32_t size, uint16_t flags);
    void (*free)(HostPool*, void* block);
    void* (*reallocate)(HostPool*, void* block, uint32_t size);
};

enum class PoolMode : int16_t { Release, SetUp };

/// Ordinal 1 of VRNSSVWR.
extern "C" void POOLSERVICE(HostPool* pool, PoolMode mode);

/// A pool that is set up for as long as it lives.
struct ScopedHostPool : HostPool {
    ScopedHostPool() { POOLSERVICE(this, PoolMode::SetUp); }
    ScopedHostPool(const ScopedHostPool&) = delete;
    ScopedHostPool& operator=(const ScopedHostPool&) = delete;
    ~ScopedHostPool() { POOLSERVICE(this, PoolMode::Release); }
};
