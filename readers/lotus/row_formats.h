#pragma once

#include "codec/biff.h"
#include "readers/lotus/cell_format.h"

#include <map>
#include <optional>

namespace glancer::lotus {

/// Since release 3 the cells' formats are kept apart from them, row by row.
class RowFormats {
public:
    /// The kinds of format record, at their second byte.
    enum class Kind : uint8_t { Row, SheetDefaults, SameAsRow };

    /// Takes a record of the kind Row or SameAsRow.
    void add(const BiffRecord& record);
    /// Nothing for a cell that has the sheet's default.
    std::optional<CellFormat> find(int sheet, int row, int column) const;

private:
    using Key = std::pair<int, int>; ///< sheet and row

    struct Entry {
        std::vector<CellFormat> columns;
        std::optional<Key> sameAs;
    };

    std::map<Key, Entry> m_rows;
};

} // namespace glancer::lotus
