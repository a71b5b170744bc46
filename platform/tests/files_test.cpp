#include "tests/support/support.h"

#include "platform/process.h"
#include "platform/text.h"

#include <chrono>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <fmt/format.h>
#include <fstream>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <optional>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace glancer::test {
namespace {

using std::filesystem::perms;
using testing::ElementsAre;

/// From here on, this process's calls of this kind fail as on a disk that loses what it is given.
bool failOnTheDisk(long call)
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, uint32_t(call), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EIO),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{.len = std::size(filter), .filter = filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
           && ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

struct Ending {
    int status;
    std::chrono::microseconds after; ///< the work began: to its end, or to the kill
};

/// How a child that does this work ends, if it is not killed that long after the work began.
Ending endOfChild(const std::function<int()>& work, std::optional<std::chrono::microseconds> killAfter = {})
{
    int began[2];
    if (::pipe(began) != 0)
        return {-1, {}};
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(::write(began[1], "", 1) == 1 ? work() : 3);
    ::close(began[1]);
    char mark = 0;
    const bool working = ::read(began[0], &mark, 1) == 1;
    ::close(began[0]);
    const auto start = std::chrono::steady_clock::now();
    if (killAfter) {
        std::this_thread::sleep_for(*killAfter);
        ::kill(child, SIGKILL);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    return {working ? status : -1,
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)};
}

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

TEST(PendingFile, ReplacesAFileOnlyOnceItIsOnTheDisk)
{
    // The last flush syncs the whole file, the ones while the draft is being written only its data.
    struct Case {
        const char* name;
        long failing;
        const char* target;
        size_t size;
        bool commits;
    };
    constexpr size_t big = 8 << 20;
    constexpr Case cases[] = {
        {"a new file, which waits for no flush", SYS_fsync, "new", 10, true},
        {"a new file, big enough to flush while written", SYS_fdatasync, "new", big, true},
        {"a file that replaces one, whose last flush fails", SYS_fsync, "target", 10, false},
        {"a file that replaces one, whose flush fails while it is written", SYS_fdatasync, "target", big, false},
    };
    for (const Case& test : cases) {
        makeFile("target", "old");
        std::filesystem::remove("new");
        const auto write = [&test] {
            if (!failOnTheDisk(test.failing))
                return 2;
            auto pending = PendingFile::create(test.target);
            FileDescriptor file(::open(pending->path().c_str(), O_WRONLY | O_CLOEXEC));
            const bool written = file.writeAll(std::string(test.size, 'x')) && file.close();
            // Time enough to flush what was written.
            if (test.size == big)
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            return written && pending->commit() ? 0 : 1;
        };
        const int status = endOfChild(write).status;
        ASSERT_NE(status, W_EXITCODE(2, 0)) << "no filter of calls can be set here";
        EXPECT_EQ(status, W_EXITCODE(test.commits ? 0 : 1, 0)) << test.name;
        EXPECT_TRUE(textOf("target") == "old") << test.name;
        EXPECT_EQ(std::filesystem::exists("new"), test.commits) << test.name;
    }
}

/// Bytes of a file that its cache holds and the disk does not have yet, or nothing where the kernel cannot tell.
std::optional<uint64_t> unwrittenBytes(const FileDescriptor& file)
{
    constexpr long cacheStatusCall = 451; // cachestat, which the C library does not name yet
    struct {
        uint64_t offset = 0, length = 0; // to the end
    } range;
    struct {
        uint64_t cached, dirty, writeback, evicted, recentlyEvicted;
    } pages{};
    if (::syscall(cacheStatusCall, file.get(), &range, &pages, 0) != 0)
        return std::nullopt;
    return (pages.dirty + pages.writeback) * uint64_t(::sysconf(_SC_PAGESIZE));
}

TEST(PendingFile, SendsADraftToTheDiskWhileItIsWrittenFromItsEnd)
{
    // A writer may put a file's last part down first, so that the draft has its whole size at once.
    constexpr size_t piece = 1 << 20, pieces = 8;
    makeFile("target", "old");
    auto pending = PendingFile::create("target");
    const FileDescriptor file(::open(pending->path().c_str(), O_WRONLY | O_CLOEXEC));
    const std::string bytes(piece, 'x');
    for (size_t at = pieces; at-- > 0;) {
        ASSERT_EQ(::pwrite(file.get(), bytes.data(), piece, off_t(at * piece)), ssize_t(piece));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto unwritten = unwrittenBytes(file);
    if (!unwritten)
        GTEST_SKIP() << "the kernel does not tell what its cache holds";
    EXPECT_LT(*unwritten, 4 * piece) << "of " << pieces * piece << " bytes";
    ASSERT_TRUE(pending->commit());
    EXPECT_EQ(std::filesystem::file_size("target"), pieces * piece);
}

TEST(PendingFile, AKilledWriterLeavesTheOldFileOrTheWholeNewOne)
{
    const std::string whole(24 << 20, 'n');
    const auto write = [&whole] { return writeFile("target", whole) ? 0 : 1; };
    makeFile("target", "old");
    ASSERT_EQ(endOfChild(write).status, 0); // the first write finds no page ready, and takes longer
    const Ending finished = endOfChild(write);
    ASSERT_EQ(finished.status, 0);
    constexpr int moments = 12;
    for (int moment = 0; moment < moments; ++moment) {
        makeFile("target", "old");
        endOfChild(write, finished.after * moment / moments);
        const std::string left = textOf("target");
        EXPECT_TRUE(left == "old" || left == whole)
            << "killed at " << moment << '/' << moments << " of its work, left " << left.size() << " bytes";
    }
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
