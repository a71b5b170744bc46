// setuphost: runs INSTPNL as a setup script would.

#include "netsuite/installer/core/script.h"
#include "netsuite/installer/tests/setup_script.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/ui/application.h"

#include <QThread>
#include <fmt/ranges.h>
#include <map>

using namespace glancer;
using namespace glancer::installer;

namespace {

// Returns 2, so that a wrong command line differs from a failed install, which main turns into
// EXIT_FAILURE.
int usage()
{
    fmt::print(stderr,
               "usage: setuphost TEMPLATE [SETTING...]   shows a dialog, then prints its event and the symbols\n"
               "       setuphost install [SETTING...]    installs a sample product\n"
               "SYMBOL=TEXT sets a symbol and removes the list of that name; LIST+=TEXT appends an item. The symbols\n"
               "inf, STF_SRCDIR and destdir name the INF, the source and the destination.\n"
               "Templates: {}\n",
               fmt::join(templateNumbers(), " "));
    return 2;
}

// Splits at the first equals sign, so the text may hold more of them. A setting without one
// returns false, which makes main print the usage.
bool applySetting(const std::string& setting)
{
    const size_t equals = setting.find('=');
    if (equals == setting.npos)
        return false;
    const std::string name = setting.substr(0, equals);
    const std::string text = setting.substr(equals + 1);
    if (name.ends_with('+')) {
        // With commport+=COM3 the equals sign stands at 9, and taking 8 characters drops the plus.
        session().lists[name.substr(0, equals - 1)].push_back(text);
    } else {
        // Removing the list lets commport= followed by commport+=COM3 leave a list of one item;
        // settings act from left to right.
        session().lists.erase(name);
        session().symbols[name] = text;
    }
    return true;
}

/// The dialogs that show nothing but the script's words get some, unless the settings gave their own.
void giveScriptsWords(int number)
{
    const std::string label = symbols::label;
    if (session().symbols.contains(label) || session().lists.contains(label))
        return;
    const std::map<int, std::vector<std::string>> listed{
        {133, {"copy c:\\samplenet\\new\\*.dll c:\\windows\\system"}},
        {134, {"copy c:\\samplenet\\new\\*.dll c:\\windows\\system"}},
        {141, {"Setup cannot write to the destination directory."}},
        {142, {"The file readme.txt could not be copied."}},
        {168,
         {"Sample Net may be used on one computer at a time.", "",
          "It comes without any warranty, to the extent permitted by law."}},
    };
    if (number == 137)
        session().symbols[label] = "Type the name of this computer:";
    else if (const auto words = listed.find(number); words != listed.end())
        session().lists[label] = words->second;
}

void showDialog(int number, const Path& inf)
{
    // The words must be in the session before the dialog is built, as it reads them then.
    giveScriptsWords(number);
    // An INF that cannot be read gives an empty profile here, and COMPSINIT then ends the setup
    // with its own message.
    session().inf = Profile(readFile(inf).value_or(""));
    COMPSINIT(inf.c_str());
    ScriptDialog dialog(number);
    // A please-wait box hands control back at once, and would be gone before it is seen.
    for (const QDeadlineTimer glimpse(3000); dialog.reactivated && !glimpse.hasExpired(); QThread::msleep(10))
        QApplication::processEvents();
    // The dialog has to end before the symbols and lists are printed, so that they show what it
    // stored.
    fmt::print("event\t{}\n", dialog.run());
    for (const auto& [name, text] : session().symbols)
        fmt::print("{}\t{}\n", name, text);
    for (const auto& [name, items] : session().lists)
        fmt::print("{}[]\t{}\n", name, fmt::join(items, "\t"));
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::string task = arguments.empty() ? "" : arguments[0];
    // Text without a leading number, install included, counts as 0.
    const auto number = int(leadingNumber(task).value_or(0));
    if (task != "install" && !std::ranges::count(templateNumbers(), number))
        return usage();

    // The sample's files lie beside the program, since a fatal error would leave a temporary directory behind.
    beginSampleSetup(std::filesystem::read_symlink("/proc/self/exe").replace_filename("setuphost-source"));
    // Defaults come first so that the settings can replace them; inf is read back from the session
    // afterwards.
    session().symbols["inf"] = sampleInf();
    session().symbols["destdir"] = std::filesystem::absolute("samplenet");
    if (const char* home = std::getenv("HOME"))
        session().drives['D'] = home;
    // An empty command line counts as number 0 and has led to usage above, provided 0 is no
    // template number, so begin() + 1 is valid here.
    if (!std::all_of(arguments.begin() + 1, arguments.end(), applySetting))
        return usage();

    // Qt needs its application object before the first widget, so this precedes useWindows and the
    // dialogs.
    const ui::Application application("Setup");
    useWindows();
    const Path inf = session().symbols["inf"];
    if (task == "install")
        return install(inf) ? EXIT_SUCCESS : EXIT_FAILURE;
    showDialog(number, inf);
    return EXIT_SUCCESS;
}
