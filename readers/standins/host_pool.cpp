/*
 * Backs a pool's function table with the C library's heap, leaving the pool and flags arguments
 * unused; a mode other than SetUp just clears the table.
 */
#include "include/host_pool.h"

#include <cstdlib>

void POOLSERVICE(HostPool* pool, PoolMode mode)
{
    *pool = {};
    if (mode != PoolMode::SetUp)
        return;
    pool->allocate = [](HostPool*, uint32_t size) { return std::calloc(1, size); };
    pool->allocateWithFlags = [](HostPool*, uint32_t size, uint16_t) { return std::calloc(1, size); };
    pool->free = [](HostPool*, void* block) { std::free(block); };
    pool->reallocate = [](HostPool*, void* block, uint32_t size) { return std::realloc(block, size); };
}
