#pragma once

// MRIFUTIL, the filter kit's own library. Lists and tables are malloc blocks; null means failure throughout.

#include "include/graphic_object.h"
#include "include/io_object.h"

struct AliasNameList {
    AliasNameList* next;
    char* alias;
    char* replacement;
};

/// A metafile's bytes, or a packed bitmap: header, colour table, bits.
struct PictureBlock {
    const uint8_t* bytes;
    uint32_t size;
};

namespace mrifutil {
constexpr const char* fileName = "mrifutil.dll";
constexpr int createIoObjectOrdinal = 1;
constexpr int deleteIoObjectOrdinal = 4;
} // namespace mrifutil

extern "C" {

/// Opens the file as fopen would. A small file that is only read is held in memory (see MRIFMAXINMEMSIZE).
IoObject* MRCREATEIOOBJECT(const char* path, const char* mode);
void MRDELETEIOOBJECT(IoObject* object);
/// Tells a stream from a path, where one argument may be either.
bool MRISIOOBJ(const void* pathOrStream);

GraphicObject* MRCREATEOBJECT(int16_t type);
void MRDELETEOBJECT(GraphicObject* object);
ColorTable* MRCREATECTABLE(int16_t count);
/// At most 8,192 points.
PointList* MRCREATEPTSLIST(int16_t count);
BezierPointList* MRCREATEBPTSLIST(int16_t count);

/// Rewrites rows of red, green, blue as one index a pixel. More than 256 colours become grey, or a failure.
ColorTable* MRRGBTOPALETTE(uint8_t* const* rows, int16_t width, int16_t height, bool greyAllowed);

/// Reads the section "[<prefix>ALIASFONTNAMES]" of a text file.
AliasNameList* MRSETALIASFNAME(const char* path, const char* sectionPrefix);
const char* MRGETALIASFNAME(const AliasNameList* list, const char* name);
int16_t MRRESETALIASFNAME(AliasNameList* list);

/// Angles are degrees from the x axis toward the y axis; equal angles give the whole ellipse.
PointList* MRARCTOPOLYLINES(Point centre, double rotation, int16_t xRadius, int16_t yRadius, double start, double end);
/// Flattens cubic Bézier segments that share their ends: 3k + 1 control points.
PointList* MRCURVETOPOLYLINES(const PointList* controls);

/// The picture as an RTF group, or a whole document: a malloc block whose `length` counts its NUL. A metafile stays the
/// caller's, and is named again in `metafileOut` on success. The goal size is in twips.
char* PICTURETORTF(const PictureBlock* picture, uint32_t bitmapSize, int16_t goalWidth, int16_t goalHeight,
                   bool isMetafile, uint32_t* length, bool wholeDocument, const PictureBlock** metafileOut);
}
