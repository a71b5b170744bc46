#include "convmgr/core/services.h"

#include "codec/errors.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/text.h"

using namespace glancer;

int16_t CMLOADLIBRARY(ServiceRecord* service, const char* fileName, ModuleHandle* module)
{
    *module = guarded<ModuleHandle>(nullptr, [&] {
        for (const Path& directory :
             convmgr::Services(service, service ? service->profile : nullptr).suiteDirectories()) {
            if (isRegularFile(Module::fileOf(directory / fileName)))
                return Module::load(directory / fileName).release();
        }
        return Module::load(fileName).release();
    });
    return *module != nullptr;
}

namespace glancer::convmgr {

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
    ModuleHandle handle = nullptr;
    if (!m_record->loadLibrary || !m_record->loadLibrary(m_record, fileName, &handle))
        return {};
    return Module(handle);
}

bool Services::detect(DetectionRecord& record) const
{
    const Module detector = load(qbad::fileName);
    auto* const entry = detector.entry<decltype(QBAUTODET)>(qbad::detectOrdinal);
    return entry && entry(&record) > DocumentClass::None;
}

std::vector<Path> Services::suiteDirectories() const
{
    std::vector<Path> directories;
    for (const char* key : {"HOME", "SERVER"}) {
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

int16_t readRegistryProfile(ServiceRecord*, const char* section, const char* key, const char* defaultText, char* buffer,
                            int16_t bufferSize, uint16_t flags)
{
    const std::string sectionKey = registry::suiteKey(section);
    const bool hasSection =
        registry::value(sectionKey) || ((flags & profile_flags::createSection) && registry::setValue(sectionKey, ""));
    const auto value = registry::value(registry::suiteKey(section, key));
    const uint16_t noDefault =
        hasSection ? profile_flags::noDefaultWithoutValue : profile_flags::noDefaultWithoutSection;
    if (bufferSize <= 0 || (!value && (flags & noDefault)))
        return 0;
    return int16_t(copyText({buffer, size_t(bufferSize)}, value.value_or(defaultText ? defaultText : "")));
}

} // namespace glancer::convmgr
