#include "readers/excel/objects.h"

#include "readers/worksheet/reader.h"

#include <cstddef>

namespace glancer::excel {

namespace {

using namespace sheet_align;

enum class ObjectType : uint16_t {
    Line = 1,
    Rectangle,
    Oval,
    Arc,
    Chart,
    TextBox,
    Button,
    Polygon = 9,
    CheckBox = 11,
    OptionButton,
    EditBox,
    Label,
    DialogFrame,
    ListBox = 18,
    GroupBox,
    DropDown,
};

// Where the part of the record that depends on the type begins.
constexpr int earlyFieldsOffset = 30, biff5FieldsOffset = 34;

// Offsets in that part.
enum AreaField { Background, Foreground, FillPattern, LineColor = 4, LineStyle, LineWeight, Frame = 8 };
enum LineField { LineEnds = 4, LineDirection = 6 };
enum TextField { TextLength = 10, RunsLength = 14, TextAlignment = 20 };
constexpr int pointCountField = 22;

constexpr int lastVisibleLineStyle = 8;
constexpr int runBytes = 8;
constexpr SheetColor buttonFace = 0x808080;

constexpr std::pair<int, ShapeHatch> hatches[] = {
    {5, ShapeHatch::Horizontal}, {11, ShapeHatch::Horizontal}, {6, ShapeHatch::Vertical},
    {12, ShapeHatch::Vertical},  {7, ShapeHatch::Falling},     {18, ShapeHatch::Falling},
    {8, ShapeHatch::Rising},     {17, ShapeHatch::Rising},     {16, ShapeHatch::DiagonalCross},
    {15, ShapeHatch::Cross},
};

/// A control of a dialog sheet. Its text's length follows its name and some formulas; the text ends near the record's
/// end.
struct Control {
    ObjectType type;
    uint8_t alignment;
    bool boxed;
    int nameOffset = 0, formulaCount = 0, bytesAfterText = 0;
};

constexpr Control controls[] = {
    {ObjectType::CheckBox, left | bottom, false, 76, 2, 8}, {ObjectType::OptionButton, left | bottom, false, 88, 2, 12},
    {ObjectType::GroupBox, left | top, false, 82, 1, 6},    {ObjectType::EditBox, left | top, true, 70, 1, 8},
    {ObjectType::DropDown, left | top, true, 110, 3},       {ObjectType::ListBox, left | top, true},
};

SheetObject anchored(const BiffRecord& record, SheetObjectKind kind)
{
    return {.kind = kind,
            .leftColumn = int16_t(record.u8(10) + 1),
            .topRow = narrow<int16_t>(record.u16(14) + 1),
            .rightColumn = int16_t(record.u8(18) + 1),
            .bottomRow = narrow<int16_t>(record.u16(22) + 1),
            .leftOffset = record.i16(12),
            .topOffset = record.i16(16),
            .rightOffset = record.i16(20),
            .bottomOffset = record.i16(24)};
}

void setFrame(CellAttributes& attributes, BorderStyle style, SheetColor color)
{
    std::ranges::fill(attributes.borders, SheetBorder{style, color});
    attributes.hasBorders = style != BorderStyle::None;
}

class ObjectReader {
public:
    ObjectReader(const BiffRecord& record, const Styles& styles)
        : m_record(record)
        , m_fields{.data = record.from(styles.version() == Version::Biff5 ? biff5FieldsOffset : earlyFieldsOffset)
                               .takeSome()}
        , m_styles(styles)
        , m_palette(styles.palette())
    {
    }

    DrawingObject line() const
    {
        ShapeRecord shape{.kind = ShapeKind::Line, .background = sheet_color::white, .fillKind = ShapeFill::None};
        readStroke(shape, 0);
        shape.quadrant = m_fields.u8(LineDirection);
        shape.arrowHeads = int16_t(bitField(m_fields.u8(LineEnds), 0, 4));
        return drawn(shape);
    }

    DrawingObject rectangle() const
    {
        const uint16_t frame = m_fields.u16(Frame);
        if (!bitField(frame, 0, 1))
            return drawn(area(ShapeKind::Rectangle));
        ShapeRecord shape = area(ShapeKind::RoundedRectangle);
        const auto corner = int16_t(bitField(frame, 2, 8));
        shape.pointCount = 1;
        shape.points[0] = {corner, corner};
        return drawn(shape);
    }

    DrawingObject oval() const { return drawn(area(ShapeKind::Oval)); }

    DrawingObject arc() const
    {
        ShapeRecord shape = area(ShapeKind::Arc);
        shape.quadrant = m_fields.u8(Frame);
        return drawn(shape);
    }

    /// Its points are in the next record.
    std::optional<DrawingObject> polygon(BiffReader& records) const
    {
        ShapeRecord shape = area(ShapeKind::Polygon);
        if (shape.fillKind == ShapeFill::None)
            shape.kind = ShapeKind::Polyline;
        const int count = shape.pointCount = m_fields.i16(pointCountField);
        DrawingObject polygon = drawn(shape);

        const BiffRecord* list = records.next();
        if (!list || idOf(*list) != Id::CoordinateList || list->size() / int(sizeof(ShapePoint)) != count) {
            records.unread();
            return std::nullopt;
        }
        polygon.block->insert(offsetof(ShapeRecord, points), asText(list->data.first(count * sizeof(ShapePoint))));
        return polygon;
    }

    DrawingObject textBox(ObjectType type) const
    {
        DrawingObject box{anchored(m_record, SheetObjectKind::Text)};
        CellAttributes& attributes = box.object.attributes = boxAttributes(type);
        const bool fixedRuns = type == ObjectType::Label || type == ObjectType::DialogFrame;
        const int runsLength = fixedRuns ? 2 * runBytes : m_fields.u16(RunsLength);
        const int length = m_fields.u16(TextLength);
        if (length != 0 && runsLength != 0) {
            box.block = textBefore(runsLength, length);
            if (const auto font = mainFont(m_record.from(m_record.size() - runsLength)))
                m_styles.applyFont(*font, attributes);
        }
        return box;
    }

    DrawingObject control(const Control& kind) const
    {
        DrawingObject box{anchored(m_record, SheetObjectKind::Text), controlText(kind)};
        CellAttributes& attributes = box.object.attributes;
        attributes.alignment = kind.alignment;
        attributes.fill = kind.boxed ? sheet_color::white : sheet_color::none;
        setFrame(attributes, BorderStyle::Thin, kind.boxed ? sheet_color::black : sheet_color::white);
        attributes.hasBorders = kind.boxed;
        attributes.font = sheetFont(SheetFace::Courier, 8);
        attributes.font.bold = 1;
        return box;
    }

private:
    DrawingObject drawn(const ShapeRecord& shape) const
    {
        return {anchored(m_record, SheetObjectKind::Shape),
                std::string(reinterpret_cast<const char*>(&shape), sizeof shape)};
    }

    Pattern pattern() const { return {m_fields.u8(FillPattern), m_fields.u8(Foreground), m_fields.u8(Background)}; }

    void readStroke(ShapeRecord& shape, int offset) const
    {
        ByteReader in = m_fields.from(offset);
        shape.lineColor = m_palette.color(in.u8());
        const int style = in.u8();
        shape.lineStyle = style > lastVisibleLineStyle         ? ShapeLine::Invisible
                          : style > int(ShapeLine::DashDotDot) ? ShapeLine::Solid
                                                               : ShapeLine(style);
        shape.lineWeight = in.u8();
    }

    ShapeRecord area(ShapeKind kind) const
    {
        const Pattern paint = pattern();
        ShapeRecord shape{.kind = kind,
                          .background = m_palette.color(paint.background),
                          .fillKind = paint.pattern == 0 ? ShapeFill::None : ShapeFill::Solid,
                          .fillColor = m_palette.shapeFill(paint)};
        for (const auto& [number, hatch] : hatches) {
            if (number == paint.pattern) {
                shape.fillKind = ShapeFill::Hatched;
                shape.hatch = hatch;
            }
        }
        readStroke(shape, LineColor);
        return shape;
    }

    BorderStyle frameStyle() const
    {
        constexpr int medium = 2, thick = 3;
        const int style = m_fields.u8(LineStyle), weight = m_fields.u8(LineWeight);
        if (style == 0)
            return weight == medium ? BorderStyle::Double : weight == thick ? BorderStyle::Thick : BorderStyle::Thin;
        return style > lastVisibleLineStyle ? BorderStyle::None : std::min(BorderStyle(style), BorderStyle::Thin);
    }

    CellAttributes boxAttributes(ObjectType type) const
    {
        constexpr uint8_t horizontals[] = {left, left, centre, right, left, left, left, left};
        constexpr uint8_t verticals[] = {bottom, top, middle, bottom, bottom, bottom, bottom, bottom};
        const uint8_t bits = m_fields.u8(TextAlignment);
        CellAttributes box{.fill = m_palette.cellFill(pattern())};
        box.alignment = horizontals[bitField(bits, 1, 3)] | verticals[bitField(bits, 4, 3)] | wrap;
        setFrame(box, frameStyle(), m_palette.color(m_fields.u8(LineColor)));

        if (type == ObjectType::Button) {
            box.fill = buttonFace;
            setFrame(box, BorderStyle::Thick, sheet_color::black);
            box.borders[CellAttributes::Left].style = box.borders[CellAttributes::Top].style = BorderStyle::Medium;
        } else if (type == ObjectType::DialogFrame) {
            box.fill = buttonFace;
            setFrame(box, BorderStyle::Thin, sheet_color::black);
            box.alignment = centre | top;
        } else if (type == ObjectType::Label) {
            box.fill = sheet_color::none;
            box.hasBorders = 0;
            box.alignment = left | bottom;
        }
        return box;
    }

    /// Texts are filled up to an even length.
    std::string textBefore(int lastBytes, int length) const
    {
        return std::string(m_record.text(m_record.size() - lastBytes - int(roundUp(length, 2)), length));
    }

    /// The font of the longest run. The last run only marks the end of the text.
    static std::optional<int> mainFont(ByteReader runs)
    {
        std::optional<int> best;
        int longest = 0, start = INT32_MAX, font = 0;
        while (runs.remaining() >= runBytes) {
            ByteReader run = runs.record(runBytes);
            const int end = run.u16();
            if (end - start > longest) {
                longest = end - start;
                best = font;
            }
            start = end;
            font = run.u16();
        }
        return best;
    }

    std::optional<std::string> controlText(const Control& kind) const
    {
        if (kind.type == ObjectType::ListBox)
            return std::nullopt;
        ByteReader in = m_record.from(kind.nameOffset);
        if (const int length = m_record.u8(kind.nameOffset); length != 0 && m_record.u8(kind.nameOffset + 1) >= ' ')
            in.skip(roundUp(length + 1, 2));
        for (int i = 0; i < kind.formulaCount; ++i)
            in.skip(in.u16());

        if (kind.type == ObjectType::DropDown) {
            constexpr int listStateBytes = 16;
            if (in.remaining() <= listStateBytes || in.record(listStateBytes).u16() == 0)
                return std::nullopt;
            return std::string(asText(in.takeSome(in.u8())));
        }
        const std::string text = textBefore(kind.bytesAfterText, in.u16());
        if (kind.type != ObjectType::CheckBox && kind.type != ObjectType::OptionButton)
            return text;
        return (m_record.u8(m_record.size() - kind.bytesAfterText) == 1 ? "X " : "  ") + text;
    }

    const BiffRecord& m_record;
    BiffRecord m_fields;
    const Styles& m_styles;
    const Palette& m_palette;
};

void skipChart(BiffReader& records)
{
    while (const BiffRecord* record = records.next()) {
        if (isExactly(*record, Id::EndOfFile))
            return;
    }
}

} // namespace

std::optional<DrawingObject> readObject(const BiffRecord& record, BiffReader& records, const Styles& styles)
{
    using enum ObjectType;
    const auto type = ObjectType(record.u16(4));
    if (type == Chart) {
        skipChart(records);
        return std::nullopt;
    }
    const ObjectReader reader(record, styles);
    switch (type) {
    case Line:
        return reader.line();
    case Rectangle:
        return reader.rectangle();
    case Oval:
        return reader.oval();
    case Arc:
        return reader.arc();
    case Polygon:
        return reader.polygon(records);
    case TextBox:
    case Button:
    case Label:
    case DialogFrame:
        return reader.textBox(type);
    default:
        const auto* control = std::ranges::find(controls, type, &Control::type);
        return control != std::end(controls) ? std::optional(reader.control(*control)) : std::nullopt;
    }
}

} // namespace glancer::excel
