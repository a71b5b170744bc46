/*
 * Lays out paragraphs, tables and whole stories as boxes measured in twips, while adding their
 * text to one growing string. A paragraph's runs become pieces, each knowing its offset in that
 * string, and the line breaker turns them into lines. Stories and tables call each other, since a
 * cell holds a story of its own. Text is kept in the order of the calls, so content has to be set
 * in reading order for finding and copying to work.
 */
#include "display/document/typesetter.h"

#include "display/document/line_breaker.h"
#include "platform/ui/qt_text.h"

namespace glancer::document {

namespace {

constexpr double narrowestColumn = 120;
constexpr double emptyRowHeight = 280;
/// A picture that is said to be smaller has not been measured.
constexpr int smallestPicture = 60;
constexpr QSizeF unknownPictureSize{1440, 1440};

} // namespace

Materials::Materials(Document read, std::string name)
    : document(std::move(read))
    , fields{.documentName = std::move(name)}
{
}

Illustration& Materials::illustration(const Picture& picture)
{
    // Keyed by source and name, so a picture used twice, or in several layouts, is made once. The
    // reference stays valid as long as the Materials.
    return m_illustrations.try_emplace({picture.source, picture.name}, document, picture).first->second;
}

Typesetter::Typesetter(Materials& materials, bool showPictures)
    : m_materials(materials)
    , m_showPictures(showPictures)
    , m_fields(materials.fields)
{
}

Box Typesetter::paragraph(const Paragraph& paragraph, QSizeF room)
{
    // Taken before any text is added, so that it marks where the paragraph begins. The line feed
    // added below takes a place in the text but belongs to no piece.
    const qsizetype start = m_text.size();
    std::vector<Piece> pieces;
    for (const Run& run : paragraph.runs) {
        if (const auto* picture = std::get_if<Picture>(&run.content))
            addPicture(pieces, *picture, room);
        else
            addText(pieces, run);
    }
    m_text += '\n';

    ParagraphFormat format = paragraph.format;
    // Default tabs are there only while marginText() runs, and a paragraph with stops of its own
    // ignores them.
    if (format.tabs.empty())
        format.tabs = m_defaultTabs;
    return breakIntoLines(pieces, format, m_materials.typefaces[paragraph.endFormat], start, room.width());
}

void Typesetter::addPiece(std::vector<Piece>& pieces, Piece piece)
{
    // The offset has to be read before the text grows, or it would point behind the piece.
    piece.offset = m_text.size();
    m_text += piece.text;
    pieces.push_back(std::move(piece));
}

void Typesetter::addText(std::vector<Piece>& pieces, const Run& run)
{
    const uint32_t color = run.format.color;
    Piece piece{.face = &m_materials.typefaces[run.format],
                .color = qRgb(uint8_t(color), uint8_t(color >> 8), uint8_t(color >> 16))};
    bool first = true;
    // "a\tb" gives the pieces "a", a tab and "b". A leading tab gives an empty piece first, which
    // still carries the run's typeface.
    for (const QString& text : ui::toQt(runText(run, m_materials.document, m_fields)).split('\t')) {
        if (!std::exchange(first, false))
            addPiece(pieces, {.text = "\t"});
        piece.text = text;
        addPiece(pieces, piece);
    }
}

void Typesetter::addPicture(std::vector<Piece>& pieces, const Picture& picture, QSizeF room)
{
    Illustration* illustration = m_showPictures ? &m_materials.illustration(picture) : nullptr;
    QSizeF size(picture.width, picture.height);
    // With pictures hidden, or without a usable size, an unmeasured picture takes a square inch.
    if (std::min(picture.width, picture.height) < smallestPicture)
        size = illustration && !illustration->size().isEmpty() ? illustration->size() : unknownPictureSize;
    // The room only limits: 2880 by 1440 in a room 1440 wide and high becomes 1440 by 720, while a
    // picture that fits keeps its size.
    size.scale(size.boundedTo(room), Qt::KeepAspectRatio);
    // One character stands for the picture, so it can be selected like text. A hidden picture
    // keeps its space but has a null illustration.
    addPiece(pieces, {.text = QChar(QChar::ObjectReplacementCharacter),
                      .width = size.width(),
                      .pictureHeight = size.height(),
                      .picture = illustration});
}

std::vector<Box> Typesetter::rows(const Table& table, QSizeF room, bool shrink)
{
    // One more edge than columns. Widths of 100 and 2000 give 0, 120 and 2120, as the first is
    // raised to the least width.
    std::vector<double> edges{0};
    for (const int width : table.columnWidths)
        edges.push_back(edges.back() + std::max<double>(width, narrowestColumn));
    // The factor is at most 1, so a narrow table is not stretched. In a room of 1060, those edges
    // become 0, 60 and 1060.
    const double scale = shrink ? std::min(room.width() / edges.back(), 1.0) : 1;
    for (double& edge : edges)
        edge *= scale;

    std::vector<Box> boxes;
    boxes.reserve(table.rowCount());
    for (int number = 0; number < table.rowCount(); ++number)
        boxes.push_back(row(table, number, edges, room.height()));
    return boxes;
}

Box Typesetter::row(const Table& table, int number, const std::vector<double>& edges, double tallest)
{
    const Margins margins = table.cellMargins;
    const double above = std::max<double>(margins.top, 0);
    const int columns = table.columnCount();
    Box box{edges.back(), emptyRowHeight};
    std::vector<QRectF> cells;
    // Steps from cell to cell, not column to column: a span of 2 at column 0 goes on at column 2.
    // A missing cell counts as one column, and a span is cut at the last one.
    for (int column = 0, next = 0; column < columns; column = next) {
        const auto cell = table.cells.find(number * columns + column);
        next = std::min(column + (cell != table.cells.end() ? cell->second.span : 1), columns);
        const QRectF frame(edges[column], 0, edges[next] - edges[column], 0);
        cells.push_back(frame);

        if (cell != table.cells.end() && !cell->second.story.empty()) {
            // The left margin serves both sides and is held to a quarter of the cell, which leaves
            // at least half of the width for text.
            const double side = std::clamp<double>(margins.left, 0, frame.width() / 4);
            const qsizetype start = m_text.size();
            box.add(story(cell->second.story, {frame.width() - 2 * side, tallest}), {frame.left() + side, above});
            // The story's last line feed gives way to the cell's own ending, so "Apples\n" becomes
            // "Apples\t". An empty story has added nothing to take away.
            m_text.chop(m_text.size() > start ? 1 : 0);
        }
        m_text += next < columns ? '\t' : '\n';
    }
    box.height += std::max<double>(margins.bottom, 0);
    // The frames get their height last, because only now is the tallest cell known.
    for (QRectF& cell : cells) {
        cell.setHeight(box.height);
        box.cells.push_back(cell);
    }
    return box;
}

Box Typesetter::story(const Story& story, QSizeF room)
{
    Box box{room.width()};
    for (const Block& block : story) {
        if (const auto* text = std::get_if<Paragraph>(&block.content)) {
            box.add(paragraph(*text, room), {0, box.height});
        } else if (const auto* table = std::get_if<Table>(&block.content)) {
            // A table inside a story always shrinks to the room.
            for (Box& each : rows(*table, room, true))
                box.add(std::move(each), {0, box.height});
        }
    }
    return box;
}

Box Typesetter::marginText(const Story& text, QSizeF room)
{
    // In a room 9000 wide the stops are at 4500 and 9000. They are cleared afterwards, or
    // paragraphs of the body would get them too.
    m_defaultTabs = {{TabKind::Center, int16_t(room.width() / 2)}, {TabKind::Right, int16_t(room.width())}};
    Box box = story(text, room);
    m_defaultTabs.clear();
    return box;
}

} // namespace glancer::document
