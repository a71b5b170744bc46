/*
 * Looks up a suite key in the registry and copies its value, or the caller's default, into a fixed
 * buffer.
 */
#include "platform/registry_profile.h"

#include "platform/registry.h"
#include "platform/text.h"

namespace glancer {

int16_t readRegistryProfile(ServiceRecord*, const char* section, const char* key, const char* defaultText, char* buffer,
                            int16_t bufferSize, uint16_t flags)
{
    const std::string sectionKey = registry::suiteKey(section);
    const bool hasSection =
        registry::value(sectionKey) || ((flags & profile_flags::createSection) && registry::setValue(sectionKey, ""));
    const auto value = registry::value(registry::suiteKey(section, key));
    // Which flag forbids the default depends on whether the section exists, and one just created
    // counts as existing.
    const uint16_t noDefault =
        hasSection ? profile_flags::noDefaultWithoutValue : profile_flags::noDefaultWithoutSection;
    // The buffer is left untouched here. A negative size must not reach the cast below, which
    // would make it huge.
    if (bufferSize <= 0 || (!value && (flags & noDefault)))
        return 0;
    return int16_t(copyText({buffer, size_t(bufferSize)}, value.value_or(defaultText ? defaultText : "")));
}

} // namespace glancer
