// The main frame's menus and keys, and the state of their commands.

#include "viewer/main_frame.h"
#include "viewer/reports.h"

#include <QMenuBar>
#include <QShortcut>

namespace glancer::viewer {

namespace {

using namespace qbres;

// A command may have several keys, as CommandCopy does. Some of the keys, such as Ctrl+F4, are
// also Qt's own for document windows, which is why CGLMcw strips those from its system menu.
constexpr std::pair<QKeyCombination, Command> GlancerAccelerators[] = {
    {Qt::Key_F1, CommandAbout},
    {Qt::CTRL | Qt::Key_F10, CommandOpen},
    {Qt::CTRL | Qt::Key_F2, CommandSaveAs},
    {Qt::Key_F3, CommandFindNext},
    {Qt::CTRL | Qt::Key_F4, CommandClose},
    {Qt::SHIFT | Qt::Key_F4, CommandTileHorizontally},
    {Qt::SHIFT | Qt::Key_F5, CommandCascade},
    {Qt::CTRL | Qt::Key_F6, CommandNextWindow},
    {Qt::CTRL | Qt::Key_Insert, CommandCopy},
    {Qt::CTRL | Qt::Key_C, CommandCopy},
    {Qt::CTRL | Qt::Key_Left, CommandPreviousSheet},
    {Qt::CTRL | Qt::Key_Right, CommandNextSheet},
};

/// The name of the actions that are made anew each time their menu opens.
constexpr const char* listEntry = "listEntry";
constexpr int longestListEntry = 60; ///< characters
constexpr size_t entriesWithKey = 9;

// Index 0 with "A&B.txt" gives "&1 A&&B.txt", where 1 is the access key; index 9 gives a plain
// "10".
QAction* addListEntry(QMenu& menu, size_t index, QString text)
{
    const int longest = longestListEntry * menu.fontMetrics().averageCharWidth();
    // The text is shortened before each "&" is doubled, so that no pair is cut apart. A tab would
    // make the menu show the rest as a shortcut.
    text = menu.fontMetrics().elidedText(text, Qt::ElideMiddle, longest).replace('&', "&&").replace('\t', ' ');
    // The name is appended after arg(), so a "%1" within it stays as it is.
    QAction* entry = menu.addAction(QString(index < entriesWithKey ? "&%1 " : "%1 ").arg(index + 1) + text);
    entry->setObjectName(listEntry);
    return entry;
}

} // namespace

void CMainFrame::addAccelerators()
{
    for (const auto& accelerator : GlancerAccelerators) {
        new QShortcut(accelerator.first, this, [this, command = accelerator.second] {
            // A shortcut is no menu action and is never disabled, so the state is asked for at the
            // key press.
            if (stateOf(command).enabled)
                m_owner.OnCommand(command);
        });
    }
}

void CMainFrame::setMenu(const std::vector<ui::MenuItem>& items)
{
    // One of the old popups may be the cause of the switch.
    for (QAction* popup : menuBar()->actions()) {
        // The old popups leave the bar at once but are deleted later from the event loop, since
        // one of them may still be running.
        menuBar()->removeAction(popup);
        (popup->menu() ? static_cast<QObject*>(popup->menu()) : popup)->deleteLater();
    }
    ui::fillMenu(*menuBar(), items, [this](int command) { m_owner.OnCommand(command); });
    for (const QAction* popup : menuBar()->actions()) {
        if (QMenu* menu = popup->menu())
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { updateMenu(*menu); });
    }
}

CGLView::CommandState CMainFrame::stateOf(int command) const
{
    // The tool bar's state doesn't depend on a document, so it is settled before the test for one.
    if (command == CommandToolbar)
        return {true, !m_toolbar->isHidden()};
    const SharedFrame& frame = m_documents->active();
    // A document from the management system can't be launched, whatever its view would answer.
    if (!frame || (frame->document().isManaged() && (command == CommandLaunch || command == CommandLaunchWith)))
        return {};
    return frame->view().stateOf(command);
}

void CMainFrame::updateActions(const QList<QAction*>& actions) const
{
    for (QAction* action : actions) {
        if (action->menu())
            updateActions(action->menu()->actions());
        const auto [enabled, checked] = stateOf(action->data().toInt());
        action->setEnabled(enabled);
        // This must precede setChecked(), since only a checkable action can be checked. A command
        // without a checked state loses its mark.
        action->setCheckable(checked.has_value());
        action->setChecked(checked.value_or(false));
    }
}

void CMainFrame::updateMenu(QMenu& menu)
{
    // The old entries go first and the new ones come after updateActions(). They carry no command
    // number, so updateActions() would give them a state that isn't theirs.
    qDeleteAll(menu.findChildren<QAction*>(listEntry));
    updateActions(menu.actions());
    if (QAction* placeholder = ui::findAction(menu, CommandFirstRecentFile))
        listRecentFiles(menu, *placeholder);
    if (ui::findAction(menu, CommandCascade))
        listDocuments(menu);
}

void CMainFrame::listRecentFiles(QMenu& menu, QAction& placeholder)
{
    const auto& files = m_owner.recentFiles().files();
    // The placeholder only shows that the list is empty, and can't be chosen.
    placeholder.setVisible(files.empty());
    placeholder.setEnabled(false);
    for (size_t i = 0; i < files.size(); ++i) {
        // The third file, with i = 2, posts CommandFirstRecentFile + 2. The number fits the list
        // because the entries are rebuilt whenever the menu opens.
        connect(addListEntry(menu, i, ui::toQt(files[i].native())), &QAction::triggered, this,
                [this, i] { m_context.postCommand(CommandFirstRecentFile + int(i)); });
    }
}

void CMainFrame::listDocuments(QMenu& menu)
{
    // The separator bears the same name, or one more would be left behind at each opening.
    menu.addSeparator()->setObjectName(listEntry);
    size_t index = 0;
    for (const SharedFrame& frame : m_documents->frames()) {
        QAction* entry = addListEntry(menu, index++, frame->view().caption());
        entry->setCheckable(true);
        entry->setChecked(frame == m_documents->active());
        // The connection ends with the frame, and the weak pointer keeps the menu from holding a
        // closed document open.
        connect(entry, &QAction::triggered, frame.get(),
                [this, weak = std::weak_ptr(frame)] { m_documents->activate(weak.lock()); });
    }
}

} // namespace glancer::viewer
