#pragma once

// Window classes: widgets that one module makes and another uses, knowing only their name and their messages.

#include "platform/messages.h"

#include <QWidget>

namespace glancer::ui {

using WindowFactory = QWidget* (*)(QWidget* parent);

/// Registers the class when the module that holds this object is loaded.
struct WindowClass {
    WindowClass(std::string_view name, WindowFactory factory);
};

/// Null for a class that nobody has registered. Names ignore case.
QWidget* createWindow(std::string_view className, QWidget* parent);

/// Calls a window that is a Receiver. Any other window answers 0.
intptr_t sendMessage(QWidget* window, uint32_t id, uintptr_t wParam = 0, intptr_t lParam = 0);

template <typename Record>
intptr_t sendMessage(QWidget* window, uint32_t id, uintptr_t wParam, Record* record)
{
    return sendMessage(window, id, wParam, reinterpret_cast<intptr_t>(record));
}

/// Defines an exported window procedure that only passes its messages on to a function of the same four parameters.
#define GLANCER_WINDOW_PROCEDURE_PASSING_TO(name, target)                                                              \
    intptr_t name(QWidget* window, uint32_t message, uintptr_t wParam, intptr_t lParam)                                \
    {                                                                                                                  \
        return target(window, message, wParam, lParam);                                                                \
    }

/// Defines an exported window procedure whose window answers its own messages.
#define GLANCER_FORWARDING_WINDOW_PROCEDURE(name) GLANCER_WINDOW_PROCEDURE_PASSING_TO(name, ::glancer::ui::sendMessage)

/// The top-level window that a dialog belongs to: the given one's, or the active one.
QWidget* ownerOrActive(QWidget* owner);

} // namespace glancer::ui
