// The options dialog, the launch manager, the helper library and some converters in one: their ordinals differ.

#include "include/detection.h"
#include "include/glpref.h"
#include "include/qblm.h"
#include "viewer/tests/doubles.h"

#include <csignal>
#include <sys/resource.h>

using namespace glancer;
using namespace glancer::test;

extern "C" {

OptionsResult GLANCEROPTIONS(WindowHandle, ViewerOptions* options, const char* viewerName, ModuleHandle)
{
    // Noted before the change: a call with a zoom of 100 is logged as zoom=100 and hands back 101
    // in the same record, so a test can see whether the caller took the new values over.
    noteCall("options {} zoom={} confirm={}", viewerName ? viewerName : "-", options->wpZoomPercent,
             options->confirmDelete);
    ++options->wpZoomPercent;
    options->confirmDelete = 0;
    return OptionsResult(answerOf("options"));
}

int16_t QBLMEXECUTE(const char* path, const DetectionRecord* detection, int16_t, int16_t, ModuleHandle, WindowHandle)
{
    noteCall("launch {} {}", Path(path).filename().native(), int(detection->formatCode));
    return answerOf("launch");
}

int16_t LMSAVEAS(ModuleHandle, WindowHandle, const char* path, const DetectionRecord* detection)
{
    noteCall("save {} {}", isRegularFile(path) ? "existing" : "missing", int(detection->formatCode));
    return 1;
}

void LAUNCHOPTIONSDIALOG(WindowHandle, ModuleHandle)
{
    noteCall("launch options");
}

int16_t offerFile(WindowHandle, DetectionRecord* record, int16_t)
{
    // Without this answer the file stays as it is. With it, the file named in the record is
    // overwritten in place.
    if (answerOf("fly rewrites"))
        writeFile(record->fileName, letter);
    return 0;
}

// Returns 0 for success: the chain stops at the first step that fails, and its false becomes 1.
// The one byte is read only to prove that the stream delivers something.
int16_t streamToLetter(IoObject* source, const char* target)
{
    char first = 0;
    return !(source->open(source) && source->read(source, &first, 1) == 1 && writeFile(target, letter));
}

int16_t pathToLetter(const char* source, const char* target)
{
    // An existing target counts as a failure too, so the caller has to pass a name that is still
    // free.
    return !(isRegularFile(source) && !isRegularFile(target) && writeFile(target, letter));
}

int16_t pathToPage(const char*, const char* target)
{
    return !writeFile(target, webPage);
}

int16_t refuse(const void*, const char* target)
{
    // A successful write gives true, that is 1, which means failure here: a partial target stays
    // behind for the caller to deal with.
    return writeFile(target, "half");
}

int16_t writeNothing(const void*, const char*)
{
    // Reports success although there is no target.
    return 0;
}

int16_t crash(const void*, const char* target)
{
    writeFile(target, "half");
    Temporary::file("work")->release();
    const rlimit noCore{};
    ::setrlimit(RLIMIT_CORE, &noCore);
    // The default action ends the process even if a handler was installed before.
    std::signal(SIGSEGV, SIG_DFL);
    return int16_t(std::raise(SIGSEGV));
}
}
