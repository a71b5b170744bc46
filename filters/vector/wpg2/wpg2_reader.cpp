/*
 * Plays a flattened tree of records into a drawing. readHeader takes units, precision and bounds
 * from the Start record, rewind goes back to the record after it with fresh state, and readRecord
 * handles one record per call until an End record or the end of readable data. Attribute records
 * change the pen, brush or palette for later objects; object records leave their placement in the
 * shared state, where text and bitmap data find the frame read before them. A running count of
 * owed children tells when a group's matrix lapses and when the gathered members of a compound
 * polygon are joined and drawn.
 */
#include "filters/vector/reading/vector_reader.h"
#include "filters/vector/reading/wpg_file.h"
#include "filters/vector/wpg2/bitmap.h"
#include "filters/vector/wpg2/figures.h"
#include "filters/vector/wpg2/text.h"

namespace glancer::wpg2 {
namespace {

struct Brush {
    Rgb color = black;
    Rgb background = white;
    int pattern = 0;

    void applyTo(FillAttributes& fill) const
    {
        static constexpr wpg::Pattern patterns[] = {
            {1, 0},  {21, 50}, {21, 25}, {21, 12}, {7, 75},  {7, 25},  {8, 75},  {8, 25},  {3, 75},  {3, 25},  {4, 75},
            {4, 25}, {5, 75},  {5, 25},  {6, 75},  {6, 25},  {9, 75},  {9, 25},  {10, 75}, {10, 25}, {11, 0},  {12, 0},
            {13, 0}, {14, 0},  {15, 75}, {16, 25}, {17, 25}, {18, 25}, {23, 25}, {19, 25}, {15, 25}, {20, 25},
        };
        // Later patterns are folded onto those after the solid one and the shades.
        constexpr int count = std::size(patterns), firstFolded = 4;
        // There are 32 patterns, so 32 becomes 4, 59 becomes 31, and 60 starts again at 4.
        patterns[pattern < count ? pattern : firstFolded + (pattern - count) % (count - firstFolded)].applyTo(fill);
        // The fill gets a single colour, so a white pattern on a coloured ground takes the colour
        // of the ground.
        fill.color = pattern != 0 && color == white ? background : color;
    }
};

/// A group or a compound polygon, which ends when only so many records are still owed to the parents.
struct Parent {
    // What PictureState::owed comes down to once the last descendant has been read.
    int64_t owedAtEnd;
    Placement placement;
};

struct Compound : Parent {
    std::vector<Points> members;
};

/// All that the records change, beside the drawing.
struct PictureState {
    bool hasContent = false;
    /// The records still to come that are children of others.
    int64_t owed = 0;
    std::vector<Parent> groups;
    std::vector<Compound> compounds;
    // Text data has no header of its own; it is drawn with the placement that its text line or
    // block left here.
    Placement placement; ///< of the last object
    Brush brush;
    Drawing::Palette palette = wpg::defaultPalette;
    TextFrame textFrame;
    BitmapFrame bitmapFrame;
};

// WordPerfect Graphics 2: a tree of records, written out in order, each with the count of its children.
class Wpg2Reader final : public VectorReader {
    PictureHeader readHeader(ByteReader& in) override
    {
        const std::optional<int64_t> firstRecord = wpg::readPrefix(in);
        require(firstRecord.has_value(), "not a WordPerfect graphic");
        in.seek(*firstRecord);
        require(nextRecord(in) == Record::Start, "not a WordPerfect graphic");
        // The Start record has been passed by now, so rewind can begin at the first record behind
        // it.
        m_firstRecord = in.position();

        const int xUnitsPerInch = m_data.u16();
        m_yUnitsPerInch = m_data.u16();
        m_data.doublePrecision = m_data.u8() != 0;
        // The precision has to be known before the first coordinate is read. The braces fix the
        // order of the four reads, which parentheses would not.
        const Bounds bounds{m_data.coordinate(), m_data.coordinate(), m_data.coordinate(), m_data.coordinate()};
        return vectorHeader(ReaderTag::Wpg2, FilterFormatId::Wpg2, ColorModel::Rgb, bounds, xUnitsPerInch,
                            m_yUnitsPerInch);
    }

    void rewind(ByteReader& in) override
    {
        in.seek(m_firstRecord);
        // The bitmap frame starts as the whole picture, for bitmap data without a bitmap record
        // before it.
        m_state = {.bitmapFrame = {context->bounds}};
        drawing().setPen(LineStyle::Solid, 1, black);
        drawing().text->horizontal = HorizontalAlignment::Left;
        drawing().text->vertical = VerticalAlignment::Base;
    }

    // Leaves class, child count and data of the record in the members below. Data that stops short
    // or has unreadable counts is reported as End, so a cut file still closes its parents and
    // finishes its drawing.
    Record nextRecord(ByteReader& in)
    {
        if (in.remaining() < 2)
            return Record::End;
        m_class = in.u8();
        const auto type = Record(in.u8());
        const std::optional<int64_t> children = wpg::readVariableNumber(in);
        const std::optional<int64_t> length = wpg::readVariableNumber(in);
        if (!children || !length)
            return Record::End;
        m_children = *children;
        // Assigns just the ByteReader part, so that doublePrecision survives from the header.
        static_cast<ByteReader&>(m_data) = wpg::recordData(in, *length);
        return type;
    }

    void readRecord(ByteReader& in) override
    {
        const Record type = nextRecord(in);
        if (type == Record::End) {
            in.seek(in.size());
            // The owed counts that parents keep are never below 0, so this closes every one and
            // draws compounds that still lack members.
            closeParents(0);
            require(m_state.hasContent, "the picture is empty");
            return drawing().end();
        }
        // A record settles one debt and adds its children. A group of 3 at the top level makes
        // owed 3 and keeps 0 as its end; three childless records bring it to 0, and the group
        // closes. At the top level nothing is owed, hence the max. Records of other classes count
        // as well, and openGroup and openCompound need the new value.
        m_state.owed = std::max<int64_t>(m_state.owed - 1, 0) + m_children;
        // Inside a compound polygon just the figures count; other objects and attributes are
        // passed over.
        if (m_class == graphicsClass && !readFigure(type, m_data) && m_state.compounds.empty()
            && !readObject(type, m_data))
            readAttribute(type, m_data);
        // Comes after the record is handled, so that the last member is in its compound before
        // that is drawn.
        closeParents(m_state.owed);
    }

    /// The records that can be members of a compound polygon. False for any other.
    bool readFigure(Record type, RecordData& in)
    {
        if (type == Record::Polyline)
            drawPath(readPolyline(in, place(in)), false);
        else if (type == Record::Polycurve)
            drawPath(readPolycurve(in, place(in)), false);
        else if (type == Record::Rectangle)
            drawPath(readRectangle(in, place(in)), true);
        else if (type == Record::Arc)
            drawArc(ArcFigure(in, place(in)));
        else if (type == Record::CompoundPolygon)
            openCompound(in);
        else
            return false;
        return true;
    }

    bool readObject(Record type, RecordData& in)
    {
        // openGroup reads the header while the arguments are evaluated, so readLine and readBlock
        // start right behind it.
        if (type == Record::Chart || type == Record::Group)
            openGroup(in);
        else if (type == Record::TextLine)
            m_state.textFrame.readLine(in, openGroup(in), *drawing().text);
        else if (type == Record::TextBlock)
            m_state.textFrame.readBlock(in, openGroup(in), *drawing().text);
        else if (type == Record::TextData)
            m_state.textFrame.drawText(in, m_state.placement, m_yUnitsPerInch, drawing());
        else if (type == Record::Bitmap)
            m_state.bitmapFrame = readBitmapFrame(in, place(in));
        else if (type == Record::BitmapData)
            drawBitmap(in);
        else
            return false;
        // Frames alone are no content: a text line without text data leaves the picture empty.
        m_state.hasContent |= type == Record::TextData || type == Record::BitmapData;
        return true;
    }

    void readAttribute(Record type, RecordData& in)
    {
        using enum LineStyle;
        constexpr LineStyle styles[] = {Solid,   Dash,       Dash,        Dash,       Dot,         Dot,
                                        Dot,     Dot,        DashDot,     DashDotDot, LongDashDot, LongDashDot,
                                        DashDot, DashDotDot, LongDashDot, DashDot};
        // setPen takes all three attributes at once, so each case passes on the current values of
        // the two it does not change.
        LineAttributes& pen = *drawing().line;
        switch (type) {
        case Record::Palette:
        case Record::WidePalette:
            return readPalette(in, type == Record::WidePalette);
        case Record::PenColor:
        case Record::WidePenColor:
            return drawing().setPen(pen.style, pen.width, in.color(type == Record::WidePenColor));
        case Record::PenStyle:
            return drawing().setPen(lookUp(styles, in.u16(), Solid), pen.width, pen.color);
        case Record::PenSize:
        case Record::WidePenSize:
            return drawing().setPen(pen.style, readPenWidth(in, type == Record::WidePenSize), pen.color);
        case Record::LineEnds:
            for (int16_t& end : pen.passThrough)
                end = lookUp<int16_t>({0, 9, 8, 0, 0, 0, 0, 0, 0, 0, 1}, in.u8(), 0);
            return;
        case Record::BrushColor:
        case Record::WideBrushColor:
            if (in.u8() != 0)
                in.skip(2); // the count of a gradient's colours, of which the first stands for all
            m_state.brush.color = in.color(type == Record::WideBrushColor);
            return;
        case Record::BrushBackground:
        case Record::WideBrushBackground:
            m_state.brush.background = in.color(type == Record::WideBrushBackground);
            return;
        case Record::BrushPattern:
            m_state.brush.pattern = in.u16();
            return;
        default:
            return;
        }
    }

    void readPalette(RecordData& in, bool wide)
    {
        const size_t first = in.u16();
        const size_t count = in.u16();
        // A range that does not fit is ignored as a whole. Both numbers have 16 bits, so the sum
        // cannot wrap.
        if (first + count > m_state.palette.size())
            return;
        for (Rgb& color : std::span(m_state.palette).subspan(first, count)) {
            color = in.color(wide);
            in.skip(wide ? 2 : 1); // transparency
        }
    }

    /// The pen's height stands in for a width of 0.
    static int16_t readPenWidth(ByteReader& in, bool wide)
    {
        // A wide side has 32 bits, of which the upper 16 are used. Width 0 and height 5 give 5; if
        // both are 0 the pen gets 1.
        for (int side = 0; side < 2; ++side) {
            in.skip(wide ? 2 : 0);
            if (const int16_t length = in.i16())
                return length;
        }
        return 1;
    }

    // The result refers to the shared state and changes with the next object that is placed.
    const Placement& place(ByteReader& in)
    {
        return m_state.placement =
                   readPlacement(in, m_state.groups.empty() ? std::nullopt : m_state.groups.back().placement.matrix);
    }

    /// The record's matrix holds for its children.
    const Placement& openGroup(ByteReader& in)
    {
        // The matrix already includes those of the outer groups, so children need just the
        // innermost entry. Without a matrix there is nothing to hand down. A group without
        // children is closed again at the end of the same readRecord call.
        if (place(in).matrix)
            m_state.groups.push_back({m_state.owed - m_children, m_state.placement});
        return m_state.placement;
    }

    void openCompound(ByteReader& in)
    {
        constexpr size_t deepestNesting = 32;
        require(m_state.compounds.size() < deepestNesting, "compound polygons are nested too deeply");
        // The compound keeps a copy of its placement because its members overwrite the shared one.
        // openGroup also makes its matrix hold for the members.
        if (m_children > 0)
            m_state.compounds.push_back({{m_state.owed - m_children, openGroup(in)}});
    }

    void closeParents(int64_t owed)
    {
        // Entries are nested, so the innermost ends first and the loops can stop at the first that
        // is still open. One record may end several.
        while (!m_state.groups.empty() && m_state.groups.back().owedAtEnd >= owed)
            m_state.groups.pop_back();
        while (!m_state.compounds.empty() && m_state.compounds.back().owedAtEnd >= owed) {
            Compound compound = std::move(m_state.compounds.back());
            // Popped before drawPath, which would otherwise add the joined path to the very
            // compound it came from. An enclosing compound takes it as a member; with none left it
            // is drawn.
            m_state.compounds.pop_back();
            // Whether the whole is filled is up to the compound's own header, not to its last
            // member.
            m_state.placement = compound.placement;
            m_state.placement.framed = false; // an edge would show the joins
            drawPath(joinMembers(std::move(compound.members)), true);
        }
    }

    /// Sets the fill for the last object, and tells whether that is an area.
    bool prepareArea()
    {
        FillAttributes& fill = *drawing().fill;
        m_state.brush.applyTo(fill);
        fill.edgeVisible = m_state.placement.framed;
        // Has to follow applyTo, which sets up the brush's pattern.
        if (!m_state.placement.filled)
            fill.style = FillStyle::Hollow;
        return m_state.placement.filled || m_state.placement.closed;
    }

    void drawPath(Points points, bool alwaysClosed)
    {
        m_state.hasContent = true;
        if (points.empty())
            return;
        if (!m_state.compounds.empty())
            m_state.compounds.back().members.push_back(std::move(points));
        else if (prepareArea() || alwaysClosed)
            drawing().drawPolygon(points);
        else
            drawing().drawPolyline(points);
    }

    void drawArc(const ArcFigure& arc)
    {
        // A compound joins point lists, so the arc is handed over as an outline instead of being
        // drawn as an arc.
        if (!m_state.compounds.empty())
            return drawPath(arc.outline(), true);
        m_state.hasContent = true;
        arc.draw(drawing(), prepareArea());
    }

    void drawBitmap(ByteReader& in)
    {
        BitmapDecoder decoder(in);
        RasterLayout layout = decoder.layout(m_state.palette);
        layout.rowOrder = m_state.bitmapFrame.rowOrder;
        // The lambda changes its own copy of the decoder but shares `in`, so rows have to be read
        // in sequence, and before the next record replaces the data.
        drawing().add(makeBitmap(layout, m_state.bitmapFrame.bounds,
                                 [&in, decoder](std::span<uint8_t> row) mutable { decoder.readRow(in, row); }));
    }

    int64_t m_firstRecord = 0;
    int m_yUnitsPerInch = 0;
    PictureState m_state;

    // The record in hand.
    int m_class = 0;
    int64_t m_children = 0;
    RecordData m_data;
};

} // namespace
} // namespace glancer::wpg2

GLANCER_READER_ENTRIES(glancer::wpg2::Wpg2Reader, WG2)
