/*
 * Hands bands of rows to a worker thread one at a time, with m_busy, guarded by m_mutex, as the
 * baton: begin() sets it, run() clears it, and wait() sleeps until it is clear. A failure travels
 * back the same way.
 */
#include "filters/raster/jpeg/front_end/dithering_thread.h"

#include <utility>

namespace glancer::jpeg {

void ditherRows(DitheringQuantizer& quantizer, ByteView samples, std::span<uint8_t> indices, int width)
{
    const size_t rows = indices.size() / width;
    const size_t rowSamples = rows > 0 ? samples.size() / rows : 0;
    for (size_t row = 0; row < rows; ++row)
        quantizer.quantize(samples.subspan(row * rowSamples, rowSamples), indices.subspan(row * width, width));
}

DitheringThread::DitheringThread(DitheringQuantizer& quantizer)
    : m_quantizer(quantizer)
    , m_thread([this](const std::stop_token& stop) { run(stop); })
{
}

DitheringThread::~DitheringThread()
{
    // Once this returns, m_thread is destroyed first: it requests a stop, which wakes the idle
    // run(), and joins.
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return !m_busy; });
}

void DitheringThread::begin(ByteView samples, std::span<uint8_t> indices, int width)
{
    {
        const std::scoped_lock lock(m_mutex);
        m_samples = samples;
        m_indices = indices;
        m_width = width;
        m_busy = true;
    }
    m_changed.notify_all();
}

void DitheringThread::wait()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return !m_busy; });
    // The exchange clears the failure, so it is thrown only once.
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
}

void DitheringThread::run(const std::stop_token& stop)
{
    std::unique_lock lock(m_mutex);
    // The wait yields false only when a stop is requested and no band is pending.
    while (m_changed.wait(lock, stop, [&] { return m_busy; })) {
        // The band is worked on without the lock, which relies on no begin() before wait() has
        // returned.
        lock.unlock();
        std::exception_ptr failure;
        try {
            ditherRows(m_quantizer, m_samples, m_indices, m_width);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        m_failure = failure;
        m_busy = false;
        m_changed.notify_all();
    }
}

} // namespace glancer::jpeg
