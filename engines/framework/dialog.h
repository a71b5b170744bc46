#pragma once

#include "engines/framework/options.h"

#include <istream>

namespace glancer::engine {

struct Question {
    std::string_view name;
    std::string_view help;
    /// An empty answer keeps the value that the setting has.
    bool optional = false;
};

/// Settings by question and answer: at a terminal with prompts, or silently from prepared answers.
class Dialog {
public:
    /// Thrown by any question: the answers ran out, said "quit" or "restart", or a prepared one was bad.
    struct Ended {
        bool restart = false;
    };

    Dialog(std::istream& answers, bool showsPrompts, bool takesCapitals)
        : m_answers(answers)
        , m_showsPrompts(showsPrompts)
        , m_takesCapitals(takesCapitals)
    {
    }

    bool showsPrompts() const { return m_showsPrompts; }
    void beginRound();

    template <typename Number>
    void askNumber(const Question& question, Number& setting, Range<Number> range = {})
    {
        ask(question, [&](std::string_view line) { return scan(line, setting, range); });
    }
    /// The answer's first word; empty when an optional question was skipped.
    std::string askWord(const Question& question, Range<size_t> length = {});
    std::string askChoice(const Question& question, std::span<const std::string_view> choices, Range<size_t> length);
    /// The default is no.
    bool askYesNo(const Question& question);

private:
    void ask(const Question& question, const std::function<bool(std::string_view)>& take);
    std::string readAnswer();
    void show(std::string_view text) const;
    void showHelp(const Question& question) const;

    std::istream& m_answers;
    bool m_showsPrompts;
    bool m_takesCapitals; ///< for yes
    bool m_showsHelp = false;
    bool m_helpWasAskedFor = false;
};

} // namespace glancer::engine
