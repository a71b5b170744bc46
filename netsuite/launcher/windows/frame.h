#pragma once

#include "netsuite/launcher/core/launcher.h"
#include "netsuite/launcher/core/layout.h"

#include <QWidget>

namespace glancer::launcher {

/// What the main window and the launch pad have in common: the title, the status bar, the about item, and that
/// closing either ends the launcher.
class Frame : public QWidget {
public:
    Frame(Launcher& launcher, OwnIcon icon);

    void refresh();

protected:
    void paintStatusBar(QPainter& painter) const;
    virtual std::string aboutName() const = 0;

    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    /// Tab moves the selection, not the focus.
    bool focusNextPrevChild(bool) override { return false; }

    Launcher& m_launcher;
};

std::optional<Move> moveOf(const QKeyEvent& event);
bool isEnter(const QKeyEvent& event);

} // namespace glancer::launcher
