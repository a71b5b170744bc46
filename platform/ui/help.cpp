#include "platform/ui/help.h"

#include "platform/files.h"
#include "platform/suite.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/windows.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace glancer::ui {

bool showHelp(QWidget* owner, const Path& file, int context)
{
    const auto text = readFile(installationDirectory() / file);
    if (!text)
        return false;

    // The window is made anew for each owner, since only a modal dialog's own children can be used beside it.
    static QPointer<QDialog> window;
    delete window.data();
    window = new QDialog(ownerOrActive(owner));
    window->setObjectName("help");
    window->setAttribute(Qt::WA_DeleteOnClose);

    auto* browser = new QTextBrowser;
    browser->document()->setDocumentMargin(browser->fontMetrics().height());
    browser->setHtml(toQt(*text));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::close);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(browser);
    layout->addWidget(buttons);

    window->setWindowTitle(browser->documentTitle());
    window->resize(90 * window->fontMetrics().averageCharWidth(), 34 * window->fontMetrics().height());
    window->show();
    browser->scrollToAnchor(QString::number(context));
    return true;
}

bool showSuiteHelp(QWidget* owner, const Path& name, int context)
{
    return std::ranges::any_of(suiteDirectories(),
                               [&](const Path& folder) { return showHelp(owner, folder / name, context); });
}

} // namespace glancer::ui
