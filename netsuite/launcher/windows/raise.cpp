/*
 * Connects to the X server, walks the window manager's list of client windows and asks for the
 * first main window of the given process to be activated, or for its first dialog if there is no
 * main window. Each property is read with a round trip of its own, and a failed read counts as an
 * empty list. The connection lives for one call.
 */
#include "netsuite/launcher/windows/raise.h"

#include <memory>
#include <optional>
#include <string_view>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace glancer::launcher {

namespace {

// xcb leaves it to the caller to free replies and errors. A null reply is fine here, as unique_ptr
// calls no deleter for it.
template <typename Reply>
auto owned(Reply* reply)
{
    return std::unique_ptr<Reply, decltype(&std::free)>(reply, &std::free);
}

xcb_atom_t atom(xcb_connection_t* server, std::string_view name)
{
    const auto reply =
        owned(xcb_intern_atom_reply(server, xcb_intern_atom(server, false, name.size(), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<uint32_t> property(xcb_connection_t* server, xcb_window_t window, std::string_view name)
{
    constexpr uint32_t mostValues = 4096;
    const auto request = xcb_get_property(server, false, window, atom(server, name), XCB_ATOM_ANY, 0, mostValues);
    const auto reply = owned(xcb_get_property_reply(server, request, nullptr));
    // A property that the window does not have comes back with format 0, so it gives an empty
    // list, just like a failed request.
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + reply->value_len};
}

void activate(xcb_connection_t* server, xcb_window_t root, xcb_window_t window)
{
    constexpr uint32_t onBehalfOfTheUser = 2;
    const xcb_client_message_event_t request{.response_type = XCB_CLIENT_MESSAGE,
                                             .format = 32,
                                             .window = window,
                                             .type = atom(server, "_NET_ACTIVE_WINDOW"),
                                             .data = {.data32 = {onBehalfOfTheUser}}};
    // The event is sent to the root window, where the window manager listens under these masks;
    // the window to raise is named inside the message.
    const auto mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    // Waits for the server, which may drop what it has not read when the connection closes.
    owned(xcb_request_check(
        server, xcb_send_event_checked(server, false, root, mask, reinterpret_cast<const char*>(&request))));
}

} // namespace

void raiseWindowOf(pid_t process)
{
    // xcb_connect returns an object even when it fails, and that one has to be disconnected too,
    // so it gets its owner before the error check.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, nullptr),
                                                                                  &xcb_disconnect);
    xcb_connection_t* server = connection.get();
    if (xcb_connection_has_error(server))
        return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(server)).data->root;
    // A dialog stands for a program that shows nothing else; Qt marks one without a parent as transient too.
    std::optional<xcb_window_t> dialog;
    for (const xcb_window_t window : property(server, root, "_NET_CLIENT_LIST")) {
        // For process 500, a window of process 512 counts as well if 512 is in session 500.
        const auto owner = property(server, window, "_NET_WM_PID");
        // What we start leads a session, which takes in the program behind a wrapper script.
        if (owner.empty() || (pid_t(owner[0]) != process && ::getsid(pid_t(owner[0])) != process))
            continue;
        if (property(server, window, "WM_TRANSIENT_FOR").empty())
            return activate(server, root, window);
        // value_or keeps the first dialog when more of them follow.
        dialog = dialog.value_or(window);
    }
    if (dialog)
        activate(server, root, *dialog);
}

} // namespace glancer::launcher
