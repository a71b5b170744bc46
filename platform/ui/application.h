#pragma once

#include <QApplication>

namespace glancer::ui {

/// The application of every program with windows. Its event loop serves the process's mailboxes, and pumpMessages()
/// runs that loop. The command line stays the program's own: Qt takes no switches from it.
class Application : public QApplication {
public:
    explicit Application(const QString& name);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace glancer::ui
