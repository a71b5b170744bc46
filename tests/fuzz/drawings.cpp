/*
 * Builds the seeds for the vector picture formats. One Ami Pro drawing is put together record by
 * record, and the suite's own writers turn it into the CGM, WMF and WPG seeds. So a conversion
 * that fails stops the table from being built. Further WMF and WPG2 files are made from records
 * directly.
 */
#include "filters/vector/tests/drawings.h"

#include "tests/fuzz/fuzz.h"

namespace glancer::fuzz {

namespace {

using namespace test;

const Data arch = le16(0, 1000, 0, 200, 800, 200, 800, 1000);
const Data bitmap = {dibHeader(2, 1, 4, 2, 2), le32(0, 0xFF), u8(2, 0x10, 0, 1)};

/// A record of each of these types with the same harmless fields, so that only the fields are left to be found.
Data recordsOfTypes(int first, int last, const std::function<Data(int)>& record)
{
    // Both ends are included: 0x15 to 0x1A gives six records.
    Data records;
    for (int type = first; type <= last; ++type)
        records = {records, record(type)};
    return records;
}

} // namespace

Bytes amiDrawing()
{
    // The fill takes 9 + 5 + 1 = 15 bytes, which the records below pad to 26 or 28 before their
    // points.
    const Data pen = u8(10, 0x21, 1, 1, 2, 3), fill = {u8(2, 2, 1, 2, 3, 0, 4, 5, 6), zeros(5), u8(5)};
    return sdwFile({
        sdwRecord(2, {zeros(12), le16(500, 500, 900, 500), pen}),
        sdwRecord(4, {zeros(12), pen, zeros(3), arch}),
        sdwRecord(5, {zeros(12), padded(fill, 26), arch}),
        sdwRecord(8, {zeros(20), padded(fill, 28), arch, arch, arch, arch}),
        sdwRecord(12, {zeros(28), u8(1, 0, 1, 2, 3, 0, 0), arch}),
        sdwRecord(13, {zeros(12), le16(5, 100, 0, 0), padded("Arial", 32), u8(0x22), le16(-201), zeros(8), le16(900, 0),
                       "words", zeros(2)}),
        sdwRecord(18, {le16(0, 0, 20, 10), zeros(8), bitmap}),
    });
}

Targets drawingTargets()
{
    const Bytes drawing = amiDrawing();
    // The 4 matches the four points in arch, and the zeros leave bytes for record types that read
    // further.
    const Data fields = {le16(0, 4), arch, zeros(40)};
    const Data wpg2Records =
        recordsOfTypes(0x15, 0x1A, [&](int type) { return wpg2Record(wpg2::Record(type), fields); });
    return {
        pictureTarget("cgm", {written("sdw", drawing, "cgm")}),
        pictureTarget("sdw", {drawing}),
        pictureTarget("wmf", {written("sdw", drawing, "wmf"),
                              wmfFile(wmfRecord(wmf::Function::StretchDiBits, {zeros(22), bitmap}))}),
        pictureTarget("wpg", {written("sdw", drawing, "wpg")}),
        pictureTarget("wpg2", {wpg2File(wpg2Records), wpg2File(wpg2Records, true)}),
    };
}

} // namespace glancer::fuzz
