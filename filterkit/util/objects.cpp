/*
 * Allocates and frees the graphic objects and lists that filters exchange. Memory is zeroed on
 * creation, so pointers not yet filled in are null and can be passed to free. Deleting an object
 * first releases the blocks its type owns, then the object itself.
 */
#include "include/mrifutil.h"

#include <cstdlib>

namespace {

constexpr int mostListEntries = 8192;

/// The types that no filter makes, by the blocks of a ReservedBody that they own.
enum ReservedType { OwnsFirstBlock = 7, OwnsBothBlocks = 9, AlsoOwnsFirstBlock = 15, OwnsBlockAfterWords = 30 };

/// Every list has room for one entry more than it counts.
template <typename List>
List* createList(int16_t count, size_t entryBytes)
{
    // Null for a negative count as well as for exhausted memory; a count of 0 still yields a list
    // with one spare entry.
    auto* list = count < 0 ? nullptr : static_cast<List*>(std::calloc(1, sizeof(List) + (count + 1) * entryBytes));
    if (list)
        list->count = count;
    return list;
}

// The type alone decides which pointer is freed, so it must still match the body when the object
// is deleted. Types not listed free nothing here.
void freeOwnedBlocks(GraphicObject& object)
{
    // The cast to int lets the numbers of both enumerations serve as cases.
    switch (int(object.type)) {
    case OT_POLYLINE:
        return std::free(object.polyline.points);
    case OT_POLYGON:
        return std::free(object.polygon.points);
    case OT_TEXT:
        return std::free(object.text.text);
    case OT_APPENDTEXT:
        return std::free(object.appendText.text);
    case OT_MARKER:
        return std::free(object.marker.points);
    case OT_RASTER:
        return std::free(object.raster.colorTable);
    case OT_TEXTATTR:
        return std::free(object.textAttributes.face);
    case OT_COLORTABLE:
        return std::free(object.colorTable.table);
    case OwnsBothBlocks:
        std::free(object.reserved.blocks[1]);
        [[fallthrough]];
    case OwnsFirstBlock:
    case AlsoOwnsFirstBlock:
        return std::free(object.reserved.blocks[0]);
    case OwnsBlockAfterWords:
        return std::free(object.reserved.type30.block);
    }
}

} // namespace

GraphicObject* MRCREATEOBJECT(int16_t type)
{
    auto* object = static_cast<GraphicObject*>(std::calloc(1, sizeof(GraphicObject)));
    if (object)
        object->type = ObjectType(type);
    return object;
}

void MRDELETEOBJECT(GraphicObject* object)
{
    if (object)
        freeOwnedBlocks(*object);
    std::free(object);
}

ColorTable* MRCREATECTABLE(int16_t count)
{
    return createList<ColorTable>(count, sizeof(Rgb));
}

PointList* MRCREATEPTSLIST(int16_t count)
{
    // The limit is inclusive: 8192 entries are granted and 8193 give null.
    return count > mostListEntries ? nullptr : createList<PointList>(count, sizeof(Point));
}

BezierPointList* MRCREATEBPTSLIST(int16_t count)
{
    return count > mostListEntries ? nullptr : createList<BezierPointList>(count, sizeof BezierPointList::entries[0]);
}
