#pragma once

#include "codec/padded_view.h"
#include "include/io_object.h"

#include <optional>

namespace glancer::detect {

/// The file, or the data fork, that the rules examine. Only its head is read before a rule asks.
class Specimen {
public:
    static constexpr int headBytes = 1024;
    static constexpr int tailBytes = 512;

    /// The stream is open. The name has no directory, and is empty when the caller gave a stream.
    Specimen(IoObject& stream, std::string_view name);

    std::string_view name() const { return m_name; }
    PaddedView head(ByteOrder order = ByteOrder::Little) const { return PaddedView(m_head, order); }
    /// Empty when it cannot be read whole.
    PaddedView tail();
    int64_t size();
    /// Fewer bytes at the end, and none beyond it.
    Bytes read(int64_t position, size_t count);
    IoObject& stream() { return m_stream; }

private:
    bool fitsInHead() const { return m_head.size() < headBytes; }

    IoObject& m_stream;
    std::string_view m_name;
    Bytes m_head;
    std::optional<Bytes> m_tail;
};

} // namespace glancer::detect
