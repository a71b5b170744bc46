#pragma once

#include "include/qbcm.h"
#include "platform/module.h"

#include <string>

namespace glancer::convmgr {

/// The settings, libraries and files of the suite, as the caller's services reach them. It lasts for one call.
class Services {
public:
    /// Without a record, the default one is made around the profile function.
    Services(ServiceRecord* record, ProfileFunction profile);
    Services(const Services&) = delete;

    ServiceRecord* record() const { return m_record; }
    /// Empty when it is missing.
    std::string setting(const std::string& section, const std::string& key) const;
    Module load(const char* fileName) const;
    /// Whether the detector has found a class.
    bool detect(DetectionRecord& record) const;

    /// HOME and SERVER.
    std::vector<Path> suiteDirectories() const;
    /// In the suite's directories, along PATH, or in the working directory.
    std::optional<Path> locateFile(const Path& name) const;
    /// Never in the working directory, where a document's sender may have put one.
    std::optional<Path> locateProgram(const std::string& name) const;

private:
    std::vector<Path> searchDirectories() const;

    ServiceRecord m_default{};
    ServiceRecord* m_record;
    ProfileFunction m_profile;
};

} // namespace glancer::convmgr
