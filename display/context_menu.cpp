// The engine's context menus. The commands that the menu bar has too go to the viewer, and come back as requests.

#include "display/engine_window.h"
#include "include/qbres.h"
#include "platform/ui/windows.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace glancer::display {

using namespace qbres;

namespace {

// Nothing comes back for a command that sets no zoom, which is how commandState and runCommand
// tell zoom commands from the rest.
std::optional<int> zoomOf(int command)
{
    // Below CommandFirstZoomStep the difference turns into a huge size_t, so this one comparison
    // rejects ids on both sides of the run.
    if (const size_t step = command - CommandFirstZoomStep; step < std::size(zoomSteps))
        return zoomSteps[step];
    switch (command) {
    case CommandContextOriginalSize:
        return vapi::ZoomActual;
    case CommandPageWidth:
        return vapi::ZoomPageWidth;
    case CommandFullPage:
    case CommandFullPicture:
        return vapi::ZoomWholePage;
    case CommandCustomZoom:
        return vapi::ZoomCustom;
    }
    return std::nullopt;
}

// Nothing means disabled, false means enabled, and true means enabled and checked.
std::optional<bool> stateIf(bool available, bool checked = false)
{
    return available ? std::optional(checked) : std::nullopt;
}

/// Returns whether anything in the menu can be chosen.
bool applyStates(QMenu& menu, const std::function<std::optional<bool>(int)>& stateOf)
{
    bool anyEnabled = false;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        // A submenu has no command of its own: it is enabled when something inside it can be
        // chosen, and is never checked.
        const auto state =
            action->menu() ? stateIf(applyStates(*action->menu(), stateOf)) : stateOf(action->data().toInt());
        action->setEnabled(state.has_value());
        action->setCheckable(state.value_or(false));
        action->setChecked(state.value_or(false));
        anyEnabled = anyEnabled || state.has_value();
    }
    return anyEnabled;
}

} // namespace

/// Whether the command is checked; nothing when it is not available.
std::optional<bool> EngineWindow::commandState(int id) const
{
    if (const auto zoom = zoomOf(id)) {
        const auto* view = as<Zoomable>();
        return stateIf(view && view->canZoom(), view && view->zoom() == zoom);
    }
    switch (id) {
    case CommandRotateTo0:
    case CommandRotateTo90:
    case CommandRotateTo180:
    case CommandRotateTo270:
        // Relies on the four ids following one another in quarter turns: two after
        // CommandRotateTo0 gives 180 degrees.
        return stateIf(as<Rotatable>(), as<Rotatable>() && as<Rotatable>()->angle() == 90 * (id - CommandRotateTo0));
    case CommandInvert:
        return stateIf(as<Invertible>(), as<Invertible>() && as<Invertible>()->isInverted());
    case CommandWrapToWindow:
    case CommandPageLayout:
        // The distance from CommandWrapToWindow is taken as the TextMode value, so the ids and the
        // enumeration must keep the same order.
        return stateIf(as<Reflowable>(),
                       as<Reflowable>() && as<Reflowable>()->textMode() == TextMode(id - CommandWrapToWindow));
    case CommandKeepAspect:
        return stateIf(as<Stretchable>(), as<Stretchable>() && as<Stretchable>()->keepsAspect());
    case CommandPreviousSheet:
    case CommandNextSheet:
        return stateIf(as<Paged>() && as<Paged>()->pageCount() > 1);
    case CommandCopy:
        return stateIf(as<Copyable>() && as<Copyable>()->canCopy());
    case CommandFind:
        return stateIf(as<Searchable>());
    case CommandPrint:
        return stateIf(as<Printable>());
    // The optional holds false here, so these are available and unchecked, not unavailable.
    case CommandSaveAs:
    case CommandLaunch:
    case CommandProperties:
        return false;
    }
    return m_view->ownCommandState(id);
}

// A zoom becomes a request to this window, then the view's own commands get their turn, and what
// neither claims goes to the parent window.
void EngineWindow::runCommand(int id)
{
    if (const auto zoom = zoomOf(id))
        receive({VAPI_VIEW, vapi::SetZoom, *zoom});
    else if (m_view->ownCommandState(id))
        m_view->runOwnCommand(id);
    else
        ui::sendMessage(parentWidget(), VAPIN_COMMAND, 1, id);
}

void EngineWindow::contextMenuEvent(QContextMenuEvent* event)
{
    const auto* items = m_view ? m_resources.menu(m_view->contextMenu()) : nullptr;
    if (!items)
        return;
    auto* menu = new QMenu(this);
    // The call to popup returns at once, so the menu lives on the heap and deletes itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The zero timer puts the command off until control is back in the event loop, out of the
    // menu's own signal handling. With this as its context, it is dropped if the window is
    // destroyed first.
    ui::fillMenu(*menu, items->front().items,
                 [this](int id) { QTimer::singleShot(0, this, [=, this] { runCommand(id); }); });
    applyStates(*menu, [this](int id) { return commandState(id); });
    menu->popup(event->globalPos());
}

} // namespace glancer::display
