#include "netsuite/kbdmap/key_file.h"

#include "platform/text.h"

#include <algorithm>
#include <fmt/core.h>
#include <utility>

namespace glancer::kbdmap {

namespace {

constexpr std::string_view commentMark = ";*";
constexpr std::string_view lineEnd = "\r\n";
constexpr char endOfDosText = 0x1A;
constexpr size_t commentColumns = 79;

/// Takes the next word, and the blanks after it, off the line.
std::string_view takeWord(std::string_view& line)
{
    const auto skipBlanks = [&] { line.remove_prefix(std::min(line.find_first_not_of(' '), line.size())); };
    skipBlanks();
    const std::string_view word = line.substr(0, line.find(' '));
    line.remove_prefix(word.size());
    skipBlanks();
    return word;
}

std::string commentLines(std::string_view comments)
{
    std::string text;
    for (;;) {
        std::string_view piece = comments.substr(0, comments.find(lineEnd));
        const bool isLast = piece.size() == comments.size();
        comments.remove_prefix(std::min(piece.size() + lineEnd.size(), comments.size()));
        for (; piece.size() >= commentColumns; piece.remove_prefix(commentColumns))
            text += fmt::format("*{}{}", piece.substr(0, commentColumns), lineEnd);
        text += fmt::format("*{}{}", piece, lineEnd);
        if (isLast)
            return text;
    }
}

} // namespace

std::string_view KeyAssignment::command() const
{
    return std::string_view(text).substr(0, text.find(commentMark));
}

std::string_view KeyAssignment::comment() const
{
    return std::string_view(text).substr(std::min(command().size() + commentMark.size(), text.size()));
}

KeyFile::KeyFile(HostType host)
    : m_host(host)
{
    if (host != HostType::Ibm3270 && host != HostType::Ibm5250)
        return;
    assign(keyCodeOf("ENTER"), "KEY ENTER ;*Enter Key");
    assign(keyCodeOf("C-ENTER"), "KEY NEWLINE ;*Newline Key");
    assign(keyCodeOf("C-HOME"), "KEY CLEAR ;*Clear Key");
    constexpr int functionKeyCount = 12;
    for (int number = 1; number <= functionKeyCount; ++number) {
        const std::string name = fmt::format("F{}", number);
        assign(keyCodeOf(name), fmt::format("KEY {0}{1} ;*{1} Key", host == HostType::Ibm3270 ? "P" : "", name));
    }
}

KeyFile::KeyFile(HostType host, std::string_view text, const BadLineHandler& onBadLine)
    : KeyFile(host)
{
    text = text.substr(0, text.find(endOfDosText));
    std::vector<std::string_view> heading;
    bool inHeading = true;
    int number = 0;
    for (const std::string_view line : lines(text)) {
        ++number;
        if (trimmed(line).starts_with('*')) {
            if (inHeading)
                heading.push_back(line.substr(1));
        } else if (!trimmed(line).empty()) {
            inHeading = false;
            if (!takeLine(replaced(line, "\t", " ")) && !onBadLine(number, line))
                break;
        }
    }
    takeHeading(heading);
}

/// The comment lines before the first other one, each without its "*". One of the full width goes on in the next, as
/// the writer breaks a long one.
void KeyFile::takeHeading(std::span<const std::string_view> lines)
{
    m_hasHeading = !lines.empty();
    for (size_t index = 0; index < lines.size(); ++index) {
        const bool isLast = index + 1 == lines.size();
        const bool goesOn = lines[index].size() == commentColumns && !isLast;
        const std::string piece = fmt::format("{}{}", lines[index], goesOn || isLast ? "" : lineEnd);
        if (comments.size() + piece.size() <= longestComments)
            comments += piece;
    }
}

bool KeyFile::takeLine(std::string_view line)
{
    std::string_view word = takeWord(line);
    const auto slot =
        std::ranges::find_if(slotValues, [&](const Slot& each) { return equalsIgnoringCase(each.name, word); });
    if (slot != slotValues.end())
        slot->value = line.substr(0, Slot::longestValue);
    if (slot != slotValues.end() || word.starts_with('$'))
        return true;

    std::string_view host;
    if (equalsIgnoringCase(word, "ALT") || word == "3270" || word == "5250")
        host = std::exchange(word, takeWord(line));
    const KeyCode code = keyCodeOf(word);
    if (code)
        assign(code, line, host);
    return code != 0;
}

std::string_view KeyFile::hostColumn() const
{
    return m_host == HostType::Ibm3270 ? "3270" : m_host == HostType::Ibm5250 ? "5250" : "";
}

std::string KeyFile::text() const
{
    std::string text = comments.empty() && !m_hasHeading ? "" : commentLines(comments);
    // The longest names fill their column, and still need a blank after them.
    for (const KeyAssignment& assignment : m_assignments)
        text += fmt::format("{:8}{:16} {}{}", assignment.host, keyName(assignment.code), assignment.text, lineEnd);
    for (const Slot& slot : slotValues) {
        if (!slot.value.empty())
            text += fmt::format("{} {}{}", slot.name, slot.value, lineEnd);
    }
    return text;
}

const KeyAssignment* KeyFile::find(KeyCode code) const
{
    for (const KeyCode wanted : {code, eitherSide(code)}) {
        if (const auto found = std::ranges::find(m_assignments, wanted, &KeyAssignment::code);
            found != m_assignments.end())
            return &*found;
    }
    return nullptr;
}

std::vector<KeyCode> KeyFile::keysIssuing(std::string_view command) const
{
    std::vector<KeyCode> codes;
    for (const KeyAssignment& assignment : m_assignments) {
        if (!command.empty() && equalsIgnoringCase(trimmed(assignment.command()), command))
            codes.push_back(assignment.code);
    }
    return codes;
}

void KeyFile::assign(KeyCode code, std::string_view text, std::string_view host)
{
    if (const KeyAssignment* old = find(code))
        m_assignments.erase(m_assignments.begin() + (old - m_assignments.data()));
    if (!text.empty())
        m_assignments.push_back({code, std::string(text), std::string(host)});
}

} // namespace glancer::kbdmap
