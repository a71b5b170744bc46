/*
 * Admits one request at a time across processes that know each other by their mailboxes. enter
 * notes the mailboxes already present, then idles until those are gone and its own process is not
 * busy. A true result must be paired with leave, or the turn is never given up.
 */
#include "convmgr/core/queue.h"

namespace glancer::convmgr {

namespace {

constexpr std::string_view className = "QBCMQueue";
/// With the request that is being served.
constexpr size_t capacity = 40;
constexpr std::chrono::milliseconds tickInterval(200);

} // namespace

bool RequestQueue::enter(const std::function<bool()>& isQuitting)
{
    using Clock = std::chrono::steady_clock;
    if (!m_place)
        takePlace();
    // With 39 places ahead and nobody waiting or busy here, 39 < 40 admits; with 40, enter refuses
    // without waiting.
    bool admitted = m_ahead.size() + m_waiting + m_busy < capacity;
    ++m_waiting;
    for (auto lastTick = Clock::now(); admitted && (m_busy || !m_ahead.empty());) {
        idle();
        admitted = !isQuitting || !isQuitting();
        if (Clock::now() - lastTick >= tickInterval) {
            tick();
            lastTick = Clock::now();
        }
    }
    --m_waiting;
    m_busy |= admitted;
    releaseUnusedPlace();
    return admitted;
}

void RequestQueue::leave()
{
    m_busy = false;
    releaseUnusedPlace();
}

void RequestQueue::tick()
{
    std::erase_if(m_ahead, [](const Address& place) { return !ownerOf(place); });
}

void RequestQueue::takePlace()
{
    std::optional<FileLock> lock;
    if (const auto directory = runtimeDirectory())
        lock.emplace(*directory / "queue.lock");
    // Searched before the own mailbox exists, or the process would wait for itself.
    m_ahead = findMailboxes(className);
    m_place.emplace(className, static_cast<Receiver&>(*this));
}

void RequestQueue::releaseUnusedPlace()
{
    if (!m_busy && !m_waiting)
        m_place.reset();
}

} // namespace glancer::convmgr
