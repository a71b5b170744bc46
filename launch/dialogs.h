#pragma once

#include "launch/core/saving.h"
#include "launch/dialog_templates.h"
#include "platform/messages.h"
#include "platform/ui/dialog.h"

namespace glancer::launch {

/// The messages that QBLM's windows answer through their exported procedures, and the keys among them.
enum WindowMessage : uint32_t { WM_KEYDOWN = 0x0100, WM_COMMAND = 0x0111 };
enum VirtualKey : uintptr_t { VK_UP = 0x26, VK_DOWN = 0x28, VK_DELETE = 0x2E };

/// The control that a WM_COMMAND names.
inline int commandedControl(const Message& command)
{
    constexpr uintptr_t controlBits = 0xFFFF;
    return int(command.wParam & controlBits);
}

/// A dialog whose WM_COMMAND presses the control in the low word of wParam, as a click would.
class CommandedDialog : public ui::Dialog, public Receiver {
public:
    using Dialog::Dialog;
    intptr_t receive(const Message& message) override;
};

/// A session with windows.
class WindowSession final : public Session {
public:
    /// Without a handle it loads QBRES itself.
    explicit WindowSession(WindowHandle owner, ModuleHandle resources = nullptr);

    const ui::Resources& resources() const { return m_resources; }
    /// The same session, for what a dialog opens on top of itself.
    WindowSession above(QWidget& dialog) const;
    void showHelp(int context) const;

    WindowHandle owner() const override { return m_owner; }
    std::string text(int id) const override { return m_resources.text(id); }
    bool ask(int question) const override;
    bool chooseAction(LaunchContext& context) const override;
    bool underWaitCursor(const std::function<bool()>& work) const override;

private:
    void show(Tone tone, const std::string& message) const override;

    WindowHandle m_owner;
    ui::Resources m_resources;
};

struct FileRequest {
    QString title;
    int filter; ///< a string of QBRES
    DocumentClass documentClass;
    bool open = false;
    bool searchAllowed = false; ///< in place of encapsulation
    bool conversionOffered = false;
    Path document; ///< what is being saved, or the name to begin with
};

struct FileChoice {
    Path path;
    Treatment treatment;
    int knownIndex = 0; ///< of a program, among the known applications of the class
};

// Both give nothing when the user cancels.
std::optional<FileChoice> chooseFile(const WindowSession& session, const FileRequest& request);
std::optional<FileChoice> searchForApplication(const WindowSession& session, DocumentClass documentClass);

void editLaunchOptions(const WindowSession& session);

} // namespace glancer::launch
