#pragma once

#include "readers/lotus/records.h"
#include "readers/worksheet/reader.h"

#include <array>
#include <bitset>
#include <memory>

namespace glancer::lotus {

/// What all releases have in common: columns that are measured in characters, and cells with nothing but an alignment.
class LotusReader : public SheetReaderContext {
protected:
    LotusReader(IoObject& input, Release release, int sheet);

    /// Ends the constructor of a release's reader.
    void readUpToFirstCell();
    virtual void readSetting(const BiffRecord& record) = 0;
    virtual void readCell(const BiffRecord& record) = 0;

    void setDefaultWidth(uint8_t width);
    void postText(int row, int column, uint8_t alignment, std::string text, SheetColor color = sheet_color::black);
    static uint8_t alignmentOfPrefix(uint8_t prefix);

    int m_sheet;
    SheetLayout m_layout = defaultLayout();
    std::array<uint8_t, sheet_reader::columnCount> m_widths;
    std::bitset<sheet_reader::columnCount> m_hiddenColumns;

private:
    bool readRecord() override;
    void postLayout();

    Release m_release;
    BiffReader m_records;
    uint8_t m_defaultWidth;
};

std::unique_ptr<LotusReader> openRelease2(IoObject& input);
std::unique_ptr<LotusReader> openRelease3(IoObject& input, int sheet);

} // namespace glancer::lotus
