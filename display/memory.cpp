#include "display/memory.h"

#include <QSemaphore>
#include <QThreadPool>
#include <new>
#include <pthread.h>
#include <sys/mman.h>

namespace glancer::display {

namespace {

constexpr size_t roomForTheRest = size_t(64) << 20;
/// Qt's painting work is shallow.
constexpr size_t paintingStackBytes = size_t(512) << 10;
/// What one more painting thread may take beside its stack: the C library reserves 64 MB of heap for each thread
/// that allocates, up to a number that a program may set, and a little more.
constexpr size_t roomBesideAStack = size_t(72) << 20;
/// Long enough for a thread that can start to have started, however busy the machine is.
constexpr int startingMs = 10'000;

bool hasRoomFor(size_t bytes)
{
    // A limit on memory counts address space, which this takes without touching it.
    void* room = ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED)
        return false;
    ::munmap(room, bytes);
    return true;
}

/// The C library keeps the stack of a thread that has ended for the next one of its size, which so starts for sure.
bool threadCanStart(size_t stackBytes)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackBytes);
    pthread_t thread{};
    const bool started = ::pthread_create(
                             &thread, &attributes, [](void*) -> void* { return nullptr; }, nullptr)
                         == 0;
    pthread_attr_destroy(&attributes);
    if (started)
        ::pthread_join(thread, nullptr);
    return started;
}

int startPaintingThreads()
{
    QThreadPool& pool = *QThreadPool::globalInstance();
    pool.setExpiryTimeout(-1);
    if (pool.stackSize() == 0)
        pool.setStackSize(paintingStackBytes);
    const size_t stackBytes = pool.stackSize();
    auto arrived = std::make_shared<QSemaphore>();
    auto finish = std::make_shared<QSemaphore>();
    int count = 0;
    while (count < pool.maxThreadCount() && hasRoomFor(roomForTheRest + stackBytes + roomBesideAStack)
           && threadCanStart(stackBytes)) {
        pool.start([arrived, finish] {
            arrived->release();
            finish->acquire();
        });
        if (!arrived->tryAcquire(1, startingMs))
            break;
        ++count;
    }
    finish->release(count + 1); // the one that came too late, if one did
    // With none at all, Qt will try to start one: nothing better is left.
    pool.setMaxThreadCount(std::max(count, 1));
    return count;
}

} // namespace

void requireRoomFor(size_t bytes)
{
    if (bytes > SIZE_MAX - roomForTheRest || !hasRoomFor(bytes + roomForTheRest))
        throw std::bad_alloc();
}

void keepPaintingThreads()
{
    [[maybe_unused]] static const int started = startPaintingThreads();
}

} // namespace glancer::display
