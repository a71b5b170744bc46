#pragma once

// A network card's resources and settings come in lists of the script, with eight items for each.

#include <string>
#include <vector>

namespace glancer::installer {

struct Choice {
    std::string shown;
    std::string stored;

    bool operator==(const Choice&) const = default;
};

class CardEntry {
public:
    /// `Saved` is a resource's chosen value, and a setting's last value that was not empty.
    enum Item { Kind = 1, Name = 3, Type, Choices, Current, Saved, Flags, ItemCount = Flags };

    static std::vector<CardEntry> allOf(const std::string& list);

    std::string get(Item item) const;
    void set(Item item, const std::string& text) const;

    bool hasType(std::string_view type) const;
    bool mayBeAbsent() const;
    std::vector<Choice> choices() const;
    /// The position of a stored value among the choices, or -1.
    int indexOf(const std::string& value) const;

private:
    CardEntry(std::string list, int itemsBefore)
        : m_list(std::move(list))
        , m_itemsBefore(itemsBefore)
    {
    }

    bool isNumeric() const { return hasType("int") || hasType("hex"); }

    std::string m_list;
    int m_itemsBefore;
};

} // namespace glancer::installer
