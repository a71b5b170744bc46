#include "codec/errors.h"
#include "netsuite/installer/core/script.h"
#include "netsuite/installer/core/texts.h"
#include "netsuite/installer/paths.h"

#include <cstdlib>

using namespace glancer;
using namespace glancer::installer;

namespace {

void announce(Text number)
{
    if (const auto text = findText(number))
        StepMessageBox(text->c_str(), "", setup::BoxStyle::Warning);
    else
        showAndLog(missingTextComplaint(number));
}

void removeLeftovers()
{
    const std::string directory = symbol(symbols::setupDirectory);
    for (const std::string& name : listItems("filecleanup")) {
        const std::string file = joinPath(directory, name);
        if (isWithin(systemPath(file).parent_path(), systemPath(directory)))
            StepCleanupFile(file.c_str(), 0);
    }
}

} // namespace

void FATALERROR(int16_t code)
{
    if (code != instpnl::Silent)
        announce(code == instpnl::Cancelled ? Text::SetupCancelled : Text::SetupFailed);
    StepDropDialogs();
    StepDropCopyList();
    removeLeftovers();
    StepCloseLog();
    StepDropSymbols();
    // A dialog may be half made, so nothing is taken apart.
    std::fflush(nullptr);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    throw FormatError("the setup has ended");
#else
    std::_Exit(EXIT_FAILURE);
#endif
}
