#pragma once

// The four keyboards: where each key lies, what it is labelled, and what it stands for.

#include "netsuite/kbdmap/key_names.h"
#include "platform/ui/templates.h"

#include <vector>

namespace glancer::kbdmap {

enum class HostType { Unknown, Ibm3270, Other, Ibm5250 };
enum class PcType { Enhanced = 1, Standard };

/// A key on a drawing: the id of its row's control, and its place in that row from 1.
struct Cell {
    int control = 0;
    int index = 0;
    bool operator==(const Cell&) const = default;
};

struct HostKey {
    std::string command; ///< empty for a key that sends nothing of its own
    std::string description;
};

template <typename Key>
struct KeyRow {
    int control;
    ui::Area area; ///< in quarters of a letter key
    std::string labels;
    std::vector<Key> keys;
};

template <typename Key>
struct Keyboard {
    std::vector<KeyRow<Key>> rows;

    /// Null for a cell that the keyboard does not have.
    const Key* keyAt(Cell cell) const
    {
        for (const KeyRow<Key>& row : rows) {
            if (row.control == cell.control && cell.index >= 1 && cell.index <= std::ssize(row.keys))
                return &row.keys[cell.index - 1];
        }
        return nullptr;
    }

    std::vector<Cell> cellsWhere(auto matches) const
    {
        std::vector<Cell> cells;
        for (const KeyRow<Key>& row : rows) {
            for (int index = 0; index < std::ssize(row.keys); ++index) {
                if (matches(row.keys[index]))
                    cells.push_back({row.control, index + 1});
            }
        }
        return cells;
    }
};

/// A modifier key stands for its bit.
using PcKeyboard = Keyboard<KeyCode>;
using HostKeyboard = Keyboard<HostKey>;

const PcKeyboard& pcKeyboard(PcType type);
/// The 3270's for any host but the 5250.
const HostKeyboard& hostKeyboard(HostType type);

/// The nearest key in a direction such as (-1, 0); the cell itself at the keyboard's edge.
Cell neighbour(const HostKeyboard& keyboard, Cell cell, int dx, int dy);

} // namespace glancer::kbdmap
