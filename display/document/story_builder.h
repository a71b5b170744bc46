#pragma once

#include "codec/byte_reader.h"
#include "display/document/document.h"

namespace glancer::document {

/// Makes paragraphs and tables of display codes.
class StoryBuilder {
public:
    /// Takes whole items. Throws at one that it does not know.
    void add(ByteView items);
    /// Closes whatever is still open.
    Story finish();

private:
    void readItem(ByteReader& in);
    void readTabs(ByteReader& in);
    void readField(ByteReader& in);
    void readPicture(ByteReader& in);
    void readColumns(ByteReader& in);
    void readPageSetup(ByteReader& in);
    void readTable(ByteReader& in);

    void addText(std::string_view text);
    void addBreak(Block block);
    void endParagraph();
    void flushParagraph();
    void endTable();
    Story& story();

    struct OpenTable {
        Table table;
        int place = 0;
    };

    Story m_story;
    std::vector<OpenTable> m_tables;
    std::vector<Run> m_runs;
    /// Page changes that came in the middle of the open paragraph.
    Story m_afterParagraph;
    /// A page break has closed the paragraph, whose own end is still to come.
    bool m_closedEarly = false;
    CharacterFormat m_character;
    ParagraphFormat m_paragraph;
};

} // namespace glancer::document
