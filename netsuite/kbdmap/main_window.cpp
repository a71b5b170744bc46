/*
 * Carries out the menu commands and looks after the key file: creating, opening, saving and asking
 * before changes are lost. Menu choices arrive in runCommand(), which ends with refresh(), so that
 * menu, status box and title follow the state. m_modified and m_path are that state's core: the
 * first decides whether mayDiscard() asks, the second where a save goes. New, Open and closing the
 * window pass through mayDiscard() first.
 */
#include "netsuite/kbdmap/main_window.h"

#include "netsuite/kbdmap/dialogs.h"
#include "platform/ui/application.h"
#include "platform/ui/help.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QMenuBar>

namespace glancer::kbdmap {

namespace {

constexpr const char* helpFile = "TN3270.HLP";
constexpr int helpContext = 1000;

// Only a checkable action shows a check mark, so that property is set first.
void setChecked(QAction* action, bool checked)
{
    action->setCheckable(true);
    action->setChecked(checked);
}

} // namespace

// The members are initialised in the order of their declaration, which m_modified and m_picker
// need, as both use m_file. Default assignments that come with the host count as unsaved changes.
MainWindow::MainWindow(const ui::Resources& resources, const Invocation& invocation)
    : m_resources(resources)
    , m_host(invocation.host)
    , m_file(m_host)
    , m_modified(!m_file.assignments().empty())
    , m_picker(m_file, m_host, *this)
{
    setWindowIcon(resources.icon(MainIco));
    ui::fillMenu(*menuBar(), *resources.menu(MAINMENU), [this](int id) { runCommand(id); });
    // The special keys are not offered for editing, but what a file says of them is kept.
    delete ui::findAction(*menuBar(), DollarKeysCommand);
    // The panels must exist before open() and refresh(), since refresh() uses m_status.
    makePanels();
    if (!invocation.file.empty())
        open(invocation.file);
    refresh();
}

void MainWindow::runCommand(int id)
{
    switch (id) {
    case NewCommand:
        if (mayDiscard()) {
            m_file = KeyFile(m_host);
            m_path.clear();
            m_modified = false;
            m_picker.reset();
        }
        break;
    case OpenCommand:
        // Refusing to discard and cancelling the file dialog both end in an empty path, which
        // leaves the current file alone.
        if (const Path path = mayDiscard() ? askForFile(false) : Path(); !path.empty())
            open(path);
        break;
    case SaveCommand:
    case SaveAsCommand:
        // An untitled file has an empty path, so Save then asks for a name just as Save As does.
        save(id == SaveCommand ? m_path : Path());
        break;
    case ExitCommand:
        // The question about unsaved changes comes from closeEvent(), so it must not be asked here
        // as well.
        close();
        break;
    case HelpCommand:
        if (!ui::showHelp(QApplication::activeModalWidget(), helpFile, helpContext))
            ui::showWarning(this, m_resources.format(CannotOpen, helpFile));
        break;
    case AboutCommand:
        ui::Dialog(m_resources, HELPABOUT, this).exec();
        break;
    case ListByKeyCommand:
    case ListByDefinitionCommand:
        listAssignments(m_resources, m_file, id == ListByDefinitionCommand, this);
        break;
    case ViewModeCommand:
    case AssignModeCommand:
        m_picker.mode = id == ViewModeCommand ? Picker::Mode::View : Picker::Mode::Assign;
        break;
    case StandardKeyboardCommand:
    case EnhancedKeyboardCommand:
        setPcKeyboard(id == StandardKeyboardCommand ? PcType::Standard : PcType::Enhanced);
        break;
    case FocusToggleCommand:
        editFocusToggle(m_resources, m_toggle, this);
        break;
    case CommentsCommand:
        // The result is added to the flag, so a dialog that changes nothing does not clear earlier
        // changes.
        m_modified |= editComments(m_resources, m_file, this);
        break;
    case DollarKeysCommand:
    case MouseButtonsCommand:
        m_modified |= editSlots(m_resources, id == DollarKeysCommand ? DOLLARKEYS : MOUSEKEYS, m_file, this);
        break;
    }
    refresh();
}

void MainWindow::refresh()
{
    const auto action = [this](int id) { return ui::findAction(*menuBar(), id); };
    const bool assigning = m_picker.mode == Picker::Mode::Assign;
    action(SaveCommand)->setEnabled(m_modified);
    setChecked(action(AssignModeCommand), assigning);
    // View mode is marked on the title of the menu that holds the command. The cast relies on that
    // QMenu being the action's parent.
    setChecked(static_cast<QMenu*>(action(ViewModeCommand)->parent())->menuAction(), !assigning);
    setChecked(action(StandardKeyboardCommand), m_picker.pcType == PcType::Standard);
    setChecked(action(EnhancedKeyboardCommand), m_picker.pcType == PcType::Enhanced);
    for (const int id : {CommandEdit, CommentEdit, AssignButton, DeleteButton})
        m_status->enableControl(id, assigning);
    setWindowTitle(m_resources.string(ProgramName) + m_resources.string(assigning ? AssignModeTitle : ViewModeTitle)
                   + "- " + fileName());
}

void MainWindow::setModified(bool modified)
{
    m_modified = modified;
    refresh();
}

QString MainWindow::fileName() const
{
    return m_path.empty() ? m_resources.string(Untitled) : ui::toQt(m_path.native());
}

/// Empty when the dialog is cancelled.
Path MainWindow::askForFile(bool toSave)
{
    QFileDialog dialog(this, {}, ui::toQt(m_directory.native()), m_resources.string(KeyFileFilter));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setDefaultSuffix("KEY");
    if (toSave) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Only the last part of the path is proposed, as the dialog already starts in m_directory.
        dialog.selectFile(ui::toQt(Path(fileName().toStdString()).filename().native()));
    }
    return dialog.exec() == QDialog::Accepted ? ui::chosenFile(dialog) : Path();
}

void MainWindow::open(const Path& path)
{
    const QString caption = m_resources.string(LoadErrorCaption);
    if (const auto text = readFile(path)) {
        // The answer Yes goes on to the next line, No ends the reading. Either way the resulting
        // KeyFile replaces the current one.
        m_file = KeyFile(m_host, *text, [&](int number, std::string_view line) {
            const QString question = m_resources.format(BadLine, number, shown(line).toStdString());
            return ui::messageBox(this, QMessageBox::Critical, question, caption, QMessageBox::Yes | QMessageBox::No)
                   == QMessageBox::Yes;
        });
        m_path = path;
        m_directory = path.parent_path();
    } else if (std::error_code error; !std::filesystem::exists(path, error) && !error) {
        // A file that is not there yet is begun under its name, in its folder.
        m_file = KeyFile(m_host);
        m_path = path;
        m_directory = path.parent_path();
    } else {
        ui::messageBox(this, QMessageBox::Critical, m_resources.format(CannotOpen, path.native()), caption);
        // Without a path, a later save asks for a name instead of writing over the file that could
        // not be read. m_file keeps its contents.
        m_path.clear();
    }
    setModified(false);
}

/// Asks for a name when the path is empty. False when the file was not written.
bool MainWindow::save(const Path& path)
{
    const Path target = path.empty() ? askForFile(true) : path;
    if (target.empty())
        return false;
    const bool written = writeFile(target, m_file.text());
    if (!written)
        ui::messageBox(this, QMessageBox::Critical, m_resources.string(CannotWrite),
                       m_resources.string(WriteErrorCaption));
    // The target is kept even after a failed write. The file then still counts as modified, so
    // Save stays enabled and tries the same place again.
    m_path = target;
    m_directory = target.parent_path();
    setModified(!written);
    return written;
}

bool MainWindow::mayDiscard()
{
    if (!m_modified)
        return true;
    const auto answer =
        ui::messageBox(this, QMessageBox::Warning, m_resources.format(SaveChanges, fileName().toStdString()),
                       m_resources.string(ProgramName), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Yes is enough only if the file was really written. Cancel, a cancelled file dialog and a
    // failed write all keep the changes and stop the caller.
    return answer == QMessageBox::No || (answer == QMessageBox::Yes && save(m_path));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // An event that is not accepted leaves the window open.
    event->setAccepted(mayDiscard());
}

} // namespace glancer::kbdmap
