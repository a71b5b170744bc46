#pragma once

// MRIFCNVT, the conversion driver. A source or a target is a path or an IoObject. A source format of null, "?" or "0"
// is found from the file; without a target only the picture's size is.

#include "include/filter.h"

enum class ConversionResult : int16_t {
    Done = 0,
    NoMemory = -1,
    NoStream = -2,
    NoReader = -3,
    NoWriter = -5,
    Cancelled = -6,
    ReadFailed = -7,
    WriteFailed = -8,
};

namespace mrifcnvt {
constexpr const char* fileName = "mrifcnvt.dll";
constexpr int convertOrdinal = 1;
constexpr int convertWithLoaderOrdinal = 2;

/// Broadcast while a picture is converted, with the percentage done in bits 16 to 31 of lParam.
constexpr const char* statusMessage = "qbpicture_status";
} // namespace mrifcnvt

extern "C" {

ConversionResult MRIFCONVERT(const char* sourceFormat, const char* targetFormat, const void* source, const void* target,
                             PictureInfo* info);
ConversionResult MRVECONVERT(void* loaderContext, FilterLoader loader, const char* sourceFormat,
                             const char* targetFormat, const void* source, const void* target, PictureInfo* info,
                             ProgressProc progress);
/// The size in twips.
ConversionResult MRPICTSIZE(void* loaderContext, FilterLoader loader, const char* sourceFormat, const void* source,
                            int32_t* width, int32_t* height);

/// These two write a metafile without the placeable header, and return 0, or 1 on any failure.
int16_t WMFCONVERT(const void* source, const char* targetPath);
int16_t CGM2WMF(const void* source, const char* targetPath);
}
