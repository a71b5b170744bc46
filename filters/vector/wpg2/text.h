#pragma once

#include "filters/vector/reading/drawing.h"
#include "filters/vector/wpg2/wpg2.h"

namespace glancer::wpg2 {

/// A text line or a text block says where a text goes; the text data record after it holds its characters.
class TextFrame {
public:
    // Each after the record's header.
    void readLine(RecordData& in, const Placement& placement, TextStyle& style);
    void readBlock(RecordData& in, const Placement& placement, TextStyle& style);

    void drawText(ByteReader& in, const Placement& placement, int unitsPerInch, Drawing& drawing) const;

private:
    bool m_isBlock = true;
    Bounds m_box{};
};

} // namespace glancer::wpg2
