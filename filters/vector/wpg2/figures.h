#pragma once

// The geometry of the records that draw lines and areas, each after its header.

#include "filters/vector/reading/drawing.h"
#include "filters/vector/wpg2/wpg2.h"

namespace glancer::wpg2 {

Points readPolyline(RecordData& in, const Placement& placement);
/// Empty when there is no whole segment.
Points readPolycurve(RecordData& in, const Placement& placement);
Points readRectangle(RecordData& in, const Placement& placement);

/// An ellipse, or a stretch of one.
class ArcFigure {
public:
    ArcFigure(RecordData& in, const Placement& placement);

    void draw(Drawing& drawing, bool closed) const;
    /// As a closed figure. Empty when it has no shape.
    Points outline() const;

private:
    bool isWhole() const { return m_arc.start == m_arc.end; }
    CircleArcBody circular() const;

    EllipseArcBody m_arc;
    std::optional<int16_t> m_radius; ///< of a circle
    ArcClosure m_closure;
};

/// The members of a compound polygon as one list, thinned out if it would not hold them.
Points joinMembers(std::vector<Points> members);

} // namespace glancer::wpg2
