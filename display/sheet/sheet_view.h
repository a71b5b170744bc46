#pragma once

#include "display/sheet/grid_widget.h"
#include "display/sheet/workbook.h"
#include "display/view.h"

#include <QTimer>

namespace glancer::display {

/// A workbook, one sheet at a time.
class SheetView final : public View, public Copyable, public Searchable, public Paged, public Printable {
public:
    SheetView(ViewHost& host, const Source& source);

    QWidget& widget() override { return m_grid; }
    int loadMore() override;
    void applyOptions() override;

    int contextMenu() const override;
    std::optional<bool> ownCommandState(int id) const override;
    void runOwnCommand(int id) override;

    /// The selected cells, or else the whole sheet.
    void copy() override;
    QString selectedText() const override;
    bool findNext(const Search& search) override;

    int pageCount() const override { return int(m_workbook.sheets().size()); }
    int currentPage() const override { return m_index; }
    void goToPage(int page) override;
    QString pageName() const override;

    QPageLayout::Orientation preferredOrientation() const override;
    Printout paginate(const Paper& paper) override;

private:
    void beginSheet(int index);
    void finishLoading();
    void refresh();
    /// The file has one wish for the screen, and another for paper.
    sheet::Look look(bool fileWantsGridlines, bool fileWantsHeadings) const;
    sheet::Look printedLook() const;

    ViewHost& m_host;
    sheet::Workbook m_workbook;
    int m_index = 0;
    sheet::Sheet m_sheet;
    std::optional<sheet::Workbook::Reading> m_reading;
    QTimer m_loading; ///< for every sheet but the first, which the engine window loads
    std::optional<bool> m_toggledGridlines;
    sheet::GridWidget m_grid;
};

} // namespace glancer::display
