// The engine window's side of include/vapi.h.

#include "codec/errors.h"
#include "display/engine_window.h"
#include "filterkit/objects.h"
#include "include/qbres.h"
#include "platform/text.h"
#include "platform/ui/message_box.h"

namespace glancer::display {

using namespace vapi;

namespace {

/// Fills the record that the message points to.
template <typename Record>
bool give(const Message& message, Record value)
{
    // Without a record there is nowhere to put the value, and the request counts as refused. The
    // type of the value decides how many bytes are written, so callers cast to the type that the
    // message promises.
    Record* record = message.record<Record>();
    if (record)
        *record = value;
    return record;
}

// The result tells whether the answer was delivered, not what it is: a "no" that reached the
// record still returns true.
bool answer(const Message& query, bool yes)
{
    return give<int16_t>(query, yes);
}

/// Does it if the view can, and tells whether it could.
template <typename Ability, typename... Arguments>
bool done(Ability* view, void (Ability::*action)(Arguments...), std::type_identity_t<Arguments>... arguments)
{
    if (view)
        (view->*action)(arguments...);
    return view;
}

/// The percentages that have no command of their own count as custom.
int16_t reportedZoom(int zoom)
{
    // Values of zero or below name a way of fitting and pass unchanged, as does ZoomActual; 150,
    // say, becomes ZoomCustom.
    return int16_t(zoom > 0 && zoom != ZoomActual ? ZoomCustom : zoom);
}

} // namespace

/// A request that memory cannot serve is refused with a message: it would otherwise copy or print nothing, and say so
/// to no one.
intptr_t EngineWindow::receive(const Message& message)
{
    // Differs from both 0 and 1, the results dispatch() can give, so lack of memory can be told
    // from a plain refusal. Other failures return false without a message.
    constexpr intptr_t noMemory = -1;
    const intptr_t result = guarded<intptr_t>(false, noMemory, [&] { return intptr_t(dispatch(message)); });
    if (result != noMemory)
        return result;
    ui::showWarning(this, m_resources.string(qbres::OutOfMemory));
    return false;
}

bool EngineWindow::dispatch(const Message& message)
{
    switch (message.id) {
    case VAPI_DOCUMENT:
        return onDocument(message);
    case VAPI_UNCOMPRESS:
        return onUncompress(message);
    case VAPI_EDIT:
        return onEdit(message);
    case VAPI_PRINT:
        return onPrint(message);
    case VAPI_LAUNCH:
        return onLaunch(message);
    case VAPI_SHEET:
        return onSheet(message);
    case VAPI_VIEW:
        return onView(message);
    case VAPI_OPTIONS:
        return onOptions(message);
    }
    return false;
}

bool EngineWindow::onDocument(const Message& message)
{
    switch (message.wParam) {
    case Open:
        return message.record<OpenRequest>() && open(*message.record<OpenRequest>());
    case GetFocusWindow:
        // The view's widget takes the focus once there is a view, and the engine window until
        // then.
        return give<WindowHandle>(message, m_view ? &m_view->widget() : this);
    }
    return false;
}

bool EngineWindow::onUncompress(const Message& message)
{
    auto* archive = as<Uncompressible>();
    // The archive may exist and still be unable, so both the query and the command go by this one
    // test.
    const bool able = archive && archive->canUncompress();
    switch (message.wParam) {
    case CanUncompress:
        return answer(message, able);
    case Uncompress:
        return able && done(archive, &Uncompressible::uncompress);
    }
    return false;
}

bool EngineWindow::onEdit(const Message& message)
{
    auto* source = as<Copyable>();
    auto* text = as<Searchable>();
    switch (message.wParam) {
    case CanCopy:
        return answer(message, source && source->canCopy());
    case Copy:
        // Loads the rest first, so that the copy is not cut off at what has arrived; canCopy() is
        // asked after that, when the answer is final.
        finishLoading();
        return source && source->canCopy() && done(source, &Copyable::copy);
    case CanFind:
        return answer(message, text);
    case GetSelection: {
        const std::string selection = text ? text->selectedText().toStdString() : "";
        // The record is checked before the string is released, because the string belongs to the
        // caller from then on and would be lost without a place to put it.
        return !selection.empty() && message.record<char*>() && give(message, makeString(selection).release());
    }
    case Find: {
        const auto* request = message.record<FindRequest>();
        finishLoading();
        // The request's flags are numbers, and whatever is not zero counts as set. Loading has
        // finished, so the search covers the whole text.
        return text && request
               && text->findNext({request->text, request->down != 0, request->matchCase != 0, request->wholeWord != 0});
    }
    }
    return false;
}

bool EngineWindow::onPrint(const Message& message)
{
    switch (message.wParam) {
    case CanPrint:
        return answer(message, as<Printable>());
    case Print:
        // As for copying, the whole document must be there before its pages are made.
        finishLoading();
        return print();
    }
    return false;
}

bool EngineWindow::onLaunch(const Message& message)
{
    switch (message.wParam) {
    case CanLaunch:
        return answer(message, !m_original.empty());
    case Launch:
        return !m_original.empty() && launch();
    case CanRunPresentation: // the presentation viewer is not part of the suite
        return answer(message, false);
    }
    return false;
}

bool EngineWindow::onSheet(const Message& message)
{
    const auto* pages = as<Paged>();
    switch (message.wParam) {
    case CanChangeSheet:
        // A single page leaves nothing to turn to, so the answer is no although the view is paged.
        return answer(message, pages && pages->pageCount() > 1);
    case NextSheet:
        return turnPage(+1);
    case PreviousSheet:
        return turnPage(-1);
    case GetSheetName: {
        auto* record = message.record<SheetName>();
        if (!pages || !record)
            return false;
        // The room that the caller states is cut to the size of the record's own array, so a
        // larger number cannot make the copy run past it. An empty name counts as failure.
        const size_t room = std::clamp<size_t>(record->room, 0, sizeof record->name);
        return copyText({record->name, room}, pages->pageName().toStdString()) > 0;
    }
    }
    return false;
}

bool EngineWindow::onView(const Message& message)
{
    auto* invertible = as<Invertible>();
    auto* rotatable = as<Rotatable>();
    // A view that cannot zoom at the moment is treated as one that never could, which spares the
    // zoom cases below a second test.
    auto* zoomable = as<Zoomable>() && as<Zoomable>()->canZoom() ? as<Zoomable>() : nullptr;
    auto* reflowable = as<Reflowable>();
    auto* stretchable = as<Stretchable>();
    const int value = int(message.lParam);

    switch (message.wParam) {
    case CanInvert:
        return answer(message, invertible);
    case IsInverted:
        return answer(message, invertible && invertible->isInverted());
    case ToggleInversion:
        // The view is tested here as well as in done(), because the argument is worked out first
        // and would already use a null pointer.
        return invertible && done(invertible, &Invertible::setInverted, !invertible->isInverted());
    case CanRotate:
    case GetAngle:
        // Both queries return the angle in 16 bits, and fail for a view that does not rotate.
        return rotatable && give(message, int16_t(rotatable->angle()));
    case SetAngle:
        // Leaves 0, 90, 180 and 270; neither 360 nor -90 is brought into range.
        return value >= 0 && value < 360 && value % 90 == 0 && done(rotatable, &Rotatable::setAngle, value);
    case CanZoom:
        return answer(message, zoomable);
    case GetZoom:
        return zoomable && give(message, reportedZoom(zoomable->zoom()));
    case SetZoom:
        // ZoomCustom carries no percentage, so the user is asked for one. It is handled before the
        // range test, which would otherwise pass it on as a zoom or refuse it.
        if (value == ZoomCustom)
            return zoomable && askForZoom(*zoomable);
        // ZoomWholePage is the lowest value accepted.
        return value >= ZoomWholePage && done(zoomable, &Zoomable::setZoom, value);
    case GetTextMode:
        return reflowable && give(message, uint32_t(reflowable->textMode()));
    case SetTextMode:
        // Only the low 16 bits count: 0x10000 means WrapToWindow.
        return done(reflowable, &Reflowable::setTextMode,
                    uint16_t(value) ? TextMode::PageLayout : TextMode::WrapToWindow);
    case CanChangeAspect:
        return answer(message, stretchable);
    case GetKeepAspect:
        return stretchable && answer(message, stretchable->keepsAspect());
    case SetKeepAspect:
        return done(stretchable, &Stretchable::setKeepsAspect, value != 0);
    }
    return false;
}

bool EngineWindow::onOptions(const Message& message)
{
    switch (message.wParam) {
    case GetOptions:
        return give(message, m_options);
    case ApplyOptions:
        if (!message.record<ViewerOptions>())
            return false;
        // The options are stored before the view is told, so that it can apply the new ones. With
        // no view yet this still succeeds, and the options are kept.
        m_options = *message.record<ViewerOptions>();
        done(m_view.get(), &View::applyOptions);
        return true;
    }
    return false;
}

} // namespace glancer::display
