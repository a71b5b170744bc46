/*
 * Reaches the suite's settings, libraries and files through a caller's service record, or through
 * a default one built around the profile function. Libraries go through the record's loadLibrary,
 * which in the default record is CMLOADLIBRARY; that in turn makes a Services of its own to learn
 * the suite's directories. File and program searches try these directories first and then the
 * search path.
 */
#include "convmgr/core/services.h"

#include "codec/errors.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/suite.h"
#include "platform/text.h"

using namespace glancer;

int16_t CMLOADLIBRARY(ServiceRecord* service, const char* fileName, ModuleHandle* module)
{
    *module = guarded<ModuleHandle>(nullptr, [&] {
        for (const Path& directory :
             convmgr::Services(service, service ? service->profile : nullptr).suiteDirectories()) {
            // The first directory that has the file decides: if loading fails there, no other
            // place is tried.
            if (isRegularFile(Module::fileOf(directory / fileName)))
                return Module::load(directory / fileName).release();
        }
        return Module::load(fileName).release();
    });
    return *module != nullptr;
}

namespace glancer::convmgr {

// m_record may point to this object's own m_default, so a copy would refer to the object it was
// copied from.
Services::Services(ServiceRecord* record, ProfileFunction profile)
    : m_default{.loadLibrary = CMLOADLIBRARY, .profile = profile}
    , m_record(record ? record : &m_default)
    , m_profile(profile)
{
}

std::string Services::setting(const std::string& section, const std::string& key) const
{
    char text[qbcm::pathBytes] = {};
    if (!m_profile
        || !m_profile(m_record, section.c_str(), key.c_str(), "", text, sizeof text, profile_flags::upperCaseRoot))
        return {};
    return std::string(fieldText(text));
}

Module Services::load(const char* fileName) const
{
    return m_record->loadLibrary ? loadServiceModule(m_record, fileName) : Module();
}

bool Services::detect(DetectionRecord& record) const
{
    const Module detector = load(qbad::fileName);
    // detector must outlive the call of entry, which is code inside that library.
    auto* const entry = detector.entry<decltype(QBAUTODET)>(qbad::detectOrdinal);
    return entry && entry(&record) > DocumentClass::None;
}

std::vector<Path> Services::suiteDirectories() const
{
    std::vector<Path> directories;
    for (const char* key : {"HOME", "SERVER"}) {
        // An empty directory joined with a name gives the bare name, which would be looked up in
        // the working directory.
        if (const std::string directory = setting("General", key); !directory.empty())
            directories.emplace_back(directory);
    }
    return directories;
}

std::vector<Path> Services::searchDirectories() const
{
    std::vector<Path> directories = suiteDirectories();
    std::ranges::copy(searchPath(), std::back_inserter(directories));
    return directories;
}

std::optional<Path> Services::locateFile(const Path& name) const
{
    for (const Path& directory : searchDirectories()) {
        if (isRegularFile(directory / name))
            return directory / name;
    }
    return isRegularFile(name) ? std::optional(std::filesystem::absolute(name)) : std::nullopt;
}

std::optional<Path> Services::locateProgram(const std::string& name) const
{
    for (const Path& directory : searchDirectories()) {
        if (auto program = findProgram(directory / name))
            return program;
    }
    return std::nullopt;
}

} // namespace glancer::convmgr
