#pragma once

// Owners and views for the kit's records. The makers throw where MRIFUTIL returns null.

#include "codec/errors.h"
#include "include/mrifutil.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>

namespace glancer {

struct KitDeleter {
    void operator()(GraphicObject* object) const { MRDELETEOBJECT(object); }
    void operator()(IoObject* stream) const { MRDELETEIOOBJECT(stream); }
    void operator()(void* block) const { std::free(block); }
};

/// An object, a stream, or a list, table or text that no object owns yet.
template <typename Record>
using Owned = std::unique_ptr<Record, KitDeleter>;

using ObjectPtr = Owned<GraphicObject>;

template <typename Record>
Owned<Record> own(Record* record)
{
    if (!record)
        throw std::bad_alloc();
    return Owned<Record>(record);
}

/// A zeroed block: a record, and room for what follows it.
template <typename Record>
Owned<Record> allocate(size_t extraBytes = 0)
{
    return own(static_cast<Record*>(std::calloc(1, sizeof(Record) + extraBytes)));
}

inline ObjectPtr makeObject(ObjectType type)
{
    return own(MRCREATEOBJECT(type));
}

inline Owned<ColorTable> makeColorTable(std::span<const Rgb> colors)
{
    auto table = own(MRCREATECTABLE(narrow<int16_t>(colors.size())));
    std::ranges::copy(colors, table->entries);
    return table;
}

/// Takes as many points as the count holds, which is more than MRCREATEPTSLIST does.
inline Owned<PointList> makePointList(std::span<const Point> points)
{
    auto list = allocate<PointList>(points.size_bytes() + sizeof(Point));
    list->count = narrow<int16_t>(points.size());
    std::ranges::copy(points, list->points);
    return list;
}

inline Owned<char> makeString(std::string_view text)
{
    auto string = allocate<char>(text.size());
    text.copy(string.get(), text.size());
    return string;
}

inline Owned<FaceRecord> makeFace(const FaceRecord& face)
{
    auto copy = allocate<FaceRecord>();
    *copy = face;
    return copy;
}

inline std::span<const Rgb> colorsOf(const ColorTable* table)
{
    return table && table->count > 0 ? std::span(table->entries, table->count) : std::span<const Rgb>();
}

inline std::span<const Point> pointsOf(const PointList* list)
{
    return list && list->count > 0 ? std::span(list->points, list->count) : std::span<const Point>();
}

constexpr Color indexedColor(int index)
{
    return {uint8_t(index), uint8_t(index >> 8), 0};
}

constexpr int16_t colorIndex(Color color)
{
    return int16_t(color.red | color.green << 8);
}

constexpr Rgb black{0, 0, 0};
constexpr Rgb white{255, 255, 255};

constexpr uint8_t greyLevel(Rgb color)
{
    return uint8_t(0.299 * color.red + 0.587 * color.green + 0.114 * color.blue + 0.5);
}

} // namespace glancer
