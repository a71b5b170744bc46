#pragma once

#include "viewer/document_area.h"

#include <QMainWindow>

namespace glancer::viewer {

/// What the main frame leaves to the application.
class FrameOwner {
public:
    virtual ~FrameOwner() = default;

    /// Gets every command first, and passes those that are not its own to CMainFrame::OnCommand().
    virtual void OnCommand(int command) = 0;
    virtual void openFiles(const std::vector<Path>& files) = 0;
    virtual SharedFrame OpenViewerDocument(DocumentRequest request) = 0;
    virtual void closeDocument(const SharedFrame& frame) = 0;
    virtual void shutDown() = 0;
    virtual const RecentFiles& recentFiles() const = 0;
};

/// The viewer's window. Its menu bar, tool bar and title follow the active document.
class CMainFrame : public QMainWindow {
public:
    /// Throws a Fault.
    explicit CMainFrame(FrameOwner& owner);
    ~CMainFrame() override;

    DocumentArea& documents() const { return *m_documents; }
    const ViewerOptions& options() const { return m_context.options; }

    /// Gives the document a window, and opens it in the engine.
    SharedFrame addDocument(CGLDoc document);
    void OnCommand(int command);
    void bringToFront();

    /// Throws a Fault.
    void ReloadOptions();
    void RestorePlacement();
    void SavePlacement() const;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void addAccelerators();
    void switchToActiveDocument();
    void showStatus();
    void setMenu(const std::vector<ui::MenuItem>& items);

    CGLView::CommandState stateOf(int command) const;
    void updateActions(const QList<QAction*>& actions) const;
    void updateMenu(QMenu& menu);
    void listRecentFiles(QMenu& menu, QAction& placeholder);
    void listDocuments(QMenu& menu);

    void editOptions();
    void ApplyOptions();

    FrameOwner& m_owner;
    ViewContext m_context;
    const std::vector<ui::MenuItem>* m_defaultMenu;
    ToolbarLayout m_defaultToolbar;
    std::shared_ptr<const CGLDocTemplate> m_shownTemplate;
    CGLToolBar* m_toolbar;
    DocumentArea* m_documents;
};

} // namespace glancer::viewer
