// The entries of QBCM that need no widgets.

#include "codec/errors.h"
#include "convmgr/core/manager.h"
#include "convmgr/core/profiles.h"
#include "platform/registry_profile.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace glancer;
using namespace glancer::convmgr;

namespace {

using List = std::vector<ConverterListEntry>;

// An exception during the listing ends in guarded and becomes an empty list, so callers cannot
// tell it from a suite without matching converters.
List listOf(ServiceRecord* service, ProfileFunction profile, bool wantSource, DocumentClass docClass)
{
    return guarded(List(), [&] {
        return listConverters(Services(service, profile), docClass, wantSource ? Side::Source : Side::Target);
    });
}

// Copies as much as fits and returns that number: five entries with room for three give 3. A null
// buffer gives 0 whatever the capacity, so callers need not check their allocation first.
int16_t copyList(const List& list, ConverterListEntry* buffer, size_t capacity)
{
    const size_t count = buffer ? std::min(list.size(), capacity) : 0;
    std::copy_n(list.begin(), count, buffer);
    return int16_t(count);
}

// The block comes zeroed from calloc, so it must be released with free. A count of zero gives
// null.
ConverterListEntry* allocateList(size_t count)
{
    return count ? static_cast<ConverterListEntry*>(std::calloc(count, sizeof(ConverterListEntry))) : nullptr;
}

} // namespace

// The service record, the profile function and two reserved fields are carried over from info, so
// the caller has to set them before this call; everything else is replaced by the defaults.
int16_t INITCNVINFO(ConversionInfo* info)
{
    ConversionInfo defaults = defaultConversionInfo();
    std::memcpy(defaults.reserved1, info->reserved1, sizeof info->reserved1);
    std::memcpy(defaults.reserved3, info->reserved3, sizeof info->reserved3);
    defaults.service = info->service;
    defaults.profile = info->profile;
    *info = defaults;
    return 0;
}

int16_t FREECNVINFO(ConversionInfo*)
{
    return 0;
}

int16_t GETCNVCONFIG(int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t)
{
    return 0;
}

void SETINIFILE(const char*) {}

// section is both input and output: it is overwritten when the search ends in another section, and
// must have room for qbcm::sectionBytes bytes. entry is filled in even when the converter was not
// found.
int16_t GETCNVPROFILE(ServiceRecord* service, ProfileFunction profile, const char* id, char* section,
                      ConverterProfileEntry* entry)
{
    return guarded(false, [&] {
        const ConverterSearch search = findConverter(Services(service, profile), id, section);
        if (search.section != section)
            copyText({section, qbcm::sectionBytes}, search.section);
        *entry = search.entry;
        return search.found;
    });
}

int16_t GETCNVLIST(ServiceRecord* service, ProfileFunction profile, ConverterListEntry* buffer, int16_t bufferBytes,
                   int16_t wantSource, DocumentClass docClass)
{
    // A negative size must become 0 while it is still signed; converted to size_t for the
    // division, it would give an enormous capacity.
    const size_t capacity = std::max<int>(bufferBytes, 0) / sizeof *buffer;
    return copyList(listOf(service, profile, wantSource, docClass), buffer, capacity);
}

int16_t GETCNVLISTEX(ServiceRecord* service, ProfileFunction profile, ConverterListEntry** buffer, int16_t bufferBytes,
                     int16_t wantSource, DocumentClass docClass)
{
    if (*buffer)
        return GETCNVLIST(service, profile, *buffer, bufferBytes, wantSource, docClass);
    // The block is sized by the section's nCnv and not by the list: with nCnv at 8 and three
    // converters listed, eight entries are allocated and 3 is returned. If nCnv is missing or
    // unreadable, no block is made.
    const size_t capacity = guarded<uint16_t>(0, [&] {
        const std::string count = Services(service, profile).setting(profileSection(docClass), "nCnv");
        return narrow<uint16_t>(leadingNumber(count).value_or(0));
    });
    *buffer = allocateList(capacity);
    return copyList(listOf(service, profile, wantSource, docClass), *buffer, capacity);
}

ConverterListEntry* GETCNVLISTEX2(ServiceRecord* service, ProfileFunction profile, int16_t wantSource,
                                  DocumentClass docClass, int16_t* count)
{
    const List list = listOf(service, profile, wantSource, docClass);
    // Sized by the list itself, so no entry is cut off for want of room.
    ConverterListEntry* block = allocateList(list.size());
    *count = copyList(list, block, list.size());
    return block;
}

int16_t GETFILEFORMAT(ServiceRecord* service, ProfileFunction profile, DetectionRecord* record)
{
    return guarded(false, [&] { return Services(service, profile).detect(*record); });
}

int16_t CNV2DF(const char* sourcePath, const char* targetPath)
{
    guarded(ConvertStatus::Failed, [&] {
        // The request takes a writable target path, so it gets a copy and the caller's const
        // string stays untouched.
        std::string target = targetPath;
        ConvertRequest request{
            .sourcePath = sourcePath, .targetId = "df", .targetPath = target.data(), .profile = readRegistryProfile};
        return Manager::instance().convertDocument(request);
    });
    return 0;
}

void ABORTPROCESS()
{
    Manager::instance().abort();
}

int16_t REQUESTCLEANUP()
{
    Manager::instance().cleanUp();
    return 0;
}

intptr_t HOSTWNDPROC(WindowHandle, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // Messages that arrive while no translation is at work are dropped.
    if (Translation* translation = Manager::instance().translation())
        translation->receive({message, wParam, lParam});
    return 0;
}

intptr_t CMQUEUEWNDPROC(WindowHandle, uint32_t message, uintptr_t, intptr_t)
{
    if (message == qbcm::timerMessage)
        Manager::instance().queue().tick();
    return 0;
}

intptr_t DISTILLERWNDPROC(WindowHandle, uint32_t, uintptr_t, intptr_t)
{
    return 0;
}
