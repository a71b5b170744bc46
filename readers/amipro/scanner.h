#pragma once

#include "readers/amipro/formatter.h"

namespace glancer::amipro {

/// What the scanners of one document share.
struct Source {
    ByteReader in;
    FontNumberer fontNumber;
    Sections sections;
};

/// Turns one text, with all that is anchored in it, into display codes: the body and what follows it, or one header or
/// footer. A text that interrupts another is scanned whole, so there is never anything to resume but the outermost.
class Scanner {
public:
    enum class TextMode { Body, MarginText, Frame, Cell, Footnote };

    Scanner(Source& source, TextMode mode, int64_t offset);
    Scanner(const Scanner&) = delete;

    CodeQueue& queue() { return m_out; }
    /// Scans a little more, which may or may not queue items. False when all is done.
    bool advance();
    /// How far the outermost text has come; nothing once it has ended.
    std::optional<int64_t> position() const;

private:
    /// A text's own state.
    struct Text {
        TextMode mode;
        bool styled = false;
        bool hasContent = false;
        bool hasAnchor = false;
        bool breakPending = false;
        int column = 0;
        int columnCount = 1;
    };

    // scanner.cpp: tokens.
    bool scanToken();
    void scanLineEnds();
    void scanStyleMark();
    void scanCellNumber();
    void scanCode();
    void ensureStyle();
    void beginContent(bool byTab);
    void writeText(std::string_view text);
    void checkEffort();

    // text_codes.cpp: what stands in angle brackets.
    void attributeCode(char letter, bool on);
    void escapeCode(std::string_view code);
    void textCode(char letter, std::string_view parameters, int64_t offset);
    void fieldCode(char letter, std::string_view parameters);
    void faceCode(std::string_view parameters);
    void rulerCode(std::string_view parameters);
    void footnoteCode(int64_t offset);
    void marginTextCode(char letter, std::string_view parameters, int64_t offset);

    // pages.cpp: set-ups, columns and breaks.
    void beginLayout(const Layout* layout);
    void beginSide(const PageSide& side);
    void beginColumns(Columns columns);
    void endColumns();
    const PageSide& currentSide() const;
    void writePendingBreak();
    void pageBreakCode(std::string_view parameters);

    // out_of_line.cpp: frames, tables, pictures and footnotes.
    void interrupt(const std::function<void()>& work);
    void scanText(TextMode mode, int64_t offset, Columns columns = {});
    void countSearch();
    void anchorCode(int anchor);
    void tableCode(int number);
    void writeFrame(const Frame& frame);
    void writeTable(const Table& table);
    void writeCell(const Cell& cell);
    void writeAfterBody();
    void writeFootnotes();

    enum class Stage { Start, Text, AfterBody, Done };

    ByteReader& m_in;
    Sections& m_sections;
    CodeQueue m_out;
    Formatter m_format;

    Stage m_stage = Stage::Start;
    int64_t m_position;
    Text m_text;
    int m_depth = 0;
    /// The bytes scanned, and other work at that rate.
    int64_t m_effort = 0;

    const Layout* m_layout = nullptr;
    int m_pageCount = 0;
    /// For the pages after a layout's first: written after that page's first run of text.
    std::optional<std::pair<Pages, PageSetup>> m_laterSetup;
    std::vector<int64_t> m_footnotes;
};

/// For a document without a layout: a tab every half inch.
Ruler defaultRuler();

} // namespace glancer::amipro
