/*
 * Assembles image files in memory from fields and strings of hexadecimal or binary digits, so that
 * a test can state every byte that matters, damaged ones included. The structs take designated
 * initializers and turn into bytes with file(); the functions wrap pages, strips or previews into
 * containers. Nothing checks that the parts fit together, and pixel data is written as given,
 * already compressed where the format asks for it.
 */
#pragma once

// Builders of small raster files.

#include "codec/bits.h"
#include "codec/tiff.h"
#include "tests/support/support.h"

#include <map>

namespace glancer::test {

/// "0011 01" and the like, filled up with zeros.
inline Bytes fromBits(std::string_view digits)
{
    // A space is skipped, and a character other than 1 counts as a zero. "0011 01" gives 34.
    ByteWriter out;
    BitWriter<BitOrder::HighFirst> bits(out);
    for (const char digit : digits) {
        if (digit != ' ')
            bits.write(digit == '1', 1);
    }
    bits.alignToByte();
    return out.data();
}

struct TiffImage {
    // The map keeps the tags in ascending order, which TIFF demands of a directory. tiffFile adds
    // the offsets and lengths of the strips.
    std::map<tiff::Tag, std::vector<uint16_t>> fields;
    std::vector<Bytes> strips;
};

/// A page of 8 x 2 bilevel pixels, with these fields changed.
inline TiffImage tiffImage(std::vector<Bytes> strips, std::map<tiff::Tag, std::vector<uint16_t>> fields = {})
{
    using enum tiff::Tag;
    // insert leaves a field alone that the caller has already set, so these are defaults.
    fields.insert({{ImageWidth, {8}}, {ImageLength, {2}}, {Photometric, {0}}});
    return {std::move(fields), std::move(strips)};
}

/// The last directory leads back to the first, as in a damaged file.
inline Bytes tiffFile(const std::vector<TiffImage>& pages, std::string_view head = "MM")
{
    using namespace tiff;
    // Numbers are big-endian whatever head says, so another head gives a file that contradicts
    // itself.
    ByteWriter out(ByteOrder::Big);
    const auto link = [&](int64_t from, int64_t to) { out.overwrite(from, ByteWriter(ByteOrder::Big).u32(to).view()); };
    // The zero holds the place of the first directory's offset, at position 4, until link
    // overwrites it.
    out.text(head).u16(version).u32(0);
    int64_t linkPosition = out.position() - 4, first = 0;
    for (const auto& [pageFields, strips] : pages) {
        // A copy, since the strips add their offsets and lengths to it.
        auto fields = pageFields;
        for (const Bytes& strip : strips) {
            // Offsets are cut to 16 bits, so strips have to begin below 65536.
            fields[Tag::StripOffsets].push_back(uint16_t(out.position()));
            fields[Tag::StripByteCounts].push_back(uint16_t(strip.size()));
            out.bytes(strip);
        }
        std::vector<Entry> entries;
        for (const auto& [tag, values] : fields) {
            // Values that do not fit into an entry are written here, ahead of the directory, and
            // the entry points to them.
            const auto position = uint32_t(out.position());
            if (tag == Tag::XResolution || tag == Tag::YResolution) {
                entries.push_back({tag, Type::Rational, 1, position});
                out.u32(values[0]).u32(1);
            } else if (tag == Tag::T4Options) {
                entries.push_back({tag, Type::Long, 1, values[0]});
            } else if (values.size() == 2) {
                // Two Shorts would fit into the entry's four bytes and would have to stand there.
                // As Longs they take eight and can lie outside.
                entries.push_back({tag, Type::Long, 2, position});
                out.u32(values[0]).u32(values[1]);
            } else {
                entries.push_back(
                    {tag, Type::Short, uint32_t(values.size()), values.size() == 1 ? values[0] : position});
                for (const uint16_t value : values)
                    out.u16(value);
            }
        }
        // Zero can mean "none yet" because the header fills the first eight bytes. With one strip
        // of two bytes and no outlying values, the directory begins at 10.
        first = first ? first : out.position();
        link(linkPosition, out.position());
        writeDirectory(out, entries);
        // A directory ends with the offset of the next one, which the next round or the final link
        // fills in.
        linkPosition = out.position() - 4;
    }
    link(linkPosition, first);
    return out.data();
}

constexpr std::string_view odaGroup3 = "BCBADAEDEDDABABC", odaGroup4 = "DCCFEFFDFDEFCFDC", odaRaw = "CCBFDFEDEDDFBFCC";

inline Bytes odaFile(std::string_view magic, int width, int height, ByteView data)
{
    // The header has twelve bytes: eight of magic and two for each dimension.
    return ByteWriter().bytes(fromHex(magic)).u16(width).u16(height).bytes(data).data();
}

struct GifFile {
    int width, height;
    std::vector<int> codes; ///< too few for them to widen
    int screenFlags = 0x80;
    std::string_view colors = "000000 FF0000";
    std::string_view image = "00"; ///< its flags and its colours
    int left = 0, top = 0;
    int background = 0;

    Bytes file() const
    {
        ByteWriter data;
        BitWriter<BitOrder::LowFirst> bits(data);
        // Nine bits suit the code size of 8 announced below, where 256 clears the table and 257
        // ends the data. {256, 1} packs into 00 03 00.
        for (const int code : codes)
            bits.write(code, 9);
        bits.alignToByte();

        ByteWriter out;
        // The screen reaches just to the image's lower right corner, so an offset enlarges it.
        out.text("GIF89a").u16(left + width).u16(top + height).u8(screenFlags).u8(background).u8(0);
        out.bytes(fromHex(colors));
        // A comment block comes first. Its two bytes equal the marks of an image and of the file's
        // end, so a reader must skip it by its length. The last 2C opens the real image.
        out.bytes(fromHex("21 FE 02 2C3B 00 2C")).u16(left).u16(top).u16(width).u16(height).bytes(fromHex(image)).u8(8);
        // Each byte of the codes gets a block of its own, so a test can cut the file between any
        // two of them.
        for (const uint8_t byte : data.view())
            out.u8(1).u8(byte);
        return out.u8(0).text(";").data();
    }
};

struct TargaFile {
    int type, width, height, pixelBits;
    std::string_view pixels;
    // This bit stores the rows from the top. Without it they begin at the bottom.
    int descriptor = 0x20;
    std::string_view colorMap;
    int firstIndex = 0;

    Bytes file() const
    {
        const Bytes entries = fromHex(colorMap);
        ByteWriter out;
        // The map's fields are the first index, the number of entries of three bytes, and 24 bits
        // for each.
        out.u8(0).u8(!entries.empty()).u8(type).u16(firstIndex).u16(std::ssize(entries) / 3).u8(24).u32(0);
        return out.u16(width).u16(height).u8(pixelBits).u8(descriptor).bytes(entries).bytes(fromHex(pixels)).data();
    }
};

struct PcxFile {
    int width, height, bits, planes, bytesPerPlane;
    std::string data;
    std::string_view colors;
    int version = 5;
    int xDpi = 0, yDpi = 0;

    Bytes file() const
    {
        Bytes palette = fromHex(colors);
        // The header has room for exactly 16 colours, and those not given are black.
        palette.resize(48);
        ByteWriter out;
        // The header stores the last column and row, not the size.
        out.u8(10).u8(version).u8(1).u8(bits).u32(0).u16(width - 1).u16(height - 1).u16(xDpi).u16(yDpi);
        // The 60 zeros fill the header up to 128 bytes.
        return out.bytes(palette).u8(0).u8(planes).u16(bytesPerPlane).fill(60).bytes(fromHex(data)).data();
    }
};

inline Bytes dcxFile(const std::vector<PcxFile>& pages)
{
    ByteWriter table, data;
    table.u32(987654321);
    for (const PcxFile& page : pages) {
        // The pages begin behind the magic number, one offset per page and a closing entry: at 16
        // for two pages.
        table.u32(8 + 4 * std::ssize(pages) + data.position());
        data.bytes(page.file());
    }
    return table.u32(UINT32_MAX).bytes(data.view()).data();
}

/// White, but for black bytes from 0 to 128: a run that reaches into the second row.
inline Bytes macPaintFile(int macBinaryNameLength = 0)
{
    // With a name, a MacBinary header of 128 bytes comes first. The name's field has 63 bytes, so
    // a longer name is not possible.
    ByteWriter out;
    if (macBinaryNameLength > 0)
        out.u8(0)
            .u8(macBinaryNameLength)
            .fill(macBinaryNameLength, 'n')
            .fill(63 - macBinaryNameLength)
            .text("PNTG")
            .fill(59);
    // 0x80 counts as a run of 257 - 128 = 129 bytes here, and 0x81 as one of 128. Together they
    // give 129 + 404 * 128 = 51841 bytes, one more than the 72 * 720 of a picture.
    out.fill(512).u8(0x80).u8(0xFF);
    for (int run = 0; run < 404; ++run)
        out.u8(0x81).u8(0);
    return out.data();
}

inline Bytes epsWithImage(std::string_view operands, std::string_view operatorAndData)
{
    ByteWriter out;
    out.text("%!PS-Adobe-2.0 EPSF-1.2\n%%BoundingBox: 0 0 1 1\n").text(operands);
    return out.text("\n{currentfile row readhexstring pop} ").text(operatorAndData).data();
}

inline Bytes epsWithPreview(ByteView metafile, ByteView tiff)
{
    ByteWriter out;
    // The binary header has 30 bytes, so the metafile starts at 30 and the TIFF file right behind
    // it. The eight zeros are the place and length of the PostScript part, and FFFF stands for no
    // checksum.
    out.bytes(fromHex("C5D0D3C6")).fill(8).u32(30).u32(std::ssize(metafile));
    out.u32(30 + std::ssize(metafile)).u32(std::ssize(tiff)).u16(0xFFFF);
    return out.bytes(metafile).bytes(tiff).text("%!PS-Adobe-2.0\n").data();
}

} // namespace glancer::test
