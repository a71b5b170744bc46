/*
 * Checks that message files can be parsed and that format fills in their texts, with unknown
 * numbers and wrong parameters answered by text and not by exceptions.
 */
#include "codec/errors.h"
#include "convmgr/core/message_file.h"
#include "tests/support/support.h"

namespace glancer::test {
namespace {

using namespace convmgr;

TEST(MessageFile, ReadsItsIndexesAndRefusesAFileThatIsCutShort)
{
    const Bytes file = fromHex("00000000 0200 6400 2C000000 2C01 2E000000  0100 0100 00000000  0100 0700 32000000  0000"
                               " 00000000 00000000 0161 03253178 0162");
    const MessageFile parsed = MessageFile::parse(file);
    EXPECT_EQ(parsed.format(100), "a");
    EXPECT_EQ(parsed.format(250), "Server: Message #250 missing.");
    // Message 300 depends on its term: 7 selects a text, while 8 matches none and gives an empty
    // string.
    EXPECT_EQ(parsed.format(300, {{Parameter::Type::Term, 7}}), "b");
    EXPECT_EQ(parsed.format(300, {{Parameter::Type::Term, 8}}), "");
    EXPECT_THROW(MessageFile::parse(ByteView(file).first(file.size() - 1)), FormatError);
}

TEST(MessageFile, FillsInTypedParameters)
{
    const std::string longText(3000, 'x');
    // The parameters are -5, choice(2) and the long text, numbered from 1. Choices count from 0,
    // so 2 picks "three", and gives nothing where only "one" is offered. Asking for a fourth
    // parameter, or for the number as %1s, yields the error text.
    const std::pair<const char*, std::string> cases[] = {
        {"%0: %3s, %1i.", "Server: " + longText + ", -5."},
        {"<%2t'one,two,{three}'>", "<three>"},
        {"%2t'one' 100%", " 100%"},
        {"%2t", ""},
        {"%4i", "Server: Invalid parameter number. Msg #1. Parameter #4\n"},
        {"%1s", "Server: Invalid parameter number. Msg #1. Parameter #1\n"},
    };
    for (const auto& [text, expected] : cases) {
        // Serializing first and parsing again tests the written form as well.
        const Bytes file = MessageFile{.messages = {{1, text}}}.serialize();
        EXPECT_EQ(MessageFile::parse(file).format(1, {-5, choice(2), longText}), expected) << text;
    }
}

} // namespace
} // namespace glancer::test
