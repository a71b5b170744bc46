// From a file's name to its document: detection, the choice of a viewer, conversion, and what to do without a viewer.

#include "include/qblm.h"
#include "platform/text.h"
#include "platform/ui/dialog.h"
#include "viewer/application.h"
#include "viewer/core/conversion_chain.h"
#include "viewer/core/libraries.h"
#include "viewer/reports.h"

#include <QPushButton>

namespace glancer::viewer {

namespace {

using namespace qbres;

// Compared with >=, so while six documents are still loading a seventh request is refused.
constexpr int loadingLimit = 6;
// The eleventh document is refused, but a request for one that is already shown still succeeds,
// because follow looks for it first.
constexpr int openLimit = 10;
constexpr const char* textViewerKey = "2";

/// Not part of the suite. It is offered the files that have no viewer, and answers 0 when it has changed that.
namespace fly {
constexpr const char* fileName = "fly.dll";
constexpr int offerOrdinal = 5;
using Offer = int16_t(WindowHandle owner, DetectionRecord* record, int16_t reserved);
} // namespace fly

// Any class at or below None counts as unrecognised, not just None itself.
bool isRecognised(const DetectionRecord& record)
{
    return record.documentClass > DocumentClass::None;
}

// A password-protected file is recognised but not readable. In admit it therefore skips both the
// viewer lookup and fly.dll, and goes straight to openWithoutViewer.
bool isReadable(const DetectionRecord& record)
{
    return isRecognised(record) && !record.passwordProtected;
}

} // namespace

// A document id takes precedence over the files and is the only thing that can make this return
// false; a missing file does not. Standalone mode must drop the manager before the id is looked
// at, so that an invocation with both falls through to its files.
bool CGLApp::ParseCommandLine(const CommandLine& line)
{
    const Invocation invocation(line);
    if (invocation.standalone)
        m_documentManager.reset();

    if (const auto manager = m_documentManager; manager && invocation.documentId) {
        const std::string& id = *invocation.documentId;
        // An id longer than idLength is not passed to the manager. It ends in the same message as
        // an id that the manager refuses.
        const auto location = id.size() <= odma::idLength ? std::optional(manager->open(id)) : std::nullopt;
        if (!location || location->status != odma::Success) {
            showMessage(DocumentIdFailed, id);
            return false;
        }
        // The origin keeps the id, because show needs it later for the title and openWithoutViewer
        // for saving through the manager.
        OpenViewerDocument(DocumentRequest::of(location->text, false, {Origin::ManagementSystem, id}));
        return true;
    }
    for (const Path& file : invocation.files)
        openExisting(file, invocation.temporary, invocation.standalone);
    return true;
}

void CGLApp::openExisting(const Path& file, bool temporary, bool silently)
{
    if (isRegularFile(file))
        OpenViewerDocument(DocumentRequest::of(file, temporary));
    else if (!silently)
        showMessage(FileCannotBeFound, file.native());
}

void CGLApp::openFiles(const std::vector<Path>& files)
{
    for (const Path& file : files)
        OpenViewerDocument(DocumentRequest::of(file));
}

// The result is null when the request was refused, failed, or ended in something other than a
// shown document, so callers must not rely on a frame.
SharedFrame CGLApp::OpenViewerDocument(DocumentRequest request)
{
    // Copied before the request is moved into admit, since the failure message below still needs
    // the name.
    const Path path = request.file->path();
    SharedFrame frame;
    try {
        // Faults and lack of memory are reported inside reportingFailures. Other standard
        // exceptions pass through it to the handler below, and frame stays null in both cases.
        reportingFailures([&] { frame = admit(std::move(request)); });
    } catch (const std::exception&) {
        showMessage(OpenFailed, path.native());
    }
    return frame;
}

// Converted documents and files changed by fly.dll come back through here, so the running check,
// the loading limit and detection are repeated on each pass.
SharedFrame CGLApp::admit(DocumentRequest request)
{
    if (!isRunning())
        return nullptr;
    const auto isLoading = [](const SharedFrame& frame) { return !frame->document().loaded; };
    if (std::ranges::count_if(m_frame->documents().frames(), isLoading) >= loadingLimit) {
        showMessage(TooManyLoading, request.knownName().native());
        return nullptr;
    }
    m_frame->bringToFront();

    DetectionRecord record = detect(m_detector, *request.file);
    // A format name that came with the request replaces the detected one before the record reaches
    // a viewer or the dialog.
    if (!request.formatName.empty())
        copyText(record.longName, request.formatName);
    if (const auto spec = isReadable(record) ? FindViewerSpec(record) : std::nullopt)
        return follow(*spec, std::move(request), record, false);

    // The same file is detected again after fly.dll has answered 0. Counting detours ends the
    // recursion even if the library answers 0 each time. Fields not named in the new request, such
    // as formatName and viewerName, go back to their defaults, so the fresh detection decides.
    if (isReadable(record) && request.detours < DocumentRequest::detourLimit && offerToFly(record))
        return admit({.file = request.file,
                      .origin = request.origin,
                      .memberName = request.memberName,
                      .detours = request.detours + 1});
    return openWithoutViewer(std::move(request), record);
}

// The record is a copy, so what the library writes into it does not reach admit. A library that
// cannot be loaded just means no, while one without the expected ordinal is also reported.
bool CGLApp::offerToFly(DetectionRecord record) const
{
    const Module library = loadSuiteModule(fly::fileName);
    const auto offer = library.entry<fly::Offer>(fly::offerOrdinal);
    if (library && !offer)
        ReportTaggedError(faults::noFlyEntry);
    return offer && offer(m_frame.get(), &record, 0) == 0;
}

// Only the choice to view as text can yield a frame. Saving, launching and closing the dialog all
// return null.
SharedFrame CGLApp::openWithoutViewer(DocumentRequest request, const DetectionRecord& record)
{
    const Path& path = request.file->path();
    switch (askWhatToDo(request.memberName.empty() ? path : request.knownName(), record)) {
    case NoViewerTextButton:
        return follow(*orThrow(ViewerSpec::read(textViewerKey), faults::noTextViewer), std::move(request), record,
                      true);
    case NoViewerSaveButton:
        // The manager saves only what did not come from disk, and only while it is present;
        // everything else is saved as a file. The detected record goes along only if the request
        // names no target of its own.
        if (const auto manager = m_documentManager; manager && request.origin.source != Origin::Disk)
            manager->saveAs(request.origin.documentId);
        else
            saveFile(*request.original(), request.requested ? nullptr : &record);
        break;
    case NoViewerLaunchButton:
        const LibraryEntry<decltype(QBLMEXECUTE)> launch(qblm::fileName, qblm::executeOrdinal, faults::noLauncher,
                                                         faults::noLaunchEntry);
        orThrow(launch(path.c_str(), &record, 1, 0, nullptr, m_frame.get()), faults::launchFailed);
        break;
    }
    return nullptr;
}

// Returns the identifier of the button that closed the dialog, which openWithoutViewer switches
// on.
int CGLApp::askWhatToDo(const Path& file, const DetectionRecord& record) const
{
    const bool isLocked = isRecognised(record) && record.passwordProtected;
    const std::string format =
        isRecognised(record) ? std::string(fieldText(record.longName)) : resources().text(UnknownFormat);
    // The default has to be a button that is enabled. A locked file cannot be viewed as text, so
    // saving takes its place there.
    const int defaultButton = isLocked ? NoViewerSaveButton : NoViewerTextButton;

    ui::Dialog dialog(resources(), NoViewerDialog, m_frame.get());
    dialog.setControlText(NoViewerText,
                          resources().format(isLocked ? PasswordProtected : NoViewer, file.native(), format));
    dialog.enableControl(NoViewerTextButton, !isLocked);
    // An unlocked program is the one case that cannot be launched from here.
    dialog.enableControl(NoViewerLaunchButton, isLocked || record.documentClass != DocumentClass::Program);
    dialog.control<QPushButton>(defaultButton)->setDefault(true);
    dialog.focusControl(defaultButton);
    return dialog.exec();
}

// Conversion comes before the search and the open limit, because its result passes through admit
// and is checked then. A document that is already shown takes over the request and is activated,
// even when ten are open.
SharedFrame CGLApp::follow(const ViewerSpec& spec, DocumentRequest request, const DetectionRecord& record, bool asText)
{
    orThrow(spec.mode, faults::badViewerSpec);
    if (spec.converts())
        return convert(spec, std::move(request), record);

    auto docTemplate = templateFor(request.viewerName.empty() ? spec.viewerName : request.viewerName);
    for (const SharedFrame& frame : m_frame->documents().frames()) {
        // Templates are compared by pointer. This works because templateFor hands out the same
        // object for a viewer name as long as an open frame uses it.
        if (frame->document().docTemplate == docTemplate && frame->document().shows(request)) {
            frame->document().absorb(request);
            m_frame->documents().activate(frame);
            return frame;
        }
    }
    if (std::ssize(m_frame->documents().frames()) >= openLimit) {
        showMessage(TooManyOpen, request.knownName().native(), openLimit);
        return nullptr;
    }

    CGLDoc document(std::move(request), record, std::move(docTemplate));
    document.viewAsText = asText;
    return show(std::move(document));
}

SharedFrame CGLApp::convert(const ViewerSpec& spec, DocumentRequest request, const DetectionRecord& record)
{
    // Messages are pumped while the chain works, so the user may quit meanwhile; the answer tells
    // the chain whether the program is still running.
    const auto keepWaiting = [this] {
        pumpMessages();
        return isRunning();
    };
    // The lambda ends the wait cursor before admit runs, which may open a dialog.
    auto converted = [&] {
        const WaitCursor cursor;
        return RunConversionChain(std::move(request), record, spec, {m_detector, keepWaiting, ReportTaggedError});
    }();
    return converted ? admit(std::move(*converted)) : nullptr;
}

// Reuses the template of an open frame with the same viewer name, and otherwise makes a new one.
// The result is not null, and follow depends on the sharing to find open documents.
std::shared_ptr<const CGLDocTemplate> CGLApp::templateFor(const std::string& viewerName) const
{
    for (const SharedFrame& frame : m_frame->documents().frames()) {
        if (frame->document().docTemplate->viewerName == viewerName)
            return frame->document().docTemplate;
    }
    return std::make_shared<CGLDocTemplate>(viewerName);
}

// A title that the manager cannot supply is reported, but the document is shown all the same.
SharedFrame CGLApp::show(CGLDoc document)
{
    if (const auto manager = m_documentManager; manager && document.isManaged()) {
        if (const auto title = manager->title(document.origin.documentId))
            document.title = ui::toQt(*title);
        else
            showMessage(DocumentTitleFailed);
    }
    // Temporary files stay out of the recent list. This has to happen before the document is moved
    // into the frame.
    if (!document.original()->isTemporary())
        m_recentFiles.add(document.original()->path());
    return m_frame->addDocument(std::move(document));
}

} // namespace glancer::viewer
