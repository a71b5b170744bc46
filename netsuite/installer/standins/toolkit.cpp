/*
 * Answers a setup script's toolkit calls from the one session, whose symbols, lists, copy list and
 * hooks they share. Text goes back through deliver, and an unknown symbol or item reads as empty
 * text.
 */
#include "netsuite/installer/standins/session.h"
#include "platform/files.h"

#include <cstdio>
#include <unistd.h>

using namespace glancer;
using namespace glancer::installer;

int32_t CBGETSYMBOLVALUE(const char* symbol, char* buffer, int32_t size)
{
    const auto found = session().symbols.find(symbol);
    return deliver(found == session().symbols.end() ? "" : found->second, buffer, size);
}

int32_t CBGETLISTITEM(const char* list, uint16_t index, char* buffer, int32_t size)
{
    // Items count from 1: index 3 reads element 2. The test comes first because indexing lists by
    // an unknown name would add an empty list.
    const bool exists = index >= 1 && index <= USGETLISTLENGTH(list);
    return deliver(exists ? session().lists[list][index - 1] : "", buffer, size);
}

uint16_t USGETLISTLENGTH(const char* list)
{
    const auto found = session().lists.find(list);
    return found == session().lists.end() ? 0 : uint16_t(std::min<size_t>(found->second.size(), UINT16_MAX));
}

int16_t DOMSGBOX(const char* text, const char* caption, setup::BoxStyle style)
{
    if (session().hooks.messageBox)
        return session().hooks.messageBox(text, caption, style);
    std::fprintf(stderr, "%s\n", text);
    return setup::AnswerOk;
}

int16_t FISDIRWRITABLE(const char* directory)
{
    Path existing = session().systemPath(directory);
    std::error_code error;
    // Climbs to the nearest ancestor that exists, so a directory yet to be created is judged by
    // where it would go.
    while (existing.has_relative_path() && !std::filesystem::exists(existing, error) && !error)
        existing = existing.parent_path();
    return isDirectory(existing) && ::access(existing.c_str(), W_OK | X_OK) == 0;
}

void RESETCOPYLIST()
{
    session().copyList.clear();
}

WindowHandle HWNDFRAME()
{
    return session().frame;
}

void REACTIVATESETUPSCRIPT()
{
    if (session().hooks.reactivate)
        session().hooks.reactivate();
}
