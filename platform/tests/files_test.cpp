#include "tests/support/support.h"

#include "platform/process.h"
#include "platform/text.h"

#include <fmt/format.h>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace glancer::test {
namespace {

using std::filesystem::perms;
using testing::ElementsAre;

TEST(PendingFile, ReplacesTheTargetOnlyWhenCommitted)
{
    const Path target = makeFile("target", "old");
    std::filesystem::permissions(target, perms(0640));
    std::filesystem::create_symlink("target", "link");

    makeFile(PendingFile::create("link")->path(), "abandoned");
    EXPECT_EQ(textOf(target), "old");

    ASSERT_TRUE(writeFile("link", "new"));
    EXPECT_EQ(textOf(target), "new");
    EXPECT_TRUE(std::filesystem::is_symlink("link"));
    EXPECT_EQ(std::filesystem::status(target).permissions(), perms(0640));
    EXPECT_THAT(filesIn("."), ElementsAre("link", "target"));
}

TEST(PendingFile, ADraftHasNoNameThatOutlivesAKilledWriter)
{
    const Path target = makeFile("target", "old");
    const pid_t writer = ::fork();
    if (writer == 0) {
        const auto replacing = PendingFile::create("target"), adding = PendingFile::create("new");
        makeFile(replacing->path(), "unfinished");
        makeFile(adding->path(), "unfinished");
        // As a killed writer, which commits nothing and removes nothing.
        ::_exit(filesIn(".") == std::vector<std::string>{"target"} ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_EQ(status, 0);
    EXPECT_THAT(filesIn("."), ElementsAre("target"));
    EXPECT_EQ(textOf(target), "old");

    for (const char* name : {"target", "new"}) {
        auto pending = PendingFile::create(name);
        makeFile(pending->path(), name);
        ASSERT_TRUE(pending->commit());
    }
    EXPECT_THAT(filesIn("."), ElementsAre("new", "target"));
    EXPECT_EQ(textOf("target"), "target");
    EXPECT_EQ(textOf("new"), "new");
}

/// The mark of a process that has just ended.
std::string endedOwnersMark()
{
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(FileDescriptor(ends[1]).writeAll(ownerMark()) ? 0 : 1);
    ::close(ends[1]);
    ::waitpid(child, nullptr, 0);
    const FileDescriptor reading(ends[0]);
    std::string mark(100, '\0');
    mark.resize(std::max<ssize_t>(0, ::read(reading.get(), mark.data(), mark.size())));
    return mark;
}

TEST(PendingFile, TheNextWriterInAFolderRemovesTheDraftsOfWritersThatAreGone)
{
    const std::string self = ownerMark(), ended = endedOwnersMark();
    const auto ownFields = split(self, '.'), endedFields = split(ended, '.');
    ASSERT_EQ(ownFields.size(), 3u);
    ASSERT_EQ(endedFields.size(), 3u);
    const std::string reused = fmt::format("{}.{}1.{}", ownFields[0], ownFields[1], ownFields[2]);
    const std::string elsewhere = fmt::format("{}.{}.0123456789abcdef", endedFields[0], endedFields[1]);
    const struct {
        std::string name;
        bool removed;
    } drafts[] = {
        {".glancer." + ended + "-0badf00d", true},
        {".glancer." + reused + "-0badf00d", true}, // the id is now another process's
        {".glancer." + self + "-0badf00d", false},
        {".glancer." + elsewhere + "-0badf00d", false}, // another machine's, or namespace's, where the file is shared
        {".glancer0badf00d", false},                    // nobody can tell whose
        {".glancer." + ended + "-0badf00d~", false},    // another program's backup of one
        {"GLL." + ended + "-0badf00d", false},          // not a draft, and so not a writer's business
    };
    const Path folder = "new folder"; // where this process has written nothing yet
    std::filesystem::create_directory(folder);
    std::vector<std::string> kept{"target"};
    for (const auto& draft : drafts) {
        std::ofstream(folder / draft.name) << "draft"; // as its writer left it, without a write of this process there
        if (!draft.removed)
            kept.push_back(draft.name);
    }
    if (::geteuid() == 0) {
        const std::string othersDraft = ".glancer." + ended + "-feedface";
        std::ofstream(folder / othersDraft) << "draft";
        ASSERT_EQ(::chown((folder / othersDraft).c_str(), 12345, 12345), 0);
        kept.push_back(othersDraft);
    }
    ASSERT_TRUE(writeFile(folder / "target", "new"));
    EXPECT_THAT(filesIn(folder), testing::UnorderedElementsAreArray(kept));
}

TEST(PendingFile, AFullDiskIsAFailureThatKeepsTheTarget)
{
    const Path target = makeFile("target", "old");
    {
        const FullDisk full(10);
        EXPECT_FALSE(writeFile(target, std::string(11, 'x')));
    }
    EXPECT_FALSE(writeFile("/dev/full", "x"));
    EXPECT_EQ(textOf(target), "old");
    EXPECT_THAT(filesIn("."), ElementsAre("target"));
}

TEST(Temporary, IsPrivateAndGoesAway)
{
    {
        const Path file = Temporary::file("GLT", ".wmf")->release();
        EXPECT_THAT(file.filename().native(),
                    testing::MatchesRegex(fmt::format(R"(GLT\.{}-......\.wmf)", ownerMark())));
        EXPECT_EQ(std::filesystem::status(file).permissions(), perms(0600));
        std::filesystem::remove(file);

        const auto directory = Temporary::directory("GLT");
        makeFile(directory->path() / "inside", "x");
    }
    EXPECT_THAT(filesIn(temporaryDirectory()), ElementsAre());

    const auto unnamed = Temporary::unnamedFile("GLT");
    makeFile(unnamed->path(), "work");
    EXPECT_EQ(textOf(unnamed->path()), "work");
    EXPECT_THAT(filesIn(temporaryDirectory()), ElementsAre());
}

TEST(Files, OnlyRegularOnesAreRead)
{
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    for (const char* name : {"fifo", ".", "missing"})
        EXPECT_FALSE(readFile(name)) << name;
}

} // namespace
} // namespace glancer::test
