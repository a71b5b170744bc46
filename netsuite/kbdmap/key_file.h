#pragma once

#include "netsuite/kbdmap/keyboards.h"

#include <array>
#include <functional>
#include <span>

namespace glancer::kbdmap {

struct KeyAssignment {
    KeyCode code;
    std::string text; ///< the emulator's script command, perhaps followed by ";*" and a comment
    std::string host; ///< the word in the file's first column: the host's type, as read, or when it was assigned

    std::string_view command() const;
    std::string_view comment() const;
};

/// A special key or a mouse button. Its id is that of its edit field.
struct Slot {
    static constexpr size_t longestValue = 127;

    int id;
    std::string_view name;
    std::string value;
};

/// What a key file tells the terminal emulator. Its texts are in Windows-1252.
class KeyFile {
public:
    static constexpr size_t longestComments = 2047;
    /// Gets a line that makes no sense, and its number; false ends the reading.
    using BadLineHandler = std::function<bool(int number, std::string_view line)>;

    /// With the host's default assignments.
    explicit KeyFile(HostType host);
    KeyFile(HostType host, std::string_view text, const BadLineHandler& onBadLine);

    std::string text() const;

    const std::vector<KeyAssignment>& assignments() const { return m_assignments; }
    /// That very keystroke, or else the one with its modifiers on either side. Null when there is neither.
    const KeyAssignment* find(KeyCode code) const;
    std::vector<KeyCode> keysIssuing(std::string_view command) const;
    /// Replaces what find() gives. An empty text only removes that.
    void assign(KeyCode code, std::string_view text) { assign(code, text, hostColumn()); }

    /// In the order of the file.
    std::array<Slot, 9> slotValues{{{704, "$PA2"},
                                    {700, "$XBEGIN"},
                                    {701, "$XEND"},
                                    {703, "$RESET"},
                                    {702, "$ENTER"},
                                    {705, "$CLEAR"},
                                    {800, "LBUTTON"},
                                    {801, "MBUTTON"},
                                    {802, "RBUTTON"}}};
    /// Lines end with CR LF.
    std::string comments;

private:
    bool takeLine(std::string_view line);
    void takeHeading(std::span<const std::string_view> lines);
    void assign(KeyCode code, std::string_view text, std::string_view host);
    std::string_view hostColumn() const;

    HostType m_host;
    std::vector<KeyAssignment> m_assignments;
    /// A new file begins with a comment line, even an empty one; a file that was read, only with those that it had.
    bool m_hasHeading = true;
};

} // namespace glancer::kbdmap
