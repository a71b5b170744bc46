/*
 * Reads the suite's settings from the registry and turns their text into numbers, class codes,
 * converter facts and known applications. All reading in the namespace goes through setting, so a
 * missing value is an empty string from there on. The two functions at the end offer the same
 * knowledge under plain C types.
 */
#include "launch/core/settings.h"

#include "platform/registry.h"
#include "platform/registry_profile.h"
#include "platform/text.h"

#include <algorithm>
#include <fmt/core.h>

namespace glancer::launch {

namespace {
constexpr std::string_view knownSection = "LaunchManager\\ResourceHunterApplications";
constexpr int mostKnownApplications = 20;
} // namespace

std::string setting(std::string_view section, std::string_view key)
{
    return registry::value(registry::suiteKey(section, key)).value_or("");
}

int numericSetting(std::string_view section, std::string_view key)
{
    // Kept within 16 bits: 70000 gives 32767, and a value without a number gives 0.
    return int(std::clamp<int64_t>(leadingNumber(setting(section, key)).value_or(0), INT16_MIN, INT16_MAX));
}

void storeSetting(std::string_view section, std::string_view key, std::string_view value)
{
    registry::setValue(registry::suiteKey(section, key), value);
}

std::string classCode(DocumentClass documentClass)
{
    constexpr const char* codes[] = {"", "WP", "SS", "DB", "IMG", "GFX", "PG"};
    // The class number is the index. Class 0 and numbers beyond the table give an empty code.
    return size_t(documentClass) < std::size(codes) ? codes[size_t(documentClass)] : "";
}

std::string fileType(const DetectionRecord& detection)
{
    return fmt::format("{}.{}", int(detection.formatCode), int(detection.documentClass));
}

std::string converterId(std::string_view text)
{
    // One byte fewer than idBytes, which leaves room for a terminating zero.
    return std::string(text.substr(0, qbcm::idBytes - 1));
}

bool kitReads(FormatCode format, std::string_view classCode)
{
    // Counted from 0, so this is the sixth field. "a,b,c,d,e,1" means that the format can be read,
    // while a 0 there, or an entry with fewer fields, means that it cannot.
    constexpr size_t sourceField = 5;
    const std::string entry = setting(fmt::format("{}cnv", classCode), std::to_string(int(format)));
    const auto fields = split(entry, ',');
    return fields.size() > sourceField && !trimmed(fields[sourceField]).starts_with('0');
}

bool kitReads(const DetectionRecord& detection)
{
    constexpr int binaryCgm = 6;
    // Any other kind of CGM is refused before the registry is asked.
    return (detection.formatCode != FormatCode::Cgm || detection.subKind == binaryCgm)
           && kitReads(detection.formatCode, classCode(detection.documentClass));
}

KnownApplication KnownApplication::read(DocumentClass documentClass, int index)
{
    const std::string code = classCode(documentClass);
    KnownApplication known{index};

    // The form is program, blank, description, @ and target id. "edit Text Editor@RTF" gives the
    // program edit, the description "Text Editor" and the default target RTF. Without an @ the
    // whole entry is names, and without a blank the description is empty.
    const std::string entry = setting(knownSection, fmt::format("{}_app{}", code, index));
    const size_t at = entry.find('@');
    const std::string_view names = std::string_view(entry).substr(0, at);
    known.program = names.substr(0, names.find(' '));
    known.description = trimmed(names.substr(known.program.size()));
    if (at != entry.npos)
        known.defaultTargetId = converterId(entry.substr(at + 1));

    // The first word is the target id, and the numbers after it are formats: "RTF 3" gives RTF and
    // format 3. A missing value leaves the id empty, and then reads accepts every format.
    const std::string formats = setting(knownSection, fmt::format("{}_App{}TrgFormat", code, index));
    const std::string target = formats.substr(0, formats.find(' '));
    known.targetId = converterId(target);
    known.formats = leadingNumbers(formats.substr(target.size()));
    return known;
}

bool KnownApplication::reads(FormatCode format) const
{
    return targetId.empty() || std::ranges::count(formats, int(format));
}

std::vector<KnownApplication> knownApplications(DocumentClass documentClass)
{
    const int count = numericSetting(knownSection, fmt::format("n{}_apps", classCode(documentClass)));
    std::vector<KnownApplication> all;
    // A negative count would become a huge size and make reserve throw, so it is raised to 0. The
    // loop below does not run for it either.
    all.reserve(std::clamp(count, 0, mostKnownApplications));
    for (int index = 0; index < std::min(count, mostKnownApplications); ++index)
        all.push_back(KnownApplication::read(documentClass, index));
    return all;
}

std::optional<KnownApplication> findKnown(DocumentClass documentClass, const Path& program, LetterCase letterCase)
{
    const std::string name = program.filename();
    for (const KnownApplication& known : knownApplications(documentClass)) {
        // The first match wins, which is the one with the lowest index.
        if (letterCase == LetterCase::Ignored ? equalsIgnoringCase(known.program, name) : known.program == name)
            return known;
    }
    return std::nullopt;
}

} // namespace glancer::launch

int16_t TAVLINSUPPORTSSRC(FormatCode format, const char* classCode)
{
    // The null check must come first, since a string_view cannot be made from a null pointer.
    return classCode && glancer::launch::kitReads(format, classCode);
}

// Session::convert and Session::targetConverters pass this to the converter library, which reads
// its settings through it.
int16_t LMGETPROFILESTRING(ServiceRecord* service, const char* section, const char* key, const char* defaultText,
                           char* buffer, int16_t bufferSize, uint16_t flags)
{
    // Here the default stands in for whatever is missing, whatever the other flags say.
    return glancer::readRegistryProfile(service, section, key, defaultText, buffer, bufferSize,
                                        flags & profile_flags::createSection);
}
