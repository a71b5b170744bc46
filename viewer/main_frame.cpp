/*
 * Runs the viewer's window and links the menus, tool bar and documents to the application.
 * Commands go to the owner first, and those it passes back reach OnCommand(), which handles window
 * commands itself and forwards the rest to the active document's engine. When another document
 * becomes active, switchToActiveDocument() exchanges menu and buttons and showStatus() renews the
 * title. The options live in m_context, which the views get as well, so the views must go before
 * this object's members.
 */
#include "viewer/main_frame.h"

#include "include/glpref.h"
#include "include/glreg.h"
#include "platform/text.h"
#include "viewer/core/libraries.h"
#include "viewer/reports.h"

#include <QAbstractEventDispatcher>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QTimer>

namespace glancer::viewer {

namespace {

using namespace qbres;

constexpr const char* withoutDocument = "DEFAULT";
constexpr double firstShareOfScreen = 0.8;

/// These three are the viewer's own; an engine's copy of them may be stale.
void copyGeneralOptions(const ViewerOptions& from, ViewerOptions& to)
{
    to.generalFlag = from.generalFlag;
    to.windowArrangement = from.windowArrangement;
    to.confirmDelete = from.confirmDelete;
}

std::vector<Path> filesIn(const QMimeData& data)
{
    std::vector<Path> files;
    for (const QUrl& url : data.urls()) {
        // Links to other places are skipped, so a drag that holds nothing else gives an empty list
        // and is refused.
        if (url.isLocalFile())
            files.push_back(ui::toPath(url.toLocalFile()));
    }
    return files;
}

} // namespace

CMainFrame::CMainFrame(FrameOwner& owner)
    : m_owner(owner)
    , m_defaultMenu(
          orThrow(resources().menu(readRegNumber("FrameMenu", withoutDocument).value_or(0)), faults::noDefaultMenu))
{
    const ToolbarSpec buttons = *orThrow(ToolbarSpec::read(withoutDocument), faults::noDefaultToolbar);
    m_defaultToolbar.setButtons(buttons, ToolbarLayout::loadPictures(buttons));
    // Both callbacks only post their work, so that a caller inside a view or a menu returns before
    // the command or request runs. The timers are tied to this window and lapse with it.
    m_context.postCommand = [this](int command) {
        QTimer::singleShot(0, this, [this, command] { m_owner.OnCommand(command); });
    };
    m_context.postRequest = [this](const DocumentRequest& request) {
        QTimer::singleShot(0, this, [this, request] { m_owner.OpenViewerDocument(request); });
    };

    addToolBar(m_toolbar = new CGLToolBar([this](int command) { m_owner.OnCommand(command); }));
    // The tool bar is made before the area, whose callback uses it. Everything below needs both of
    // them, ReloadOptions() included, since it arranges the documents.
    setCentralWidget(m_documents = new DocumentArea([this] { switchToActiveDocument(); }));
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(true);
    addAccelerators();
    // Menu and buttons are set by hand here: m_shownTemplate starts as null, so
    // switchToActiveDocument() sees no change until a document comes.
    setMenu(*m_defaultMenu);
    m_toolbar->SwitchToolbar(m_defaultToolbar);
    showStatus();
    ReloadOptions();

    // The engine does not tell when a selection comes or a zoom changes, so the buttons ask whenever there is time.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, m_documents, [this] {
        if (m_toolbar->isVisible())
            updateActions(m_toolbar->buttons());
    });
}

// Each remove() makes the previously used document active, so the loop ends when none is left.
CMainFrame::~CMainFrame()
{
    // The views rely on this object's members.
    while (const SharedFrame frame = m_documents->active())
        m_documents->remove(frame);
}

SharedFrame CMainFrame::addDocument(CGLDoc document)
{
    auto frame = std::make_shared<CGLMcw>(std::move(document), m_context, [this] { showStatus(); });
    // The frame stores this callback, so a shared pointer in it would keep the frame alive for
    // ever. If the frame has gone by the time of the call, closeDocument() gets null.
    frame->onCloseRequest = [this, weak = std::weak_ptr(frame)] { m_owner.closeDocument(weak.lock()); };
    m_documents->add(frame);
    ApplyOptions(); // first, so that the engine lays the document out only once
    // A document that fails to open is reported but keeps its window, and the caller gets its
    // frame all the same.
    if (!reportingFailures([&] { frame->view().open(); }))
        frame->document().loaded = true; // no engine will ever say so
    return frame;
}

void CMainFrame::switchToActiveDocument()
{
    const SharedFrame frame = m_documents->active();
    const auto docTemplate = frame ? frame->document().docTemplate : nullptr;
    // Going between two documents with the same template leaves menu and buttons alone.
    if (std::exchange(m_shownTemplate, docTemplate) != docTemplate) {
        setMenu(*(docTemplate ? docTemplate->menu : m_defaultMenu));
        m_toolbar->SwitchToolbar(docTemplate ? docTemplate->toolbar : m_defaultToolbar);
    }
    if (frame)
        frame->view().refreshSheetName();
    showStatus();
}

void CMainFrame::showStatus()
{
    QString title = resources().string(ProgramTitle);
    if (const SharedFrame frame = m_documents->active()) {
        title += " - " + frame->view().caption();
        m_toolbar->setFields(frame->view().pageCounter(), ui::toQt(fieldText(frame->document().detection.longName)));
    } else {
        m_toolbar->setFields({}, {});
    }
    // This raises a title change event, for which changeEvent() calls here again. The second call
    // sets the same title, which Qt ignores, and so the circle ends.
    setWindowTitle(asTitle(title));
}

void CMainFrame::OnCommand(int command)
{
    switch (command) {
    case CommandProperties:
        return editOptions();
    case CommandToolbar:
        // isHidden() tells whether the bar itself was switched off; isVisible() would also be
        // false while the whole window is not shown.
        return m_toolbar->setVisible(m_toolbar->isHidden());
    case CommandNextWindow:
        return m_documents->activateNextSubWindow();
    case CommandCascade:
        return m_documents->arrange(WindowArrangement::Cascade);
    case CommandTileHorizontally:
        return m_documents->arrange(WindowArrangement::TileHorizontally);
    case CommandTileVertically:
        return m_documents->arrange(WindowArrangement::TileVertically);
    case CommandArrangeIcons:
        return m_documents->arrangeIcons();
    default:
        if (const SharedFrame frame = m_documents->active())
            frame->view().ForwardEngineCommand(command);
        // The command may have changed what is possible, so the buttons are renewed at once.
        updateActions(m_toolbar->buttons());
    }
}

// With a document open, its engine supplies the options to edit and gets them back; without one,
// the viewer's own are edited. A cancelled dialog or a refusal by the engine leaves
// m_context.options as it was.
void CMainFrame::editOptions()
{
    const LibraryEntry<decltype(GLANCEROPTIONS)> edit(glpref::fileName, glpref::optionsOrdinal, faults::noOptionsDialog,
                                                      faults::noOptionsDialogEntry);
    const SharedFrame frame = m_documents->active();
    ViewerOptions edited = m_context.options;
    if (frame && !frame->view().request(VAPI_OPTIONS, vapi::GetOptions, &edited))
        return;
    copyGeneralOptions(m_context.options, edited);

    // The pointer stays valid during the dialog, because the local frame keeps the document and
    // its template alive even if the user closes it.
    const char* viewerName = frame ? frame->document().docTemplate->viewerName.c_str() : nullptr;
    const OptionsResult result = edit(this, &edited, viewerName, edit.library());
    if (result == OptionsResult::Cancelled
        || (frame && !frame->view().request(VAPI_OPTIONS, vapi::ApplyOptions, &edited)))
        return;
    // Saved options become the viewer's own as a whole. Unsaved ones stay with the engine of the
    // open document; without a document, just the three general ones are taken over.
    if (result == OptionsResult::Saved)
        m_context.options = edited;
    else if (!frame)
        copyGeneralOptions(edited, m_context.options);
    ApplyOptions();
}

void CMainFrame::ReloadOptions()
{
    const LibraryEntry<decltype(READOPTIONS)> read(glreg::fileName, glreg::readOrdinal, faults::noOptionsStore,
                                                   faults::noOptionsStoreEntry);
    orThrow(read(&m_context.options), faults::optionsNotRead);
    ApplyOptions();
}

void CMainFrame::ApplyOptions()
{
    m_documents->arrange(m_context.options.windowArrangement);
}

void CMainFrame::RestorePlacement()
{
    // This size holds when no usable placement is saved: a screen with 1920 x 1080 available gives
    // 1536 x 864.
    resize(screen()->availableSize() * firstShareOfScreen);
    const auto saved = Placement::read();
    if (!saved)
        return;
    // The screen that it stood on may be gone.
    const QRect place(saved->left, saved->top, saved->right - saved->left, saved->bottom - saved->top);
    if (place.isValid() && screen()->virtualGeometry().intersects(place))
        setGeometry(place);
    // The state comes after the geometry, so that a maximised window has a normal place to return
    // to. It is restored even if the saved place was refused.
    if (saved->state == Placement::State::Maximized)
        setWindowState(Qt::WindowMaximized);
    else if (saved->state == Placement::State::Minimized)
        setWindowState(Qt::WindowMinimized);
}

void CMainFrame::SavePlacement() const
{
    using enum Placement::State;
    // For a maximised or minimised window this is the place it would return to. Right and bottom
    // are saved as position plus size, as RestorePlacement() subtracts them: x 100 and width 800
    // give 900. QRect::right() would lose a pixel each time.
    const QRect place = normalGeometry();
    const auto state = isMinimized() ? Minimized : isMaximized() ? Maximized : Normal;
    Placement{state, place.x(), place.y(), place.x() + place.width(), place.y() + place.height()}.write();
}

void CMainFrame::bringToFront()
{
    // Only the minimised flag is cleared, so a maximised window comes back maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void CMainFrame::changeEvent(QEvent* event)
{
    // A document window that is maximised or restored writes its own idea of our title.
    if (event->type() == QEvent::WindowTitleChange)
        showStatus();
    QMainWindow::changeEvent(event);
}

void CMainFrame::closeEvent(QCloseEvent*)
{
    // The event stays accepted, as Qt delivers it, so the window closes once shutDown() returns.
    m_owner.shutDown();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Anything but a copy would invite the source to delete its file.
    event->setDropAction(Qt::CopyAction);
    event->setAccepted(!filesIn(*event->mimeData()).empty());
}

// The list of files is taken from the event now, as the event no longer exists when the timer
// fires.
void CMainFrame::dropEvent(QDropEvent* event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The program that the files come from waits until we return.
    QTimer::singleShot(0, this, [this, files = filesIn(*event->mimeData())] { m_owner.openFiles(files); });
}

} // namespace glancer::viewer
