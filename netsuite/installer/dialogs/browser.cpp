/*
 * Runs the dialog in which the user picks a directory, by means of a drive box, a directory list
 * and an edit field. A chosen drive or a double-clicked row goes to choose(), which puts the path
 * into the edit field and rebuilds the list through showDirectory(). m_rows holds the path behind
 * each row of the list, so the two are cleared and filled together. Back, Continue and Exit write
 * the button and the edited text to the script's symbols before the dialog closes.
 */
#include "netsuite/installer/dialogs/procedure.h"
#include "platform/files.h"
#include "platform/ui/help.h"
#include "platform/ui/windows.h"

#include <QDir>
#include <QListWidget>
#include <QStyle>

using namespace glancer;
using namespace glancer::installer;

namespace {

/// The list shows the way from a drive's root down to a directory, and then that directory's own.
class BrowserProcedure final : public Procedure {
public:
    explicit BrowserProcedure(ui::Dialog& dialog)
        : Procedure(dialog)
    {
        dialog.setWindowTitle(toQt(scriptText(Text::BrowserTitle)));
        if (const std::string prompt = symbol(symbols::label); !prompt.empty())
            setText(ids::FirstStatic, prompt);
        const std::string start = symbol(symbols::firstEdit);
        fillEdit(ids::FirstEdit, start, anyLength);
        keepSelection(ids::FirstEdit);
        // The drive must be selected before showDirectory() runs, which takes its root from the
        // drive box.
        listDrives(StepDriveOf(start.c_str()));
        showDirectory(systemPath(start));
        dialog.setCurrentItem(ids::DirectoryList, 0);
        dialog.focusControl(ids::DirectoryList);

        // The handlers are connected after the controls are filled, so the selections made above
        // do not reach choose() and replace the starting path.
        dialog.on(ids::DriveBox, Notice::SelectionChanged, [this] { choose(driveRoot()); });
        dialog.on(ids::DirectoryList, Notice::DoubleClicked, [this] {
            // The path is copied because showDirectory() clears m_rows while it still needs its
            // argument.
            if (const int row = m_dialog.currentItem(ids::DirectoryList); row >= 0)
                choose(Path(m_rows[row]));
        });
        dialog.onClick(Help, [this] {
            constexpr int helpContext = 6;
            ui::showHelp(&m_dialog, systemPath(joinPath(symbol(symbols::setupDirectory), "setup.hlp")), helpContext);
        });
        endStepOn({Back, Continue, Exit}, [this](Button button) {
            setNumber(";SN_IDRet", button);
            setSymbol(symbols::firstEdit, text(ids::FirstEdit));
            m_dialog.done(button);
        });
    }

private:
    void listDrives(char current)
    {
        std::vector<std::string> drives;
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            if (const Path root = systemPath({letter, ':'}); !root.empty())
                drives.push_back(fmt::format("{}: {}", letter, root.native()));
        }
        fillList(ids::DriveBox, drives);
        selectByText(ids::DriveBox, {current});
    }

    // The entries made by listDrives() begin with the drive's name, so two characters of "C:
    // /drives/c" are enough to find the root.
    Path driveRoot() const { return systemPath(text(ids::DriveBox).substr(0, 2)); }

    void choose(const Path& directory)
    {
        setText(ids::FirstEdit, directory);
        showDirectory(directory);
    }

    /// Goes as far toward the directory as it exists.
    void showDirectory(const Path& wanted)
    {
        auto* list = m_dialog.control<QListWidget>(ids::DirectoryList);
        if (!list)
            return;
        list->clear();
        m_rows.clear();
        const auto addRow = [&](const Path& directory, size_t depth, QStyle::StandardPixmap icon) {
            const Path name = depth == 0 ? directory : directory.filename();
            new QListWidgetItem(list->style()->standardIcon(icon), toQt(std::string(2 * depth, ' ') + name.native()),
                                list);
            m_rows.push_back(directory);
        };

        Path current = driveRoot();
        addRow(current, 0, QStyle::SP_DirOpenIcon);
        // A directory outside the drive has ".." as its first part and the root itself is ".", so
        // in both cases the list stays at the root.
        for (const Path& name : wanted.lexically_relative(current)) {
            if (name.empty() || name == "." || name == ".." || !isDirectory(current / name))
                break;
            addRow(current /= name, m_rows.size(), QStyle::SP_DirOpenIcon);
        }
        // For a directory two levels below the root, the rows so far are 0 to 2 and the depth is
        // 3. Its subdirectories are then indented by six blanks, and row 2, the directory itself,
        // is selected.
        const size_t depth = m_rows.size();
        for (const QString& name : QDir(toQt(current.native())).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            addRow(current / ui::toPath(name), depth, QStyle::SP_DirClosedIcon);
        m_dialog.setCurrentItem(ids::DirectoryList, int(depth - 1));
    }

    std::vector<Path> m_rows;
};

} // namespace

GLANCER_WINDOW_PROCEDURE_PASSING_TO(BROWSERDLGHOOKPROC, dialogProcedure<BrowserProcedure>)

int16_t BROWSERDLG()
{
    ui::Dialog dialog(ui::Resources(*ui::RESOURCES()), ids::browserTemplate, HWNDFRAME());
    BROWSERDLGHOOKPROC(&dialog, InitDialog, 0, 0);
    return int16_t(dialog.exec());
}
