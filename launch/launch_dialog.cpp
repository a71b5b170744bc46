// The two dialogs that change associations: the launch dialog, and the options dialog that clears them.

#include "launch/core/associations.h"
#include "launch/core/launching.h"
#include "launch/dialogs.h"
#include "platform/process.h"
#include "platform/text.h"

#include <QApplication>
#include <QListWidget>
#include <QShortcut>

namespace glancer::launch {

namespace {

constexpr std::string_view positionKey = "Position";

// Shows the rows of the context, which remains their owner. Changes are made in the context first
// and the list is then rebuilt by listRows, so a row number in the list is also an index into
// rows().
class LaunchDialog final : public CommandedDialog {
public:
    LaunchDialog(const WindowSession& session, LaunchContext& context)
        : CommandedDialog(ui::Resources(dialogTemplates()), LaunchDialogId, session.owner())
        , m_session(session.above(*this))
        , m_context(context)
    {
        auto* list = control<QListWidget>(MainList);
        // Long names lose their beginning, so the end of a path, where the program's name stands,
        // remains visible without a scroll bar.
        list->setTextElideMode(Qt::ElideLeft);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The shortcut works only while the list itself has the focus, and the list deletes it as
        // its parent.
        new QShortcut(
            QKeySequence(Qt::Key_Delete), list, [this] { removeRow(); }, Qt::WidgetShortcut);
        on(MainList, ui::Notice::DoubleClicked, [this] { launch(); });
        onClick(MainList, [this] { launch(); }); // only through WM_COMMAND: a list has no click of its own
        onClick(LaunchButton, [this] { launch(); });
        onClick(BrowseButton, [this] { browse(); });
        onClick(HelpButton, [this] { m_session.showHelp(qbres::LaunchDialogHelp); });

        describeDocument();
        listRows(0);
        enableControl(ConvertBox, kitReads(context.detection()));
        focusControl(MainList);
        restorePosition();
    }

    // Accepting, rejecting and launching all end here, so the position is stored however the
    // dialog is closed. It has the form 120,80, which restorePosition reads back.
    void done(int result) override
    {
        storeSetting(generalSection, positionKey, fmt::format("{},{}", x(), y()));
        Dialog::done(result);
    }

    /// The keys of the list, as its window procedure hands them on.
    intptr_t receive(const Message& message) override
    {
        if (message.id != WM_KEYDOWN)
            return CommandedDialog::receive(message);
        // The row is negative when none is current. The arrows then do nothing, and they stop at
        // either end: with three rows, down from row 2 stays there.
        const int row = currentItem(MainList);
        const int rowCount = int(m_context.rows().size());
        if (message.wParam == VK_DELETE)
            removeRow();
        else if (message.wParam == VK_UP && row > 0)
            setCurrentItem(MainList, row - 1);
        else if (message.wParam == VK_DOWN && row >= 0 && row + 1 < rowCount)
            setCurrentItem(MainList, row + 1);
        return 0;
    }

private:
    /// A position on a screen that is gone would hide the dialog.
    void restorePosition()
    {
        const auto numbers = leadingNumbers(replaced(setting(generalSection, positionKey), ",", " "));
        // Without two numbers, as on first use when nothing has been stored, the dialog keeps the
        // place it was given.
        if (numbers.size() == 2 && QApplication::screenAt({int(numbers[0]), int(numbers[1])}))
            move(int(numbers[0]), int(numbers[1]));
    }

    void describeDocument()
    {
        const Path& document = m_context.document();
        const DetectionRecord& detection = m_context.detection();
        // The label's minimum width is known before the dialog has been laid out, which its actual
        // width is not.
        const int room = control(NameLabel)->minimumWidth();
        QString name = ui::toQt(document.native());
        // Keeps the start and the file name of a path that is too wide:
        // /home/docs/letters/report.txt becomes /ho.../report.txt. If that is still too wide, the
        // next step cuts it in the middle.
        if (fontMetrics().horizontalAdvance(name) > room)
            name = name.left(3) + ".../" + ui::toQt(document.filename().native());

        setControlText(NameLabel, fontMetrics().elidedText(name, Qt::ElideMiddle, room));
        setControlText(FormatLabel, detection.documentClass > DocumentClass::None
                                        ? ui::toQt(fieldText(detection.longName))
                                        : m_session.resources().string(qbres::UnknownFormat));
        setControlText(SizeLabel, ui::toQt(sizeText(document)));
        setControlText(DateLabel, ui::toQt(dateText(document)));
    }

    void listRows(size_t selected)
    {
        QStringList names;
        for (const Association& row : m_context.rows())
            names.append(ui::toQt(m_context.displayName(row)));
        setItems(MainList, names);
        setCurrentItem(MainList, int(selected));
    }

    void launch()
    {
        // Must come before done, which ends the dialog: chooseAction reports only that something
        // was chosen, and the choice itself is left in the context. With no current row the first
        // one is taken.
        m_context.choose(std::max(currentItem(MainList), 0), isChecked(ConvertBox), isChecked(RememberBox));
        done(LaunchButton);
    }

    void browse()
    {
        // Checked before the file dialog opens, so that the user does not pick a program for which
        // there is no room.
        if (m_context.isFull())
            return m_session.tell(Tone::Error, ListIsFull);
        const DetectionRecord& detection = m_context.detection();
        const std::string code = classCode(detection.documentClass);
        // The program filters in QBRES must follow the order of the classes: class 2 uses the
        // string numbered FirstProgramFilter + 2. A class without a code uses FirstProgramFilter
        // itself.
        const auto choice =
            chooseFile(m_session, {.title = m_session.resources().string(BrowseTitle),
                                   .filter = FirstProgramFilter + (code.empty() ? 0 : int(detection.documentClass)),
                                   .documentClass = detection.documentClass,
                                   .open = true,
                                   .searchAllowed = true,
                                   .conversionOffered = kitReads(detection.formatCode, code)});
        if (!choice)
            return;
        // Refuses a path for which findProgram gives nothing, and also one that it resolves to a
        // different path. Programs from the search pass through the same check.
        if (findProgram(choice->path) != choice->path)
            return m_session.tell(Tone::Error, NotAProgram);
        m_context.append(choice->path, choice->treatment.targetId);
        // The new row was appended, so it is the last one, and it is selected for the user to
        // launch.
        listRows(m_context.rows().size() - 1);
        focusControl(MainList);
    }

    void removeRow()
    {
        const int row = currentItem(MainList);
        // The test for a negative row comes first, so mayRemove is asked only about a row that
        // exists. A refusal is a beep and no message.
        if (row < 0 || !m_context.mayRemove(row))
            return QApplication::beep();
        if (m_session.ask(ConfirmRemoval)) {
            m_context.remove(row);
            listRows(0);
        }
    }

    // Made from the dialog itself, so that its questions, messages and file dialog open on top of
    // it and not on the window below.
    WindowSession m_session;
    LaunchContext& m_context;
};

} // namespace

bool WindowSession::chooseAction(LaunchContext& context) const
{
    // Cancelling gives false, but rows that were added or removed before that have already changed
    // the caller's context.
    return LaunchDialog(*this, context).exec() == LaunchButton;
}

void editLaunchOptions(const WindowSession& session)
{
    CommandedDialog dialog(session.resources(), optionsDialog, session.owner());
    // Once no associations are left the clear button is disabled, and the focus has to go to the
    // close button instead. This runs before the dialog is shown and again after each press of the
    // clear button.
    const auto refresh = [&] {
        dialog.enableControl(ClearActionsButton, hasAssociations());
        dialog.focusControl(hasAssociations() ? ClearActionsButton : CloseButton);
    };
    dialog.onClick(ClearActionsButton, [&] {
        if (session.above(dialog).ask(ConfirmClearing))
            clearAssociations();
        refresh();
    });
    dialog.onClick(OptionsHelpButton, [&] { session.above(dialog).showHelp(qbres::LaunchOptionsHelp); });
    refresh();
    dialog.exec();
}

} // namespace glancer::launch
