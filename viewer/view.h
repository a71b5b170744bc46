#pragma once

#include "include/vapi.h"
#include "platform/ui/windows.h"
#include "viewer/document.h"

#include <QPointer>

namespace glancer::viewer {

/// What all views have in common. The main frame keeps it.
struct ViewContext {
    ViewerOptions options{};
    uint32_t textMode = 0; ///< a TextMode in the low word; the high word is the engine's
    QString lastSearch;
    std::function<void(int command)> postCommand;
    std::function<void(DocumentRequest)> postRequest;
};

/// Hosts a document's engine window, and speaks the engine's protocol.
class CGLView : public QWidget, public Receiver {
public:
    struct CommandState {
        bool enabled = true;
        std::optional<bool> checked; ///< nothing for a command that never has a mark
    };

    /// `onChange` is called when the caption or the page counter may have changed.
    CGLView(CGLDoc& document, ViewContext& context, std::function<void()> onChange);

    /// Makes the engine window, and has it load the document.
    void open();
    void refreshSheetName();

    QString caption() const;
    QString pageCounter() const;

    /// False when the command is not the engine's, or it did nothing.
    bool ForwardEngineCommand(int command);
    /// A command that is not the engine's is always enabled.
    CommandState stateOf(int command) const;

    template <typename Argument = intptr_t>
    bool request(VapiMessage message, int function, Argument argument = 0) const
    {
        return ui::sendMessage(m_engine, message, function, argument) != 0;
    }

    intptr_t receive(const Message& message) override;

protected:
    void focusInEvent(QFocusEvent*) override { focusEngine(); }

private:
    struct Search {
        std::string text;
        bool down, matchCase, wholeWord;
    };

    void focusEngine();
    void markAsUnformatted();
    void viewMember(const ExtractedMember& member);
    bool takeNotice(const Message& message);
    void setSheetName(std::string_view name);

    /// The word that the engine fills in, if it answers.
    std::optional<int> ask(VapiMessage message, int function) const;
    bool rotateFurther();
    bool toggleAspect();
    bool setTextMode(TextMode mode);
    std::optional<bool> markOf(int command) const;

    void showFindDialog();
    QString initialSearchText() const;
    void findNext();

    CGLDoc& m_document;
    ViewContext& m_context;
    std::function<void()> m_onChange;
    QWidget* m_engine = nullptr;

    std::optional<int> m_percentLoaded; ///< only while the engine reports less than all
    int m_page = 1;
    int m_pageCount = 1;
    std::optional<QString> m_sheetName; ///< only for a document of several pages

    QPointer<QWidget> m_findDialog;
    std::optional<Search> m_search;
};

} // namespace glancer::viewer
