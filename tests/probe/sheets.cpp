/*
 * Prints the cells of a workbook that hold text, one line each, with sheet, row and column counted
 * from 1: the first cell of the first sheet begins with 1, 1, 1.
 */
#include "display/sheet/workbook.h"
#include "tests/probe/probe.h"

namespace glancer::probe {

namespace sheet = display::sheet;

void sheets(Arguments arguments)
{
    sheet::Workbook workbook({arguments[0], detectFile(arguments[0])});
    for (size_t index = 0; index < workbook.sheets().size(); ++index) {
        sheet::Sheet sheet;
        sheet::Workbook::Reading(workbook, index).readInto(sheet);
        const std::string number = std::to_string(index + 1);
        for (int row = 0; row < sheet.rowCount(); ++row) {
            for (const sheet::Cell& cell : sheet.row(row)) {
                if (!cell.text.empty())
                    printLine({number, std::to_string(row + 1), std::to_string(cell.column + 1), cell.text});
            }
        }
        // Checked after the cells are printed, so a sheet cut short still shows what was read; the
        // sheets after it are not reached.
        require(workbook.sheets()[index].isWhole, "the sheet is cut short");
    }
}

} // namespace glancer::probe
