/*
 * Builds pict files, metafiles and hexadecimal text in memory, so that tests can hand the readers
 * exact bytes. A Pict grows by chained calls in the order in which its opcodes are to be read, and
 * closing it works on a copy, so the builder can be used again. Sizes and rows are written as
 * given, without checks, which lets a test store shapes that contradict themselves.
 */
#pragma once

// Builders of the files that the raster engine's own sources read.

#include "codec/byte_writer.h"
#include "codec/dib.h"
#include "codec/wmf.h"

#include <fmt/format.h>

namespace glancer::test {

class Pict {
public:
    explicit Pict(int version = 2)
        : m_version(version)
    {
        m_out.u16(0).u16(0).u16(0).u16(100).u16(100);
        if (version == 1)
            m_out.u16(0x1101);
        else
            m_out.u32(0x001102FF).u16(0x0C00).fill(24);
    }

    Pict& opcode(int code, const Bytes& data = {})
    {
        // Opcodes of version 2 are two bytes wide and start at even offsets, so one byte of
        // padding follows odd data. For version 1 the remainder by 1 is 0 and nothing is added.
        m_out.fill(m_out.position() % m_version).number(code, m_version, ByteOrder::Big).bytes(data);
        return *this;
    }

    Pict& comment(std::string_view text)
    {
        opcode(0xA1).m_out.u16(192).u16(std::ssize(text)).text(text);
        return *this;
    }

    struct Bitmap {
        int width, height, rowBytes;
        Bytes rows; ///< as they are stored
        int depth = 1;
        std::vector<Rgb> colors; ///< make it a pixel map
        int opcode = 0x98;
    };

    Pict& bitmap(const Bitmap& map)
    {
        opcode(map.opcode);
        // The high bit of the row size tells a pixel map from a plain bitmap.
        m_out.u16(map.rowBytes | (map.colors.empty() ? 0 : 0x8000)).u32(0).u16(map.height).u16(map.width);
        if (!map.colors.empty()) {
            m_out.fill(18).u16(map.depth).u16(1).u16(map.depth).fill(12 + 6).u16(std::ssize(map.colors) - 1);
            // Colours are stored with 16 bits a channel; 257 spreads 8 bits over them, 0xFF * 257
            // = 0xFFFF.
            for (const Rgb& color : map.colors)
                m_out.u16(0).u16(color.red * 257).u16(color.green * 257).u16(color.blue * 257);
        }
        m_out.fill(18).bytes(map.rows);
        return *this;
    }

    /// As RTF holds it.
    Bytes picture() const { return Pict(*this).opcode(0xFF).m_out.data(); }
    Bytes file() const { return ByteWriter().fill(512).bytes(picture()).data(); }

private:
    int m_version;
    ByteWriter m_out{ByteOrder::Big};
};

struct StoredDib {
    int width, bitCount;
    std::vector<Rgb> palette;
    std::vector<Bytes> rows; ///< from the top
};

inline Bytes metafileOf(const std::vector<StoredDib>& dibs)
{
    ByteWriter out;
    out.u16(1).u16(9).u16(0x0300).fill(12);
    out.u32(4).u16(0x0103).u16(8); // a record without a bitmap
    for (const StoredDib& dib : dibs) {
        ByteWriter record;
        writeDibHeader(record.fill(22), dib.width, int(dib.rows.size()), dib.bitCount, dib.palette);
        // Bitmaps in a metafile are stored from the bottom row up.
        for (auto row = dib.rows.rbegin(); row != dib.rows.rend(); ++row)
            writeDibRow(record, *row, dib.width, dib.bitCount);
        // A record's size counts words of 2 bytes and includes the size and function fields, which
        // are 3 words.
        out.u32(3 + record.position() / 2).u16(int(wmf::Function::StretchDiBits)).bytes(record.view());
    }
    return out.u32(3).u16(0).data();
}

inline Bytes hexTextOf(const Bytes& bytes)
{
    return ByteWriter().text(fmt::format("{:02x}", fmt::join(bytes, "\r\n"))).data();
}

} // namespace glancer::test
