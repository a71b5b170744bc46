#pragma once

// What a reader filter, a writer filter and the conversion driver know of each other.

#include "include/graphic_object.h"
#include "include/io_object.h"
#include "include/module_exports.h"

struct AliasNameList;

enum class FilterFormatId : int16_t {
    None = 0,
    WholeBytes = 1, ///< only as a preset target: bilevel pictures are padded to multiples of eight pixels
    Bmp = 2,
    Cgm = 3,
    Eps = 5,
    Dcx = 6,
    FaxTiff = 7,
    Gif = 8,
    MacPaint = 11,
    OdaG3 = 12,
    OdaG4 = 13,
    OdaRaw = 14,
    Pcx = 15,
    Pict = 16,
    Sdw = 17,
    Targa = 18,
    Tiff = 19,
    Wmf = 20,
    Wpg = 21,
    Wpg2 = 25,
};

enum class PictureClass : int16_t { Vector = 1, Raster };

/// The caller's part in a conversion: what a file cannot say for itself goes in, the picture's size comes out.
struct PictureInfo {
    int16_t cgmOption; ///< arcs are given by vectors
    int16_t unused;
    char fontAliasFile[256];
    uint16_t pixelsPerLine, lineCount; ///< of an ODA raster without a header
    double width, height;              ///< inches
};

/// One per conversion. The reader's start fills the source's fields, the writer's start the target's.
struct ConversionContext {
    const char* sourcePath; ///< null for a stream
    const char* targetPath; ///< only a name: the bytes go to the writer's stream
    FilterFormatId sourceFormat, targetFormat;
    PictureClass sourceClass, targetClass;
    double width, height; ///< inches
    double targetWidth, targetHeight;
    Bounds bounds, targetBounds;
    ColorModel colorModel, targetColorModel;
    int16_t pageCount;
    PictureInfo* pictureInfo;
    AliasNameList* fontAliases;
    int16_t sizeIsNominal; ///< the source's units are abstract, and width and height only a usual guess
};

enum class ReaderTag : int16_t {
    None = 0,
    Bmp = 4106,
    Cgm = 4116,
    Eps = 4126,
    Dcx = 4136,
    FaxTiff = 4146,
    Gif = 4156,
    Jpeg = 4171,
    MacPaint = 4176,
    OdaG3 = 4186,
    OdaG4 = 4196,
    OdaRaw = 4206,
    Pcx = 4216,
    Sdw = 4236,
    Targa = 4241,
    Tiff = 4246,
    Wmf = 4256,
    Wpg = 4266,
    Wpg2 = 4306,
};

struct ReaderHandle {
    ReaderTag tag;
    IoObject* stream;
    ConversionContext* context;
    /// The next object, which becomes the caller's; OT_END after the last, null on a failure.
    GraphicObject* (*get)(ReaderHandle*);
    void (*shutdown)(ReaderHandle*);
    /// Makes the next `get` begin the given image (from 1) again.
    bool (*restart)(ReaderHandle*, int16_t image);
};

enum class WriterTag : int16_t {
    None = 0,
    Bmp = 8202,
    Cgm = 8212,
    Eps = 8222,
    Gif = 8252,
    Jpeg = 8267,
    Pcx = 8312,
    Pict = 8322,
    Targa = 8337,
    Tiff = 8342,
    Wmf = 8352,
    Wpg = 8362,
};

enum class PutResult : int16_t { Failed, More, Complete };

struct WriterHandle;

/// False stops the conversion.
using ProgressProc = bool (*)(WriterHandle*);

struct WriterHandle {
    WriterTag tag;
    IoObject* stream;
    ConversionContext* context;
    /// Deletes the object, whatever the result.
    PutResult (*put)(WriterHandle*, GraphicObject*);
    void (*shutdown)(WriterHandle*);
    ProgressProc progress;
};

/// Ordinal 1 of every filter. Null when the filter refuses; the stream stays the caller's in any case.
constexpr int filterStartOrdinal = 1;
using StartReader = ReaderHandle*(IoObject*, ConversionContext*);
using StartWriter = WriterHandle*(IoObject*, ConversionContext*, ProgressProc);

/// The start entries of the reader filters that another filter links rather than loads: the EPS reader reads its TIFF
/// or metafile preview through them.
extern "C" StartReader STARTSRCTIF, STARTSRCWMF;

using FilterLoader = bool (*)(void* context, const char* fileName, ModuleHandle* module);
