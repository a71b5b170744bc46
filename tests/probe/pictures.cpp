/*
 * Holds the two commands for pictures. convert leaves all the work to the conversion driver and
 * turns any result but Done into an exception. objects drives a reader itself: it takes one object
 * after the other, prints its type and details, and fetches the rows of a raster before it asks
 * for the next object, until OT_END comes.
 */
#include "codec/bytes.h"
#include "codec/charsets.h"
#include "filterkit/open_picture.h"
#include "include/mrifcnvt.h"
#include "tests/probe/probe.h"

#include <fmt/core.h>
#include <map>

namespace glancer::probe {

namespace {

// Read with at(), so a result without an entry throws std::out_of_range; the command fails then
// too, but without the number.
const std::map<ConversionResult, std::string_view> failures{
    {ConversionResult::NoMemory, "out of memory"},
    {ConversionResult::NoStream, "a file cannot be opened"},
    {ConversionResult::NoReader, "no reader takes the source"},
    {ConversionResult::NoWriter, "no writer takes the target"},
    {ConversionResult::Cancelled, "cancelled"},
    {ConversionResult::ReadFailed, "the reader failed"},
    {ConversionResult::WriteFailed, "the picture could not be written"},
};

// A new object type needs an entry here, or objects stops with an exception when it meets one.
const std::map<ObjectType, std::string_view> typeNames{
    {OT_END, "OT_END"},
    {OT_POLYLINE, "OT_POLYLINE"},
    {OT_CIRCLEARC, "OT_CIRCLEARC"},
    {OT_ELLIPSEARC, "OT_ELLIPSEARC"},
    {OT_POLYGON, "OT_POLYGON"},
    {OT_RECTANGLE, "OT_RECTANGLE"},
    {OT_CIRCLE, "OT_CIRCLE"},
    {OT_ELLIPSE, "OT_ELLIPSE"},
    {OT_CIRCLEARCCLOSE, "OT_CIRCLEARCCLOSE"},
    {OT_ELLIPSEARCCLOSE, "OT_ELLIPSEARCCLOSE"},
    {OT_TEXT, "OT_TEXT"},
    {OT_APPENDTEXT, "OT_APPENDTEXT"},
    {OT_MARKER, "OT_MARKER"},
    {OT_RASTER, "OT_RASTER"},
    {OT_LINEATTR, "OT_LINEATTR"},
    {OT_FILLATTR, "OT_FILLATTR"},
    {OT_TEXTATTR, "OT_TEXTATTR"},
    {OT_MARKERATTR, "OT_MARKERATTR"},
    {OT_COLORTABLE, "OT_COLORTABLE"},
    {OT_PAGEBREAK, "OT_PAGEBREAK"},
};

std::string details(const GraphicObject& object)
{
    switch (object.type) {
    case OT_POLYLINE:
        return fmt::format("{} points", pointsOf(object.polyline.points).size());
    case OT_POLYGON:
        return fmt::format("{} points", pointsOf(object.polygon.points).size());
    case OT_TEXT:
        // The pointer may be null, which gives an empty field.
        return toUtf8(object.text.text ? object.text.text : "");
    case OT_APPENDTEXT:
        return toUtf8(object.appendText.text ? object.appendText.text : "");
    case OT_RASTER:
        return fmt::format("{} x {} x {}", object.raster.width, object.raster.height, object.raster.bitsPerPixel);
    case OT_PAGEBREAK:
        return fmt::format("page {}", object.pageBreak.nextPage);
    default:
        return {};
    }
}

void pullRows(RasterBody& raster)
{
    // One buffer serves for all rows, each overwriting the one before. The pixels are dropped;
    // what counts is that the reader delivers as many rows as height promises. For a height of 4,
    // noRow at any of the 4 calls throws.
    Bytes row(raster.bytesPerRow);
    for (int y = 0; y < raster.height; ++y)
        require(raster.scanline(&raster, row.data()) != RasterBody::noRow, "the picture's rows end early");
}

} // namespace

void convert(Arguments arguments)
{
    auto& driver = entry<decltype(MRIFCONVERT)>(mrifcnvt::fileName, mrifcnvt::convertOrdinal);
    const ConversionResult result = driver(arguments[0], arguments[1], arguments[2], arguments[3], nullptr);
    if (result != ConversionResult::Done)
        throw std::runtime_error(fmt::format("{} ({})", failures.at(result), int(result)));
}

void objects(Arguments arguments)
{
    OpenPicture picture(arguments[0], Path(arguments[1]));
    for (;;) {
        const ObjectPtr object = picture.next();
        // Printed before the rows are fetched, so a raster whose rows end early still has its line
        // in the output.
        printLine({typeNames.at(object->type), details(*object)});
        if (object->type == OT_RASTER)
            pullRows(object->raster);
        if (object->type == OT_END)
            return;
    }
}

} // namespace glancer::probe
