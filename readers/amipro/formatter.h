#pragma once

#include "readers/amipro/code_queue.h"

#include <map>

namespace glancer::amipro {

/// Knows the style, font, colour and attributes in force, and writes the codes that change them.
class Formatter {
public:
    /// What an interrupted text gets back. The style is not part of it.
    struct Character {
        uint8_t attributes = 0;
        std::optional<uint32_t> color;
        std::optional<Font> faceChange;
    };

    Formatter(const Sections& sections, const FontNumberer& fontNumber, CodeQueue& out);

    const Style& style() const { return m_style; }
    /// An unknown name gives Body Text.
    void applyStyle(std::string_view name);
    /// The next style is written in full.
    void forgetStyle() { m_applied = nullptr; }

    void setAttribute(AttributeBit bit, bool on);
    bool hasAttribute(AttributeBit bit) const { return m_character.attributes & bit; }
    void clearAttributes();
    /// What is left out stays as the style has it.
    void changeFace(std::optional<int> points, std::string_view face, std::optional<uint32_t> color);
    void revertFace();
    void writeSymbol(size_t index);

    void setAlignment(uint32_t flags);
    void setIndents(Indents indents);
    void setLineSpacing(LineSpacing spacing);
    void setRuler(Ruler ruler) { m_ruler = std::move(ruler); }
    void writeRuler() { m_out.tabs(m_ruler); }
    void writeFormat();
    void writePendingFormat();
    void writeListNumber();

    Character suspend();
    void resume(const Character& character);
    void restateFaceChange();

private:
    Font currentFont() const { return m_character.faceChange.value_or(m_style.font); }
    void setColor(uint32_t color);
    void writeHangingTabs();

    const Sections& m_sections;
    const FontNumberer& m_fontNumber;
    CodeQueue& m_out;

    const Style* m_applied = nullptr;
    /// The applied style, as the paragraph's codes have changed it.
    Style m_style;
    Character m_character;
    Ruler m_ruler;
    bool m_formatPending = false;
    bool m_formatChanged = false;
    /// The face that a code last asked the host for.
    std::string m_face;
    int16_t m_faceNumber = 0;

    std::map<const Style*, int> m_nextNumbers;
    int m_listLevel = 0;
};

} // namespace glancer::amipro
