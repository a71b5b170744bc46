// Find and Find Next.

#include "platform/ui/dialog.h"
#include "viewer/reports.h"
#include "viewer/view.h"

#include <QLineEdit>

namespace glancer::viewer {

namespace {
using namespace qbres;
constexpr int longestSearchText = 128;
} // namespace

// The engine's selection comes first, then this view's last search, then the last successful one
// from the shared context.
QString CGLView::initialSearchText() const
{
    char* selection = nullptr;
    if (request(VAPI_EDIT, vapi::GetSelection, &selection)) {
        // The buffer is the caller's to release with free; fromUtf8 copies the text before that
        // happens.
        const std::unique_ptr<char, decltype(&std::free)> owner(selection, std::free);
        return QString::fromUtf8(selection).left(longestSearchText - 1);
    }
    return m_search ? ui::toQt(m_search->text) : m_context.lastSearch;
}

void CGLView::showFindDialog()
{
    // The QPointer turns null once the dialog is deleted on closing, so a view has at most one
    // Find dialog.
    if (m_findDialog)
        return m_findDialog->activateWindow();

    auto* dialog = new ui::Dialog(resources(), FindDialog, this);
    m_findDialog = dialog;
    // Passing the flags keeps the dialog a window of its own; setParent without them would reset
    // them.
    dialog->setParent(this, dialog->windowFlags()); // it goes away with its document
    dialog->setAttribute(Qt::WA_DeleteOnClose);

    const auto enableFinding = [dialog] {
        dialog->enableControl(ui::IDOK, !dialog->controlText(FindTextEdit).isEmpty());
    };
    dialog->on(FindTextEdit, ui::Notice::TextEdited, enableFinding);
    dialog->onClick(ui::IDOK, [this, dialog] {
        m_search = {dialog->controlText(FindTextEdit).toStdString(), dialog->isChecked(FindDownRadio),
                    dialog->isChecked(FindMatchCaseBox), dialog->isChecked(FindWholeWordBox)};
        findNext();
    });

    dialog->control<QLineEdit>(FindTextEdit)->setMaxLength(longestSearchText);
    dialog->setControlText(FindTextEdit, initialSearchText());
    dialog->setChecked(FindDownRadio);
    dialog->focusControl(FindTextEdit);
    // Sets the OK button for the initial text, so it starts disabled when that is empty.
    enableFinding();
    dialog->show();
}

// Requires m_search to be set, which both callers ensure.
void CGLView::findNext()
{
    // The request holds a pointer into this copy, so it stays valid even if m_search is replaced
    // meanwhile.
    const Search search = *m_search;
    FindRequest finding{search.text.c_str(), search.down, search.matchCase, search.wholeWord};
    // Only a successful search reaches the shared context; a failed one stays in m_search, so Find
    // Next tries it again.
    if (request(VAPI_EDIT, vapi::Find, &finding))
        m_context.lastSearch = ui::toQt(search.text);
    else
        showMessage(SearchTextNotFound, search.text);
}

} // namespace glancer::viewer
