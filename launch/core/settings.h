#pragma once

// What the registry says about document classes, their well-known applications and their converters.

#include "include/qblm.h"
#include "platform/paths.h"

#include <string>

namespace glancer::launch {

constexpr std::string_view generalSection = "LaunchManager\\General";
constexpr std::string_view saveSection = "SaveAs";

/// A missing value is empty, or 0.
std::string setting(std::string_view section, std::string_view key);
int numericSetting(std::string_view section, std::string_view key);
void storeSetting(std::string_view section, std::string_view key, std::string_view value);

/// Only classes 1 to 6 have a code, and with it applications and converters. Empty for the others.
std::string classCode(DocumentClass documentClass);
/// "25.4": how the registry names a format together with its class.
std::string fileType(const DetectionRecord& detection);
std::string converterId(std::string_view text);

bool kitReads(FormatCode format, std::string_view classCode);
/// As above, but of CGM files only the binary ones.
bool kitReads(const DetectionRecord& detection);

struct KnownApplication {
    int index = 0;
    std::string program; ///< its file name
    std::string description;
    std::string defaultTargetId; ///< counts while it is the default application of its class
    std::string targetId;        ///< empty when it reads whatever it is given
    std::vector<int64_t> formats;

    static KnownApplication read(DocumentClass documentClass, int index);

    bool reads(FormatCode format) const;
};

enum class LetterCase { Matters, Ignored };

/// The most wanted comes first.
std::vector<KnownApplication> knownApplications(DocumentClass documentClass);
std::optional<KnownApplication> findKnown(DocumentClass documentClass, const Path& program, LetterCase letterCase);

} // namespace glancer::launch
