/*
 * Takes one object at a time and calls the drawing or attribute method that fits its type, after
 * unpacking its lists and texts. The return value tells the caller whether to go on. Open and
 * closed arcs share the same methods, told apart by an optional closure.
 */
#include "filterkit/object_visitor.h"

#include "filterkit/attributes.h"
#include "filterkit/geometry.h"

namespace glancer {

namespace {

std::string_view textOf(const char* text)
{
    return text ? text : "";
}

ArcClosure pieOrChord(ArcClosure closure)
{
    // Whatever is not Pie counts as Chord, so the arc methods meet just these two.
    return closure == ArcClosure::Pie ? closure : ArcClosure::Chord;
}

} // namespace

bool ObjectVisitor::visit(GraphicObject& object)
{
    switch (object.type) {
    case OT_END:
    // A page break ends the visit as OT_END does, so a caller that stops here draws the first page
    // only.
    case OT_PAGEBREAK:
        return false;
    case OT_POLYLINE:
        drawPolyline(pointsOf(object.polyline.points), object.polyline.disjoint);
        break;
    case OT_POLYGON:
        drawPolygon(pointsOf(object.polygon.points));
        break;
    case OT_RECTANGLE:
        drawRectangle(object.rectangle);
        break;
    case OT_CIRCLE:
        drawCircle(object.circle);
        break;
    case OT_ELLIPSE:
        drawEllipse(object.ellipse);
        break;
    case OT_CIRCLEARC:
        drawCircleArc(object.circleArc, std::nullopt);
        break;
    case OT_ELLIPSEARC:
        drawEllipseArc(object.ellipseArc, std::nullopt);
        break;
    case OT_CIRCLEARCCLOSE:
        drawCircleArc(withoutClosure(object.closedCircleArc), pieOrChord(object.closedCircleArc.closure));
        break;
    case OT_ELLIPSEARCCLOSE:
        drawEllipseArc(object.closedEllipseArc.arc, pieOrChord(object.closedEllipseArc.closure));
        break;
    case OT_TEXT:
        drawText(object.text.position, textOf(object.text.text), object.text.final);
        break;
    case OT_APPENDTEXT:
        appendText(textOf(object.appendText.text), object.appendText.final);
        break;
    case OT_MARKER: {
        const auto points = pointsOf(object.marker.points);
        // A single point has nothing to be joined to, so the flag is dropped for it.
        drawMarkers(points, object.marker.joined && points.size() > 1);
        break;
    }
    case OT_RASTER:
        drawRaster(object.raster);
        break;
    case OT_LINEATTR:
        setLine(object.lineAttributes);
        break;
    case OT_FILLATTR:
        setFill(object.fillAttributes);
        break;
    case OT_TEXTATTR:
        setText(object.textAttributes);
        break;
    case OT_MARKERATTR:
        setMarker(object.markerAttributes);
        break;
    case OT_COLORTABLE: {
        const auto colors = colorsOf(object.colorTable.table);
        // Checked first, so that setColors gets only entries that fit the table;
        // ColorResolver::define copies without a check of its own.
        requireRoomInTable(object.colorTable.firstIndex, colors);
        setColors(object.colorTable.firstIndex, colors);
        break;
    }
    }
    // Types without a case also arrive here and are passed over without ending the picture.
    return true;
}

} // namespace glancer
