#pragma once

// The framing of a Windows metafile, for those who read one.

#include "codec/byte_reader.h"
#include "codec/wmf.h"
#include "include/graphic_object.h"

#include <optional>
#include <set>
#include <vector>

namespace glancer::wmf {

struct PlaceableHeader {
    int16_t left, top, right, bottom;
    int16_t unitsPerInch;
};

struct Record {
    Function function;
    /// Lasts until the file is read on. It is short when the file ends inside the record.
    ByteReader parameters;
};

/// Reads and checks the headers, after which the records come.
std::optional<PlaceableHeader> readHeaders(ByteReader& in);
/// The end of the data reads as an End record.
Record readRecord(ByteReader& in);

/// Outside lists of points, y comes before x.
Point readYx(ByteReader& in);

/// Whether the record puts an object into the table.
bool createsObject(Function function);

/// The table of a metafile's objects. A free slot holds a default object.
template <typename Object>
class ObjectSlots {
public:
    /// Into the lowest free slot.
    void add(Object object)
    {
        if (m_free.empty())
            m_objects.push_back(std::move(object));
        else
            m_objects[m_free.extract(m_free.begin()).value()] = std::move(object);
    }

    /// Null for a slot that has never been used.
    const Object* find(size_t slot) const { return slot < m_objects.size() ? &m_objects[slot] : nullptr; }

    /// False for such a slot.
    bool remove(size_t slot)
    {
        if (slot >= m_objects.size())
            return false;
        m_objects[slot] = {};
        m_free.insert(slot);
        return true;
    }

private:
    std::vector<Object> m_objects;
    std::set<size_t> m_free;
};

} // namespace glancer::wmf
