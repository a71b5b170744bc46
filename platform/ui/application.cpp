#include "platform/ui/application.h"

#include "platform/messages.h"
#include "platform/ui/qt_text.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QProxyStyle>
#include <QSocketNotifier>
#include <cerrno>
#include <clocale>
#include <map>

namespace glancer::ui {

namespace {
// Qt holds on to both.
int argumentCount = 1;
char* argumentVector[] = {program_invocation_name, nullptr};

/// Qt's own file dialog gives its columns fixed widths, which cut sizes and dates short. The names get what is left.
void fitColumns(QFileDialog& dialog)
{
    constexpr int nameColumn = 0, typeColumn = 2;
    auto* header = dialog.findChild<QHeaderView*>();
    if (!header)
        return;
    header->setStretchLastSection(false);
    header->setResizeContentsPrecision(0); // only the rows in sight, however long the directory is
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(nameColumn, QHeaderView::Stretch);
    header->hideSection(typeColumn); // a wordy guess from the name, which would crowd the name out
}

/// The style makes a new icon for a title bar's buttons each time it paints one, and each new icon leaves pixmaps of
/// its own in the pixmap cache. This one makes each once.
class SteadyIconStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        if (which > SP_TitleBarContextHelpButton)
            return QProxyStyle::standardIcon(which, option, widget);
        const auto [found, isNew] = m_titleBarIcons.try_emplace(which);
        if (isNew)
            found->second = QProxyStyle::standardIcon(which, option, widget);
        return found->second;
    }

private:
    mutable std::map<StandardPixmap, QIcon> m_titleBarIcons;
};

} // namespace

Application::Application(const QString& name)
    : QApplication(argumentCount, argumentVector)
{
    setStyle(new SteadyIconStyle(style()->name())); // the style that the desktop or the person chose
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

Path chosenFile(const QFileDialog& dialog)
{
    const auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
    if (!edit || !edit->text().contains('"'))
        return toPath(dialog.selectedFiles().value(0));
    QString name = edit->text();
    if (QFileInfo(name).suffix().isEmpty() && !dialog.defaultSuffix().isEmpty())
        name += '.' + dialog.defaultSuffix();
    return toPath(dialog.directory().absoluteFilePath(name));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(receiver))
            fitColumns(*dialog);
    }
    return QApplication::notify(receiver, event);
}

} // namespace glancer::ui
