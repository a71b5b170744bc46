/*
 * Gives a test program private directories, helpers that make and read files there, and a way to
 * run programs and capture what they print. enterSandbox() comes first, since the other helpers
 * work in the directories it sets, and its result must outlive the tests. The classes that make
 * disk or memory scarce lower a soft resource limit of this process, and put the old limit back
 * when destroyed.
 */
#include "tests/support/support.h"
#include "tests/support/reader_cases.h"

#include "codec/byte_writer.h"
#include "platform/process.h"
#include "platform/text.h"

#include <csignal>
#include <malloc.h>
#include <thread>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define GLANCER_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLANCER_ADDRESS_SANITIZER
#endif
#endif
#ifdef GLANCER_ADDRESS_SANITIZER
// The sanitizer's allocator counts for itself. Not every compiler ships the header that declares this.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace glancer::test {

namespace {

/// For a test program that is run by hand, with all its tests in one process.
class Sweeper : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override
    {
        std::error_code error;
        for (const Path& directory : m_directories) {
            for (const std::string& name : filesIn(directory))
                std::filesystem::remove_all(directory / name, error);
        }
    }

    // Read once at construction, so the sweeper must be made after enterSandbox() has set these
    // variables.
    const std::vector<Path> m_directories{std::getenv("PWD"), std::getenv("TMPDIR"), std::getenv("XDG_CONFIG_HOME")};
};

} // namespace

Temporary enterSandbox()
{
    Temporary sandbox = Temporary::directory("glancer-test").value();
    for (const char* variable :
         {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "TMPDIR", "PWD"}) {
        const Path directory = sandbox.path() / toLower(variable);
        std::filesystem::create_directory(directory);
        // Sets mode 0700 whatever the umask, as a runtime directory needs.
        std::filesystem::permissions(directory, std::filesystem::perms::owner_all);
        ::setenv(variable, directory.c_str(), true);
    }
    std::filesystem::current_path(std::getenv("PWD"));
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("QT_QPA_PLATFORM", "offscreen", true);
    ::setenv("LC_ALL", "C.UTF-8", true);
    // Google Test owns the listener from here on and deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new Sweeper);
    return sandbox;
}

Path makeFile(const Path& name, std::string_view contents)
{
    Path file = std::filesystem::absolute(name);
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(writeFile(file, contents)) << file;
    return file;
}

Path makeFile(const Path& name, ByteView contents)
{
    return makeFile(name, asText(contents));
}

std::string textOf(const Path& file)
{
    return readFile(file).value_or("");
}

Bytes bytesOf(const Path& file)
{
    const std::string text = textOf(file);
    return {text.begin(), text.end()};
}

std::vector<std::string> filesIn(const Path& directory)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

Bytes fromHex(std::string_view digits)
{
    Bytes bytes;
    for (std::string_view word : words(digits)) {
        // Takes two digits at a time, so "0Aff" and "0A ff" both give the bytes 10 and 255.
        for (; !word.empty(); word.remove_prefix(2))
            bytes.push_back(uint8_t(leadingNumber(word.substr(0, 2), 16).value()));
    }
    return bytes;
}

Path programPath(std::string_view name)
{
    return installationDirectory() / name;
}

Path doublePath(std::string_view name)
{
    return installationDirectory().parent_path() / "tests" / name;
}

RunResult run(const std::vector<std::string>& arguments)
{
    const Temporary output = Temporary::file("out").value();
    const Temporary errors = Temporary::file("err").value();
    // In the script, $1 and $2 are the two capture files; shift drops them, so "$@" is the program
    // with its arguments. Because of exec the program replaces the shell, and the status that
    // comes back is its own. Passing everything as arguments spares any quoting.
    std::vector<std::string> redirected{"sh", "-c",          R"(exec >"$1" 2>"$2"; shift 2; exec "$@")",
                                        "sh", output.path(), errors.path()};
    redirected.push_back(findProgram(arguments.at(0)).value_or(arguments[0]));
    redirected.insert(redirected.end(), arguments.begin() + 1, arguments.end());
    const ExitStatus status = Process::start(redirected).value().wait();
    // Follows the shell's convention: a program killed by signal 9 gives 137.
    return {status.signal ? 128 + status.signal : status.code, textOf(output.path()), textOf(errors.path())};
}

RunResult shell(const std::string& line)
{
    return run({"bash", "-o", "pipefail", "-c", line});
}

bool eventually(const std::function<bool()>& condition, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
        // The time is checked after the condition, so the condition is tried at least once, and
        // once more after the last sleep.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

FullDisk::FullDisk(size_t bytesPerFile)
{
    // By default this signal kills a process that writes past the limit. Ignored, it lets the
    // write fail with an error instead, and child processes inherit that.
    std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &m_before);
    // The hard limit stays as it was; an unprivileged process could not raise it again in the
    // destructor.
    const rlimit limit{bytesPerFile, m_before.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FullDisk::~FullDisk()
{
    ::setrlimit(RLIMIT_FSIZE, &m_before);
}

namespace {

std::set<std::string>& casesRegistry()
{
    // Built on first use, so calls made while other source files initialise their statics find it
    // ready.
    static std::set<std::string> formats;
    return formats;
}

} // namespace

bool registerCases(std::string_view formats)
{
    for (size_t start = 0, end = 0; start < formats.size(); start = end + 1) {
        // After the last name find() gives npos, which is cut to the size: "bmp gif" yields 0 to
        // 3, then 4 to 7.
        end = std::min(formats.find(' ', start), formats.size());
        casesRegistry().emplace(formats.substr(start, end - start));
    }
    return true;
}

const std::set<std::string>& formatsWithCases()
{
    return casesRegistry();
}

Bytes largestBitmap()
{
    // The headers take 14 + 40 bytes and the palette 256 * 4. A row is just the two zero bytes
    // that end a run-length line, so the whole file is 54 + 1024 + 65,534 = 66,612 bytes.
    constexpr int side = 32767, rowsBytes = 2 * side, paletteBytes = 1024, headerBytes = 54;
    ByteWriter out;
    out.text("BM").u32(headerBytes + paletteBytes + rowsBytes).u32(0).u32(headerBytes + paletteBytes);
    out.u32(40).u32(side).u32(side).u16(1).u16(8).u32(1).u32(rowsBytes).u32(2835).u32(2835).u32(256).u32(0);
    return out.fill(paletteBytes, 0).fill(rowsBytes, 0).data();
}

ScarceMemory::ScarceMemory(size_t moreBytes)
{
    ::getrlimit(RLIMIT_AS, &m_before);
    // The first number in statm is the process's address space in pages; stoull stops at the space
    // after it.
    const size_t pages = std::stoull(textOf("/proc/self/statm"));
    const rlimit limit{pages * ::sysconf(_SC_PAGESIZE) + moreBytes, m_before.rlim_max};
    ::setrlimit(RLIMIT_AS, &limit);
}

ScarceMemory::~ScarceMemory()
{
    ::setrlimit(RLIMIT_AS, &m_before);
}

size_t heapInUse()
{
#ifdef GLANCER_ADDRESS_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    return ::mallinfo2().uordblks;
#endif
}

bool ScarceMemory::isPossible()
{
#ifdef GLANCER_ADDRESS_SANITIZER
    return false;
#else
    return true;
#endif
}

} // namespace glancer::test
