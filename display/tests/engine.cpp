/*
 * Hosts an engine window as the viewer would, sends it commands and records the notifications that
 * come back through receive(). open() waits on that record, because loading goes on in the event
 * loop after the command returns. The other methods wrap a command, or act on the window as a user
 * does, through its context menu and print dialog. The free functions turn printed pages and
 * pictures into values that a test can compare.
 */
#include "display/tests/engine.h"

#include "include/glreg.h"
#include "platform/module.h"
#include "platform/ui/resources.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace glancer::test {

Engine::Engine(QSize size)
{
    // The options have to be in place before the window exists, since receive() hands them out on
    // request.
    EXPECT_TRUE(Module::load(vapi::fileName) && READOPTIONS(&options));
    m_window = ui::createWindow(vapi::windowClass, this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins({});
    box->addWidget(m_window);
    resize(size);
    show();
}

void Engine::open(const Path& file, FormatCode format, DocumentClass documentClass)
{
    open(file, {.documentClass = documentClass, .formatCode = format});
}

void Engine::open(const Path& file, const DetectionRecord& detection, bool asText)
{
    OpenRequest request{.path = file.c_str(), .detection = &detection, .viewAsText = asText};
    send(VAPI_DOCUMENT, vapi::Open, &request);
    // progress is not cleared here, so a second document in the same Engine would end this wait
    // early and fail the count below, unless the caller empties the list first.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !progress.empty() && progress.back() == 100; }, 60'000));
    QCoreApplication::processEvents();
    EXPECT_EQ(std::ranges::count(progress, 100), 1);
}

intptr_t Engine::receive(const Message& message)
{
    if (message.id == VAPIN_GETOPTIONS)
        *message.record<ViewerOptions>() = options;
    else if (message.id == VAPIN_TITLE)
        title = message.record<const char>();
    else if (message.id == VAPIN_VIEWMEMBER)
        viewedMembers.emplace_back(message.record<ExtractedMember>()->path, message.record<ExtractedMember>()->title);
    else if (message.id == VAPIN_COMMAND)
        commands.push_back(int(message.lParam));
    else if (message.id == VAPIN_PROGRESS && message.wParam == vapi::PercentLoaded)
        progress.push_back(int(message.lParam));
    else if (message.id == VAPIN_PROGRESS)
        pageCounter = {uint16_t(message.lParam), uint16_t(message.lParam >> 16)};
    return 1;
}

std::optional<int> Engine::ask(VapiMessage id, int function)
{
    int16_t words[2]{}; // the text mode fills two
    // A refusal gives nothing, which differs from an answer of 0; can() treats both as no.
    return send(id, function, words) ? std::optional<int>(words[0]) : std::nullopt;
}

void Engine::applyOptions()
{
    EXPECT_TRUE(send(VAPI_OPTIONS, vapi::ApplyOptions, &options));
}

bool Engine::find(const char* text, FindRequest how)
{
    how.text = text;
    return send(VAPI_EDIT, vapi::Find, &how);
}

QString Engine::selection()
{
    // The engine allocates the text and the caller frees it. If the engine leaves the pointer
    // null, the result is an empty string.
    char* text = nullptr;
    send(VAPI_EDIT, vapi::GetSelection, &text);
    QString result = text;
    std::free(text);
    return result;
}

QWidget& Engine::view()
{
    WindowHandle window = nullptr;
    send(VAPI_DOCUMENT, vapi::GetFocusWindow, &window);
    return *window;
}

QWidget& Engine::viewport()
{
    auto* area = qobject_cast<QAbstractScrollArea*>(&view());
    // A view that does not scroll has no separate viewport and takes the mouse itself.
    return area ? *area->viewport() : view();
}

QImage Engine::picture()
{
    // Repaints and layout changes still in the queue must happen before the grab.
    QCoreApplication::processEvents();
    return viewport().grab().toImage();
}

QString Engine::problem()
{
    QCoreApplication::processEvents();
    const auto* line = findChild<QLabel*>("problem");
    return line->isVisible() ? line->text() : QString();
}

bool Engine::chooseFromContextMenu(int command)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, {5, 5}, viewport().mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(&viewport(), &event);
    QWidget* menu = QApplication::activePopupWidget();
    QAction* action = menu ? ui::findAction(*menu, command) : nullptr;
    const bool available = action && action->isEnabled();
    if (available)
        action->trigger();
    // The menu is closed even when the command is missing or disabled, or it would remain the
    // active popup for the next call.
    if (menu)
        menu->close();
    QCoreApplication::processEvents();
    return available;
}

Path Engine::printToPdf()
{
    Path pdf = std::filesystem::absolute("printed.pdf");
    // The script has to be ready before Print is sent, because the dialog is modal and holds up
    // the command until it is answered.
    const ModalScript script({[&](QWidget& window) {
                                 auto& dialog = dynamic_cast<QPrintDialog&>(window);
                                 dialog.printer()->setOutputFileName(pdf.c_str());
                                 dialog.printer()->setPageSize(QPageSize::A4);
                                 dialog.done(QDialog::Accepted);
                             }},
                             "dialog15");
    EXPECT_TRUE(can(VAPI_PRINT, vapi::CanPrint) && send(VAPI_PRINT, vapi::Print));
    return pdf;
}

std::string pdfText(const Path& pdf)
{
    // pdftotext ends a page with a form feed, by which callers can split the text.
    return run({"pdftotext", "-layout", pdf, "-"}).output;
}

QImage pdfPage(const Path& pdf, int page)
{
    const std::string number = std::to_string(page);
    return QImage::fromData(
        QByteArray::fromStdString(run({"pdftoppm", "-r", "72", "-f", number, "-l", number, pdf}).output));
}

QRect areaOf(const QImage& image, QColor color)
{
    // The limit applies to the three channel differences together, which lets in slightly blended
    // edges: (230, 10, 10) is 25 + 10 + 10 = 45 away from pure red and counts as red.
    constexpr int tolerance = 60;
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (std::abs(qRed(pixel) - color.red()) + std::abs(qGreen(pixel) - color.green())
                    + std::abs(qBlue(pixel) - color.blue())
                < tolerance)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

} // namespace glancer::test
