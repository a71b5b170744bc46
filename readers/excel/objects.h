#pragma once

#include "readers/excel/styles.h"

namespace glancer::excel {

struct DrawingObject {
    SheetObject object;
    std::optional<std::string> block; ///< its text, or the bytes of its ShapeRecord
};

/// Reads an object record, and the records after it that belong to it. Nothing for an object that is not shown.
std::optional<DrawingObject> readObject(const BiffRecord& record, BiffReader& records, const Styles& styles);

} // namespace glancer::excel
