#pragma once

#include "display/document/box.h"
#include "display/document/run_text.h"

namespace glancer::document {

/// A document with its fonts and pictures, which serve every layout of it.
class Materials {
public:
    Materials(Document read, std::string name);
    Materials(const Materials&) = delete;

    Illustration& illustration(const Picture& picture);

    const Document document;
    const FieldValues fields;
    Typefaces typefaces{document};

private:
    std::map<std::pair<PictureSource, std::string>, Illustration> m_illustrations;
};

/// Makes boxes of paragraphs and tables, and keeps their text for finding and copying.
class Typesetter {
public:
    Typesetter(Materials& materials, bool showPictures);

    /// Paragraphs end with a line feed, and cells with a tab.
    const QString& text() const { return m_text; }
    void setPage(int number) { m_fields.page = number; }

    /// Pictures shrink to fit the room.
    Box paragraph(const Paragraph& paragraph, QSizeF room);
    /// A table that is too wide stays so unless it is to shrink.
    std::vector<Box> rows(const Table& table, QSizeF room, bool shrink);
    Box story(const Story& story, QSizeF room);
    /// A header or footer, whose tabs lead to the middle and to the right side unless it has a ruler.
    Box marginText(const Story& story, QSizeF room);

private:
    void addText(std::vector<Piece>& pieces, const Run& run);
    void addPicture(std::vector<Piece>& pieces, const Picture& picture, QSizeF room);
    void addPiece(std::vector<Piece>& pieces, Piece piece);
    Box row(const Table& table, int number, const std::vector<double>& edges, double tallest);

    Materials& m_materials;
    bool m_showPictures;
    FieldValues m_fields;
    QString m_text;
    std::vector<TabStop> m_defaultTabs;
};

} // namespace glancer::document
