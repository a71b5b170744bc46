#pragma once

#include "netsuite/kbdmap/invocation.h"
#include "netsuite/kbdmap/picker.h"
#include "netsuite/kbdmap/resources/ids.h"
#include "platform/messages.h"
#include "platform/ui/dialog.h"

#include <QGroupBox>
#include <QMainWindow>

class QBoxLayout;
class QKeyEvent;

namespace glancer::kbdmap {

/// A keyboard or the status box, under its caption. A keyboard takes the focus as a whole, and shows that it has it.
class Panel final : public QGroupBox, public ui::Controls, public Receiver {
public:
    Panel(const ui::Resources& resources, Template which, std::function<void(Cell)> onCellClicked = {});

    void mark(const std::vector<Cell>& cells);

private:
    intptr_t receive(const Message& message) override;
    void paintEvent(QPaintEvent* event) override;

    std::function<void(Cell)> m_onCellClicked;
    std::vector<Cell> m_marked;
};

/// The menu, and below it the PC keyboard, the status box and the host's keyboard.
class MainWindow final : public QMainWindow, private Picker::Display {
public:
    MainWindow(const ui::Resources& resources, const Invocation& invocation);

    void runCommand(int id);

private:
    // main_window.cpp: the menu and the file
    void closeEvent(QCloseEvent* event) override;
    void refresh();
    void setModified(bool modified);
    QString fileName() const;
    Path askForFile(bool toSave);
    void open(const Path& path);
    bool save(const Path& path);
    bool mayDiscard();

    // panels.cpp: the keyboards and the status box
    void makePanels();
    void setPcKeyboard(PcType type);
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool onKeyDown(const QKeyEvent& event);
    bool onKeyUp(const QKeyEvent& event);
    void moveFocusOn();
    bool hasKeystroke();
    void assign();
    void unassign();

    void showKeystroke(KeyCode keystroke, const std::vector<Cell>& keys) override;
    void showCommand(std::string_view command, std::string_view comment) override;
    void markHostKey(Cell key) override;
    void reportMissingKey() override;
    KeyCode chooseAmong(const std::vector<KeyCode>& keystrokes) override;

    ui::Resources m_resources;
    HostType m_host;
    KeyFile m_file;
    Path m_path; ///< empty while the file is untitled
    Path m_directory;
    bool m_modified = false;
    Picker m_picker;
    FocusToggle m_toggle = focusToggles[0];
    KeyCode m_held = 0;

    QBoxLayout* m_panels = nullptr;
    Panel* m_pcPanel = nullptr;
    Panel* m_status = nullptr;
    Panel* m_hostPanel = nullptr; ///< null for a host that has no drawing
};

} // namespace glancer::kbdmap
