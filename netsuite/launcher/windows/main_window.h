#pragma once

#include "netsuite/launcher/windows/toolbox.h"

namespace glancer::launcher {

class MainWindow : public Frame {
public:
    explicit MainWindow(Launcher& launcher);

    void showMode();

private:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    std::string aboutName() const override { return programName; }

    int contentTop() const { return m_launcher.toolBarButtons() ? toolBarHeight : 0; }
    Layout entryLayout() const;
    void paintCell(QPainter& painter, Layout::Style style, const Cell& cell) const;

    Toolbox m_toolBar;
    QPixmap m_background;
    /// An Enter that went down in another window, such as a message box, starts nothing here.
    bool m_enterIsDown = false;
    bool m_placed = false;
};

} // namespace glancer::launcher
