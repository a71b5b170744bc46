// The launch manager in the real viewer, on a desktop.

#include "launch/tests/fixtures.h"
#include "platform/text.h"
#include "tests/support/desktop.h"

#include <csignal>
#include <fmt/format.h>

namespace glancer::test {
namespace {

TEST(InTheViewer, AGifSavedAsCompressedUuencodedTiffComesBackExactly)
{
    Desktop desktop;
    // With conversion, encoding and compression set beforehand, Return is enough to accept the
    // dialog.
    launch::storeSetting("SaveAs", "Conversion4", "4");
    launch::storeSetting("SaveAs", "Encoding", "2");
    launch::storeSetting("SaveAs", "Compression", "1");
    desktop.start({"glancer2", makeGif("rose.gif")});
    desktop.press(desktop.window("ROSE.GIF"), "alt+f a");
    desktop.press(desktop.window("Select target filename"), "Return");

    ASSERT_TRUE(eventually([] { return isRegularFile("rose.tif.Z.uue"); }));
    // Undoes the layers from the outside in: uuencoding, compression, TIFF. `compare` exits with 0
    // when no pixel differs.
    const RunResult judged = shell("uudecode rose.tif.Z.uue && gzip -d rose.tif.Z && tiffinfo rose.tif"
                                   " && compare -metric AE rose.gif rose.tif null:");
    EXPECT_EQ(judged.exitCode, 0) << judged.errors;
}

/// A process's state and its parent's id, which follow its name in parentheses.
std::vector<std::string_view> statusFields(const std::string& status)
{
    // The last parenthesis counts, because a process name may contain some itself: "7 (a) b) S 1"
    // must give "S" and "1". The returned views point into `status`, which has to outlive them.
    const size_t nameEnd = status.rfind(')');
    return nameEnd == status.npos ? std::vector<std::string_view>()
                                  : words(std::string_view(status).substr(nameEnd + 1));
}

std::vector<pid_t> childrenOf(pid_t parent)
{
    std::vector<pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const auto id = leadingNumber(entry.path().filename().native());
        const std::string status = readFile(entry.path() / "stat").value_or("");
        // Entries of /proc that are not processes have no leading number, and a process that ends
        // meanwhile leaves an empty status; both are passed over.
        if (const auto fields = statusFields(status); id && fields.size() > 1 && leadingNumber(fields[1]) == parent)
            children.push_back(pid_t(*id));
    }
    return children;
}

bool hasEnded(pid_t process)
{
    const std::string status = readFile(fmt::format("/proc/{}/stat", process)).value_or("");
    const auto fields = statusFields(status);
    // A process counts as ended when its entry is gone, but also as a zombie that has not been
    // waited for yet.
    return fields.empty() || fields.front() == "Z";
}

/// Whether a folder in the folder, with a name that begins with the prefix, holds a file at any depth.
bool holdsWork(const Path& folder, std::string_view prefix)
{
    for (const std::string& name : filesIn(folder)) {
        std::error_code error;
        if (!name.starts_with(prefix) || !isDirectory(folder / name))
            continue;
        // The viewer creates and removes files during the walk. The error code ends the walk
        // through a folder that vanishes, where the plain iterator would throw.
        for (std::filesystem::recursive_directory_iterator entry(folder / name, error), end; !error && entry != end;
             entry.increment(error)) {
            if (entry->is_regular_file(error))
                return true;
        }
    }
    return false;
}

TEST(InTheViewer, NothingOfAViewerKilledWhileItSavesRemainsOnceTheNextOneStarts)
{
    Desktop desktop;
    launch::storeSetting("SaveAs", "Conversion4", "4");
    launch::storeSetting("SaveAs", "Encoding", "2");
    launch::storeSetting("SaveAs", "Compression", "1");
    // Large enough that each step takes a while.
    ASSERT_EQ(run({"convert", "-size", "3000x3000", "gradient:red-blue", "-colors", "256", "big.gif"}).exitCode, 0);
    const Path temporaries = temporaryDirectory();
    // Each predicate is polled until it holds, so the kill strikes at a known stage and not after
    // a fixed delay.
    const struct {
        const char* moment;
        std::function<bool(pid_t viewer)> reached;
    } moments[] = {
        {"while the engine converts", [](pid_t viewer) { return !childrenOf(viewer).empty(); }},
        {"while the converted picture is packed", [&](pid_t) { return holdsWork(temporaries, "GLL"); }},
    };
    for (const auto& step : moments) {
        Process& viewer = desktop.start({"glancer2", "big.gif"});
        desktop.press(desktop.window("BIG.GIF"), "alt+f a");
        desktop.press(desktop.window("Select target filename"), "Return");
        ASSERT_TRUE(eventually([&] { return step.reached(viewer.id()); })) << step.moment;
        // Collected before the kill, since orphans get another parent and could no longer be found
        // by this one.
        const std::vector<pid_t> children = childrenOf(viewer.id());
        ::kill(viewer.id(), SIGKILL);
        viewer.wait();
        EXPECT_TRUE(eventually([&] { return std::ranges::all_of(children, hasEnded); })) << step.moment;

        Process& next = desktop.start({"glancer2"});
        // The check below waits for the second viewer to be closed, because clearing up after the
        // killed one is its task.
        desktop.close(desktop.window("Glancer"));
        EXPECT_EQ(exitCodeOf(next), 0);
        EXPECT_THAT(filesIn(temporaries), testing::IsEmpty()) << step.moment;
        // The target must not exist even in part, as the save did not get to its end.
        EXPECT_FALSE(isRegularFile("big.tif.Z.uue"));
    }
}

} // namespace
} // namespace glancer::test
