// The entries of QBCM that deal with the caller's windows.

#include "codec/errors.h"
#include "convmgr/progress_dialog.h"
#include "include/qbres.h"
#include "platform/ui/windows.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

using namespace glancer;
using namespace glancer::convmgr;

namespace {

/// Once the application has been told to quit, no event loop runs any more.
bool isQuitting()
{
    if (!qApp)
        return false;
    QEventLoop loop;
    bool ran = false;
    QTimer::singleShot(0, &loop, [&] {
        ran = true;
        loop.quit();
    });
    loop.exec();
    return !ran;
}

/// While it lives, closing a main window only beeps: the request's caller is still using it.
class CloseGuard final : QObject {
public:
    CloseGuard()
    {
        if (qApp)
            qApp->installEventFilter(this);
    }

private:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::Close || !event->spontaneous() || !object->isWidgetType()
            || static_cast<QWidget*>(object)->windowType() != Qt::Window)
            return false;
        QApplication::beep();
        event->ignore();
        return true;
    }
};

} // namespace

int16_t PROCESSREQUEST(ConversionInfo* info)
{
    const Notify notify = [window = QPointer(info->notifyWindow)](const Message& message) {
        if (auto* receiver = dynamic_cast<Receiver*>(window.data()))
            receiver->receive(message);
    };
    const CloseGuard guard;
    return guarded(false, [&] { return Manager::instance().processRequest(*info, {notify, isQuitting}); });
}

ConvertStatus CONVERTDOC(ConvertRequest* request)
{
    const auto showProgress = [&](const Services& services, const Description& description, const Work& work) {
        const Module resources = services.load(qbres::fileName);
        if (!resources)
            return ConvertStatus::Failed;
        return ProgressDialog(ui::Resources(resources.handle()), *request, description).run(work);
    };
    const CloseGuard guard;
    return guarded(ConvertStatus::Failed, [&] {
        return Manager::instance().convertDocument(*request, {.isQuitting = isQuitting}, showProgress);
    });
}

GLANCER_FORWARDING_WINDOW_PROCEDURE(TAVLINCONVDLGPROC)
