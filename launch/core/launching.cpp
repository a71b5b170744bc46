#include "launch/core/launching.h"

#include "launch/core/associations.h"
#include "launch/core/dde_launch.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/waiting.h"

#include <sys/stat.h>

namespace glancer::launch {

namespace {

/// The numbers in the message of a program that does not start.
enum StartError { ProgramNotFound = 2, NotExecutable = 11 };

bool isRecognised(const DetectionRecord& detection)
{
    return detection.documentClass > DocumentClass::None;
}

bool openedByDde(const DetectionRecord& detection, const Path& file)
{
    return isRecognised(detection) && launchByDde(detection.formatCode, file);
}

/// On some desktops xdg-open lasts as long as the application does. It fails early, if at all.
bool openedByDefaultAction(const Path& file)
{
    constexpr std::chrono::seconds timeToFail(3);
    auto opener = Process::start({"xdg-open", file});
    if (!opener)
        return false;
    const bool hasEnded = waitUntil([&] { return opener->exitStatus().has_value(); }, timeToFail);
    return !hasEnded || opener->wait().succeeded();
}

bool handOver(const Session& session, const std::string& application, const Path& file)
{
    const auto detection = session.detect(file);
    if (!detection)
        return false;
    if (openedByDde(*detection, file) || Process::start({application, file}, file.parent_path()))
        return true;
    session.tell(Tone::Warning, CannotExecute, application,
                 int(isRegularFile(application) ? NotExecutable : ProgramNotFound));
    return false;
}

bool runApplication(const Session& session, const LaunchContext& context, const Association& action)
{
    const Path& document = context.document();
    const std::string targetId = context.conversionTarget(action);
    if (targetId.empty())
        return handOver(session, action.application, document);

    char converted[qbcm::pathBytes] = "";
    if (session.convert({.sourcePath = document.c_str(),
                         .detection = &context.detection(),
                         .targetId = targetId.c_str(),
                         .targetPath = converted,
                         .temporaryTarget = true,
                         .flags = qbcm::ShowProgress | qbcm::OfferCancel})
        != ConvertStatus::Succeeded)
        return session.ask(OfferUnconverted) && handOver(session, action.application, document);

    // Once an application has the converted file it stays, since nobody can tell when it has been read.
    const bool handedOver = handOver(session, action.application, converted);
    if (!handedOver)
        std::remove(converted);
    return handedOver;
}

bool launch(const Session& session, LaunchContext& context)
{
    if (openedByDde(context.detection(), context.document()))
        return true;
    const bool asks = !context.rows().front().remember;
    do {
        if (asks && !session.chooseAction(context))
            break;
        const Association action = context.action();
        if (!action.isDefaultAction())
            return runApplication(session, context, action);
        if (openedByDefaultAction(context.document()))
            break;
        session.tell(Tone::Plain, NoDefaultAction);
    } while (asks);
    return true;
}

} // namespace

bool launchDocument(const Session& session, const Path& document, const DetectionRecord* given)
{
    if (!openForReading(document)) {
        session.tell(Tone::Warning, qbres::FileNotFound);
        return false;
    }
    const auto detection =
        given && given->documentClass != DocumentClass::Unrecognised ? *given : session.detect(document);
    if (!detection) {
        session.tell(Tone::Error, DetectionFailed, document.filename().native());
        return false;
    }

    LaunchContext context(std::filesystem::absolute(document), *detection);
    if (isRecognised(*detection))
        storeSetting(generalSection, "LastFileType", fileType(*detection));
    const bool handled = launch(session, context);
    context.saveChanges();
    return handled;
}

std::string sizeText(const Path& file)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    std::string text = std::to_string(error ? 0 : size);
    for (auto at = std::ssize(text) - 3; at > 0; at -= 3)
        text.insert(size_t(at), ",");
    return text;
}

std::string dateText(const Path& file)
{
    struct stat status;
    std::tm day;
    if (::stat(file.c_str(), &status) != 0 || !::localtime_r(&status.st_mtime, &day))
        return {};

    const std::string pattern = Profile::load("WIN.INI").value("intl", "sShortDate").value_or("M/dd/yy");
    constexpr int firstYear = 1900;
    const int year = firstYear + day.tm_year;
    std::string text;
    for (size_t at = 0, count = 0; at < pattern.size(); at += count) {
        const char letter = pattern[at];
        count = std::min(pattern.find_first_not_of(letter, at), pattern.size()) - at;
        if (letter == 'M' || letter == 'd')
            text += fmt::format("{:0{}}", letter == 'M' ? day.tm_mon + 1 : day.tm_mday, std::min<size_t>(count, 2));
        else if (letter == 'y')
            text += fmt::format("{:02}", count > 2 ? year : year % 100);
        else
            text.append(count, letter);
    }
    return text;
}

} // namespace glancer::launch
