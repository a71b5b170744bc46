/*
 * Plays an engine window for the tests by answering the messages that the viewer sends it. Queries
 * are answered from fields that a test fills in beforehand, while plain commands are noted in
 * orders and searches in searches. In the other direction, notify sends the view the messages a
 * real engine would, either from a test or while a document is opened.
 */
#pragma once

#include "include/vapi.h"
#include "platform/ui/windows.h"
#include "viewer/tests/doubles.h"

#include <cstring>
#include <map>

namespace glancer::test {

/// An engine window that notes what it is told to do, and answers queries from a table.
class FakeEngine : public QWidget, public Receiver {
public:
    using Function = std::pair<uint32_t, uintptr_t>;

    explicit FakeEngine(QWidget* view)
        : QWidget(view)
    {
    }

    // The view becomes the Qt parent, so it deletes the engine and is also where notify sends its
    // messages.
    static QWidget* make(QWidget* view) { return new FakeEngine(view); }

    template <typename Argument>
    intptr_t notify(VapiMessage message, int function, Argument argument)
    {
        return ui::sendMessage(parentWidget(), message, function, argument);
    }

    intptr_t receive(const Message& message) override
    {
        const Function function{message.id, message.wParam};
        // The table is asked first, so an entry in words also overrides the branches below. The
        // answer is written as 16 bits, and the result 1 says that there was one.
        if (const auto word = words.find(function); word != words.end()) {
            *message.record<int16_t>() = word->second;
        } else if (function == Function{VAPI_DOCUMENT, vapi::Open}) {
            opened = *message.record<OpenRequest>();
            // The view fills the options in during this call. The progress after it is 100 percent
            // unless "percent to come" is set: with 5 it reports 95, a document still loading.
            notify(VAPIN_GETOPTIONS, 0, &options);
            notify(VAPIN_PROGRESS, vapi::PercentLoaded, 100 - answerOf("percent to come"));
        } else if (function == Function{VAPI_EDIT, vapi::GetSelection} && !selection.empty()) {
            *message.record<char*>() = ::strdup(selection.c_str());
        } else if (function == Function{VAPI_EDIT, vapi::Find}) {
            const FindRequest& find = *message.record<FindRequest>();
            searches.push_back(fmt::format("{} {}{}{}", find.text, find.down, find.matchCase, find.wholeWord));
            // The result tells whether the text was found, so this leaves without the 1 that the
            // other queries return.
            return find.text == selection;
        } else if (function == Function{VAPI_OPTIONS, vapi::GetOptions}) {
            *message.record<ViewerOptions>() = options;
        } else if (function == Function{VAPI_OPTIONS, vapi::ApplyOptions}) {
            options = *message.record<ViewerOptions>();
        } else if (function == Function{VAPI_VIEW, vapi::GetTextMode}) {
            *message.record<uint32_t>() = textMode;
        } else {
            // Numbers and pointers both arrive in lParam and are told apart by size. 196609 lies
            // below 0x100000 and is noted as an order; an address lies above it and marks a query
            // without an answer, which must not show up among the orders.
            if (std::abs(message.lParam) < 0x100000) // no pointer, so no query
                orders.push_back(fmt::format("{} {} {}", message.id, message.wParam, message.lParam));
            return 0;
        }
        return 1;
    }

    OpenRequest opened{};
    ViewerOptions options{};
    uint32_t textMode = 0;
    std::string selection; ///< the only text that is found
    std::map<Function, int16_t> words;
    std::vector<std::string> orders;
    std::vector<std::string> searches;
};

} // namespace glancer::test
