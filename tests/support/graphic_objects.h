/*
 * Builds a picture by chained calls, each of which fills a GraphicObject and passes it to add,
 * which copies it into one from makeObject. What an object points to, such as points, strings and
 * colour tables, is allocated first and released into it as a raw pointer. Raster rows are the
 * exception: they stay in the list, and the object only refers to them. So the list must outlive
 * the reading of its images, even after take has handed over the objects.
 */
#pragma once

// Pictures given as the objects that a reader would deliver.

#include "codec/bytes.h"
#include "filterkit/objects.h"
#include "include/filter.h"

#include <deque>

namespace glancer::test {

/// Collects objects, and owns what they point to until they are taken.
class ObjectList {
public:
    /// For the objects that point to nothing.
    ObjectList& add(const GraphicObject& object)
    {
        *m_objects.emplace_back(makeObject(object.type)) = object;
        return *this;
    }

    ObjectList& set(const LineAttributes& line) { return add({.type = OT_LINEATTR, .lineAttributes = line}); }
    ObjectList& set(const FillAttributes& fill) { return add({.type = OT_FILLATTR, .fillAttributes = fill}); }
    ObjectList& set(const MarkerAttributes& marker) { return add({.type = OT_MARKERATTR, .markerAttributes = marker}); }

    ObjectList& set(TextAttributes text, const FaceRecord& face)
    {
        // The caller's text is a copy, so its face can be replaced here; whatever it pointed to
        // before is ignored.
        text.face = makeFace(face).release();
        return add({.type = OT_TEXTATTR, .textAttributes = text});
    }

    ObjectList& colors(int16_t firstIndex, const std::vector<Rgb>& colors)
    {
        return add({.type = OT_COLORTABLE, .colorTable = {firstIndex, makeColorTable(colors).release()}});
    }

    ObjectList& polyline(const std::vector<Point>& points, int16_t disjoint = 0)
    {
        return add({.type = OT_POLYLINE, .polyline = {disjoint, makePointList(points).release()}});
    }

    ObjectList& polygon(const std::vector<Point>& points)
    {
        return add({.type = OT_POLYGON, .polygon = {makePointList(points).release()}});
    }

    ObjectList& markers(const std::vector<Point>& points, int16_t joined = 0)
    {
        return add({.type = OT_MARKER, .marker = {joined, makePointList(points).release()}});
    }

    ObjectList& rectangle(Point corner, Point opposite)
    {
        return add({.type = OT_RECTANGLE, .rectangle = {corner, opposite}});
    }

    ObjectList& text(Point position, std::string_view text, bool final = true)
    {
        // The one position is given twice, so both points of the object are equal.
        return add({.type = OT_TEXT, .text = {final, position, position, makeString(text).release()}});
    }

    ObjectList& appendText(std::string_view text)
    {
        // The flag is fixed to true here, while text leaves it to the caller.
        return add({.type = OT_APPENDTEXT, .appendText = {true, makeString(text).release()}});
    }

    /// The rows are given from the top, and are fetched from this list.
    ObjectList& image(Bounds bounds, int16_t width, int16_t bitsPerPixel, const std::vector<Rgb>& palette,
                      std::deque<Bytes> rows)
    {
        // The members are initialised in the order written, so height and bytesPerRow are read
        // before source moves the rows away. There must be at least one row, and no row may be
        // longer than the first, whose size is the one announced. Three rows of 8 bytes give a
        // height of 3 and 8 bytes per row.
        const RasterBody raster{.bounds = bounds,
                                .origin = {bounds.x0, bounds.y1},
                                .width = width,
                                .height = int16_t(rows.size()),
                                .bitsPerPixel = bitsPerPixel,
                                .bytesPerRow = int16_t(rows.front().size()),
                                .rowOrder = RowOrder::TopDown,
                                .colorTable = makeColorTable(palette).release(),
                                .source = &m_images.emplace_back(RowSource{{}, std::move(rows)}),
                                .scanline = RowSource::deliver};
        return add({.type = OT_RASTER, .raster = raster});
    }

    // Adds the closing OT_END and leaves the list of objects empty, so the next picture can be
    // started. The images are kept, since the objects taken still point to them.
    std::vector<ObjectPtr> take() { return std::exchange(add({OT_END}).m_objects, {}); }

private:
    // Derives from ReaderHandle so that a raster's source can point to it, and deliver can cast it
    // back.
    struct RowSource : ReaderHandle {
        std::deque<Bytes> rows;

        static int16_t deliver(RasterBody* raster, uint8_t* row)
        {
            // Each call uses up the front row, so an image can be read only once, and no more
            // often than it has rows: with 2 rows there must be no third call.
            auto& rows = static_cast<RowSource*>(raster->source)->rows;
            std::ranges::copy(rows.front(), row);
            rows.pop_front();
            return 0;
        }
    };

    std::vector<ObjectPtr> m_objects;
    // A deque, because adding an image must not move the earlier ones, to which their rasters'
    // source points. A vector would leave those pointers dangling when it grows.
    std::deque<RowSource> m_images;
};

} // namespace glancer::test
