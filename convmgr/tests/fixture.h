/*
 * Gives tests a suite installation made of files in the working directory and settings in the
 * registry. The constructor builds it before each test; infoFor and requestFor then describe a
 * conversion as a ConversionInfo or a ConvertRequest, both with the registry as profile. The
 * destructor checks that the test left no temporary files and that the processes noted in
 * "started" have ended.
 */
#pragma once

#include "convmgr/core/manager.h"
#include "platform/registry.h"
#include "platform/registry_profile.h"
#include "platform/text.h"
#include "tests/support/support.h"

namespace glancer::test {

using namespace convmgr;

/// Enters the converters under the keys 0, 1 and so on.
inline void setProfile(const std::string& section, const std::vector<std::string>& entries)
{
    std::string keys;
    for (size_t key = 0; key < entries.size(); ++key) {
        // Two entries give the list "0 , 1 , absent" and an nCnv of 2, so the list names one
        // converter that has no entry.
        keys += std::to_string(key) + " , ";
        registry::setValue(registry::suiteKey(section, std::to_string(key)), entries[key]);
    }
    registry::setValue(registry::suiteKey(section, "All_IDs"), keys + "absent");
    registry::setValue(registry::suiteKey(section, "nCnv"), std::to_string(entries.size()));
}

/// HOME holds the doubles of the translators and of the raster engine; everything else comes from SERVER. The working
/// directory has a "source", and a "target" that holds "old".
class Installation : public testing::Test {
protected:
    Installation()
    {
        std::filesystem::create_directory(home);
        registry::setValue(registry::suiteKey("General", "HOME"), home.native());
        // Not each of these converters gets a program in home below: neq and zz have none there.
        setProfile("WPCnv", {"First,aa,aaa,2,0,1,1", "Second,bb,bbb,30,0,1,1", "Word,wo,w6,2,0,1,0",
                             "Exchange,neq,neq,30,0,1,1", "Gone,gone,gone,2,0,1,1", "Mute,mute,mute,2,0,1,1",
                             "Broken,bad,bad,2,0,1,1", "Absent,zz,zz,2,0,1,1"});
        for (const char* name :
             {"aasw", "aatw", "bbsw", "bbtw", "vvsw", "vvtw", "wosw", "gonesw", "mutesw", "aaasrcqb", "bbtrgqb"})
            std::filesystem::create_symlink(doublePath("translator_double"), home / name);
        // badsw passes for a program by its permissions, but its content is plain text.
        std::filesystem::permissions(makeFile(home / "badsw", "no program"), std::filesystem::perms::owner_all);
        std::filesystem::create_symlink(doublePath("picture_engine_double.so"), home / "qbraster.so");
        makeFile(source, "text");
        makeFile(target, "old");
    }

    ~Installation() override
    {
        EXPECT_THAT(filesIn(temporaryDirectory()), testing::IsEmpty());
        for (const int64_t process : leadingNumbers(textOf("started")))
            EXPECT_FALSE(isRunning(pid_t(process)));
    }

    ConversionInfo infoFor(const char* from, const char* to) const
    {
        ConversionInfo info = defaultConversionInfo();
        copyText(info.sourceId, from);
        copyText(info.targetId, to);
        copyText(info.sourcePath, source.native());
        copyText(info.targetPath, target);
        copyText(info.logPath, "log");
        info.overwriteTarget = info.newLog = true;
        info.profile = readRegistryProfile;
        return info;
    }

    // The request points into this fixture, at source, target and m_detection, and must not
    // outlive it. A second call rewrites m_detection and so changes what an earlier request refers
    // to. The string behind to must live as long as the request.
    ConvertRequest requestFor(DocumentClass documentClass, const char* from, const char* to)
    {
        m_detection = {.documentClass = documentClass, .formatCode = FormatCode::Gif};
        copyText(m_detection.shortCode, from);
        return {.sourcePath = source.c_str(),
                .detection = &m_detection,
                .targetId = to,
                .targetPath = target,
                .logPath = "log",
                .profile = readRegistryProfile};
    }

    const Path home = std::filesystem::absolute("home");
    const Path source = std::filesystem::absolute("source");
    // An array, since a ConvertRequest takes a writable path. It is relative, unlike source, so
    // resolving it is left to the code under test.
    char target[qbcm::pathBytes] = "target";

private:
    DetectionRecord m_detection{};
};

} // namespace glancer::test
