#pragma once

// QBCM, the conversion manager. It serves one request at a time and shows no message boxes: the outcome is a result
// and a log. Formats are named by the ids of the converter profiles (data/defaults/converters.reg).

#include "include/detection.h"
#include "include/service_record.h"
#include "include/window_handle.h"

#include <cstddef>

namespace qbcm {

constexpr const char* fileName = "qbcm.dll";
/// Of the folders in which translations make their files, and of the engines' temporary files.
constexpr const char* workPrefix = "qb";

enum Ordinal {
    processRequestOrdinal = 2,
    initInfoOrdinal = 3,
    converterProfileOrdinal = 5,
    converterListOrdinal = 7,
    fileFormatOrdinal = 8,
    abortOrdinal = 9,
    cleanUpOrdinal = 11,
    convertDocumentOrdinal = 13,
    converterListExOrdinal = 15,
    converterListEx2Ordinal = 18,
    convertToDfOrdinal = 19,
    loadLibraryOrdinal = 20,
};

/// Room for any path that the system takes.
constexpr size_t pathBytes = 4096;
constexpr size_t idBytes = 5;
constexpr size_t sectionBytes = 7;

enum RequestFlag : uint16_t {
    ShowProgress = 1,
    OfferCancel = 2, ///< this and the next are cleared: the dialog is cancelled by Escape or its close box
    OfferSkip = 4,
    HasHook = 8,
};

/// To the progress dialog: wParam is the id of a button.
constexpr uint32_t commandMessage = 0x111;
/// To the queue: look now whether the turn has come.
constexpr uint32_t timerMessage = 0x113;

} // namespace qbcm

enum ConversionMessage : uint32_t {
    QBCM_HOSTCREATED = 1073,        ///< to the notify window, in data mode
    QBCM_CONVERSATIONENDED = 1074,  ///< likewise
    QBCM_TRANSLATORPROGRESS = 1124, ///< from a translator: lParam counts the source bytes that its pass has done
    QBCM_PROGRESS = 1147,           ///< to the progress dialog: the percentage is in bits 16 to 31 of lParam
};

enum class ConvertStatus : int16_t { Failed, Succeeded, Cancelled, Skipped };

using WindowProcedure = intptr_t(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

struct ConverterProfileEntry {
    int16_t isSource;
    int16_t isTarget;
    char name[50];
    char id[qbcm::idBytes];  ///< the prefix of its translator programs, or the engines' name of the format
    char id2[qbcm::idBytes]; ///< also finds it, and is the one that lists report
    int16_t number;          ///< 30 for a translator of the second family
};

struct ConverterListEntry {
    char name[45];
    char id[qbcm::idBytes];
};

struct ConversionInfo {
    uint8_t reserved1[4];
    DocumentClass docClass;       ///< None: detect it
    char sourceId[qbcm::idBytes]; ///< empty: detect it
    char targetId[qbcm::idBytes]; ///< "df": stop at the intermediate form
    FormatCode sourceFormat;      ///< saves reading the file for a detection
    FormatCode targetFormat;      ///< stands in for an empty `targetId`
    char sourcePath[qbcm::pathBytes];
    char targetPath[qbcm::pathBytes];
    char logPath[qbcm::pathBytes];         ///< empty or "NUL": no log
    char messageFilePath[qbcm::pathBytes]; ///< empty: default.msg
    char configListPath[qbcm::pathBytes];  ///< empty: derive the list
    int16_t setupMode;                     ///< run the converters' set-up programs instead
    int16_t translatorOptions;
    int16_t overwriteTarget;
    int16_t newLog; ///< zero appends
    uint8_t reserved2[8];
    uint8_t reserved3[72];
    ModuleHandle notifyInstance;
    WindowHandle notifyWindow; ///< a Receiver, or null
    /// Nonzero: the translator's data come under this number until REQUESTCLEANUP. The message's text is the item's
    /// name, which is wParam bytes long, and then its data.
    int16_t dataMessage;
    int16_t progressMessage; ///< laid out as QBCM_PROGRESS
    ServiceRecord* service;  ///< may be null
    ProfileFunction profile;
};

/// The request and all that it points to stay the caller's.
struct ConvertRequest {
    uint16_t size = sizeof(ConvertRequest);
    int16_t reserved1[2] = {};
    WindowHandle ownerWindow = nullptr;
    const char* sourcePath = nullptr;
    const DetectionRecord* detection = nullptr; ///< null: detect
    const char* targetId = nullptr;
    char* targetPath = nullptr;
    /// Nonzero: invent a target, which is the caller's to remove, and put its name into `targetPath`. That buffer must
    /// then hold qbcm::pathBytes.
    int16_t temporaryTarget = 0;
    const char* logPath = nullptr;
    ServiceRecord* service = nullptr;
    ProfileFunction profile = nullptr;
    uint16_t flags = 0;
    /// Sees the progress dialog's messages first; a nonzero result swallows one.
    WindowProcedure* hook = nullptr;
    uint8_t reserved2[6] = {};
};

// A null ServiceRecord stands for one made of CMLOADLIBRARY and the profile function beside it.
extern "C" {

/// A target that exists is replaced only by a finished one. A picture engine runs under the fault trap, and its crash
/// is a failure like any other.
ConvertStatus CONVERTDOC(ConvertRequest* request);
/// Converts into the intermediate form, and always returns 0.
int16_t CNV2DF(const char* sourcePath, const char* targetPath);

int16_t INITCNVINFO(ConversionInfo* info);
/// 1 on success.
int16_t PROCESSREQUEST(ConversionInfo* info);
void ABORTPROCESS();
int16_t REQUESTCLEANUP();

/// Searches `section`, then the two picture sections, and leaves the name of the last one searched in `section`, which
/// holds qbcm::sectionBytes. 1 when the converter was found.
int16_t GETCNVPROFILE(ServiceRecord*, ProfileFunction, const char* id, char* section, ConverterProfileEntry* entry);
/// The number of entries written.
int16_t GETCNVLIST(ServiceRecord*, ProfileFunction, ConverterListEntry* buffer, int16_t bufferBytes, int16_t wantSource,
                   DocumentClass docClass);
/// Allocates the buffer when `*buffer` is null; std::free() releases it.
int16_t GETCNVLISTEX(ServiceRecord*, ProfileFunction, ConverterListEntry** buffer, int16_t bufferBytes,
                     int16_t wantSource, DocumentClass docClass);
/// Null for an empty list; std::free() releases any other.
ConverterListEntry* GETCNVLISTEX2(ServiceRecord*, ProfileFunction, int16_t wantSource, DocumentClass docClass,
                                  int16_t* count);

/// 1 when the detector has found a class.
int16_t GETFILEFORMAT(ServiceRecord*, ProfileFunction, DetectionRecord* record);
/// Looks in HOME, then in SERVER, then where a bare name leads.
int16_t CMLOADLIBRARY(ServiceRecord*, const char* fileName, ModuleHandle* module);

/// These three do nothing.
int16_t FREECNVINFO(ConversionInfo* info);
int16_t GETCNVCONFIG(int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t);
void SETINIFILE(const char* name);

/// The procedures of the manager's own windows. Only the progress dialog is a widget; the others ignore `window`.
WindowProcedure HOSTWNDPROC, CMQUEUEWNDPROC, TAVLINCONVDLGPROC, DISTILLERWNDPROC;
}
