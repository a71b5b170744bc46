#include "convmgr/core/manager.h"

#include "convmgr/core/profiles.h"
#include "platform/text.h"

namespace glancer::convmgr {

namespace {

std::string_view textOf(const char* text)
{
    return text ? text : "";
}

/// False when the text had to be cut.
bool store(std::span<char> field, std::string_view text)
{
    return copyText(field, text) == text.size();
}

std::optional<Temporary> inventTarget(const ConvertRequest& request)
{
    constexpr size_t extensionLength = 3;
    const std::string id(textOf(request.targetId));
    std::string extension = Services(request.service, request.profile).setting("LaunchManager\\Extensions", id);
    if (extension.empty())
        extension = toUpper(id.substr(0, extensionLength));
    return Temporary::file("MRT", '.' + extension);
}

Description describe(const Services& services, const ConversionInfo& info, DetectionRecord source)
{
    if (!source.longName[0]) {
        source = {.documentClass = source.documentClass, .formatCode = source.formatCode};
        services.detect(source);
    }
    const ConverterSearch target = findConverter(services, info.targetId, profileSection(info.docClass));
    return {.isPicture = isPicture(plannedClass(info.docClass)),
            .sourceName = Path(info.sourcePath).filename(),
            .sourceFormat = std::string(fieldText(source.longName)),
            .targetName = Path(info.targetPath).filename(),
            .targetFormat = target.found ? target.entry.name : toUpper(info.targetId)};
}

} // namespace

/// A request's time at the head of the queue, with a new translation for it.
class Manager::Turn {
public:
    /// A request from inside another one's call is refused: that one could never finish before it.
    Turn(Manager& manager, const Caller& caller)
        : m_manager(manager)
        , m_granted(!manager.m_serving && manager.m_queue.enter(caller.isQuitting))
    {
        if (m_granted) {
            manager.m_serving = true;
            manager.m_translation = std::make_unique<Translation>();
        }
    }

    Turn(const Turn&) = delete;

    ~Turn()
    {
        if (!m_granted)
            return;
        m_manager.m_serving = false;
        if (!m_kept)
            m_manager.cleanUp();
    }

    explicit operator bool() const { return m_granted; }
    /// The turn then lasts until cleanUp().
    void keep() { m_kept = true; }

private:
    Manager& m_manager;
    bool m_granted;
    bool m_kept = false;
};

Manager& Manager::instance()
{
    static Manager manager;
    return manager;
}

bool Manager::processRequest(const ConversionInfo& info, const Caller& caller)
{
    Turn turn(*this, caller);
    if (!turn)
        return false;
    const bool succeeded = m_translation->run(info, caller);
    if (info.dataMessage)
        turn.keep();
    return succeeded;
}

ConvertStatus Manager::convertDocument(ConvertRequest& request, const Caller& caller, const ProgressFront& front)
{
    const Turn turn(*this, caller);
    if (!turn)
        return ConvertStatus::Failed;
    if (!request.temporaryTarget)
        return convertInTurn(request, textOf(request.targetPath), caller, front);

    auto target = inventTarget(request);
    if (!target || !store({request.targetPath, qbcm::pathBytes}, target->path().native()))
        return ConvertStatus::Failed;
    const ConvertStatus status = convertInTurn(request, target->path(), caller, front);
    if (status == ConvertStatus::Succeeded)
        target->release();
    return status;
}

ConvertStatus Manager::convertInTurn(ConvertRequest& request, const Path& target, Caller caller,
                                     const ProgressFront& front)
{
    ConversionInfo info = defaultConversionInfo();
    info.overwriteTarget = true;
    info.service = request.service;
    info.profile = request.profile;
    if (!store(info.sourcePath, textOf(request.sourcePath)) || !store(info.targetPath, target.native())
        || !store(info.logPath, textOf(request.logPath)) || !store(info.targetId, textOf(request.targetId)))
        return ConvertStatus::Failed;

    // A source that is not recognised goes on without a format, so that the log gets to say so.
    const Services services(request.service, request.profile);
    DetectionRecord source = request.detection ? *request.detection : DetectionRecord{.fileName = info.sourcePath};
    const bool isKnown = request.detection || services.detect(source);
    if (isKnown) {
        info.docClass = source.documentClass;
        info.sourceFormat = source.formatCode;
        copyText(info.sourceId, fieldText(source.shortCode));
    }

    const Work work = [&](const Notify& progress) {
        caller.notify = progress;
        info.progressMessage = progress ? int16_t(QBCM_PROGRESS) : 0;
        return m_translation->run(info, caller) && m_translation->wroteTarget();
    };
    if (!isKnown || !front || !(request.flags & qbcm::ShowProgress))
        return work({}) ? ConvertStatus::Succeeded : ConvertStatus::Failed;
    request.flags &= ~(qbcm::OfferCancel | qbcm::OfferSkip);
    return front(services, describe(services, info, source), work);
}

void Manager::abort()
{
    if (m_translation)
        m_translation->abort();
}

void Manager::cleanUp()
{
    abort();
    if (m_serving || !m_translation)
        return;
    m_serving = true; // a program takes a while to leave, and the user interface runs meanwhile
    m_translation.reset();
    m_serving = false;
    m_queue.leave();
}

ConversionInfo defaultConversionInfo()
{
    return {.docClass = DocumentClass::WordProcessing};
}

} // namespace glancer::convmgr
