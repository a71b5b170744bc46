#include "platform/ui/application.h"

#include "platform/messages.h"

#include <QSocketNotifier>
#include <cerrno>
#include <clocale>

namespace glancer::ui {

namespace {
// Qt holds on to both.
int argumentCount = 1;
char* argumentVector[] = {program_invocation_name, nullptr};
} // namespace

Application::Application(const QString& name)
    : QApplication(argumentCount, argumentVector)
{
    setApplicationName(name);
    std::setlocale(LC_NUMERIC, "C");
    setMessagePump([] { processEvents(); });
    auto* mail = new QSocketNotifier(mailDescriptor(), QSocketNotifier::Read, this);
    connect(mail, &QSocketNotifier::activated, this, [] { serveMail(); });
}

Application::~Application()
{
    setMessagePump(nullptr);
}

} // namespace glancer::ui
