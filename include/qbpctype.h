#pragma once

// QBPCTYPE checks what kind of picture a file holds, and tells apart the kinds of one family that are converted in
// different ways.

#include <cstdint>

/// A family's own name is only asked for; the answer is one of its kinds.
enum class DetectedPictureType : int16_t {
    Siif = 0,
    Sgif = 1,
    Wpg = 2,
    WpgImage = 3, ///< a bitmap, or PostScript that draws one
    WpgPostScript = 4,
    WpgDrawing = 5,
    BareWpg = 6, ///< the records without the file's prefix
    BareWpgImage = 7,
    BareWpgPostScript = 8,
    BareWpgDrawing = 9,
    Eps = 10,
    EpsImage = 11,
    EpsDrawing = 12,
    Tiff = 13,
    Gif = 14,
    Pcx = 15,
    MacPaint = 16,
    Group3 = 17,
    Bmp = 19,
    WindowsBmp = 20,
    Os2Bmp = 21,
    Cgm = 32,
    Wmf = 33,
    PlaceableWmf = 34,
    Pict = 54,
    PictImage = 58,
    PictDrawing = 59,
    Rtf = 60, ///< the hexadecimal data of a picture
    RtfOther = 61,
    RtfPict = 62,
    RtfPictImage = 63,
    RtfPictDrawing = 64,
    RtfWmf = 65,
    RtfWmfImage = 66,
    RtfWmfDrawing = 67,
    WmfImage = 68,
    WmfDrawing = 69,
    PlaceableWmfImage = 70,
    PlaceableWmfDrawing = 71,
    Sdw = 72,
    SdwImage = 73,
    SdwDrawing = 74,
    HarvardGraphics = 75,
    NotesImage = 76,
    Wpg2 = 77,
    Wpg2Drawing = 78,
    Wpg2PostScript = 79,
    Wpg2Image = 80,
    EpsWithWmfPreview = 81,
    OdaGroup4 = 82,
    OdaGroup3 = 83,
    OdaGroup3TwoDimensional = 84,
    OdaRaw = 85,
    Unknown = 0x7FFF,
};

namespace qbpctype {
constexpr const char* fileName = "qbpctype.dll";
constexpr int detectedTypeOrdinal = 3;
} // namespace qbpctype

/// Tries the expected type's family first, and then every other. A file that is none of them keeps the expected type,
/// as does one whose type is not listed above. A file that cannot be opened is Unknown.
extern "C" DetectedPictureType DETECTEDTYPE(const char* path, DetectedPictureType expected);
