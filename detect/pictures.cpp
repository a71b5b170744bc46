/*
 * Examines picture files whose signature leaves the format, version or class open. A bool function
 * confirms a format by walking its structure, JPEG segments or packed rows, while the others
 * return a Verdict with what they read from the header. PostScript and TIFF also need a document
 * class, which comes from an outside reader for the one and from the compression entry of the
 * first directory for the other.
 */
#include "codec/macpaint.h"
#include "codec/marks.h"
#include "codec/streams.h"
#include "codec/tiff.h"
#include "codec/wmf.h"
#include "detect/examiners.h"
#include "include/filter.h"
#include "platform/complaint.h"
#include "platform/module.h"

namespace glancer::detect {

namespace {

/// An EPS file is a raster image when its reader finds one in it, and mere text when there is no reader.
DocumentClass askEpsReader(Specimen& file)
{
    constexpr int shutdownOrdinal = 3;

    const Module filter = Module::load("MREPSRDR.DLL");
    auto* start = filter.entry<StartReader>(filterStartOrdinal);
    auto* shutDown = filter.entry<void(ReaderHandle*)>(shutdownOrdinal);
    if (!start || !shutDown)
        return DocumentClass::WordProcessing;

    // The reader opens and closes what it is given, so it gets a stream of its own.
    SectionStream source(file.stream(), 0, file.size());
    ConversionContext context{};
    ReaderHandle* reader = start(source.io(), &context);
    if (!reader) {
        // Its refusal is the answer, and so no reason for a later failure.
        forgetComplaint();
        return DocumentClass::VectorGraphic;
    }
    // A successful start is all the answer needed, so the reader is closed at once. The source and
    // the context are still alive at this point, as they must be while the reader holds them.
    shutDown(reader);
    return DocumentClass::RasterImage;
}

/// The low byte of the number that a directory entry holds.
uint8_t smallValueOf(const PaddedView& entry)
{
    constexpr int valueOffset = 8;

    // A value shorter than four bytes fills its field from the front, so the type decides how to
    // read it. In big-endian order a Short of 4 is stored as 00 04 00 00; read as a Long its low
    // byte would be 0.
    switch (tiff::Type(entry.u16(2))) {
    case tiff::Type::Byte:
        return entry[valueOffset];
    case tiff::Type::Short:
        return uint8_t(entry.u16(valueOffset));
    case tiff::Type::Long:
        return uint8_t(entry.u32(valueOffset));
    default:
        // Other types are not used for the compression, and 0 matches neither of the fax schemes.
        return 0;
    }
}

// Follows the offset at 4 to the first directory and looks no further, so a file of several pages
// is classed by its first. The order must be the file's own, since every number read here depends
// on it.
bool hasFaxCompression(Specimen& file, ByteOrder order)
{
    int64_t position = file.head(order).u32(4);
    const Bytes count = file.read(position, 2);
    position += 2;
    for (int left = PaddedView(count, order).u16(0); left > 0; --left, position += tiff::entryBytes) {
        const Bytes bytes = file.read(position, tiff::entryBytes);
        const PaddedView entry(bytes, order);
        // A short read means that the directory runs past the end of the file. The walk stops, and
        // the answer is no.
        if (entry.size() < tiff::entryBytes)
            break;
        if (tiff::Tag(entry.u16(0)) == tiff::Tag::Compression) {
            const auto compression = tiff::Compression(smallValueOf(entry));
            return compression == tiff::Compression::Group3 || compression == tiff::Compression::Group4;
        }
    }
    return false;
}

} // namespace

bool hasJfifSegment(Specimen& file)
{
    const PaddedView head = file.head();
    // A segment's length counts its own two bytes but not the marker's, hence the 2. A length of
    // 16 at offset 2 leads on to 20. Even a length of 0 moves the walk forward, so it ends.
    for (int at = 2; at < head.size(); at += 2 + head.be16(at + 2)) {
        // The length field and the four letters take 6 bytes, so a genuine segment has to be
        // longer than that.
        if (head.matches("FF E0 @4 'JFIF'", at) && head.be16(at + 2) > 6)
            return true;
    }
    return false;
}

/// MacPaint has no magic number, but the runs of each row add up to exactly its width.
bool hasMacPaintRows(Specimen& file)
{
    using macpaint::rowBytes;
    constexpr int fewestRows = 5, mostRows = 10;

    const PaddedView head = file.head();
    int rows = 0;
    for (int at = macpaint::headerBytes; rows < mostRows && at < head.size(); ++rows) {
        int filled = 0;
        while (filled < rowBytes && at < head.size()) {
            const bool repeats = head[at] >= 0x80;
            // PackBits: a byte from 80 hex up repeats the next one 257 - n times, so B9 gives 72,
            // while a smaller byte announces n + 1 literal bytes.
            const int count = repeats ? 257 - head[at] : head[at] + 1;
            if (count > rowBytes || head.u32(at) == 0)
                return false;
            filled += count;
            at += repeats ? 2 : 1 + count;
        }
        // A row that is short because the head ran out is accepted. One that overshoots, such as
        // two runs of 40 for a width of 72, is refused while data remains.
        if (filled != rowBytes && at < head.size())
            return false;
    }
    return rows >= fewestRows;
}

Verdict examineMetafile(Specimen& file)
{
    const PaddedView head = file.head();
    // The placeable header stands in front of the ordinary one, so the offsets below start behind
    // it.
    const int at = head.u32(0) == wmf::placeableKey ? wmf::placeableHeaderBytes : 0;
    // One row leads here on nothing more than a first byte of 01, so the rest of the header is
    // checked and None given if it does not fit. The byte at 5 is the high half of the version
    // word: 0300 hex gives 3.
    return head.matches(marks::after<"01", marks::wmfHeaderAfterType>, at) ? Verdict(Wmf).version(head[at + 5]) : None;
}

Verdict examinePostScript(Specimen& file)
{
    constexpr int previewHeaderBytes = 30;
    constexpr std::string_view magic = "%!PS-Adobe-";
    constexpr int versionBytes = 4;

    const PaddedView head = file.head();
    const bool hasPreview = head[0] != '%';
    const int begin = hasPreview ? previewHeaderBytes : 0;
    if (!head.has(begin, magic))
        return None;
    const int version = begin + int(magic.size());
    // Looks past the version for "EPSF", stopping at a control byte, at an "E", or after four
    // bytes. In "%!PS-Adobe-3.0 EPSF-3.0" the version starts at 11 and the "E" is at 15. A line
    // that ends after the version is plain PostScript.
    if (!head.has(std::min(head.find("00-0D|45", version), version + versionBytes), "EPSF"))
        return PostScript;
    // The reader is loaded only for a file without a preview; a preview settles the class by
    // itself.
    return Verdict(Eps).classed(hasPreview ? DocumentClass::RasterImage : askEpsReader(file));
}

Verdict examineSunRaster(Specimen& file)
{
    static constexpr ByteMeaning<SubKind> types[] = {
        {"00", SubKind::SunOld},          {"01", SubKind::SunStandard}, {"02", SubKind::SunRunLength},
        {"03", SubKind::SunRgb},          {"04", SubKind::SunTiff},     {"05", SubKind::SunIff},
        {"FF", SubKind::SunExperimental},
    };
    // The type is a big-endian number of four bytes at 20, and 23 is its low byte.
    return Verdict(SunRaster).variant(meaningOf(file.head()[23], types));
}

Verdict examineTiff(Specimen& file)
{
    // "II" means little-endian and "MM" big-endian. All further numbers, here and in the
    // directory, are read in this order.
    const ByteOrder order = file.head()[0] == 'I' ? ByteOrder::Little : ByteOrder::Big;
    return Verdict(Tiff)
        .version(file.head(order).u16(2))
        .classed(hasFaxCompression(file, order) ? DocumentClass::Fax : DocumentClass::RasterImage);
}

} // namespace glancer::detect
