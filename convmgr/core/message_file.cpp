#include "convmgr/core/message_file.h"

#include "codec/byte_reader.h"
#include "codec/byte_writer.h"
#include "platform/text.h"

#include <charconv>
#include <fmt/core.h>

namespace glancer::convmgr {

namespace {

constexpr std::string_view header = "MSGS";
constexpr int indexCount = 4;
constexpr int indexEntryBytes = 6;
constexpr int trailerBytes = 8;
/// Parameter 0 of every message.
constexpr std::string_view moduleName = "Server";

MessageFile::Texts readIndex(ByteReader& in, ByteView file)
{
    MessageFile::Texts texts;
    ByteReader body(file);
    for (int count = in.u16(); count > 0; --count) {
        const uint16_t number = in.u16();
        body.seek(in.u32());
        texts.emplace(number, body.text(body.u8()));
    }
    return texts;
}

/// Takes 'first,second' off the front of the text.
std::string takeChoice(std::string_view& text, int index)
{
    text.remove_prefix(!text.empty());
    const std::string_view list = text.substr(0, text.find('\''));
    text.remove_prefix(std::min(list.size() + 1, text.size()));
    const auto items = split(list, ',');
    std::string item(size_t(index) < items.size() ? items[index] : "");
    std::erase_if(item, [](char c) { return c == '{' || c == '}'; });
    return item;
}

std::string expand(const Parameter& parameter, const MessageFile::Texts& terms, std::string_view& rest)
{
    switch (parameter.type) {
    case Parameter::Type::Integer:
        return std::to_string(parameter.number);
    case Parameter::Type::Choice:
        return takeChoice(rest, parameter.number);
    case Parameter::Type::Term: {
        const auto term = terms.find(uint16_t(parameter.number));
        return term == terms.end() ? "" : term->second;
    }
    default:
        return parameter.text;
    }
}

} // namespace

MessageFile MessageFile::parse(ByteView file)
{
    ByteReader in(file);
    in.skip(header.size());
    MessageFile parsed;
    parsed.messages = readIndex(in, file);
    in.skip(in.u16() * indexEntryBytes);
    parsed.terms = readIndex(in, file);
    return parsed;
}

Bytes MessageFile::serialize() const
{
    const size_t bodyOffset = header.size() + indexCount * sizeof(uint16_t)
                              + (messages.size() + terms.size()) * indexEntryBytes + trailerBytes;
    const Texts unused;
    ByteWriter out, body;
    out.text(header);
    for (const Texts* index : {&messages, &unused, &terms, &unused}) {
        out.u16(narrow<uint16_t>(index->size()));
        for (const auto& [number, text] : *index) {
            out.u16(number).u32(bodyOffset + body.position());
            body.u8(narrow<uint8_t>(text.size())).text(text);
        }
    }
    return out.fill(trailerBytes).bytes(body.view()).data();
}

std::string MessageFile::format(uint16_t number, const Parameters& parameters) const
{
    const auto message = messages.find(number);
    if (message == messages.end())
        return fmt::format("{}: Message #{} missing.", moduleName, number);

    std::string result;
    for (std::string_view rest = message->second; !rest.empty();) {
        const char c = rest.front();
        rest.remove_prefix(1);
        size_t index = 0;
        const auto [end, error] = std::from_chars(rest.begin(), rest.end(), index);
        if (c != '%' || error != std::errc()) {
            result += c;
            continue;
        }
        rest = {end, rest.end()};
        if (index == 0) {
            result += moduleName;
            continue;
        }
        if (index > parameters.size() || !rest.starts_with(char(parameters[index - 1].type)))
            return fmt::format("{}: Invalid parameter number. Msg #{}. Parameter #{}\n", moduleName, number, index);
        rest.remove_prefix(1);
        result += expand(parameters[index - 1], terms, rest);
    }
    return result;
}

} // namespace glancer::convmgr
