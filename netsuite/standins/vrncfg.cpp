/*
 * Reads the suite's settings file through four functions that share one open file. CfgOpen()
 * parses it, CfgFindSection() picks a section and CfgGetEntry() reads from that section, so they
 * have to be called in this order. Without an open file the later calls return 0.
 */
#include "include/vrncfg.h"

#include "include/ranzaapi.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/text.h"

#include <algorithm>

using namespace glancer;

namespace {

struct OpenFile {
    Profile profile;
    std::vector<Profile::Entry> section;
    size_t nextEntry = 0;
};

std::optional<OpenFile> openFile;

Path suiteFile()
{
    const char* named = std::getenv(ranzaapi::configurationVariable);
    return named && *named ? named : settingsDirectory() / vrncfg::suiteFileName;
}

} // namespace

int16_t CfgOpen(const char* fileName, uint16_t)
{
    // A failed open leaves nothing open, not the previous file.
    openFile.reset();
    if (const auto text = readFile(fileName ? Path(fileName) : suiteFile()))
        openFile = OpenFile{Profile(*text)};
    return openFile.has_value();
}

int16_t CfgClose(uint16_t)
{
    return std::exchange(openFile, std::nullopt).has_value();
}

int16_t CfgFindSection(const char* name, const char* secondWord, const char* thirdWord, uint16_t)
{
    if (!openFile)
        return 0;
    // Cleared before the search, so that after a failed one no entry of the earlier section turns
    // up.
    openFile->section.clear();
    openFile->nextEntry = 0;

    std::string wanted;
    for (const char* word : {name, secondWord, thirdWord})
        wanted.append(word ? word : "").append(" ");
    for (const std::string& heading : openFile->profile.sections()) {
        if (std::ranges::equal(words(heading), words(wanted), equalsIgnoringCase)) {
            openFile->section = openFile->profile.entries(heading);
            return 1;
        }
    }
    return 0;
}

int16_t CfgGetEntry(char* key, int16_t index, char* value, uint16_t size, uint16_t flags)
{
    if (!openFile)
        return 0;
    // In this mode the key is an output too, so its buffer needs room for as many characters as
    // that of the value.
    if (flags & vrncfg::nextEntry) {
        if (openFile->nextEntry == openFile->section.size())
            return 0;
        const Profile::Entry& entry = openFile->section[openFile->nextEntry++];
        copyText({key, size}, entry.key);
        copyText({value, size}, entry.value);
        return 1;
    }
    int seen = 0;
    for (const Profile::Entry& entry : openFile->section) {
        // The count grows on a matching key alone: index 1 passes over interface=eth0 and mtu=1500
        // and finds Interface=ppp0.
        if (equalsIgnoringCase(entry.key, key) && seen++ == index) {
            copyText({value, size}, entry.value);
            return 1;
        }
    }
    return 0;
}
