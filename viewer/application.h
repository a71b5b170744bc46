#pragma once

#include "viewer/core/command_line.h"
#include "viewer/core/document_manager.h"
#include "viewer/core/hand_off.h"
#include "viewer/core/viewer_spec.h"
#include "viewer/main_frame.h"

#include <deque>

namespace glancer::viewer {

/// Everything that lives as long as the viewer does.
class CGLApp : public FrameOwner, private Receiver {
public:
    enum class Start { Running, HandedOff, Failed };

    explicit CGLApp(Path managementLibrary = odma::fileName);
    ~CGLApp() override;

    /// Becomes the viewer and opens what the line names, or leaves that to the viewer that is running.
    Start InitInstance(const CommandLine& line);
    /// False when the line's document id cannot be opened.
    bool ParseCommandLine(const CommandLine& line);
    /// The road of every file. Null when no document has come of it; the user then knows why.
    SharedFrame OpenViewerDocument(DocumentRequest request) override;

    CMainFrame& mainFrame() const { return *m_frame; }

    void OnCommand(int command) override;
    void openFiles(const std::vector<Path>& files) override;
    void closeDocument(const SharedFrame& frame) override;
    void shutDown() override;
    const RecentFiles& recentFiles() const override { return m_recentFiles; }

private:
    // application.cpp
    void loadResources();
    void startUp();
    bool isRunning() const { return m_mailbox != nullptr; }
    intptr_t receive(const Message& message) override;
    void OnHandOff(bool hasFile);
    void serveHandOffs();

    // open_road.cpp
    void openExisting(const Path& file, bool temporary, bool silently);
    SharedFrame admit(DocumentRequest request);
    SharedFrame openWithoutViewer(DocumentRequest request, const DetectionRecord& record);
    bool offerToFly(DetectionRecord record) const;
    int askWhatToDo(const Path& file, const DetectionRecord& record) const;
    SharedFrame follow(const ViewerSpec& spec, DocumentRequest request, const DetectionRecord& record, bool asText);
    SharedFrame convert(const ViewerSpec& spec, DocumentRequest request, const DetectionRecord& record);
    std::shared_ptr<const CGLDocTemplate> templateFor(const std::string& viewerName) const;
    SharedFrame show(CGLDoc document);

    // commands.cpp
    void dispatch(int command);
    bool dispatchForDocument(int command, const SharedFrame& frame);
    void fileOpen();
    std::optional<Origin> selectManagedDocument();
    void closeAll();
    void saveDocument(const CGLDoc& document) const;
    void saveFile(const DocumentFile& file, const DetectionRecord* record) const;
    void deleteFile(const SharedFrame& frame);
    void sendMail(const Path& file) const;
    void showHelp() const;
    void showAbout() const;
    void editLaunchOptions() const;

    Path m_managementLibrary;
    Module m_resourceLibrary, m_engineLibrary, m_detectorLibrary;
    decltype(QBAUTODET)* m_detector = nullptr;
    std::shared_ptr<DocumentManager> m_documentManager; ///< "/V" can end it while a call is under way
    RecentFiles m_recentFiles;
    std::unique_ptr<CMainFrame> m_frame;

    std::unique_ptr<Mailbox> m_mailbox;
    std::deque<HandOffLine> m_handOffs;
    bool m_busyWithCommandLine = true;
};

} // namespace glancer::viewer
