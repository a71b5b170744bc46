#include "tests/support/support.h"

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
        EXPECT_THAT(file.filename().native(), testing::MatchesRegex(R"(GLT......\.wmf)"));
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
