#pragma once

#include "platform/paths.h"

#include <QApplication>

class QFileDialog;

namespace glancer::ui {

/// The application of every program with windows. Its event loop serves the process's mailboxes, and pumpMessages()
/// runs that loop. The command line stays the program's own: Qt takes no switches from it.
class Application : public QApplication {
public:
    explicit Application(const QString& name);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;
};

/// The file that the user of a file dialog of one file chose. Qt's own dialog takes double quotes in its name field for
/// marks around several names, and so would cut a name that holds one.
Path chosenFile(const QFileDialog& dialog);

} // namespace glancer::ui
