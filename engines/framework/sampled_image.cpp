/*
 * Finds the operands of an image in a PostScript program by matching tokens, without running it.
 * ImageFinder takes one token after another from the front of m_rest, and m_matched tells how much
 * of the pattern the latest tokens have fulfilled. A token that fits moves it on by one; one that
 * does not sets it back to the start, while a scale seen earlier is kept. Once the operator is
 * reached, what is left of m_rest becomes the samples.
 */
#include "engines/framework/sampled_image.h"

#include "codec/hex.h"
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>

namespace glancer::engine {

namespace {

// The plus sign is dropped because from_chars does not accept one. The whole word has to be a
// number, so `12x` yields nothing.
std::optional<double> numberIn(std::string_view word)
{
    if (word.starts_with('+'))
        word.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size() ? std::optional(value) : std::nullopt;
}

class ImageFinder {
public:
    ImageFinder(std::string_view program, ImageSearch search)
        : m_rest(program)
        , m_search(search)
    {
    }

    std::optional<SampledImage> find()
    {
        // Each turn consumes at least one character, so the loop ends even without a limit. A
        // comment costs a step but leaves the match as it is.
        for (size_t steps = 0; m_matched != Operator;) {
            steps += takeWhile(isSpace).size() + 1;
            if (m_rest.empty() || steps > m_search.mostSteps)
                return std::nullopt;
            if (m_rest.front() == '%')
                takeWhile([](char c) { return c != '\r' && c != '\n'; });
            else if (!matchToken())
                m_matched = Nothing;
        }
        m_image.width = m_numbers[0];
        m_image.height = m_numbers[1];
        m_image.bits = m_numbers[2];
        // A view into the caller's program, starting right behind the matched word. After `false`
        // it still holds the remaining operands and the operator.
        m_image.samples = m_rest;
        return m_image;
    }

private:
    // The order matters: advance() adds one, and the first three values also serve as indices into
    // m_numbers.
    enum Matched { Nothing, OneNumber, TwoNumbers, ThreeNumbers, Matrix, Procedure, Operator };

    /// False when the token does not continue the pattern.
    bool matchToken()
    {
        const char first = m_rest.front();
        if (isDigit(first) || first == '+' || first == '-' || first == '.')
            return matchNumber(takeWhile([](char c) { return !isSpace(c); }));
        if (!isDelimiter(first))
            return matchName(takeName());
        m_rest.remove_prefix(1);
        switch (first) {
        case '[':
            return matchMatrix(takeThrough(']'));
        case '{':
            return matchProcedure(trimmed(takeThrough('}')));
        case '<':
            takeThrough('>');
            break;
        // The name is taken together with its slash, so that defining `/image` is not mistaken for
        // calling it.
        case '/':
            takeName();
            break;
        case '(':
            skipString();
            break;
        }
        return false;
    }

    bool matchNumber(std::string_view word)
    {
        const std::optional<double> number = numberIn(word);
        if (!number || m_matched >= ThreeNumbers)
            return false;
        m_numbers[m_matched] = *number;
        return advance();
    }

    bool matchMatrix(std::string_view inside)
    {
        const auto elements = words(inside);
        const auto isNumber = [](std::string_view word) { return numberIn(word).has_value(); };
        if (m_matched != ThreeNumbers || elements.size() != 6 || !std::ranges::all_of(elements, isNumber))
            return false;
        // The last element is the vertical offset. `[100 0 0 50 0 0]` is bottom-up, while `[100 0
        // 0 -50 0 50]` starts at the top.
        m_image.bottomUp = numberIn(elements.back()) == 0;
        return advance();
    }

    bool matchProcedure(std::string_view body)
    {
        if (m_matched != Matrix)
            return false;
        // Clears what an earlier candidate left behind when its match was broken off after the
        // procedure.
        m_image.pattern.clear();
        if (!body.starts_with('<')) {
            // A procedure that reads from the current file counts as hexadecimal unless it names
            // readstring; the others need takesAnySamples.
            const bool isHexadecimal = body.find("readstring") == body.npos;
            return body.starts_with("currentfile") && (isHexadecimal || m_search.takesAnySamples) && advance();
        }
        const size_t end = body.find('>');
        if (end == body.npos)
            return false;
        std::string digits;
        std::ranges::copy_if(body.substr(0, end), std::back_inserter(digits), isHexDigit);
        // PostScript takes a missing last digit for zero, so `<F>` has to be read as F0. The
        // reader looks into `digits`, which must live until the text is read.
        ByteReader padded(asBytes(digits += '0'));
        m_image.pattern = readHexText(padded);
        return !m_image.pattern.empty() && advance();
    }

    bool matchName(std::string_view name)
    {
        // The name itself still breaks the match, as the numbers belonged to the scale. A later
        // scale replaces an earlier one.
        if (m_matched == TwoNumbers && name == "scale") {
            m_image.widthInPoints = m_numbers[0];
            m_image.heightInPoints = m_numbers[1];
        }
        // The operands of colorimage go on with `false`.
        const bool draws = name == "image" || (name == "false" && m_search.takesAnySamples);
        // `bind` may stand between the procedure and the operator, and leaves the match where it
        // is.
        return m_matched == Procedure && (name == "bind" || (draws && advance()));
    }

    bool advance()
    {
        m_matched = Matched(m_matched + 1);
        return true;
    }

    static bool isDelimiter(char c) { return std::string_view("%()/<>[]{}").find(c) != std::string_view::npos; }

    std::string_view takeWhile(const std::function<bool(char)>& belongs)
    {
        const std::string_view taken(m_rest.begin(), std::ranges::find_if_not(m_rest, belongs));
        m_rest.remove_prefix(taken.size());
        return taken;
    }

    std::string_view takeName()
    {
        return takeWhile([](char c) { return !isSpace(c) && !isDelimiter(c); });
    }

    std::string_view takeThrough(char closer)
    {
        const std::string_view inside = takeWhile([=](char c) { return c != closer; });
        // Without a closer everything has been taken, and there is nothing left to remove.
        m_rest.remove_prefix(m_rest.empty() ? 0 : 1);
        return inside;
    }

    void skipString()
    {
        size_t at = 0;
        // The opening parenthesis is already gone, hence the depth of 1. A backslash takes the
        // next character with it, so `\)` does not close the string; at the very end that can step
        // one past the text, which the min below corrects.
        for (int64_t depth = 1; depth > 0 && at < m_rest.size(); at += m_rest[at] == '\\' ? 2 : 1)
            depth += (m_rest[at] == '(') - (m_rest[at] == ')');
        m_rest.remove_prefix(std::min(at, m_rest.size()));
    }

    std::string_view m_rest;
    ImageSearch m_search;
    Matched m_matched = Nothing;
    std::array<double, 3> m_numbers{};
    SampledImage m_image;
};

} // namespace

// The samples of the result point into `program`, which therefore has to outlive them.
std::optional<SampledImage> findSampledImage(std::string_view program, ImageSearch search)
{
    return ImageFinder(program, search).find();
}

} // namespace glancer::engine
