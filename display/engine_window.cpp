/*
 * Holds one document view in a window and loads it step by step, telling the parent window of
 * progress, pages and titles by messages. open() makes the view, starts a timer and takes the
 * first step; each tick then calls loadMore() until the load is complete, fails or is cancelled,
 * and all three end in stopLoading(). Problems appear in a line above the view, which keeps
 * showing what it has. The commands further down act on the view only if it supports them, and
 * tell the caller whether it does.
 */
#include "display/engine_window.h"

#include "codec/errors.h"
#include "display/memory.h"
#include "include/qblm.h"
#include "include/qbres.h"
#include "platform/suite.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/windows.h"

#include <QApplication>
#include <QVBoxLayout>

namespace glancer::display {

namespace {

constexpr int leastZoom = 10;
constexpr int mostZoom = 400;
/// A document that takes longer to load gets a dialog with which the person can stop it.
constexpr int patienceMs = 1000;

const ui::WindowClass engineClass(vapi::windowClass,
                                  [](QWidget* parent) -> QWidget* { return new EngineWindow(parent); });

QLabel* makeProblemLine(QWidget* parent)
{
    auto* line = new QLabel(parent);
    line->setObjectName("problem");
    line->setTextFormat(Qt::PlainText);
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    line->setMargin(line->fontMetrics().height() / 2);
    line->setStyleSheet("background: #FFF4D6; color: #5C4400");
    line->hide();
    return line;
}

} // namespace

EngineWindow::EngineWindow(QWidget* parent)
    : QWidget(parent)
    , m_resourceModule(loadSuiteModule(qbres::fileName))
    , m_resources(m_resourceModule.handle())
    , m_problem(makeProblemLine(this))
{
    keepPaintingThreads();
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins({});
    box->setSpacing(0);
    box->addWidget(m_problem);
    // Only connected here; open() starts the timer.
    m_loading.callOnTimeout([this] { loadMore(); });
}

/// The dialog that offers to stop the load belongs to the main window, and would outlive us.
EngineWindow::~EngineWindow()
{
    delete m_converting;
}

bool EngineWindow::open(const OpenRequest& request)
{
    // A window opens one file in its life: once a path is stored, further calls are refused.
    if (!m_source.path.empty() || !request.path || !request.detection)
        return false;
    m_source = {request.path, *request.detection, request.viewAsText != 0};
    // The copied detection must point to our own path, which lasts as long as the window. Changing
    // m_source.path later would leave this pointer dangling.
    m_source.detection.fileName = m_source.path.c_str();
    m_original = request.sourcePath ? request.sourcePath : request.path;
    ui::sendMessage(parentWidget(), VAPIN_GETOPTIONS, 0, &m_options);
    setEnabled(true);

    using Opened = std::optional<std::unique_ptr<View>>; // nothing when memory ran out
    // There are three results: a view, a null view when opening failed, and nothing when memory
    // ran out. loadMore() needs the difference to choose its message.
    Opened opened = guarded<Opened>(Maker::Engine, std::unique_ptr<View>(), std::nullopt,
                                    [this] { return openView(*this, m_source); });
    m_openedWithoutMemory = !opened;
    m_view = opened ? std::move(*opened) : nullptr;
    if (m_view) {
        static_cast<QBoxLayout*>(layout())->addWidget(&m_view->widget(), 1);
        setFocusProxy(&m_view->widget());
    }
    m_loadingTime.start();
    // The timer must run before the first step, because that step may already finish the load and
    // stop it; started afterwards, it would go on ticking.
    m_loading.start();
    loadMore();
    return bool(m_view);
}

void EngineWindow::loadMore()
{
    // Negative, so that they cannot be mistaken for a percentage.
    constexpr int failed = -1, noMemory = -2;
    int percent = m_view ? guarded(Maker::Engine, failed, noMemory, [this] { return m_view->loadMore(); })
                  : m_openedWithoutMemory ? noMemory
                                          : failed;
    if (percent < 0) {
        showProblem(percent == noMemory ? m_resources.string(qbres::OutOfMemory) : QString());
        // A failed load also counts as 100, so the timer stops and the parent sees an end. The
        // view, if there is one, stays with what it has read.
        percent = 100;
    }
    if (percent == 100)
        return stopLoading(percent);
    ui::sendMessage(parentWidget(), VAPIN_PROGRESS, vapi::PercentLoaded, percent);
    // Showing a window closes any open menu, so the offer waits until none is.
    if (!m_converting && m_loadingTime.hasExpired(patienceMs) && !QApplication::activePopupWidget())
        offerToCancelLoading();
}

void EngineWindow::stopLoading(int percent)
{
    m_loading.stop();
    if (m_converting) {
        // The Cancel button's own handler gets here, so the dialog is hidden now and deleted
        // later; deleting it at once would destroy it while its handler runs.
        m_converting->hide();
        m_converting->deleteLater();
    }
    ui::sendMessage(parentWidget(), VAPIN_PROGRESS, vapi::PercentLoaded, percent);
}

/// Without a modal dialog, so that the person can read what has been loaded meanwhile.
void EngineWindow::offerToCancelLoading()
{
    auto* dialog = new ui::Dialog(m_resources, qbres::ConvertingDialog, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->onClick(ui::IDCANCEL, [this] {
        stopLoading(100);
        showProblem(m_resources.string(qbres::LoadingCancelled));
    });
    dialog->show();
    m_converting = dialog;
}

void EngineWindow::finishLoading()
{
    // Takes the steps without waiting for the timer. It ends on failure too, since loadMore()
    // stops the timer then.
    while (m_loading.isActive())
        loadMore();
}

void EngineWindow::showPage(int page, int pageCount, const QString& name)
{
    // Stores the new state and compares the old one in a single step, so repeated calls for the
    // same page send nothing.
    if (std::exchange(m_shownPage, {page, pageCount, name}) == std::tie(page, pageCount, name))
        return;
    // Each number gets 16 bits: page 3 of 5 is sent as 5 << 16 | 3, which is 327683. Larger
    // numbers stay at 65535 instead of spilling into the other half.
    const auto word = [](int number) { return intptr_t(std::min(number, UINT16_MAX)); };
    ui::sendMessage(parentWidget(), VAPIN_PROGRESS, vapi::PageCounter, word(pageCount) << 16 | word(page));
    if (!name.isEmpty())
        ui::sendMessage(parentWidget(), VAPIN_TITLE, 1, name.toUtf8().constData());
}

/// A valid file of a kind that is not read is refused too; so the reason, which the failure has just left for this
/// thread, comes under the refusal.
void EngineWindow::showProblem(const QString& text)
{
    // The reason is added only to the general refusal; a text given by the caller stands alone.
    const std::string reason = hasComplaint() ? "\n" + lastComplaint() : "";
    m_problem->setText(text.isEmpty() ? m_resources.string(qbres::NotAValidFile) + ui::toQt(reason) : text);
    // A view may find its problem while it is being painted, which is no time to change the layout.
    QTimer::singleShot(0, m_problem, &QWidget::show);
}

void EngineWindow::viewMember(Temporary file, const std::string& title)
{
    // Borrows both strings, so the receiver may use the pointers only during the message. A
    // nonzero answer means that it takes over the file, and only then is the file released.
    const ExtractedMember member{file.path().c_str(), title.c_str()};
    if (ui::sendMessage(parentWidget(), VAPIN_VIEWMEMBER, 0, &member))
        file.release();
}

bool EngineWindow::launch()
{
    const Module manager = loadSuiteModule(qblm::fileName);
    auto* execute = manager.entry<decltype(QBLMEXECUTE)>(qblm::executeOrdinal);
    if (!execute) {
        ui::showWarning(this, m_resources.format(qbres::BadOrMissingModule, qblm::fileName));
        return false;
    }
    const Path file = m_original;
    // The detection describes the file being viewed, so it is passed on only when that is also the
    // original.
    return execute(file.c_str(), file == m_source.path ? &m_source.detection : nullptr, 1, 0, nullptr, window());
}

bool EngineWindow::print()
{
    auto* document = as<Printable>();
    // The result says whether the view can be printed, not whether anything was.
    if (document)
        printDocument(*document, ui::toQt(m_original.filename().native()), m_resources, this);
    return document;
}

bool EngineWindow::turnPage(int step)
{
    auto* pages = as<Paged>();
    // Steps beyond either end stay on the first or last page and still return true. With no pages,
    // the inner max keeps the upper limit at 0, as std::clamp must not get one below the lower.
    if (pages)
        pages->goToPage(std::clamp(pages->currentPage() + step, 0, std::max(pages->pageCount() - 1, 0)));
    return pages;
}

bool EngineWindow::askForZoom(Zoomable& view)
{
    ui::Dialog dialog(m_resources, qbres::CustomZoomDialog, this);
    // Zoom values of 0 or less are no percentages, so the field then starts with the actual size.
    dialog.setControlText(qbres::CustomZoomEdit, QString::number(view.zoom() > 0 ? view.zoom() : vapi::ZoomActual));
    dialog.focusControl(qbres::CustomZoomEdit);
    dialog.onClick(ui::IDOK, [&] {
        // "150%" gives 150. Text that is no number gives 0, which is out of range, so the warning
        // appears and the dialog stays open for another try.
        const int percent = dialog.controlText(qbres::CustomZoomEdit).remove('%').toInt();
        if (percent >= leastZoom && percent <= mostZoom) {
            view.setZoom(percent);
            return dialog.accept();
        }
        ui::showWarning(&dialog, m_resources.string(qbres::ZoomOutOfRange));
        dialog.focusControl(qbres::CustomZoomEdit);
    });
    dialog.exec();
    return true;
}

} // namespace glancer::display
