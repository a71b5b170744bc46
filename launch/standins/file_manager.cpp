// Plays the file manager for glfm:  glfm COMMAND FILE...
//
// The files are the selection, and the command is the first word of an item of the extension's menu. The desktop
// entries call this program, and so bring that menu into a Linux file manager.

#include "include/file_manager.h"
#include "platform/messages.h"
#include "platform/suite.h"
#include "platform/text.h"

#include <fmt/format.h>

namespace glancer::launch {
namespace {

constexpr int usageError = 2;

class Selection final : public Receiver {
public:
    explicit Selection(std::span<char* const> paths)
        : m_paths(paths)
    {
    }

    intptr_t receive(const Message& message) override
    {
        if (message.id == FM_GETSELCOUNT)
            return std::ssize(m_paths);
        if (message.id != FM_GETFILESEL || message.wParam >= m_paths.size())
            return 0;
        const char* path = m_paths[message.wParam];
        *message.record<SelectedItem>() = {isDirectory(path) ? SelectedItem::directoryAttribute : uint8_t(), path};
        return 1;
    }

private:
    std::span<char* const> m_paths;
};

std::string commandWord(const ExtensionMenuItem& item)
{
    const std::string text = toLower(replaced(item.text, "&", ""));
    return text.substr(0, text.find(' '));
}

int runCommand(std::string_view word, std::span<char* const> files)
{
    Selection selection(files);
    ExtensionLoad load{};
    auto* extension = loadSuiteModule(glfm::fileName).entry<decltype(FMEXTENSIONPROC)>(glfm::extensionOrdinal);
    if (!extension || !extension(&selection, FMEVENT_LOAD, reinterpret_cast<intptr_t>(&load))) {
        fmt::print(stderr, "glfm: the extension cannot be loaded\n");
        return EXIT_FAILURE;
    }
    extension(&selection, FMEVENT_INITMENU, 0);

    std::vector<std::string> offered;
    for (const ExtensionMenuItem& item : std::span(load.menu->items, load.menu->count)) {
        if (!item.id || offered.emplace_back(commandWord(item)) != word)
            continue;
        if (item.enabled)
            extension(&selection, item.id, 0);
        else
            fmt::print(stderr, "glfm: {} is not available for this selection\n", word);
        return item.enabled ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    fmt::print(stderr, "usage: glfm {} FILE...\n", fmt::join(offered, "|"));
    return usageError;
}

} // namespace
} // namespace glancer::launch

int main(int argc, char** argv)
{
    return glancer::launch::runCommand(argc > 1 ? argv[1] : "", {argv + std::min(argc, 2), argv + argc});
}
