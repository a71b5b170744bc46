#pragma once

// Where the entries lie in the main window and in a toolbox, and how the keys move among them.

#include "netsuite/launcher/core/table.h"

namespace glancer::launcher {

constexpr int toolBarHeight = 42;
constexpr Extent iconButtonSize{44, 42};

enum class Move { Left, Right, Up, Down, Home, End, PageUp, PageDown, Next, Previous };

struct Cell {
    int entry;
    int column, row;
    Box face;
    Box title; ///< empty for a picture
};

/// The main window's entries.
class Layout {
public:
    enum class Style { Icons, Pictures, Buttons };

    struct Setting {
        int firstEntry = 0;
        int top = 0; ///< the tool bar's height, where there is one
        int width = 0;
        Extent buttonSize;
        int selected = 0;
        /// The size of a title whose lines break at this width.
        std::function<Extent(const std::string& title, int width)> measure;
    };

    Layout(const LauncherTable& table, const Setting& setting);

    Style style() const { return m_style; }
    const std::vector<Cell>& cells() const { return m_cells; }

    std::optional<int> entryAt(Extent point) const;
    /// The entry that the selection goes to.
    int after(Move move) const;

private:
    void placeIcons(const LauncherTable& table, const Setting& setting);
    void placeCells(const LauncherTable& table, const Setting& setting);

    Style m_style = Style::Icons;
    int m_first, m_last, m_selected;
    std::vector<Cell> m_cells;
};

/// A row of tool buttons: the tool bar or the launch pad.
struct ToolRow {
    static constexpr Extent buttonSize{38, 36};
    static constexpr Box connectionBox{46, 10, 240, 24};
    static constexpr Box protocolLabel{6, 14, 34, 16};

    int count;
    bool isLaunchPad;
    bool hasConnectionBox;

    Box button(int index) const;
    std::optional<int> buttonAt(Extent point) const;
    int after(Move move, int selected) const;
    Extent launchPadSize(bool hasStatusBar) const;
};

} // namespace glancer::launcher
