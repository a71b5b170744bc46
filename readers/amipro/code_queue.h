#pragma once

#include "codec/byte_writer.h"
#include "readers/amipro/sections.h"

#include <deque>

namespace glancer::amipro {

/// The items of the stream that wait for room in the host's buffer.
class CodeQueue {
public:
    bool empty() const { return m_starts.empty(); }
    /// Of all the items there have been.
    int64_t totalBytes() const { return m_retiredBytes + m_bytes.position(); }
    /// Moves the first item out and returns its size, or 0 when it does not fit.
    size_t pop(std::span<uint8_t> room);

    /// For the codes without parameters.
    void mark(Code code) { item(code); }
    void text(std::string_view run);
    void tab();
    void attribute(AttributeBit bit, bool on);
    void font(Font font);
    void color(uint32_t rgb);
    void defaultColor();
    void paragraphFormat(Indents indents, Alignment alignment);
    void paragraphSpacing(int16_t above, int16_t below);
    void lineSpacing(LineSpacing spacing);
    void tabs(const Ruler& ruler);
    void pageSetup(Pages pages, const PageSetup& setup);
    void beginColumns(Columns columns);
    void breakColumn();
    void endColumns();
    void beginTable(const Table& table);
    void joinCells(int16_t following);
    void endTable();
    void field(FieldKind kind, uint8_t variety);
    void marginText(FieldKind kind, Pages pages, int16_t number);
    void picture(const EmbeddedStream& object);

private:
    ByteWriter& item(Code code);
    void margins(Margins margins);

    ByteWriter m_bytes;
    std::deque<int64_t> m_starts;
    int64_t m_retiredBytes = 0;
};

} // namespace glancer::amipro
