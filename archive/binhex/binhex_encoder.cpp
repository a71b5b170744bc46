// BinHex 4.0: a Macintosh file in three parts with a CRC each, run-length coded, then written six bits a character.

#include "archive/encoder.h"
#include "include/encoders.h"

#include <array>

namespace glancer {
namespace {

// Entry n is what eight shifts leave of n placed in the top byte, so writePart can take a whole
// byte per lookup. For n = 1, seven shifts turn 0x0100 into 0x8000, and the eighth drops that bit
// and XORs in the polynomial: 0x1021.
constexpr auto crcTable = [] {
    constexpr uint16_t polynomial = 0x1021;
    std::array<uint16_t, 256> table{};
    for (size_t byte = 0; byte < table.size(); ++byte) {
        auto crc = uint16_t(byte << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = uint16_t(crc << 1 ^ (crc & 0x8000 ? polynomial : 0));
        table[byte] = crc;
    }
    return table;
}();

class SixBitStage {
public:
    explicit SixBitStage(ByteWriter& out)
        : m_out(out)
    {
        m_out.u8(delimiter);
    }

    void put(uint8_t byte)
    {
        m_bits = m_bits << 8 | byte;
        // Zero, two or four bits are pending before a byte comes in, so it yields one character,
        // or two when 4 + 8 makes 12.
        for (m_bitCount += 8; m_bitCount >= 6;) {
            m_bitCount -= 6;
            m_out.u8(alphabet[m_bits >> m_bitCount & 63]);
            if (++m_characters % lineLength == 0)
                m_out.text("\r\n");
        }
    }

    void finish()
    {
        // Zero bytes pad the last group: with 2 bits pending, the first leaves 4 and the second
        // leaves none.
        while (m_bitCount != 0)
            put(0);
        m_out.u8(delimiter);
    }

private:
    static constexpr std::string_view alphabet = "!\"#$%&'()*+,-012345689@ABCDEFGHIJKLMNPQRSTUVXYZ[`abcdefhijklmpqr";
    static constexpr char delimiter = ':';
    static constexpr int lineLength = 64;

    ByteWriter& m_out;
    uint32_t m_bits = 0;
    int m_bitCount = 0;
    // Starts at 1 for the opening colon, so the first line breaks after 63 encoded characters.
    int64_t m_characters = 1;
};

class RunStage {
public:
    explicit RunStage(ByteWriter& out)
        : m_next(out)
    {
    }

    void put(uint8_t byte)
    {
        // A marker byte never joins a run, so endRun meets it with a count of 1. The limit of 255
        // keeps m_count from wrapping to 0.
        if (byte != m_byte || byte == marker || m_count == longestRun)
            endRun();
        m_byte = byte;
        ++m_count;
    }

    void finish()
    {
        endRun();
        m_next.finish();
    }

private:
    static constexpr uint8_t marker = 0x90;
    static constexpr uint8_t longestRun = 255;

    // Five bytes of 0x41 leave as 41 90 05. A pair is shorter written out, and a literal 0x90 is
    // followed by 0, a count that no run has.
    void endRun()
    {
        if (m_count == 0)
            return;
        m_next.put(m_byte);
        if (m_byte == marker) {
            m_next.put(0);
        } else if (m_count == 2) {
            m_next.put(m_byte);
        } else if (m_count > 2) {
            m_next.put(marker);
            m_next.put(m_count);
        }
        m_count = 0;
    }

    SixBitStage m_next;
    uint8_t m_byte = 0;
    uint8_t m_count = 0;
};

// The CRC covers the raw bytes, before run-length coding. Runs are not ended between parts, so one
// can span a CRC or a part boundary. An empty part is just two zero bytes.
void writePart(ByteReader&& part, RunStage& out)
{
    uint16_t crc = 0;
    while (!part.atEnd()) {
        for (const uint8_t byte : part.takeSome()) {
            crc = uint16_t(crc << 8 ^ crcTable[crc >> 8 ^ byte]);
            out.put(byte);
        }
    }
    out.put(uint8_t(crc >> 8));
    out.put(uint8_t(crc));
}

Bytes headerOf(const Path& path, int64_t dataBytes)
{
    constexpr size_t longestName = 63;
    const std::string name = path.filename().string().substr(0, longestName);
    ByteWriter header(ByteOrder::Big);
    header.u8(std::ssize(name)).text(name).u8(0);
    header.text("TEXT").text("????").u16(0); // type, creator, flags
    return header.u32(dataBytes).u32(0).data();
}

class BinHexEncoder final : public Encoder {
    void addFile(const Path& path, ByteReader& in, ByteWriter& out) override
    {
        out.text("(This file must be converted with BinHex 4.0)\n");
        RunStage runs(out);
        writePart(ByteReader(headerOf(path, in.size())), runs);
        writePart(std::move(in), runs);
        writePart(ByteReader(), runs); // the resource fork
        // Until this call the last run and up to four bits are still held back in the stages.
        runs.finish();
    }
};

} // namespace
} // namespace glancer

int16_t QB2BX(const char* source, const char* target)
{
    return runEncoder(glancer::BinHexEncoder(), source, target);
}
