// The viewer's start and end, and the command lines that further starts hand to it.

#include "viewer/application.h"

#include "include/qblm.h"
#include "include/vapi.h"
#include "include/viewer_window.h"
#include "platform/files.h"
#include "viewer/core/hand_off.h"
#include "viewer/core/libraries.h"
#include "viewer/reports.h"

#include <QGuiApplication>
#include <QTimer>
#include <cstdio>

namespace glancer::viewer {

CGLApp::CGLApp(Path managementLibrary)
    : m_managementLibrary(std::move(managementLibrary))
{
}

CGLApp::~CGLApp() = default;

CGLApp::Start CGLApp::InitInstance(const CommandLine& line)
{
    while (!(m_mailbox = Mailbox::openSole(viewerWindowClass, *this))) {
        const HandOff outcome = HandOffCommandLine(line);
        if (outcome == HandOff::NoFile) {
            reportingFailures([this] {
                loadResources();
                ReportTaggedError(faults::handOffNotWritten);
            });
        }
        if (outcome == HandOff::NoAnswer) {
            const std::string text = handOffNotTakenText(line);
            std::fprintf(stderr, "%s\n", text.c_str());
            ui::showWarning(nullptr, QString::fromStdString(text));
        }
        if (outcome != HandOff::NoViewer)
            return outcome == HandOff::Taken ? Start::HandedOff : Start::Failed;
    }

    if (!reportingFailures([this] { startUp(); }) || !ParseCommandLine(line))
        return Start::Failed;
    m_busyWithCommandLine = false;
    serveHandOffs();
    return Start::Running;
}

void CGLApp::loadResources()
{
    orThrow(ReadRegString("GENERAL", "HOME"), faults::noHome);
    orThrow(ReadRegString("GENERAL", "SERVER"), faults::noServer);
    m_resourceLibrary = LoadViewerLibrary(qbres::fileName, faults::noResources);
    setResourceModule(m_resourceLibrary.handle());
    QGuiApplication::setWindowIcon(resources().icon(qbres::programIcon));
}

void CGLApp::startUp()
{
    // A viewer that was killed, and the conversions that ended with it, could not remove their work files. A document
    // converted for an application stays: the application may still have it.
    for (const char* prefix : {vapi::temporaryPrefix, qblm::temporaryPrefix, qbcm::workPrefix})
        removeLeftovers(temporaryDirectory(), prefix);
    m_recentFiles.load();
    loadResources();
    m_engineLibrary = LoadViewerLibrary(vapi::fileName, faults::noEngine);
    m_detectorLibrary = LoadViewerLibrary(qbad::fileName, faults::noDetector);
    m_detector = orThrow(m_detectorLibrary.entry<decltype(QBAUTODET)>(qbad::detectOrdinal), faults::noDetectorEntry);

    m_frame = std::make_unique<CMainFrame>(*this);
    m_frame->RestorePlacement();
    m_frame->show();
    setMessageOwner(m_frame.get());

    if (!ReadRegString("Init", "NOODMA"))
        m_documentManager = DocumentManager::connect(m_managementLibrary, m_frame.get());
    restoreWorkingDirectory();
}

void CGLApp::shutDown()
{
    if (!isRunning())
        return;
    m_frame->SavePlacement();
    m_recentFiles.save();
    saveWorkingDirectory();
    m_mailbox.reset(); // from here on, a new start is a new viewer
    closeAll();
}

intptr_t CGLApp::receive(const Message& message)
{
    if (message.id == handOffMessage())
        OnHandOff(message.wParam == ReadHandOffFile);
    if (message.id != GLM_RELOADOPTIONS || !m_frame)
        return 0;
    reportingFailures([this] { m_frame->ReloadOptions(); });
    return 1;
}

void CGLApp::OnHandOff(bool hasFile)
{
    // The sender keeps all others waiting until it has our answer, so the files are opened after that.
    if (hasFile) {
        if (auto handedOff = takeHandOffFile())
            m_handOffs.push_back(std::move(*handedOff));
    }
    if (m_frame) {
        m_frame->bringToFront();
        QTimer::singleShot(0, m_frame.get(), [this] { serveHandOffs(); });
    }
}

void CGLApp::serveHandOffs()
{
    if (std::exchange(m_busyWithCommandLine, true))
        return;
    for (; !m_handOffs.empty(); m_handOffs.pop_front())
        reportingFailures([this] { ParseCommandLine(*orThrow(m_handOffs.front(), faults::handOffNotRead)); });
    m_busyWithCommandLine = false;
}

} // namespace glancer::viewer
