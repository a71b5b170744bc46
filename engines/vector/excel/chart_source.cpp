/*
 * Reads an Excel chart of BIFF version 2, 3 or 4 into a ChartObject and draws it. The constructor
 * makes a first pass up to the dimensions, to learn the size of the picture and the numbers of
 * categories and series, and then returns to the start. draw opens the picture with that size and
 * makes the full pass, in which cells fill the values and nested blocks set titles, formats and
 * the kind of chart. Handlers that do not want a block still have to skip it, or its records would
 * be taken for those of the level above.
 */
#include "engines/vector/excel/chart_source.h"

#include "engines/vector/chart/renderer.h"

#include <cmath>

namespace glancer::excel {

using namespace chart;

namespace {

Rgb colorAt(const BiffRecord& record, int offset)
{
    return {record.u8(offset), record.u8(offset + 1), record.u8(offset + 2)};
}

bool isAutomatic(Id id, const BiffRecord& format)
{
    // Bit 0 of a flag byte says so, at 8 for lines and at 10 for markers and areas. The comparison
    // leans on the numeric order of the ids; pie formats and labels come later and never count as
    // automatic.
    return id <= Id::AreaFormat && format.u8(id == Id::LineFormat ? 8 : 10) & 1;
}

/// The flag that a series has for as long as no such record has formatted it.
std::optional<SeriesMode> automaticFlagOf(Id id)
{
    using Row = std::pair<Id, SeriesMode>;
    static constexpr Row rows[] = {{Id::LineFormat, AutoLine},
                                   {Id::MarkerFormat, AutoMarker},
                                   {Id::AreaFormat, AutoArea},
                                   {Id::PieFormat, AutoPie},
                                   {Id::AttachedLabel, AutoLabel}};
    const Row* row = std::ranges::find(rows, id, &Row::first);
    return row != std::end(rows) ? std::optional(row->second) : std::nullopt;
}

MarkerKind markerOf(size_t marker)
{
    using enum MarkerKind;
    // Indexed by the marker number in the file. 0 is no marker, and numbers past the table become
    // dots.
    constexpr MarkerKind kinds[] = {None, Dot, Dot, Dot, Cross, Asterisk, Asterisk, Asterisk, Circle, Plus};
    return marker < std::size(kinds) ? kinds[marker] : Dot;
}

int labelModeOf(int flags, int version)
{
    constexpr int value = 1, percentage = 2, labelAndPercentage = 4;
    // Version 4 can ask for both at once. Otherwise the percentage flag counts just together with
    // the value flag: 3 shows percentages, 1 shows values, and 0 or 2 shows labels.
    if (version == 4 && flags & labelAndPercentage)
        return ShowLabel | ShowPercent;
    return !(flags & value) ? ShowLabel : flags & percentage ? ShowPercent : ShowValue;
}

int sliceDistanceOf(const BiffRecord& pieFormat)
{
    return pieFormat.u16(0) / 2;
}

std::string seriesTextOf(const BiffRecord& record)
{
    // The length is in byte 2 and the characters follow it.
    return std::string(record.text(3, record.u8(2)));
}

} // namespace

ChartSource::ChartSource(ByteReader in, const engine::Trace& trace)
    : m_records(std::move(in), trace)
    , m_trace(trace)
{
    const Id first = m_records.next();
    // An unknown first record leaves 0, which the next check turns away.
    m_version = first == Id::Bof2 ? 2 : first == Id::Bof3 ? 3 : first == Id::Bof4 ? 4 : 0;
    require(m_version && m_records.data().u16(2) == chartDocument, "not an Excel chart");

    const int64_t start = m_records.position();
    // Series blocks are passed over here and read by the second pass. A password record is refused
    // before anything has been drawn.
    for (Id id = m_records.next(); id != Id::Dimensions && id != Id::Dimensions2; id = m_records.next()) {
        require(id != Id::FilePass, "file is password protected");
        if (id == Id::Chart)
            readSize(m_records.data());
        else if (id == Id::Series)
            m_records.skipBlock();
    }
    readDimensions(m_records.data());
    // draw depends on this: its pass begins again at the record after the first one.
    m_records.seek(start);
}

void ChartSource::draw(sgif::Writer& out)
{
    // The extent goes out before any shape, which is why the size had to be found beforehand.
    out.begin("EXCEL Chart", m_chart.chartBoundBox, white, m_millimetresPerUnit);
    out.greyColorTable();

    readContents();
    for (Series& series : m_chart.seriesData) {
        // This waits until everything is read, as a later format may still clear the flag or
        // change the marker.
        if (series.seriesMode & AutoLine && series.markerType != MarkerKind::None)
            series.lineColor = black;
    }
    dump(m_trace, m_chart);

    drawChart(
        m_chart, [this](int code, double value) { return xlFormatNumber(code, value, m_dates); }, out);
    out.end();
}

/// A size beyond 16 bits can only be in points with 16 bits of fraction, and is brought to twips. One that leaves no
/// room for a character is passed over.
void ChartSource::readSize(const BiffRecord& record)
{
    constexpr int charactersAcross = 85;
    constexpr double twipsPerFixedPoint = 20.0 / 0x10000, millimetresPerFixedPoint = 25.4 / 72 / 0x10000;
    double width = record.u32(8), height = record.u32(12);
    std::optional<double> unit;
    // Sizes up to 32767 stay as they are, and those up to 65535 are scaled down to fit. Larger
    // ones are fixed-point: 360 points are stored as 23592960 and become 7200 twips.
    if (std::max(width, height) > INT16_MAX) {
        const bool inPoints = std::max(width, height) > UINT16_MAX;
        const double factor = std::min(inPoints ? twipsPerFixedPoint : 1, INT16_MAX / std::max(width, height));
        width *= factor;
        height *= factor;
        // Dividing by the factor keeps the physical size, however far the numbers were reduced: at
        // 20 twips to the point, a unit is 25.4 / 1440 millimetres.
        if (inPoints)
            unit = millimetresPerFixedPoint / factor;
    }
    // Below 85 units the character width would come out as 0, so the box and width set earlier
    // stay. A width of 7200 gives characters of 84.
    if (std::min(width, height) < charactersAcross)
        return;
    m_chart.chartBoundBox = {0, 0, int16_t(width), int16_t(height)};
    m_chart.charWidth = int(width) / charactersAcross;
    m_millimetresPerUnit = unit;
}

void ChartSource::readDimensions(const BiffRecord& record)
{
    constexpr int mostRows = 16384, mostColumns = 256;
    const int rows = record.u16(2), columns = record.u16(6);
    require(rows <= mostRows && columns <= mostColumns, "the chart's data is larger than a sheet");
    // The sheet holds two halves, titles above and values below, so 10 rows make 5 categories. The
    // vectors get their size here because readCell writes into them by index.
    m_chart.categoryData.resize(rows / 2);
    for (int column = 0; column < columns; ++column) {
        Series& series = m_chart.seriesData.emplace_back();
        series.areaColor = series.markerColor = series.lineColor = defaultColor(column);
        series.values.resize(rows / 2);
    }
}

void ChartSource::readContents()
{
    size_t seriesCount = 0;
    for (Id id = m_records.next(); id != Id::Eof; id = m_records.next()) {
        // Cells come in two runs of ids, and both go to the same reader. The test relies on the
        // ids within each run being adjacent.
        if ((id >= Id::Integer2 && id <= Id::BoolErr2) || (id >= Id::Number && id <= Id::BoolErr))
            readCell(id, m_records.data());
        else if (id == Id::Series)
            readSeries(seriesCount++);
        else if (id == Id::ChartFormat)
            m_records.forEachInBlock([this](Id inner) { readGroupRecord(inner); });
        else if (id == Id::Text)
            readTitle(false);
        else if (id == Id::DefaultText)
            skipDefaultText();
    }
}

void ChartSource::readCell(Id id, const BiffRecord& record)
{
    const size_t row = record.u16(0), column = record.u16(2), categories = m_chart.categoryData.size();
    // The older cell layout has its contents one byte further on than the newer one.
    const int at = id < Id::Number ? 7 : 6;
    const bool isLabel = id == Id::Label || id == Id::Label2;

    double value = 0;
    if (id == Id::Integer2)
        value = record.u16(at);
    else if (id == Id::Number || id == Id::Number2)
        value = std::isfinite(record.f64(at)) ? record.f64(at) : 0;
    else if (const bool isError = record.u8(at + 1); !isLabel && !isError)
        value = record.u8(at);

    // With 5 categories, row 3 of column 0 is the title of category 3, and row 8 of column 1 is
    // value 3 of series 1. Cells outside both halves are ignored.
    if (row < categories && column == 0) {
        m_chart.categoryData[row].categoryTitle.title =
            isLabel ? std::string(record.text(8, id == Id::Label ? record.u16(at) : record.u8(at)))
                    : xlFormatNumber(m_chart.XaxisDataFormat, value, m_dates);
    } else if (row >= categories && row < 2 * categories && column < m_chart.seriesData.size()) {
        m_chart.seriesData[column].values[row - categories] = value;
    }
}

void ChartSource::readSeries(size_t index)
{
    // Series are matched to columns by their order in the file, so one past the last column has
    // nowhere to go.
    if (index >= m_chart.seriesData.size())
        return m_records.skipBlock();
    m_records.forEachInBlock([&](Id id) {
        // The first series decides the number formats for the whole chart.
        if (id == Id::Ai && index == 0)
            readNumberFormat(m_records.data());
        else if (id == Id::SeriesText)
            m_chart.seriesData[index].seriesTitle.title = seriesTextOf(m_records.data());
        else if (id == Id::DataFormat)
            readDataFormat(index);
    });
}

void ChartSource::readNumberFormat(const BiffRecord& record)
{
    constexpr int values = 1, categories = 2;
    constexpr int from1904Flag = 0x80;
    const int subject = record.u8(0), format = record.u8(4);
    if (subject != values && subject != categories)
        return;
    // The top bit is a date flag and not part of the format number: 0x8E means format 14 with
    // dates from 1904.
    if (format & from1904Flag)
        m_dates = DateSystem::From1904;
    (subject == values ? m_chart.YaxisDataFormat : m_chart.XaxisDataFormat) =
        formatCode(m_version, format & ~from1904Flag);
}

/// Without a series, it holds for all that have no such format of their own.
void ChartSource::readDataFormat(std::optional<size_t> series)
{
    // The point has to be fetched before the block is walked, since that moves on to other
    // records.
    const size_t point = m_records.data().u16(0);
    m_records.forEachInBlock([&](Id id) {
        const std::optional<SeriesMode> flag = automaticFlagOf(id);
        if (!flag || isAutomatic(id, m_records.data()))
            return;
        const BiffRecord record = m_records.data();
        for (size_t i = 0; Series & each : m_chart.seriesData) {
            // A cleared flag marks a series as formatted. A format for the whole group therefore
            // passes over series that had a line of their own, but still reaches those whose flag
            // is set, and clears it there too.
            if (series ? i++ == *series : each.seriesMode & *flag) {
                each.seriesMode &= ~*flag;
                applyFormat(id, record, each);
            }
        }
        if (id != Id::PieFormat)
            return;
        for (size_t i = 0; Category & category : m_chart.categoryData) {
            // Points are categories of the first series, so a distance for one point goes to that
            // category alone. A group's distance fills in the categories that have none yet.
            if (series ? *series == 0 && i++ == point : !category.sliceDistance)
                category.sliceDistance = sliceDistanceOf(record);
        }
    });
}

void ChartSource::applyFormat(Id id, const BiffRecord& record, Series& series) const
{
    if (id == Id::LineFormat) {
        const auto type = LineStyle(record.i16(4));
        series.lineColor = colorAt(record, 0);
        // The number comes straight from the file, so one outside the known styles is drawn as
        // solid.
        series.lineType = type >= LineStyle::Solid && type <= LineStyle::DashDotDot ? type : LineStyle::Solid;
    } else if (id == Id::MarkerFormat) {
        series.markerColor = colorAt(record, 4);
        series.markerType = markerOf(record.u16(8));
    } else if (id == Id::AreaFormat) {
        // 0 becomes the empty pattern, 1 the solid one and 18 the last. Higher numbers fall back
        // to solid, which keeps the id within the hatch table of Canvas::useArea.
        const int pattern = emptyPattern - record.u16(8);
        series.areaColor = colorAt(record, 0);
        series.patternID = pattern >= lastPattern ? pattern : solidPattern;
    } else if (id == Id::PieFormat) {
        series.sliceDistance = sliceDistanceOf(record);
    } else {
        series.seriesMode |= labelModeOf(record.u8(0), m_version);
    }
}

void ChartSource::readGroupRecord(Id id)
{
    switch (id) {
    case Id::DataFormat:
        return readDataFormat(std::nullopt);
    case Id::Legend:
        // The mode flag is all that is taken from the legend; its nested records, with any text
        // among them, are passed over.
        m_chart.chartMode |= Legend;
        return m_records.skipBlock();
    case Id::Bar: {
        const BiffRecord record = m_records.data();
        m_chart.overlapVal = record.i16(0);
        m_chart.gapVal = record.i16(2);
        // Bit 0 tells bars from columns. The shift then brings the stacking flags to where lines
        // and areas have them: 3 means stacked bars.
        return readKind(record.u8(4) & 1 ? ChartType::Bar : ChartType::Column, record.u8(4) >> 1);
    }
    case Id::Line:
        return readKind(ChartType::Line, m_records.data().u8(0));
    case Id::Area:
        return readKind(ChartType::Area, m_records.data().u8(0));
    case Id::Pie:
        return readKind(ChartType::Pie, 0);
    case Id::Scatter:
        return readKind(ChartType::Scatter, 0);
    case Id::Radar:
        return readKind(ChartType::Radar, 0);
    case Id::Surface:
        return readKind(ChartType::Surface3d, 0);
    case Id::Chart3d:
        // The flat kind must have been read already. Adding 7 turns Pie, 4, into Pie3d, 11; kinds
        // after Pie stay as they are, so a repeated record changes nothing.
        if (m_chart.chartType <= ChartType::Pie)
            m_chart.chartType = ChartType(int(m_chart.chartType) + int(ChartType::Area3d));
        return;
    case Id::Axis:
        return readAxis();
    case Id::Text:
        return readTitle(true);
    case Id::DefaultText:
        return skipDefaultText();
    default:
        return;
    }
}

void ChartSource::readKind(ChartType type, int flags)
{
    m_chart.chartType = type;
    // Modes are added and not replaced, so if a second kind follows, it overrides the type but
    // keeps the stacking of the first.
    m_chart.chartMode |= (flags & 1 ? Stacked : 0) | (flags & 2 ? HundredPercent : 0);
}

/// An axis has grid lines when a line is formatted before its own line is named.
void ChartSource::readAxis()
{
    constexpr int categoryAxis = 0, valueAxis = 1, ownLine = 0, logarithmicFlag = 0x20;
    const int axis = m_records.data().u16(0);
    if (axis != categoryAxis && axis != valueAxis)
        return m_records.skipBlock();

    bool mayBeGrid = true;
    m_records.forEachInBlock([&](Id id) {
        if (id == Id::AxisLineFormat && m_records.data().u16(0) == ownLine) {
            mayBeGrid = false;
        } else if (id == Id::LineFormat && std::exchange(mayBeGrid, false)) {
            if (const BiffRecord line = m_records.data(); isAutomatic(id, line) || colorAt(line, 0) != black)
                m_chart.chartMode |= axis == valueAxis ? YGridLine : XGridLine;
        } else if (id == Id::ValueRange && m_records.data().u8(40) & logarithmicFlag) {
            m_chart.chartMode |= axis == valueAxis ? YLog10 : XLog10;
        }
    });
}

/// Only its place tells which axis a title belongs to.
void ChartSource::readTitle(bool isInGroup)
{
    constexpr int showsValueOrIsDeleted = 0x44;
    const BiffRecord text = m_records.data();
    // Of the two coordinates, a smaller first one means the title lies nearer the left edge than
    // the top or bottom one, as 200 and 2000 would, and so picks the Y axis.
    TextObject& object = !isInGroup                                 ? m_chart.chartTitle
                         : text.from(8).i32() < text.from(12).i32() ? m_chart.YaxisTitle
                                                                    : m_chart.XaxisTitle;
    // For the chart title the first text that is not empty wins, while an axis title may be
    // replaced by a later one. An unwanted text still has its block walked to the end.
    const bool isWanted = !(text.u8(24) & showsValueOrIsDeleted) && (isInGroup || object.title.empty());
    m_records.forEachInBlock([&](Id id) {
        if (id == Id::SeriesText && isWanted)
            object.title = seriesTextOf(m_records.data());
    });
}

void ChartSource::skipDefaultText()
{
    // The text that follows is a template. Left in place, it would be read as a title of the chart
    // or of an axis.
    if (m_records.skipIf(Id::Text))
        m_records.skipBlock();
}

} // namespace glancer::excel
