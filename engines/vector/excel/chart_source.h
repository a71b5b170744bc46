#pragma once

#include "engines/vector/chart/chart_object.h"
#include "engines/vector/excel/number_format.h"
#include "engines/vector/excel/records.h"
#include "engines/vector/sgif/writer.h"

namespace glancer::excel {

/// Draws an Excel chart document. Its data sheet has the categories' titles in the upper half of its first column, and
/// in its lower half a column of values for each series.
class ChartSource {
public:
    /// Reads as far as the size of that sheet. Worksheets, and files with a password, are refused.
    ChartSource(ByteReader in, const engine::Trace& trace);

    void draw(sgif::Writer& out);

private:
    void readSize(const BiffRecord& record);
    void readDimensions(const BiffRecord& record);
    void readContents();
    void readCell(Id id, const BiffRecord& record);
    void readSeries(size_t index);
    void readNumberFormat(const BiffRecord& record);
    void readDataFormat(std::optional<size_t> series);
    void applyFormat(Id id, const BiffRecord& record, chart::Series& series) const;
    void readGroupRecord(Id id);
    void readKind(chart::ChartType type, int flags);
    void readAxis();
    void readTitle(bool isInGroup);
    void skipDefaultText();

    Records m_records;
    const engine::Trace& m_trace;
    int m_version = 0;
    DateSystem m_dates = DateSystem::From1900;
    chart::ChartObject m_chart;
    /// Known only of a size that is given in points.
    std::optional<double> m_millimetresPerUnit;
};

} // namespace glancer::excel
