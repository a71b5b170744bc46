#pragma once

// QBLM, the launch manager. Given no detection record, it detects the file itself.

#include "include/qbcm.h"

namespace qblm {

constexpr const char* fileName = "qblm.dll";
/// Of the conversion logs of Save As, and of the folders of its files between the steps.
constexpr const char* temporaryPrefix = "GLL";
constexpr int fileDialogOrdinal = 4;
constexpr int executeOrdinal = 7;
constexpr int searchOrdinal = 11;
constexpr int convertOrdinal = 14;
constexpr int supportsSourceOrdinal = 18;
constexpr int saveAsOrdinal = 25;
constexpr int profileOrdinal = 27;
constexpr int optionsOrdinal = 100;
constexpr int setupOrdinal = 200;

/// A chosen path, and after its NUL one byte: the program's index among the known applications of its class.
constexpr size_t chosenPathBytes = qbcm::pathBytes + 1;

} // namespace qblm

/// Whether a document is converted before an application gets it. The registry holds these numbers.
enum class ConversionMode : int16_t { Convert, Never, Undecided, ByKnownFormats };

enum class SearchResult : int16_t { Failed, Cancelled, Chosen };

struct EncapsulationChoice {
    int16_t compress;
    int16_t binHex;
    int16_t uuencode;
};

extern "C" {

/// Hands the document to an application; 0 on failure. Callers pass 1, 0 and null for the three reserved arguments.
int16_t QBLMEXECUTE(const char* path, const DetectionRecord* detection, int16_t reserved1, int16_t reserved2,
                    ModuleHandle reserved3, WindowHandle owner);

/// Asks for a target, then copies, converts or encapsulates the document into it; 0 on failure, which it has reported.
///
/// It needs no fault trap around it: QBCM runs the picture engines under one, and a crash is a failed conversion.
int16_t LMSAVEAS(ModuleHandle resources, WindowHandle owner, const char* path, const DetectionRecord* detection);

void LAUNCHOPTIONSDIALOG(WindowHandle owner, ModuleHandle resources);

/// CONVERTDOC with its progress dialog. A temporary target's buffer holds qbcm::pathBytes.
ConvertStatus LMCONVERTDOC(WindowHandle owner, const char* source, const DetectionRecord* detection,
                           const char* targetId, char* target, int16_t temporaryTarget, const char* log,
                           int16_t cancelAllowed);

/// The extended file dialog; nonzero when a file was chosen. `path` holds qblm::chosenPathBytes, `targetId`
/// qbcm::idBytes, and `filter` is a string of QBRES.
int16_t GETFILE(WindowHandle owner, ModuleHandle unused, char* path, int16_t filter, DocumentClass documentClass,
                const char* title, ConversionMode* mode, char* targetId, int16_t searchAllowed, int16_t open,
                int16_t conversionOffered, EncapsulationChoice* encapsulation);

/// Lets the user search for an application. The buffers are as for GETFILE.
SearchResult SEARCHFORCLASSAPP(DocumentClass documentClass, char* path, char* targetId, ModuleHandle unused,
                               int16_t reserved1, int16_t reserved2);

/// The search for all classes at once. It is given no place to look in, so it finds and stores nothing, and returns 0.
int16_t LMSETUP();

/// 1 when the converter profile of the class with this code ("IMG") reads the format.
int16_t TAVLINSUPPORTSSRC(FormatCode format, const char* classCode);

/// A ProfileFunction.
int16_t LMGETPROFILESTRING(ServiceRecord*, const char* section, const char* key, const char* defaultText, char* buffer,
                           int16_t bufferSize, uint16_t flags);

/// The procedures of QBLM's windows. Each window answers its own messages; WM_COMMAND presses the control it names.
/// CB_WNDPROC is given the launch dialog's list, and takes WM_KEYDOWN with the up and down arrows and Delete.
WindowProcedure FILEDICDLGPROC, SEARCHACTIVEDLGPROC, SETUPAPPDLGPROC, CUSTOMAPPDLGPROC, CMDLG_OPENDLGPROC, CB_WNDPROC,
    DDEWNDPROC, LMOPTDLGPROC;
}
