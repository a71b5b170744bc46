#include "codec/fax_decoder.h"

#include "codec/fax_codes.h"

#include <algorithm>
#include <array>

namespace glancer {

namespace {

using Bits = FaxDecoder::Bits;

constexpr int longestRunCode = 13;
constexpr int longestModeCode = 7;
constexpr int endOfLineZeros = fax::endOfLine.length - 1;
/// A list of changes ends with the width this many times, so that looking two changes ahead needs no check.
constexpr int closingChanges = 4;
/// And it begins after a place that holds -1, left of every position, so that looking back needs none either.
constexpr int openingChanges = 1;

/// What the code at the front of some bits stands for. No code has a length of 0.
struct Meaning {
    uint8_t length = 0; ///< first, where the shift that drops the code can take it as it is loaded
    uint8_t trailingZeros = 0;
    int16_t value = 0;
};

template <int bits>
struct CodeTable : std::array<Meaning, 1 << bits> {
    constexpr void add(fax::Code code, int value)
    {
        const Meaning meaning{code.length, uint8_t(std::countr_zero(code.bits)), int16_t(value)};
        std::fill_n(this->begin() + (code.bits << (bits - code.length)), 1 << (bits - code.length), meaning);
    }

    Meaning read(Bits& in) const
    {
        const Meaning meaning = this->data()[in.peek(bits)];
        in.skip(meaning.length);
        return meaning;
    }
};

constexpr auto makeRunTable(bool black)
{
    CodeTable<longestRunCode> table{};
    for (int run = 0; run <= fax::longestMakeUp; run += run < fax::makeUpStep ? 1 : fax::makeUpStep)
        table.add(fax::runCode(black, run), run);
    return table;
}

constexpr CodeTable<longestRunCode> runTables[] = {makeRunTable(false), makeRunTable(true)};

// A vertical mode stands for its offset.
constexpr int passMode = fax::verticalReach + 1;
constexpr int horizontalMode = fax::verticalReach + 2;
constexpr auto modeTable = [] {
    CodeTable<longestModeCode> table{};
    table.add(fax::passMode, passMode);
    table.add(fax::horizontalMode, horizontalMode);
    for (int offset = -fax::verticalReach; offset <= fax::verticalReach; ++offset)
        table.add(fax::verticalModes[offset + fax::verticalReach], offset);
    return table;
}();

/// Turns the codes of one row into its changes of colour, and paints them into words of pixels that are white.
class RowParser {
public:
    RowParser(Bits bits, int width, int* changes, uint64_t* words, bool linesEnd)
        : m_bits(bits)
        , m_width(width)
        , m_changes(changes)
        , m_words(words)
        , m_linesEnd(linesEnd)
    {
    }

    FaxStatus parseModifiedHuffman()
    {
        if (m_bits.atEnd())
            return FaxStatus::NoRow;
        const FaxStatus status = readRuns() ? FaxStatus::Complete : whyNoCode();
        m_bits.alignToByte();
        return status;
    }

    FaxStatus parseGroup3()
    {
        while (atEndOfLine()) {
            if (!skipPastEndOfLine(0))
                return FaxStatus::NoRow;
        }
        const bool full = readRuns();
        if (m_bits.overran())
            return FaxStatus::CutShort;
        // Some writers leave out the ends of lines; until one comes, a row is over when its runs fill it.
        if (full && !m_linesEnd && !endOfLineAhead())
            return FaxStatus::Complete;
        const FaxStatus shortRow = atEndOfLine() ? FaxStatus::EndOfLine : FaxStatus::BadCode;
        // A damaged line may have taken the first zeros of its end for the last ones of a code.
        const bool closed = skipPastEndOfLine(m_trailingZeros);
        return full ? FaxStatus::Complete : closed ? shortRow : FaxStatus::CutShort;
    }

    FaxStatus parseGroup4(const int* above)
    {
        // The first change to the other colour right of the position, or in the first column at the start.
        const int* next = above;
        for (bool begun = false;; begun = true) {
            const Meaning mode = modeTable.read(m_bits);
            if (mode.length == 0) [[unlikely]] {
                const FaxStatus status = whyNoCode();
                return status == FaxStatus::CutShort && !begun ? FaxStatus::NoRow : status;
            }
            if (mode.value < passMode) {
                if (*next + mode.value < m_position)
                    return FaxStatus::BadCode;
                changeAt(*next + mode.value);
                --next; // from the first change, to the -1 before it, which the loop below passes
            } else if (mode.value == passMode) {
                m_position = next[1];
            } else if (!readRun() || !readRun()) {
                return whyNoCode();
            }
            if (m_position == m_width)
                return FaxStatus::Complete;
            while (*next <= m_position)
                next += 2;
        }
    }

    /// Ends the last black run, and the list of changes.
    void close()
    {
        if (isBlack())
            changeAt(m_position);
        std::fill_n(m_changes + m_count, closingChanges, m_width);
    }

    const Bits& bits() const { return m_bits; }
    /// The data has shown an end-of-line code.
    bool linesEnd() const { return m_linesEnd; }

private:
    bool isBlack() const { return m_count & 1; }
    bool atEndOfLine() { return m_bits.peek(endOfLineZeros) == 0; }
    /// No code holds as many zeros as the end of a line, nor do two codes that follow one another.
    bool endOfLineAhead()
    {
        const auto leading = std::countl_zero(m_bits.peek(endOfLineZeros) << (32 - endOfLineZeros));
        return m_trailingZeros + leading >= endOfLineZeros;
    }

    /// Two changes in one place cancel out, so there are never more changes than places. Each turns over the rest of
    /// its word; carryAcross() then passes on the colour that a word ends with.
    void changeAt(int position)
    {
        m_position = std::min(position, m_width);
        m_words[unsigned(m_position) / 64] ^= UINT64_MAX >> unsigned(m_position) % 64;
        if (m_changes[m_count - 1] == m_position) [[unlikely]]
            --m_count;
        else
            m_changes[m_count++] = m_position;
    }

    bool readRun()
    {
        for (;;) {
            const Meaning run = runTables[isBlack()].read(m_bits);
            if (run.length == 0)
                return false;
            m_trailingZeros = run.trailingZeros;
            if (run.value < fax::makeUpStep) {
                changeAt(m_position + run.value);
                return true;
            }
            m_position = std::min(m_position + run.value, m_width);
        }
    }

    bool readRuns()
    {
        while (readRun()) {
            if (m_position == m_width)
                return true;
        }
        return false;
    }

    /// False when the data ends first.
    bool skipPastEndOfLine(int zeros)
    {
        constexpr int window = 16;
        while (!m_bits.atEnd()) {
            const int leading = std::countl_zero(uint16_t(m_bits.peek(window)));
            m_bits.skip(std::min(leading + 1, window));
            zeros = std::min(zeros + leading, endOfLineZeros);
            if (leading < window && std::exchange(zeros, 0) == endOfLineZeros)
                return m_linesEnd = true;
        }
        return false;
    }

    FaxStatus whyNoCode()
    {
        if (!atEndOfLine())
            return FaxStatus::BadCode;
        return skipPastEndOfLine(0) ? FaxStatus::EndOfLine : FaxStatus::CutShort;
    }

    Bits m_bits;
    int m_width;
    int* m_changes;
    uint64_t* m_words;
    int m_count = 0;
    int m_position = 0;
    int m_trailingZeros = 0;
    bool m_linesEnd;
};

/// A word that ends black turns over the next one, and the pixels are put in the order of the bytes.
void carryAcross(std::span<uint64_t> words)
{
    uint64_t carried = 0;
    for (uint64_t& word : words) {
        const uint64_t pixels = word ^ carried;
        carried = -(pixels & 1);
        word = __builtin_bswap64(pixels);
    }
}

} // namespace

FaxDecoder::FaxDecoder(FaxCoding coding, int width)
    : m_coding(coding)
    , m_width(width)
    , m_changes(openingChanges + width + 1 + closingChanges, -1)
    , m_changesAbove(m_changes.size(), width)
    , m_words(width / 64 + 1)
{
}

void FaxDecoder::start(Bits bits)
{
    m_bits = bits;
    m_linesEnd = false;
    m_changesAbove.front() = -1;
    std::fill_n(m_changesAbove.begin() + openingChanges, closingChanges, m_width);
}

[[gnu::flatten]] FaxStatus FaxDecoder::readRow(std::span<uint8_t> row)
{
    const int* const above = m_changesAbove.data() + openingChanges;
    std::ranges::fill(m_words, 0);
    RowParser parser(m_bits, m_width, m_changes.data() + openingChanges, m_words.data(), m_linesEnd);
    const FaxStatus status = m_coding == FaxCoding::Group4   ? parser.parseGroup4(above)
                             : m_coding == FaxCoding::Group3 ? parser.parseGroup3()
                                                             : parser.parseModifiedHuffman();
    parser.close();
    carryAcross(m_words);
    const std::span pixels = row.first(packedRowBytes(m_width, 1));
    std::memcpy(pixels.data(), m_words.data(), pixels.size());

    m_bits = parser.bits();
    m_linesEnd = parser.linesEnd();
    m_changes.swap(m_changesAbove);
    return status;
}

} // namespace glancer
