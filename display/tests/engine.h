#pragma once

#include "include/detection.h"
#include "include/vapi.h"
#include "platform/ui/windows.h"
#include "tests/support/ui.h"

#include <QImage>

namespace glancer::test {

/// Plays the viewer's part: it holds one real engine window, and keeps what that reports.
class Engine : public QWidget, public Receiver {
public:
    /// With the shipped options.
    explicit Engine(QSize size = {640, 480});

    /// Returns when the document has loaded.
    void open(const Path& file, FormatCode format, DocumentClass documentClass = DocumentClass::None);
    void open(const Path& file, const DetectionRecord& detection, bool asText = false);

    template <typename Parameter = int>
    bool send(VapiMessage id, int function, Parameter parameter = 0)
    {
        return ui::sendMessage(m_window, id, function, parameter);
    }

    /// The word that the engine fills in; nothing when it refuses.
    std::optional<int> ask(VapiMessage id, int function);
    bool can(VapiMessage id, int function) { return ask(id, function).value_or(0); }
    void applyOptions();
    bool find(const char* text, FindRequest how = {.down = 1});
    QString selection();

    /// The window that takes keys, and the one in it that takes the mouse.
    QWidget& view();
    QWidget& viewport();
    QImage picture();
    /// The line that tells of a damaged file; empty when there is none.
    QString problem();

    /// False when the context menu lacks the command, or has it disabled.
    bool chooseFromContextMenu(int command);
    /// Goes through the print dialog.
    Path printToPdf();

    ViewerOptions options{};
    std::vector<int> progress;
    std::pair<int, int> pageCounter{1, 1};
    std::string title;
    std::vector<int> commands;
    std::vector<std::pair<Path, std::string>> viewedMembers; ///< with their titles

private:
    intptr_t receive(const Message& message) override;

    QWidget* m_window;
};

std::string pdfText(const Path& pdf);
/// A page, from 1, at one pixel a point.
QImage pdfPage(const Path& pdf, int page = 1);
/// The smallest rectangle around the pixels of about this colour.
QRect areaOf(const QImage& image, QColor color);

} // namespace glancer::test
