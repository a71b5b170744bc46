// The Unix compress format: LZW codes of 9 to 16 bits, with a table that is cleared when it stops paying.

#include "archive/encoder.h"
#include "codec/bits.h"
#include "include/encoders.h"

#include <algorithm>
#include <array>
#include <memory>

namespace glancer {
namespace {

constexpr int narrowestCode = 9;
constexpr int widestCode = 16;
constexpr uint8_t blockMode = 0x80;
constexpr int headerBytes = 3;

constexpr uint32_t clearCode = 256;
constexpr uint32_t firstStringCode = 257;
constexpr uint32_t codeCount = 1 << widestCode;

/// Codes travel in groups of eight, and a change of width begins a new group.
class CodeWriter {
public:
    explicit CodeWriter(ByteWriter& out)
        : m_bits(out)
    {
    }

    int width() const { return m_width; }
    /// With the header, and without a group that is not full.
    int64_t bytesWritten() const { return m_bytesWritten; }

    void write(uint32_t code)
    {
        m_bits.write(code, m_width);
        if (++m_codes % groupCodes == 0)
            m_bytesWritten += m_width;
    }

    void setWidth(int width)
    {
        while (m_codes % groupCodes != 0)
            write(0);
        m_width = width;
    }

    void finish() { m_bits.alignToByte(); }

private:
    static constexpr unsigned groupCodes = 8;

    BitWriter<BitOrder::LowFirst> m_bits;
    int m_width = narrowestCode;
    unsigned m_codes = 0;
    int64_t m_bytesWritten = headerBytes;
};

/// Says when the compression has stopped improving.
class RatioWatch {
public:
    bool hasFallen(int64_t read, int64_t written)
    {
        if (read < m_checkPoint)
            return false;
        m_checkPoint = read + interval;
        const int64_t ratio = read <= largestExact ? read * 256 / written : read / std::max<int64_t>(written / 256, 1);
        const bool fallen = ratio <= m_best;
        m_best = fallen ? 0 : ratio;
        return fallen;
    }

private:
    static constexpr int64_t interval = 10000;
    static constexpr int64_t largestExact = 0x7FFFFF;

    int64_t m_checkPoint = interval;
    int64_t m_best = 0;
};

/// A string is found by the hash of its bytes, not of its prefix's code: the processor can then fetch the slots of
/// several bytes at once.
class StringTable {
public:
    static constexpr uint16_t none = 0;

    static uint64_t hash(uint8_t byte, uint64_t before = 0) { return (before + byte + 1) * 0x9E3779B97F4A7C15; }
    static uint32_t key(uint32_t prefix, uint8_t byte) { return prefix << 8 | byte; }

    uint32_t nextCode() const { return m_nextCode; }
    bool isFull() const { return m_nextCode == codeCount; }

    /// The slot with the string's code, or the empty one where that belongs.
    uint16_t& find(uint64_t hash, uint32_t key)
    {
        size_t slot = hash >> (64 - slotBits);
        while (m_slots[slot] != none && m_keys[m_slots[slot]] != key)
            slot = (slot + 1) % m_slots.size();
        return m_slots[slot];
    }

    void add(uint16_t& slot, uint32_t key)
    {
        m_keys[m_nextCode] = key;
        slot = uint16_t(m_nextCode++);
    }

    void clear()
    {
        m_slots.fill(none);
        m_nextCode = firstStringCode;
    }

private:
    static constexpr int slotBits = 18;

    std::array<uint16_t, 1 << slotBits> m_slots{};
    std::array<uint32_t, codeCount> m_keys{};
    uint32_t m_nextCode = firstStringCode;
};

class CompressEncoder final : public Encoder {
    void addFile(const Path&, ByteReader& in, ByteWriter& out) override
    {
        out.bytes({0x1F, 0x9D, blockMode | widestCode});
        require(!in.atEnd(), "it is empty");
        const auto strings = std::make_unique<StringTable>();
        CodeWriter codes(out);
        RatioWatch ratio;
        const auto writeCode = [&](uint32_t code) {
            codes.write(code);
            if (strings->nextCode() >> codes.width() != 0 && codes.width() < widestCode)
                codes.setWidth(codes.width() + 1);
        };

        uint32_t prefix = in.u8();
        uint64_t hash = StringTable::hash(uint8_t(prefix));
        for (int64_t read = 1; !in.atEnd();) {
            for (const uint8_t byte : in.takeSome()) {
                ++read;
                hash = StringTable::hash(byte, hash);
                const uint32_t key = StringTable::key(prefix, byte);
                uint16_t& slot = strings->find(hash, key);
                if (slot != StringTable::none) {
                    prefix = slot;
                    continue;
                }
                writeCode(prefix);
                prefix = byte;
                hash = StringTable::hash(byte);
                if (!strings->isFull()) {
                    strings->add(slot, key);
                } else if (ratio.hasFallen(read, codes.bytesWritten())) {
                    strings->clear();
                    codes.write(clearCode);
                    codes.setWidth(narrowestCode);
                }
            }
        }
        writeCode(prefix);
        codes.finish();
    }
};

} // namespace
} // namespace glancer

int16_t QB2ZEE(const char* source, const char* target)
{
    return runEncoder(glancer::CompressEncoder(), source, target);
}
