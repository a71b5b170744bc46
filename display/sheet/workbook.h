#pragma once

// The host of the worksheet readers.

#include "codec/errors.h"
#include "display/sheet/contents.h"
#include "display/sheet/sheet.h"
#include "display/source.h"
#include "include/host_pool.h"
#include "platform/module.h"

namespace glancer::display::sheet {

class Workbook {
public:
    /// Throws when the file is not a workbook that can be read.
    explicit Workbook(const Source& source);

    const std::vector<SheetEntry>& sheets() const { return m_sheets; }

    /// One sheet on its way through the reader. A workbook can have one at a time.
    class Reading {
    public:
        /// Throws when the reader refuses a sheet that has cells.
        Reading(Workbook& workbook, size_t index);

        /// Adds up to so many records to the sheet. False when there are no more.
        bool readInto(Sheet& sheet, int records = INT32_MAX);

    private:
        SheetProcess* m_process;
        Script m_script;
        std::unique_ptr<SheetReaderContext, SheetTheEnd*> m_context;
        ScopedHostPool m_pool;
    };

private:
    template <typename Function>
    Function* entry(int ordinal) const
    {
        auto* function = m_reader.entry<Function>(ordinal);
        require(function, "the worksheet reader cannot be loaded");
        return function;
    }

    DataFork m_file;
    Module m_reader;
    std::vector<SheetEntry> m_sheets;
};

} // namespace glancer::display::sheet
