#pragma once

// A document reader turns a word processor's file into the codes of include/display_codes.h. Per document its host
// calls allocateContext, initDoc, fill4KbBuffer until the percentage is 100, and freeContext.

#include "include/io_object.h"

#include <cstddef>

/// Only the low word counts, so that it fits a sub-stream's `length`. 0 is no context.
using ReaderContextHandle = int32_t;

enum class ReaderRequest : int16_t {
    /// The parameter is a LogFont with only a face name. The answer is the host's font number + 1, or 0 on failure.
    Font = 1,
    /// The parameter is an IoObject with the SubStreamProcs, which read the pictures stored in the document. The host
    /// calls them on a record of its own: `buffer` is the picture's name, `length` the context's handle.
    SubStreamProcs = 2,
    /// The parameter is 1.
    BodyBegins = 3,
};

using ReaderCallback = int16_t (*)(void* hostData, ReaderRequest request, intptr_t parameter);

struct LogFont {
    int16_t height, width, escapement, orientation, weight;
    uint8_t italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily;
    char faceName[32];
};
static_assert(sizeof(LogFont) == 50 && offsetof(LogFont, faceName) == 18);

constexpr size_t readerBufferBytes = 4096;

extern "C" {

ReaderContextHandle ALLOCATECONTEXT(void* hostData, ReaderCallback callback, int16_t* flag, int32_t extra);
/// 0 on success.
ReaderContextHandle FREECONTEXT(ReaderContextHandle context);
bool INITDOC(ReaderContextHandle context, int32_t unused, int32_t documentLength, IoObject* input);
/// Writes whole items. A damaged document gives what could be read, and then false.
bool FILL4KBBUFFER(ReaderContextHandle context, uint8_t* buffer, uint16_t* count, int16_t* percentage);
/// Until it is closed, FILL4KBBUFFER gives this text in place of the body: always at 100 percent, and no bytes when it
/// has ended. Headers and footers share one series of numbers.
bool OPENHEADER(ReaderContextHandle context, int16_t number);
bool CLOSEHEADER(ReaderContextHandle context);
bool OPENFOOTER(ReaderContextHandle context, int16_t number);
bool CLOSEFOOTER(ReaderContextHandle context);

struct ReaderInterface {
    decltype(&ALLOCATECONTEXT) allocateContext;
    decltype(&FREECONTEXT) freeContext;
    decltype(&INITDOC) initDoc;
    decltype(&FILL4KBBUFFER) fill4KbBuffer;
    decltype(&OPENHEADER) openHeader;
    decltype(&CLOSEHEADER) closeHeader;
    decltype(&OPENFOOTER) openFooter;
    decltype(&CLOSEFOOTER) closeFooter;
    int32_t reserved;
};

void GETREADERINTERFACE(ReaderInterface* reader);
}

namespace aprd {
constexpr const char* fileName = "aprd.dll";
constexpr int getInterfaceOrdinal = 26;
} // namespace aprd
