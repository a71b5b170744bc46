#include "codec/pict.h"
#include "tests/support/support.h"

namespace glancer::test {
namespace {

using pict::Tail;

TEST(Pict, KnowsTheDataOfEveryOpcodeAtTheEdgesOfItsRanges)
{
    const struct {
        uint16_t opcode;
        int bytes;
        Tail tail;
        std::string_view name;
    } cases[] = {
        {0x003A, 0, Tail::None, "ReaseSameRect"}, // as the trace has always spelled it
        {0x0053, 8, Tail::None, "InvertOVal"},
        {0x00CF, 0, Tail::None, "reserved"}, // the last of the reserved opcodes without data
        {0x00D0, 0, Tail::LongCount, "reserved"},
        {0x00FE, 0, Tail::LongCount, "reserved"},
        {0x00FF, 0, Tail::None, "opEndPic"},
        {0x0100, 2, Tail::None, "reserved"},  // from here as many words as the high byte
        {0x0C00, 24, Tail::None, "reserved"}, // the header opcode
        {0x7FFF, 254, Tail::None, "reserved"},
        {0x8000, 0, Tail::None, "reserved"}, // 8000 to 80FF have no data at all
        {0x80FF, 0, Tail::None, "reserved"},
        {0x8100, 0, Tail::LongCount, "reserved"},
        {0xFFFF, 0, Tail::LongCount, "reserved"},
    };
    for (const auto& each : cases) {
        const pict::OpcodeData data = pict::dataOf(each.opcode);
        EXPECT_EQ(std::pair(data.bytes, data.tail), std::pair(each.bytes, each.tail)) << std::hex << each.opcode;
        EXPECT_EQ(pict::nameOf(each.opcode), each.name) << std::hex << each.opcode;
    }
}

} // namespace
} // namespace glancer::test
