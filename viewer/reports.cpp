/*
 * Holds the current resource table and shows messages from it. Numbered texts are formatted from
 * that table and, like plain ones, end in showMessage(QString), which chooses the owner window.
 * reportingFailures turns a Fault or a lack of memory into such a message and returns false; other
 * exceptions pass on to its caller.
 */
#include "viewer/reports.h"

#include <QApplication>
#include <QPointer>

namespace glancer::viewer {

namespace {

// A QPointer becomes null when the window is destroyed, so a late message does not use a dangling
// owner.
QPointer<QWidget> messageOwner;

ui::Resources& currentResources()
{
    static const ui::ResourceTable own{
        .strings = {
            {OwnCorruptInstallation, "Error %s occurred.\nThis MAY be due to a corrupt installation.\n"
                                     "Try to re-install Glancer or contact vrn customer support."},
            {OwnInstallationError, "Error %s occurred.\nThis MAY be due to network problems or a bad installation.\n"
                                   "Please contact vrn customer support for more help."},
        }};
    static ui::Resources current(own);
    return current;
}

} // namespace

const ui::Resources& resources()
{
    return currentResources();
}

void setResourceModule(ModuleHandle module)
{
    // The right side is evaluated first, so if it throws, the previous table stays in use and can
    // still supply texts.
    currentResources() = orThrow(ui::Resources(module), faults::noResources);
}

void setMessageOwner(QWidget* mainWindow)
{
    messageOwner = mainWindow;
}

void showMessage(const QString& text)
{
    ui::showWarning(QApplication::activeWindow() ? nullptr : messageOwner.data(), text);
}

void ReportTaggedError(const Fault& fault)
{
    showMessage(fault.text, fault.tag);
}

bool reportingFailures(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const Fault& fault) {
        ReportTaggedError(fault);
    } catch (const std::bad_alloc&) {
        showMessage(qbres::OutOfMemory);
    }
    return false;
}

WaitCursor::WaitCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace glancer::viewer
