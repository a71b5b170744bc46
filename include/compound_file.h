#pragma once

// GLZDNFIO, which reads one stream at a time out of an OLE2 compound file.

#include "include/io_object.h"

struct OleFile;

namespace glzdnfio {
constexpr int pictureHeaderBytes = 76;
}

// `file` is the address of the caller's handle, and `io` what HOLEOPEN returned.
extern "C" {

/// Stores a handle even when it fails: IOLECLOSE frees it. A stream that was made from a path is the caller's to
/// delete.
IoObject* HOLEOPEN(OleFile** file, const void* pathOrStream, int32_t ignored);
int16_t IOLECLOSE(OleFile** file, IoObject* io);

/// Takes the first entry whose name begins with the given one, in any case.
bool BOLEOPENSTREAM(OleFile** file, IoObject* io, const char* name);
bool BOLECLOSESTREAM(OleFile** file, IoObject* ignored, const char* ignoredName);
/// The position stays on a byte of the stream, and End means its last byte. Returns -1 on failure.
int32_t LOLESEEK(OleFile** file, IoObject* io, int32_t lOffset, SeekOrigin iFromWhere);
int32_t LOLETELL(OleFile** file, IoObject* ignored);
uint16_t IOLEREAD(OleFile** file, IoObject* io, void* buffer, uint16_t count);

// The pictures of the objects in a Word document. The first two want "WordDocument" open, and leave it as it was.
bool BOLEGETPICOBJ(OleFile** file, IoObject* io, int32_t object, uint8_t header[glzdnfio::pictureHeaderBytes]);
bool BOLEGETMETAOBJ(OleFile** file, IoObject* io, int32_t object, const void* targetPathOrStream);
bool BOLEOPENMETAOBJ(OleFile** file, IoObject* io, int32_t object);
}
