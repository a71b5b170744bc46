// The commands that the engine carries out, and the queries that enable and mark them.

#include "viewer/reports.h"
#include "viewer/view.h"

namespace glancer::viewer {

namespace {

using namespace qbres;
using namespace vapi;

// One row ties a command id to the engine message that carries it, the query that enables it and,
// where one request is enough, the function and argument that perform it. A row whose function is
// 0 still serves stateOf, but ForwardEngineCommand needs a case of its own for it or returns
// false.
struct EngineCommand {
    Command id;
    VapiMessage message;
    int query;        ///< the function that tells whether the command is enabled
    int function = 0; ///< 0 where one request does not do it
    int argument = 0;
};

// clang-format off
constexpr EngineCommand engineCommands[] = {
    {CommandLaunchWith,      VAPI_LAUNCH,     CanLaunch},
    {CommandLaunch,          VAPI_LAUNCH,     CanLaunch,          Launch},
    {CommandRunPresentation, VAPI_LAUNCH,     CanRunPresentation, RunPresentation},
    {CommandPrint,           VAPI_PRINT,      CanPrint,           Print},
    {CommandCopy,            VAPI_EDIT,       CanCopy,            Copy},
    {CommandFind,            VAPI_EDIT,       CanFind},
    {CommandFindNext,        VAPI_EDIT,       CanFind},
    {CommandPreviousSheet,   VAPI_SHEET,      CanChangeSheet,     PreviousSheet},
    {CommandNextSheet,       VAPI_SHEET,      CanChangeSheet,     NextSheet},
    {CommandUncompress,      VAPI_UNCOMPRESS, CanUncompress,      Uncompress},
    {CommandInvert,          VAPI_VIEW,       CanInvert,          ToggleInversion},
    {CommandRotateTo0,       VAPI_VIEW,       CanRotate,          SetAngle, 0},
    {CommandRotateTo90,      VAPI_VIEW,       CanRotate,          SetAngle, 90},
    {CommandRotateTo180,     VAPI_VIEW,       CanRotate,          SetAngle, 180},
    {CommandRotateTo270,     VAPI_VIEW,       CanRotate,          SetAngle, 270},
    {CommandRotate,          VAPI_VIEW,       CanRotate},
    {CommandKeepAspect,      VAPI_VIEW,       CanChangeAspect},
    {CommandOriginalSize,    VAPI_VIEW,       CanZoom,            SetZoom, ZoomActual},
    {CommandPageWidth,       VAPI_VIEW,       CanZoom,            SetZoom, ZoomPageWidth},
    {CommandFullPage,        VAPI_VIEW,       CanZoom,            SetZoom, ZoomWholePage},
    {CommandFullPicture,     VAPI_VIEW,       CanZoom,            SetZoom, ZoomWholePage},
    {CommandCustomZoom,      VAPI_VIEW,       CanZoom,            SetZoom, ZoomCustom},
};
// clang-format on

constexpr uint32_t lowWord = 0xffff;

// Returns null for an id without a row, such as CommandWrapToWindow, so callers must test the
// result. The pointer refers to the static table and stays valid.
const EngineCommand* findCommand(int id)
{
    const auto found = std::ranges::find(engineCommands, id, &EngineCommand::id);
    return found == std::end(engineCommands) ? nullptr : found;
}

// Accepts null. The message is compared too, because a function number is only meaningful together
// with its message.
bool is(const EngineCommand* command, ViewFunction function)
{
    return command && command->message == VAPI_VIEW && command->function == function;
}

} // namespace

// The engine writes a 16-bit word through the pointer, so the variable must be exactly that wide.
// An empty result means the request failed, which differs from an answer of 0.
std::optional<int> CGLView::ask(VapiMessage message, int function) const
{
    int16_t word = 0;
    return request(message, function, &word) ? std::optional<int>(word) : std::nullopt;
}

bool CGLView::ForwardEngineCommand(int command)
{
    switch (command) {
    case CommandFind:
    case CommandFindNext:
        // Without an earlier search in this view there is nothing to repeat, so Find Next opens
        // the dialog instead.
        if (command == CommandFindNext && m_search)
            findNext();
        else
            showFindDialog();
        // True means the command was handled, even when the text is not found.
        return true;
    case CommandRotate:
        return rotateFurther();
    case CommandKeepAspect:
        return toggleAspect();
    case CommandWrapToWindow:
        return setTextMode(TextMode::WrapToWindow);
    case CommandPageLayout:
        return setTextMode(TextMode::PageLayout);
    default:
        const EngineCommand* known = findCommand(command);
        return known && known->function && request(known->message, known->function, known->argument);
    }
}

bool CGLView::rotateFurther()
{
    const auto angle = ask(VAPI_VIEW, GetAngle);
    // The remainder keeps the angle below a full turn: 270 + 90 = 360 becomes 0. If the angle
    // can't be read, nothing is sent.
    return angle && request(VAPI_VIEW, SetAngle, (*angle + 90) % 360);
}

bool CGLView::toggleAspect()
{
    const auto kept = ask(VAPI_VIEW, GetKeepAspect);
    return kept && request(VAPI_VIEW, SetKeepAspect, *kept == 0);
}

bool CGLView::setTextMode(TextMode mode)
{
    // Replaces the low word only: 0x00050001 first becomes 0x00050000, then takes the mode. The
    // shared context keeps the new value even if the request fails.
    m_context.textMode = (m_context.textMode & ~lowWord) | uint32_t(mode);
    return request(VAPI_VIEW, SetTextMode, m_context.textMode);
}

CGLView::CommandState CGLView::stateOf(int command) const
{
    const EngineCommand* known = findCommand(command);
    // The text mode commands have no row, so they come out enabled but can still carry a mark.
    if (!known)
        return {true, markOf(command)};
    const auto answer = ask(known->message, known->query);
    // The answer about rotation is the angle, and 0 is no refusal.
    const bool isAngle = known->message == VAPI_VIEW && known->query == CanRotate;
    // A failed query disables the command. For rotation any answer enables it, including 0 for an
    // upright picture.
    return {answer && (isAngle || *answer != 0), markOf(command)};
}

std::optional<bool> CGLView::markOf(int command) const
{
    const EngineCommand* known = findCommand(command);
    // An empty answer equals no argument, so a failed query leaves the mark off. At 90 degrees
    // only CommandRotateTo90 is marked.
    if (is(known, SetAngle))
        return ask(VAPI_VIEW, CanRotate) == known->argument;
    // CommandFullPage and CommandFullPicture share one argument and are therefore marked together.
    if (is(known, SetZoom))
        return ask(VAPI_VIEW, GetZoom) == known->argument;
    if (command == CommandInvert || command == CommandKeepAspect)
        return ask(VAPI_VIEW, command == CommandInvert ? IsInverted : GetKeepAspect).value_or(0) != 0;
    // The request refreshes the shared textMode, high word included, although this method is
    // const. Any mode other than WrapToWindow marks CommandPageLayout.
    if (command == CommandWrapToWindow || command == CommandPageLayout)
        return request(VAPI_VIEW, GetTextMode, &m_context.textMode)
               && (TextMode(m_context.textMode & lowWord) == TextMode::WrapToWindow)
                      == (command == CommandWrapToWindow);
    return std::nullopt;
}

} // namespace glancer::viewer
