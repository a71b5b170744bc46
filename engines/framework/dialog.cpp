/*
 * Reads settings as answers from a stream, one line at a time. The public questions hand ask a
 * check that also stores the value, and ask repeats until a line is taken or an optional question
 * is skipped. A line that the check refuses brings help and another try when prompts are shown,
 * and ends the dialog when they are not. Ending and restarting travel as the exception Ended, so
 * the questions return only with an answer.
 */
#include "engines/framework/dialog.h"

#include "engines/framework/call.h"
#include "platform/text.h"

#include <algorithm>
#include <fmt/core.h>

namespace glancer::engine {

namespace {

std::string_view firstWord(std::string_view line)
{
    const auto all = words(line);
    return all.empty() ? std::string_view() : all.front();
}

bool isOneOf(std::string_view word, std::initializer_list<std::string_view> list)
{
    return std::ranges::count(list, word) > 0;
}

} // namespace

void Dialog::beginRound()
{
    m_showsHelp = m_helpWasAskedFor = false;
    show("\n");
}

std::string Dialog::askWord(const Question& question, Range<size_t> length)
{
    std::string answer;
    ask(question, [&](std::string_view line) {
        // Set anew for each line, so a refused word does not survive when the next line skips the
        // question.
        answer = firstWord(line);
        return !answer.empty() && answer.size() >= length.least && answer.size() <= length.most;
    });
    return answer;
}

std::string Dialog::askChoice(const Question& question, std::span<const std::string_view> choices, Range<size_t> length)
{
    for (;; m_showsHelp = true) {
        std::string answer = askWord(question, length);
        if (std::ranges::count(choices, answer))
            return answer;
    }
}

bool Dialog::askYesNo(const Question& question)
{
    for (;; m_showsHelp = true) {
        // Five letters are enough for "false", the longest word accepted below.
        const std::string answer = askWord(question, {1, 5});
        const bool yes =
            isOneOf(answer, {"yes", "true", "y", "1"}) || (m_takesCapitals && isOneOf(answer, {"YES", "TRUE", "Y"}));
        // The empty word is a skipped optional question, which thus means no.
        if (yes || isOneOf(answer, {"no", "false", "n", "0", ""})) {
            m_showsHelp = false;
            return yes;
        }
    }
}

void Dialog::ask(const Question& question, const std::function<bool(std::string_view)>& take)
{
    constexpr int badAnswersPerHelp = 5;
    for (int badAnswers = 0;;) {
        m_showsHelp = m_showsHelp || m_helpWasAskedFor;
        if (m_showsHelp)
            showHelp(question);
        show(fmt::format("\t{} : ", question.name));
        const std::string line = readAnswer();
        // Without prompts "?" is an answer like any other. With them it turns help on until
        // beginRound, even though askYesNo clears m_showsHelp in between.
        if (m_showsPrompts && firstWord(line) == "?") {
            m_helpWasAskedFor = true;
            continue;
        }
        if (take(line) || (question.optional && firstWord(line).empty()))
            return;
        if (!m_showsPrompts)
            throw Ended();
        // Help follows the first bad answer, then the sixth and the eleventh. When m_showsHelp is
        // set, the top of the loop shows it already.
        if (!m_showsHelp && badAnswers++ % badAnswersPerHelp == 0)
            showHelp(question);
    }
}

std::string Dialog::readAnswer()
{
    std::string line;
    // These words are looked for before the question sees the line, so a file named "exit" cannot
    // be given as an answer.
    if (!std::getline(m_answers, line) || isOneOf(firstWord(line), {"quit", "exit", "QUIT", "EXIT"}))
        throw Ended();
    if (isOneOf(firstWord(line), {"restart", "RESTART"}))
        throw Ended{.restart = true};
    return line;
}

void Dialog::show(std::string_view text) const
{
    if (m_showsPrompts)
        print(text);
}

void Dialog::showHelp(const Question& question) const
{
    show(fmt::format("\nInstruction: enter <quit> to exit; <restart> to restart\n{}\n", question.help));
    if (question.optional)
        show("    optional field; hit <return> to skip over\n");
}

} // namespace glancer::engine
