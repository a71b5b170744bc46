#include "archive/encoder.h"
#include "include/encoders.h"

#include <algorithm>
#include <array>

namespace glancer {
namespace {

constexpr std::string_view lineEnd = "\r\n";
constexpr int64_t lineBytes = 45;
constexpr int64_t mostDataLines = 31993;

/// A last group that is not full is completed by what the line before left in the buffer.
using LineBuffer = std::array<uint8_t, lineBytes>;

/// The letter at its end counts down from z, over and over, so that a lost line shows. It also keeps mail from
/// stripping blanks.
void writeLine(ByteWriter& out, const LineBuffer& bytes, int64_t count, int number)
{
    constexpr int letters = 26;
    out.u8(' ' + count);
    for (int i = 0; i < count; i += 3) {
        const uint32_t group = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        for (const int shift : {18, 12, 6, 0})
            out.u8(' ' + (group >> shift & 63));
    }
    out.u8('z' - number % letters).text(lineEnd);
}

class Uuencoder final : public Encoder {
    void addFile(const Path& path, ByteReader& in, ByteWriter& out) override
    {
        const std::string name = path.filename();
        require(name.find_first_of(lineEnd) == name.npos, "its name does not fit on a line");
        require(in.size() <= mostDataLines * lineBytes, "it is larger than the 1.4 MB that one section takes");
        if (out.position() > 0)
            out.text(lineEnd);
        out.text("begin 644 ").text(name).text(lineEnd);

        LineBuffer bytes{};
        int line = 0;
        while (const int64_t count = std::min(in.remaining(), lineBytes)) {
            in.read(std::span(bytes).first(count));
            writeLine(out, bytes, count, line++);
        }
        writeLine(out, bytes, 0, line);
        out.text("end").text(lineEnd);
    }
};

} // namespace
} // namespace glancer

int16_t QB2UUE(int16_t, const char* const* sources, const char* target)
{
    return runEncoder(glancer::Uuencoder(), sources, target);
}
