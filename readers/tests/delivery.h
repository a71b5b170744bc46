#pragma once

#include "codec/streams.h"
#include "include/sheet_reader.h"
#include "tests/support/reader_cases.h"

#include <array>
#include <cstdlib>
#include <tuple>

namespace glancer::test {

/// All that a worksheet reader hands over.
class Delivery {
public:
    Delivery(SheetInit init, SheetProcess process, SheetTheEnd theEnd, Bytes file, int32_t selector)
    {
        MemoryStream stream(std::move(file));
        countOpenings(stream);
        SheetReaderContext* context = init(&stream, selector);
        for (SheetRecord record{}; context && process(context, &record) == SheetProgress::Filled;)
            m_records.push_back(record);
        theEnd(context);
    }
    Delivery(const Delivery&) = delete;

    ~Delivery()
    {
        for (const SheetCell& cell : cells())
            std::free(cell.text);
        for (const SheetObject& object : objects())
            std::free(object.data);
    }

    bool refused() const { return m_records.empty(); }
    const SheetLayout& layout() const { return m_records.at(0).layout; }
    std::vector<SheetCell> cells() const { return all(SheetRecordType::Cell, &SheetRecord::cell); }
    std::vector<SheetObject> objects() const { return all(SheetRecordType::Object, &SheetRecord::object); }
    std::vector<SheetWindow> windows() const { return all(SheetRecordType::Window, &SheetRecord::window); }

    using Runs = std::vector<std::array<int, 3>>;
    Runs runs(SheetRecordType type) const
    {
        Runs result;
        for (const SheetRun& run : all(type, &SheetRecord::run))
            result.push_back({run.first, run.last, run.size});
        return result;
    }

    /// "(none)" for a cell without one.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> result;
        for (const SheetCell& cell : cells())
            result.push_back(cell.text ? cell.text : "(none)");
        return result;
    }

    std::vector<int> alignments() const
    {
        std::vector<int> result;
        for (const SheetCell& cell : cells())
            result.push_back(cell.attributes.alignment);
        return result;
    }

private:
    template <typename Part>
    std::vector<Part> all(SheetRecordType type, Part SheetRecord::*part) const
    {
        std::vector<Part> result;
        for (const SheetRecord& record : m_records) {
            if (record.type == type)
                result.push_back(record.*part);
        }
        return result;
    }

    std::vector<SheetRecord> m_records;
};

/// What a reader delivers of a sheet: nothing when it refuses it, else "sheet" and the texts of the cells. Each reading
/// closes every stream that it opened.
inline CaseReader<std::vector<std::string>> sheetReader(const char* format, SheetInit init, SheetProcess process,
                                                        SheetTheEnd theEnd, int32_t selector = 0)
{
    return {.format = format,
            .read =
                [=](ByteView file) {
                    const Delivery delivery(init, process, theEnd, {file.begin(), file.end()}, selector);
                    std::vector<std::string> shown = delivery.texts();
                    if (!delivery.refused())
                        shown.insert(shown.begin(), "sheet");
                    return shown;
                },
            .afterEach = closedEveryStream};
}

/// All of a layout but its font, which a sheet without one leaves to the host; comparable field by field.
inline auto withoutFont(const SheetLayout& layout)
{
    return std::tuple(layout.rows, layout.columns, layout.printHeadings, layout.printGridlines, layout.columnWidth,
                      layout.rowHeight, layout.leftMargin, layout.rightMargin, layout.topMargin, layout.bottomMargin,
                      layout.printOption, layout.fill);
}

/// That extent and column width, and the defaults of all the rest.
inline SheetLayout withDefaults(SheetLayout layout)
{
    layout.printHeadings = layout.printGridlines = 1;
    layout.rowHeight = 255;
    layout.leftMargin = layout.rightMargin = 576;
    layout.topMargin = layout.bottomMargin = 480;
    layout.fill = sheet_color::none;
    return layout;
}

/// A copy of a packed field, which a reference must not be bound to.
constexpr int value(auto field)
{
    return int(field);
}

} // namespace glancer::test
