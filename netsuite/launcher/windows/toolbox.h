#pragma once

#include "netsuite/launcher/windows/frame.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>

namespace glancer::launcher {

/// The first tip comes after a second; until the mouse leaves or clicks, the next ones come at once.
class ToolTip : public QLabel {
public:
    ToolTip();

    /// `control` is in screen coordinates, and empty between the controls.
    void track(const QRect& control, const QString& tip);
    void reset();

private:
    QTimer m_delay;
    QRect m_control;
    bool m_hasShown = false;
};

/// A row of tool buttons, after the connection box where dial-up is possible.
class Toolbox : public QWidget {
public:
    Toolbox(Launcher& launcher, Source source, QWidget* parent);

    ToolRow row() const;
    /// Follows a change of the mode.
    void refill();

private:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    bool eventFilter(QObject* watched, QEvent* event) override;

    void showConnection();
    void trackTip(QPoint onScreen);

    Launcher& m_launcher;
    Source m_source;
    QComboBox m_connections{this};
    ToolTip m_tip;
};

class LaunchPad : public Frame {
public:
    explicit LaunchPad(Launcher& launcher);

    void showMode();
    void savePosition() const;

private:
    void paintEvent(QPaintEvent* event) override;
    std::string aboutName() const override { return m_launcher.table().title; }
    void place();

    Toolbox m_toolbox;
    bool m_placed = false;
};

} // namespace glancer::launcher
