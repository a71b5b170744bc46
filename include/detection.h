#pragma once

// QBAD, the detector, which names a file's format from its contents.

#include "include/format_code.h"
#include "include/io_object.h"

/// Only the classes up to DesktopPublishing have names that a person sees.
enum class DocumentClass : int16_t {
    Unrecognised = -1,
    None = 0,
    WordProcessing = 1,
    Spreadsheet = 2,
    Database = 3,
    RasterImage = 4,
    VectorGraphic = 5,
    Presentation = 6,
    Program = 7,
    Encapsulated = 8,
    Sound = 9,
    DesktopPublishing = 10,
    Outline = 11,
    Auxiliary = 12,
    Integrated = 13,
    Font = 14,
    Planning = 15,
    Communications = 16,
    ObjectModule = 17,
    ObjectLibrary = 18,
    Fax = 19, ///< also compound files of an unknown application
};

enum class ContainerKind : int16_t { None, MacBinary, AppleSingle, AppleDouble, RefList };

/// The caller sets `fileName`, and the detector every field that it reports.
struct DetectionRecord {
    /// A path; or qbad::useStream; or null, to have the names and the class of `formatCode` filled in.
    const char* fileName;
    uint16_t bufferSize; ///< 1024, or the width of a PICT picture's opcodes
    DocumentClass documentClass;
    FormatCode formatCode;
    char versionText[30];
    int16_t majorVersion;
    int16_t minorVersion; ///< in hundredths
    char shortCode[5];
    ContainerKind containerKind;
    int32_t dataForkOffset, dataForkLength;
    int32_t resourceForkOffset, resourceForkLength;
    uint16_t passwordProtected;
    uint16_t subKind; ///< a variant of the format, 0 for none
    char longName[34];
    IoObject* stream; ///< is opened and closed, and stays the caller's
    uint8_t reserved[10];
};

namespace qbad {
constexpr const char* fileName = "qbad.dll";
constexpr int detectOrdinal = 2;

/// As a record's file name, all bits set: examine the record's stream.
inline const char* const useStream = reinterpret_cast<const char*>(UINTPTR_MAX);
} // namespace qbad

/// Returns the record's document class. An unrecognised file whose name ends in ".COM" has a format code all the same.
extern "C" DocumentClass QBAUTODET(DetectionRecord* record);
