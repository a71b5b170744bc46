// A document management system in which every document is the file "managed" in the home directory.

#include "viewer/core/odma.h"
#include "viewer/tests/doubles.h"

#include <cstring>

using namespace glancer::test;
using odma::Handle;

extern "C" {

int16_t enrol(Handle* handle, uint16_t version, const char* application, WindowHandle, void*)
{
    noteCall("register {} {}", version, application);
    *handle = 77;
    // The handle is set whatever the answer is, so a failed registration leaves 77 behind too.
    return answerOf("register");
}

void leave(Handle handle)
{
    noteCall("unregister {}", handle);
}

int16_t selectDocument(Handle, char* id, uint32_t*)
{
    // The id is filled in even when the answer reports a failure.
    std::strcpy(id, "::chosen");
    return answerOf("select");
}

int16_t openDocument(Handle, uint32_t flags, const char* id, char* location)
{
    noteCall("open {} {}", flags, id);
    std::strcpy(location, homeFile("managed").c_str());
    // The location names the same file for any id, and it is written whatever the answer is.
    return answerOf("open");
}

int16_t closeDocument(Handle, const char* id, int32_t activeTime, int32_t pagesPrinted, void*, uint16_t)
{
    noteCall("close {} {} {}", id, activeTime, pagesPrinted);
    return answerOf("close");
}

int16_t newDocument(Handle, char* id, uint32_t, const char* format, const char*)
{
    noteCall("new {}", format);
    std::strcpy(id, "::new");
    return 0;
}

int16_t saveDocumentAs(Handle, const char* id, char*, const char* format, void*, void*)
{
    // The format may be null, which cannot be formatted as a string and is logged as "-".
    noteCall("save as {} {}", id, format ? format : "-");
    return 0;
}

int16_t activateDocument(Handle, uint16_t action, const char* id)
{
    noteCall("activate {} {}", action, id);
    return 0;
}

int16_t describeDocument(Handle, const char*, uint16_t item, char* text, uint16_t room)
{
    // The text carries the number, so item 3 reads "Item 3" and a test can tell which item was
    // asked for. The room goes along as the size of the buffer.
    glancer::copyText({text, room}, fmt::format("Item {}", item));
    return 0;
}
}
