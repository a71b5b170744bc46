/*
 * Reads a metafile's first picture that draws something, and hands its figures to a drawing.
 * readHeader goes through the file once for the colour model, then rewind applies every state
 * element up to the first primitive and stops in front of it. From there readRecord takes one
 * element at a time and sends it to the drawing, the attributes or the descriptor. All of them
 * share one cursor, whose parameters belong to the element it read last, and the precisions in the
 * descriptor decide how later elements are read.
 */
#include "filters/vector/cgm/picture_attributes.h"
#include "filters/vector/reading/vector_reader.h"

namespace glancer::cgm {
namespace {

/// The size of an image and its corners: P begins the first row, R ends it, and Q lies opposite P.
struct CellGrid {
    int64_t columns, rows;
    Point p, q, r;
};

// Binary Computer Graphics Metafiles with 16-bit coordinates, bare or behind the header of an SGIF file.
class CgmReader final : public VectorReader {
    // The order matters: rewind builds the attributes with the colour model, and fills the
    // descriptor from which the unit and extent are then taken. A unit of 0.1 mm gives 25.4 / 0.1
    // = 254 units per inch; without a unit it is 96 and the size is only nominal.
    PictureHeader readHeader(ByteReader& in) override
    {
        // Abstract units count as the pixels of a screen.
        constexpr double pixelsPerInch = 96, millimetresPerInch = 25.4;
        m_model = selectsDirectColor(in) ? ColorModel::Rgb : ColorModel::Indexed;
        rewind(in);
        const std::optional<double> unit = m_descriptor.millimetresPerUnit;
        const double unitsPerInch = unit ? millimetresPerInch / *unit : pixelsPerInch;
        PictureHeader header =
            vectorHeader(ReaderTag::Cgm, FilterFormatId::Cgm, m_model, m_descriptor.extent, unitsPerInch, unitsPerInch);
        header.sizeIsNominal = !unit;
        return header;
    }

    void beginMetafile(ByteReader& in)
    {
        in.seek(0);
        if (in.skipIf(sgifSignature))
            in.seek(sgifHeaderBytes);
        require(m_cursor.next(in) == Element::BeginMetafile, "not a binary metafile");
    }

    /// Whether the picture does so anywhere: the colour model is announced once, and RGB can express both ways.
    bool selectsDirectColor(ByteReader& in)
    {
        beginMetafile(in);
        return guarded(false, [&] {
            bool direct = false;
            bool drawn = false;
            // Pictures that draw nothing are passed over, as in rewind, and the scan ends with the
            // first one that draws.
            while (m_cursor.next(in) != Element::EndMetafile && !(drawn && m_cursor.element() == Element::EndPicture)) {
                if (m_cursor.element() == Element::ColorSelectionMode)
                    direct = ColorSelection(readValue(m_cursor.parameters())) == ColorSelection::Direct;
                drawn |= classOf(m_cursor.element()) == ElementClass::Primitive;
                // Direct colour counts once something has been drawn, whichever came first. A
                // switch to direct that is taken back before the first primitive does not count,
                // while one that follows a polyline does.
                if (drawn && direct)
                    return true;
            }
            return false;
        });
    }

    /// The picture is the first that draws something.
    void rewind(ByteReader& in) override
    {
        // Everything that elements can change is set back, so that a second reading starts like
        // the first. The descriptor is cleared before the attributes are built with it.
        m_descriptor = {};
        m_attributes.emplace(drawing(), m_descriptor, m_model);
        // This is the starting value; the metafile's description and a private record can still
        // change it.
        m_arcVectors = !context->pictureInfo || context->pictureInfo->cgmOption;
        m_textIsOpen = false;
        m_placement.reset();
        beginMetafile(in);
        // Remembers where each element starts, so that the first primitive can be left unread for
        // readRecord. State elements ahead of it are applied, including those of earlier pictures
        // that draw nothing.
        for (int64_t start = in.position();; start = in.position()) {
            require(m_cursor.next(in) != Element::EndMetafile, "the metafile draws nothing");
            if (classOf(m_cursor.element()) == ElementClass::Primitive)
                return in.seek(start);
            readState(m_cursor.element(), m_cursor.parameters());
        }
    }

    void readRecord(ByteReader& in) override
    {
        const Element element = m_cursor.next(in);
        // Moves to the end of the input, so that nothing behind the metafile is taken for a
        // record.
        if (element == Element::EndMetafile)
            in.seek(in.size());
        // A cell array gets the whole input rather than just its parameters, because its image may
        // run on into the elements that follow.
        if (element == Element::EndMetafile || element == Element::EndPicture)
            drawing().end();
        else if (element == Element::CellArray)
            readCellArray(in);
        else if (classOf(element) == ElementClass::Primitive)
            readPrimitive(element, m_cursor.parameters());
        else
            readState(element, m_cursor.parameters());
    }

    void readState(Element element, ByteReader& in)
    {
        if (classOf(element) == ElementClass::Attribute)
            return m_attributes->read(element, in);
        if (element == Element::ApplicationData)
            return readPrivateRecord(in);
        m_descriptor.read(element, in);
        // The descriptor has to take the element in first, since the attributes follow what it now
        // says.
        m_attributes->followDescriptor(element);
        // Files of our tools give the ends of arcs as points, unless an ArcVectors record says
        // otherwise later.
        if (element == Element::MetafileDescription && m_descriptor.fromOurTools)
            m_arcVectors = false;
    }

    void readPrivateRecord(ByteReader& in)
    {
        // Another program's application data could look like one of our records by chance, so it
        // is read only after the description has named our tools.
        if (!m_descriptor.fromOurTools)
            return;
        std::optional<PrivateValues> record = cgm::readPrivateRecord(in, m_descriptor.precisions.integerBytes);
        if (!record)
            return;
        // A placement lists columns, rows, P, Q and R. The braces below guarantee that they are
        // read in this order. It is kept until the next cell array takes it.
        ByteReader& values = record->values;
        if (record->kind == PrivateRecord::ArcVectors)
            m_arcVectors = values.u16() != 0;
        else if (record->kind == PrivateRecord::ImagePlacement)
            m_placement = {values.i16(), values.i16(), readPoint(values), readPoint(values), readPoint(values)};
        else
            m_attributes->readPrivate(record->kind, values);
    }

    void readPrimitive(Element element, ByteReader& in)
    {
        switch (element) {
        case Element::Polyline:
        case Element::DisjointPolyline:
            return drawing().drawPolyline(allPoints(in, 2), element == Element::DisjointPolyline);
        case Element::Polymarker:
            return drawing().drawMarkers(allPoints(in, 0));
        case Element::Polygon:
            return drawing().drawPolygon(allPoints(in, 3));
        case Element::Text:
        case Element::RestrictedText:
            return readText(in, element == Element::RestrictedText);
        case Element::AppendText:
            return readAppendedText(in);
        default:
            // A primitive without a layout is passed over, and the picture goes on.
            if (const PrimitiveLayout* layout = layoutOf(element))
                readFigure(*layout, in);
        }
    }

    /// A coordinate takes two bytes, as does how an arc closes.
    void readFigure(const PrimitiveLayout& layout, ByteReader& in)
    {
        // A circle has one point and a radius, so 2 * (2 * 1 + 1) = 6 bytes. The exact check also
        // lets drawArc tell an open arc from a closed one by whether anything is left.
        require(in.size() == 2 * (2 * layout.points + layout.hasRadius + layout.isClosedArc),
                "a figure has the wrong length");
        // Every figure begins with a point; for the centred arcs and the ellipses it is the
        // centre. Several reads in one expression stand in braces, which keep them in the order of
        // the file, as the arguments of a call would not.
        const Point first = readPoint(in);
        switch (layout.element) {
        case Element::Rectangle:
            return drawing().drawRectangle(first, readPoint(in));
        case Element::Circle:
            return drawing().drawCircle({first, in.i16()});
        case Element::CircularArc3Point:
        case Element::CircularArc3PointClose:
            return drawArc(CircleArcBody{ArcForm::ThreePoints, {first, readPoint(in), readPoint(in)}, 0}, in);
        case Element::CircularArcCentre:
        case Element::CircularArcCentreClose:
            return drawArc(CircleArcBody{ArcForm::Centred, {first, arcEnd(in, first), arcEnd(in, first)}, in.i16()},
                           in);
        case Element::Ellipse:
            return drawing().drawEllipse({first, readPoint(in), readPoint(in)});
        // What is left here are the elliptical arcs, so a new kind of figure in the layouts needs
        // a case of its own.
        default:
            return drawArc(EllipseArcBody{{first, readPoint(in), readPoint(in)}, arcEnd(in, first), arcEnd(in, first)},
                           in);
        }
    }

    /// The closed kinds have one parameter more.
    void drawArc(const auto& arc, ByteReader& in)
    {
        // Nothing left means an open arc; otherwise a flag of 0 closes it as a pie and any other
        // as a chord.
        drawing().drawArc(arc, in.atEnd() ? Drawing::Closure() : readFlag(in) ? ArcClosure::Chord : ArcClosure::Pie);
    }

    Point arcEnd(ByteReader& in, Point centre) const
    {
        Point given = readPoint(in);
        if (!m_arcVectors)
            return given;
        // Only a vector's direction counts, so one that leaves the coordinate space is shortened.
        while (!std::in_range<int16_t>(centre.x + given.x) || !std::in_range<int16_t>(centre.y + given.y))
            given = {int16_t(given.x / 2), int16_t(given.y / 2)};
        return clampedPoint(centre.x + given.x, centre.y + given.y);
    }

    // The flag takes two bytes, but the lower one alone decides.
    static bool readFlag(ByteReader& in) { return uint8_t(in.u16()) != 0; }

    static Points allPoints(ByteReader& in, int fewest)
    {
        // A point takes 4 bytes, and a remainder too short for one is ignored: 11 bytes hold 2
        // points.
        require(in.size() / 4 >= fewest, "a figure has too few points");
        return readPoints(in, in.size() / 4);
    }

    void readText(ByteReader& in, bool restricted)
    {
        const Point box = restricted ? readPoint(in) : Point{};
        const Point position = readPoint(in);
        // The flag tells whether the string is the last piece; with 0 the text stays open for
        // AppendText.
        m_textIsOpen = !readFlag(in);
        const std::string_view string = readString(in);
        // The attributes are prepared before the string is drawn, and for a restricted text they
        // also need the box and the string's length.
        if (restricted)
            m_attributes->prepareText(box, string.size());
        else
            m_attributes->prepareText();
        drawing().drawText(position, string, !m_textIsOpen);
    }

    void readAppendedText(ByteReader& in)
    {
        // A piece with no open text before it has nothing to join, and is dropped.
        if (!m_textIsOpen)
            return;
        m_textIsOpen = !readFlag(in);
        // Attributes may have changed since the last piece.
        m_attributes->prepareText();
        drawing().appendText(readString(in), !m_textIsOpen);
    }

    /// Returns the bits of a pixel, and leaves the cursor at the cells.
    int readCellHeader(CellGrid& grid)
    {
        ByteReader& in = m_cursor.parameters();
        const auto integer = [&] { return readUnsigned(in, m_descriptor.precisions.integerBytes); };
        for (Point* corner : {&grid.p, &grid.q, &grid.r})
            *corner = readPoint(in);
        grid.columns = integer();
        grid.rows = integer();
        const uint32_t localBits = integer();
        require(CellRepresentation(in.u16()) == CellRepresentation::Packed, "run-length cells are not supported");

        // A local precision of 0 stands for the precision of the metafile's colours: with
        // colorBytes 1 that is 8 bits. Indexed cells use the value as it is; for direct colour it
        // is the size of one component, and three of them make 24.
        const int bits = localBits ? narrow<uint8_t>(localBits) : 8 * m_descriptor.precisions.colorBytes;
        if (m_descriptor.colorSelection == ColorSelection::Indexed)
            return bits;
        require(bits == 8, "the cells' precision is not supported");
        return 24;
    }

    /// After a placement record, one image runs on through as many cell arrays as it needs.
    void readCellArray(ByteReader& in)
    {
        CellGrid grid;
        const int bits = readCellHeader(grid);
        // Has to be noted before the next line empties m_placement.
        const bool runsOn = m_placement.has_value();
        // The placement describes the whole image, while the array's own header describes just its
        // part. That header is still read, for the bits and to bring the cursor to the cells.
        grid = std::exchange(m_placement, std::nullopt).value_or(grid);

        const RasterLayout layout = bitmapLayout(grid.columns, grid.rows, bits, m_attributes->cellPalette(bits));
        // P and R lie on the first row, so the opposite edge comes from Q.
        const Bounds bounds{grid.p.x, grid.q.y, grid.r.x, grid.r.y};
        ObjectPtr raster = makeBitmap(layout, bounds, [this, &in, runsOn](std::span<uint8_t> row) {
            ByteReader& cells = m_cursor.parameters();
            // Looked at before each row, so an array has to end with a whole row. The next element
            // must then be another cell array, whose header is read just to get past it.
            if (cells.atEnd() && runsOn) {
                require(m_cursor.next(in) == Element::CellArray, "the image ends early");
                CellGrid part;
                readCellHeader(part);
            }
            cells.read(row);
            // Rows are padded to an even length, so a row of 9 bytes takes 10. The padding may be
            // absent after an array's last row.
            if (row.size() % 2 && !cells.atEnd())
                cells.skip(1);
        });
        raster->raster.origin = grid.p;
        drawing().add(std::move(raster));
    }

    ElementCursor m_cursor;
    ColorModel m_model{};
    Descriptor m_descriptor;
    std::optional<PictureAttributes> m_attributes;
    // Whether the ends of centred and elliptical arcs are vectors from the centre rather than
    // points.
    bool m_arcVectors = false;
    bool m_textIsOpen = false;
    // Set between a placement record and the cell array that uses it up.
    std::optional<CellGrid> m_placement;
};

} // namespace
} // namespace glancer::cgm

GLANCER_READER_ENTRIES(glancer::cgm::CgmReader, CGM)
