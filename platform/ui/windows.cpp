#include "platform/ui/windows.h"

#include "platform/text.h"

#include <QApplication>
#include <map>

namespace glancer::ui {

namespace {

std::map<std::string, WindowFactory>& windowClasses()
{
    static std::map<std::string, WindowFactory> classes;
    return classes;
}

} // namespace

WindowClass::WindowClass(std::string_view name, WindowFactory factory)
{
    windowClasses()[toLower(name)] = factory;
}

QWidget* createWindow(std::string_view className, QWidget* parent)
{
    const auto found = windowClasses().find(toLower(className));
    return found == windowClasses().end() ? nullptr : found->second(parent);
}

intptr_t sendMessage(QWidget* window, uint32_t id, uintptr_t wParam, intptr_t lParam)
{
    auto* receiver = dynamic_cast<Receiver*>(window);
    return receiver ? receiver->receive({id, wParam, lParam}) : 0;
}

QWidget* ownerOrActive(QWidget* owner)
{
    return owner ? owner->window() : QApplication::activeWindow();
}

} // namespace glancer::ui
