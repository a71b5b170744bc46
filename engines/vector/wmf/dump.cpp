/*
 * Writes a metafile's header, records and selected objects to the trace as readable text, with the
 * raw bytes beside the decoded values. The converter calls it while it reads: once for the header,
 * then for each record before acting on it, and for an object when it is selected. Nothing here
 * changes the bytes or the converter's state, and the views are used only during the call.
 */
#include "engines/vector/wmf/dump.h"

#include "codec/byte_reader.h"

#include <algorithm>

namespace glancer::wmf {

namespace {

// Pairs a record's function code with the text shown for it. A code without an entry is traced as
// a number.
struct Name {
    uint16_t function;
    const char* text;
};

// clang-format off
constexpr Name names[] = {
    {0x0000, "EndRecord"}, {0x001E, "SaveDC"}, {0x0035, "RealizePalette"}, {0x0037, "SetPaletteEntries"},
    {0x00F7, "CreatePalette"}, {0x00F8, "CreatBrush"}, {0x0201, "SetBkColor"}, {0x0102, "SetBkMode"},
    {0x0103, "SetMapMode"}, {0x0104, "SetROP2"}, {0x0105, "SetRelAbs"}, {0x0106, "SetPolyFillMode"},
    {0x0107, "SetStretchBitMode"}, {0x0108, "SetTextCharExtra"}, {0x0127, "RestoreDC"}, {0x012A, "InvertRegion"},
    {0x012B, "PaintRegion"}, {0x012C, "SelectClipRegion"}, {0x012D, "SelectObject"}, {0x012E, "SetTextAlign"},
    {0x0139, "ResizePalette"}, {0x0142, "DIBCreatePatternBrush"}, {0x01F0, "DeleteObject"},
    {0x01F9, "CreatePatternBrush"}, {0x0209, "SetTextColor"}, {0x020A, "SetTextJustification"},
    {0x020B, "SetWindowOrg"}, {0x020C, "SetWindowExt"}, {0x020D, "SetViewportOrg"}, {0x020E, "SetViewportExt"},
    {0x020F, "OffsetWindowOrg"}, {0x0211, "OffsetViewportOrg"}, {0x0213, "LineTo"}, {0x0214, "MoveTo"},
    {0x0220, "OffsetClipRgn"}, {0x0228, "FillRegion"}, {0x0231, "SetMapperFlags"}, {0x0234, "SelectPalette"},
    {0x02FA, "CreatePenIndirect"}, {0x02FB, "CreateFontIndirect"}, {0x02FC, "CreateBrushIndirect"},
    {0x02FD, "CreateBitMapIndirect"}, {0x0324, "Polygon"}, {0x0325, "Polyline"}, {0x0400, "ScaleWindowExt"},
    {0x0412, "ScaleViewportExt"}, {0x0415, "ExcludeClipRect"}, {0x0416, "IntersectClipRect"}, {0x0418, "Ellipse"},
    {0x0419, "FloodFill"}, {0x041B, "Rectangle"}, {0x041F, "SetPixel"}, {0x0429, "FrameRegion"},
    {0x0436, "AnimatePalette"}, {0x0521, "TextOut"}, {0x0538, "PolyPolygon"}, {0x061C, "RoundRect"},
    {0x061D, "PatBlt"}, {0x0626, "Escape"}, {0x062F, "DrawText"}, {0x06FE, "CreateBitMap"}, {0x06FF, "CreateRegion"},
    {0x0817, "Arc"}, {0x081A, "Pie"}, {0x0922, "BitBlt"}, {0x0940, "DIBBitBlt"}, {0x0B23, "StretchBlt"},
    {0x0830, "Chord"}, {0x0A32, "ExtTextOut"}, {0x0B41, "StretchBlt"}, {0x0D33, "SetDIBitsToDevice"},
    {0x0F43, "StretchDlBits"},
};
// clang-format on

} // namespace

void dumpHeader(const engine::Trace& trace, ByteView header)
{
    // The lengths must add up to the 18 bytes of the header, in file order, because each field is
    // read where the one before it ended.
    constexpr std::pair<const char*, int> fields[] = {
        {"mtType:", 2},      {"mtHeaderSize:", 2}, {"mtVersion:", 2},      {"mtSize:", 4},
        {"mtNoObjects:", 2}, {"mtMaxRecord:", 4},  {"mtNoParameters:", 2},
    };
    trace("MetaFile Header {{\n");
    ByteReader in(header);
    for (const auto& [name, length] : fields) {
        // Peeking leaves the reader in place, so the same bytes can then be read as a number.
        const ByteView bytes = in.peek(length);
        trace("\t{:15} ({})\t", name, length == 2 ? in.u16() : in.u32());
        for (const uint8_t byte : bytes)
            trace(" {:02x}", byte);
        trace("\n");
    }
    trace("}}\n");
}

void dumpRecord(const engine::Trace& trace, int64_t number, Function function, ByteView parameters)
{
    constexpr size_t wordsPerLine = 8;
    // Without a trace the loop over the parameters would be wasted work on each record.
    if (!trace)
        return;
    const auto code = uint16_t(function);
    // The size is worked out again from the parameters, in words: a rectangle's 8 bytes and the 3
    // words of the record's header give 7.
    trace("\nStruct ({}) {{\n\trdSize:         ({})\n", number, parameters.size() / 2 + recordHeaderWords);
    if (const Name* name = std::ranges::find(names, code, &Name::function); name != std::end(names))
        trace("\trdFunction:     ({})", name->text);
    else
        trace("\trdFunction:     ({})", code);
    // The low byte comes first, as in the file: 0x0213 is shown as 13 02.
    trace("\t {:02x} {:02x}\n\trdParm: \t", code & 0xFF, code >> 8);
    for (size_t word = 0; word < parameters.size() / 2; ++word) {
        // Word 0 follows its label directly, and words 8, 16 and so on start a new, indented line.
        const char* separator = word == 0 ? "" : word % wordsPerLine ? " " : "\n\t\t\t";
        trace("{}{:02x} {:02x}", separator, parameters[2 * word], parameters[2 * word + 1]);
    }
    trace("{}\n}}\n", parameters.empty() ? "(null)" : "");
}

void dumpObject(const engine::Trace& trace, ByteView parameters)
{
    constexpr int bytesPerLine = 16;
    if (parameters.empty())
        trace(" < NO DATA >\n");
    for (ByteReader in(parameters); trace && !in.atEnd();) {
        // The offset has to be traced before the bytes are taken, which moves the position on.
        trace("{:04x}: ", in.position());
        std::string characters;
        for (const uint8_t byte : in.takeSome(bytesPerLine)) {
            // Bytes outside printable ASCII become dots, so that control characters cannot upset
            // the layout.
            characters += byte >= ' ' && byte <= '~' ? char(byte) : '.';
            // The character has just been added, so the extra space falls after the 4th, 8th, 12th
            // and 16th byte.
            trace("{:02x} {}", byte, characters.size() % 4 ? "" : " ");
        }
        trace("{}\n", characters);
    }
}

} // namespace glancer::wmf
