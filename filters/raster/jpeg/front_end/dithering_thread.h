#pragma once

#include "filters/raster/jpeg/front_end/quantizer.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace glancer::jpeg {

/// Gives rows of samples, one after the other, their indices in rows of `width`.
void ditherRows(DitheringQuantizer& quantizer, ByteView samples, std::span<uint8_t> indices, int width);

/// Dithers bands of rows on a thread of its own, so that the codec can decode the next band meanwhile. It touches
/// nothing but the quantizer and the band that it has been given.
class DitheringThread {
public:
    /// The quantizer must outlive this, and be left to it. Throws std::system_error where no thread can start.
    explicit DitheringThread(DitheringQuantizer& quantizer);
    /// Waits for the band under way.
    ~DitheringThread();
    DitheringThread(const DitheringThread&) = delete;
    DitheringThread& operator=(const DitheringThread&) = delete;

    /// Begins on rows of samples, one after the other, giving their indices a row of `width` each. Both stay with this
    /// until wait() returns.
    void begin(ByteView samples, std::span<uint8_t> indices, int width);
    /// Returns when the band is done, and throws what the quantizer threw.
    void wait();

private:
    void run(const std::stop_token& stop);

    DitheringQuantizer& m_quantizer;
    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    ByteView m_samples;
    std::span<uint8_t> m_indices;
    int m_width = 0;
    bool m_busy = false;
    std::exception_ptr m_failure;
    std::jthread m_thread; ///< last, so that it is gone before what it uses
};

} // namespace glancer::jpeg
