// The commands that concern files and other programs. The main frame has the rest.

#include "include/qblm.h"
#include "platform/ui/dialog.h"
#include "platform/ui/help.h"
#include "viewer/application.h"
#include "viewer/core/libraries.h"
#include "viewer/core/mapi.h"
#include "viewer/reports.h"

#include <QFileDialog>

namespace glancer::viewer {

using namespace qbres;

// The handlers below report trouble by throwing a Fault or by showing a message themselves, so
// none hands an error code back. Whatever dispatch() throws comes up to reportingFailures() and
// ends the command there.
void CGLApp::OnCommand(int command)
{
    reportingFailures([&] { dispatch(command); });
}

void CGLApp::dispatch(int command)
{
    // The index is unsigned, so one comparison covers both ends of the range. With four recent
    // files, CommandFirstRecentFile + 3 opens the last one and + 4 goes on to the switch. A
    // command below the range gives a negative difference, which wraps to a huge index and goes on
    // as well.
    if (const size_t index = command - CommandFirstRecentFile; index < m_recentFiles.files().size())
        return openExisting(Path(m_recentFiles.files()[index]), false, false);

    switch (command) {
    case CommandOpen:
        return fileOpen();
    case CommandCloseAll:
        return closeAll();
    case CommandExit:
        m_frame->close();
        return;
    case CommandHelpContents:
        return showHelp();
    case CommandAbout:
        return showAbout();
    case CommandLaunchOptions:
        return editLaunchOptions();
    default:
        const SharedFrame frame = m_frame->documents().active();
        // Without this check, Save As with no document open would go to the main frame like other
        // commands that are not handled here.
        if (!frame && command == CommandSaveAs)
            throw faults::nothingToSave;
        if (!frame || !dispatchForDocument(command, frame))
            m_frame->OnCommand(command);
    }
}

// False means that the command is still unhandled, and dispatch() then offers it to the main
// frame. That includes CommandLaunch for a document that is not managed.
bool CGLApp::dispatchForDocument(int command, const SharedFrame& frame)
{
    const CGLDoc& document = frame->document();
    const auto manager = m_documentManager;
    if (command == CommandClose)
        closeDocument(frame);
    else if (command == CommandSaveAs)
        saveDocument(document);
    else if (command == CommandDelete)
        deleteFile(frame);
    else if (command == CommandSendMail)
        sendMail(document.original()->path());
    else if (command == CommandLaunch && manager && document.isManaged())
        manager->launch(document.origin.documentId);
    else
        return false;
    return true;
}

void CGLApp::fileOpen()
{
    // Empty means that there is nothing left to do: the user cancelled, the selection failed, or
    // selectManagedDocument() has dealt with the document itself. Without document management the
    // origin is plain Disk, and the dialog below follows at once.
    const auto origin = m_documentManager ? selectManagedDocument() : Origin();
    if (!origin)
        return;

    QFileDialog dialog(m_frame.get(), resources().string(CommandOpen).trimmed(), QDir::currentPath());
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(resources().nameFilters(OpenFilter));
    if (dialog.exec() != QDialog::Accepted)
        return;
    for (const QString& file : dialog.selectedFiles()) {
        QDir::setCurrent(QFileInfo(file).path()); // where the dialog starts next time
        OpenViewerDocument(DocumentRequest::of(ui::toPath(file), false, *origin));
    }
}

/// Returns an origin only when the user wants the viewer's own dialog instead.
std::optional<Origin> CGLApp::selectManagedDocument()
{
    const auto manager = m_documentManager;
    const auto [status, id] = manager->select();
    // The OwnDialog mark travels with the files chosen next, and later makes saveDocument() offer
    // them to the system as new documents.
    if (status == odma::ApplicationSelects)
        return Origin{Origin::OwnDialog, id};

    // The selection yields only an id; open() turns it into the path that the viewer can read.
    // Even after success the function returns nothing, or fileOpen() would show its own dialog on
    // top.
    if (status == odma::Success) {
        if (const auto location = manager->open(id); location.status == odma::Success)
            OpenViewerDocument(DocumentRequest::of(location.text, false, {Origin::ManagementSystem, id}));
        else
            showMessage(DocumentOpenFailed, location.text);
    } else if (status != odma::Cancelled && status != odma::SwitchedApplication) {
        // Cancelling and switching to another application are the user's own choices and bring no
        // message.
        showMessage(DocumentSelectionFailed);
    }
    return std::nullopt;
}

void CGLApp::closeDocument(const SharedFrame& frame)
{
    // The system is told only about a frame that has really left the list.
    if (!m_frame->documents().remove(frame))
        return;
    const auto manager = m_documentManager;
    if (manager && frame->document().isManaged() && !manager->close(frame->document().origin.documentId))
        showMessage(DocumentCloseFailed);
}

void CGLApp::closeAll()
{
    // The loop runs over a copy, because closeDocument() takes frames out of the list and would
    // upset an iteration over the list itself.
    for (const SharedFrame& frame : std::vector(m_frame->documents().frames()))
        closeDocument(frame);
}

void CGLApp::saveDocument(const CGLDoc& document) const
{
    const auto manager = m_documentManager;
    // The order matters: a managed document is saved under its id, and one from the viewer's own
    // dialog becomes a new document. Otherwise a kept conversion source goes before the converted
    // file. The stored detection describes the file on show, not that source, hence the null
    // record, which makes saveFile() detect again.
    if (manager && document.isManaged())
        manager->saveAs(document.origin.documentId);
    else if (manager && document.origin.source == Origin::OwnDialog)
        manager->saveAsNewDocument();
    else if (document.keptSource)
        saveFile(*document.keptSource, nullptr);
    else
        saveFile(*document.file, &document.detection);
}

void CGLApp::saveFile(const DocumentFile& file, const DetectionRecord* record) const
{
    const LibraryEntry<decltype(LMSAVEAS)> saveAs(qblm::fileName, qblm::saveAsOrdinal, faults::noSaveAs,
                                                  faults::noSaveAsEntry);
    const DetectionRecord known = record ? *record : detect(m_detector, file);
    // The record points into the path of the file, so the file has to outlive this call.
    saveAs(m_resourceLibrary.handle(), m_frame.get(), file.path().c_str(), &known);
}

void CGLApp::deleteFile(const SharedFrame& frame)
{
    // Holding the file here keeps its path usable after the frame is closed. It is the file that
    // the user asked for, not a converted copy.
    const SharedFile file = frame->document().original();
    // Any answer but Yes keeps both the document and the file. With confirmDelete off the question
    // is skipped.
    if (m_frame->options().confirmDelete
        && ui::messageBox(m_frame.get(), QMessageBox::Warning, resources().format(ConfirmDelete, file->path().native()),
                          resources().string(ConfirmDeleteCaption), QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return;
    closeDocument(frame);
    if (!file->remove())
        showMessage(DeleteFailed);
}

void CGLApp::sendMail(const Path& file) const
{
    const Module library = Module::load(mapi::fileName);
    if (!library)
        return showMessage(NoMailSystem);
    const auto send = orThrow(library.entry<decltype(MAPISendDocuments)>("MAPISendDocuments"), faults::noMailEntry);
    // A path that ends in a slash has no file name and could not give the attachment a title.
    orThrow(file.has_filename(), faults::noMailTitle);

    // The call takes a list of paths split at the delimiter. A path such as "/tmp/a;b.txt" would
    // be read as two files, so it goes with an empty delimiter.
    const char* delimiter = file.native().find(';') == std::string::npos ? ";" : "";
    if (send(m_frame.get(), delimiter, file.c_str(), file.filename().c_str(), 0) == mapi::NoMailProgram)
        showMessage(NoMailSystem);
}

void CGLApp::showHelp() const
{
    orThrow(ui::showSuiteHelp(m_frame.get(), helpFile, ViewerHelp), faults::noHelp);
}

void CGLApp::showAbout() const
{
    // Looking the dialog up first turns a missing resource into a Fault before anything is built
    // from it.
    orThrow(resources().dialog(AboutDialog), faults::noAboutDialog);
    if (ui::Dialog(resources(), AboutDialog, m_frame.get()).exec() == HelpButton)
        showHelp();
}

void CGLApp::editLaunchOptions() const
{
    // The entry object keeps its library loaded until the dialog has returned.
    const LibraryEntry<decltype(LAUNCHOPTIONSDIALOG)> edit(qblm::fileName, qblm::optionsOrdinal,
                                                           faults::noLaunchOptions, faults::noLaunchOptionsEntry);
    edit(m_frame.get(), m_resourceLibrary.handle());
}

} // namespace glancer::viewer
