#include "launch/dialogs.h"
#include "platform/suite.h"
#include "platform/ui/help.h"
#include "platform/ui/message_box.h"
#include "platform/ui/windows.h"

#include <QGuiApplication>
#include <QScopeGuard>

namespace glancer::launch {

WindowSession::WindowSession(WindowHandle owner, ModuleHandle resources)
    : m_owner(ui::ownerOrActive(owner))
    , m_resources(resources ? resources : loadSuiteModule(qbres::fileName).handle())
{
}

WindowSession WindowSession::above(QWidget& dialog) const
{
    WindowSession session = *this;
    session.m_owner = &dialog;
    return session;
}

void WindowSession::showHelp(int context) const
{
    if (!ui::showSuiteHelp(m_owner, qbres::helpFile, context) && !ui::showHelp(m_owner, qbres::helpFile, context))
        tell(Tone::Error, qbres::BadOrMissingModule, qbres::helpFile);
}

bool WindowSession::ask(int question) const
{
    return ui::askYesNo(m_owner, m_resources.string(question), m_resources.string(qbres::ProgramTitle));
}

void WindowSession::show(Tone tone, const std::string& message) const
{
    constexpr QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Warning, QMessageBox::Critical};
    ui::messageBox(m_owner, icons[size_t(tone)], ui::toQt(message), m_resources.string(qbres::ProgramTitle));
}

bool WindowSession::underWaitCursor(const std::function<bool()>& work) const
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QScopeGuard restore(&QGuiApplication::restoreOverrideCursor);
    return work();
}

} // namespace glancer::launch
