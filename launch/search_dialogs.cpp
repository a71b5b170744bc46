// The search for applications in three dialogs: where to look, the looking, and which of the finds to take.

#include "launch/core/search.h"
#include "launch/dialogs.h"

#include <QDeadlineTimer>
#include <QListWidget>
#include <QTimer>

namespace glancer::launch {

namespace {

// The rows are added in the order of m_places, which does not change afterwards, so a row number
// is also an index into it.
class PlacesDialog final : public CommandedDialog {
public:
    explicit PlacesDialog(const WindowSession& session)
        : CommandedDialog(ui::Resources(dialogTemplates()), PlacesDialogId, session.owner())
        , m_list(*control<QListWidget>(MainList))
    {
        m_list.setSelectionMode(QAbstractItemView::MultiSelection);
        for (const Place& place : m_places)
            m_list.addItem(ui::toQt(place.name()));
        // The search starts out with the desktop entries alone, a selection that belongs to none
        // of the three presets and is therefore shown as custom.
        select(CustomRadio, [](Place::Kind kind) { return kind == Place::Kind::DesktopEntries; });
        focusControl(SearchButton);

        onClick(SelectAllRadio, [this] { select(SelectAllRadio, [](Place::Kind) { return true; }); });
        onClick(DeselectAllRadio, [this] { select(DeselectAllRadio, [](Place::Kind) { return false; }); });
        onClick(SelectLocalRadio,
                [this] { select(SelectLocalRadio, [](Place::Kind kind) { return kind == Place::Kind::LocalDisk; }); });
        on(MainList, ui::Notice::SelectionChanged, [this] { showSelection(CustomRadio); });
        onClick(HelpButton, [this, &session] { session.above(*this).showHelp(qbres::ApplicationSearchHelp); });
    }

    std::vector<Place> selectedPlaces() const
    {
        std::vector<Place> selected;
        for (int row = 0; row < m_list.count(); ++row) {
            if (m_list.item(row)->isSelected())
                selected.push_back(m_places[row]);
        }
        return selected;
    }

private:
    // Sets each row to what the preset wants, deselecting as well as selecting, so nothing remains
    // of the previous selection.
    void select(int radio, bool (*wanted)(Place::Kind))
    {
        for (int row = 0; row < m_list.count(); ++row)
            m_list.item(row)->setSelected(wanted(m_places[row].kind));
        // Has to come after the loop: changing the rows reports a changed selection, whose handler
        // checks CustomRadio. This puts the mark back on the preset that was pressed.
        showSelection(radio);
    }

    void showSelection(int radio)
    {
        setChecked(radio);
        // Searching without a place is prevented here, whether the rows were changed by a preset
        // or by hand.
        enableControl(SearchButton, !m_list.selectedItems().isEmpty());
    }

    const std::vector<Place> m_places = allPlaces();
    QListWidget& m_list;
};

/// False when the search is over.
bool searchBriefly(ApplicationSearch& search)
{
    // Takes as many steps as fit into 40 milliseconds. The time is looked at between steps, so a
    // long step can overrun it. True means that there is more to do.
    for (const QDeadlineTimer slice(std::chrono::milliseconds(40)); !slice.hasExpired();) {
        if (!search.step())
            return false;
    }
    return true;
}

/// A search that is over at once shows no dialog. One that is cancelled keeps what it has found.
void showProgress(const WindowSession& session, ApplicationSearch& search)
{
    if (!searchBriefly(search))
        return;
    CommandedDialog dialog(ui::Resources(dialogTemplates()), ProgressDialogId, session.owner());
    const auto showText = [&](int label, std::string_view text) {
        // Both labels are cut to the width of DirectoryLabel, so long names do not stretch the
        // dialog while the search runs.
        const int room = dialog.control(DirectoryLabel)->minimumWidth();
        dialog.setControlText(label, dialog.fontMetrics().elidedText(ui::toQt(text), Qt::ElideMiddle, room));
    };
    QTimer timer;
    // The search runs in the thread of the dialog, one slice per timeout. Between slices the event
    // loop gets its turn, which is what lets the dialog redraw and the user cancel.
    timer.callOnTimeout([&] {
        // accept does not leave this function, so the labels are still brought up to date once
        // more before exec returns.
        if (!searchBriefly(search))
            dialog.accept();
        showText(PlaceLabel, search.place().label());
        showText(DirectoryLabel, search.directory().native());
    });
    timer.start(1);
    // The result is not needed, since the finds are in the search either way. The timer is
    // destroyed on return, and with it the slices stop.
    dialog.exec();
}

// Expects at least one find, which searchForApplication checks beforehand. Gives nothing unless
// the user presses OK.
std::optional<Path> chooseProgram(const WindowSession& session, const ApplicationSearch& search,
                                  const std::string& className)
{
    CommandedDialog dialog(ui::Resources(dialogTemplates()), ChoiceDialogId, session.owner());
    dialog.setWindowTitle(session.resources().format(ChoiceTitle, className));
    QStringList programs;
    for (const Path& program : search.found())
        programs.append(ui::toQt(program.native()));
    dialog.setItems(ProgramBox, programs);
    dialog.setCurrentItem(ProgramBox, int(search.preferred()));
    dialog.onClick(HelpButton, [&] { session.above(dialog).showHelp(qbres::ApplicationChoiceHelp); });
    if (dialog.exec() != ui::IDOK)
        return std::nullopt;
    // The box was filled in the order of found(), so its item number leads back to the path.
    return search.found()[dialog.currentItem(ProgramBox)];
}

std::string classNameOf(const Session& session, DocumentClass documentClass)
{
    // A class without a code has no name of its own and is shown by the first three characters of
    // the text for an unknown format.
    if (classCode(documentClass).empty())
        return session.text(qbres::UnknownFormat).substr(0, 3);
    // The names lie one after another in QBRES, beginning with class 1, hence the minus one.
    return session.text(qbres::FirstClassName + int(documentClass) - 1);
}

} // namespace

std::optional<FileChoice> searchForApplication(const WindowSession& session, DocumentClass documentClass)
{
    PlacesDialog places(session);
    // SearchButton is the one result that goes on; cancelling and closing the dialog both end the
    // search here.
    if (places.exec() != SearchButton)
        return std::nullopt;
    ApplicationSearch search(documentClass, places.selectedPlaces());
    showProgress(session, search);

    const std::string className = classNameOf(session, documentClass);
    // Reached as well when the user cancels before the first find. The message is shown here, so
    // callers can treat the empty result as a cancel.
    if (search.found().empty()) {
        session.tell(Tone::Error, NothingFound, className);
        return std::nullopt;
    }
    const auto program = chooseProgram(session, search, className);
    if (!program)
        return std::nullopt;
    // A program that is not among the known applications takes the target format and the index of
    // a default record. Letter case counts here, unlike in chooseFile.
    const auto known = findKnown(documentClass, *program, LetterCase::Matters).value_or(KnownApplication());
    return FileChoice{*program, {known.targetId}, known.index};
}

} // namespace glancer::launch
