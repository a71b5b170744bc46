/*
 * Decides whether a selector holds by turning it from infix to postfix and running that on a
 * stack. isTrue() expands the symbols, tokensOf() reduces the text to operators and yes or no
 * operands, toPostfix() orders them by precedence, and evaluate() computes the value. With tcp set
 * to "yes" and dos to "no", "@tcp & ~@dos" becomes "yes & ~no" and then "yn~&", which is true.
 */
#include "netsuite/installer/core/selector.h"

#include "netsuite/installer/core/texts.h"

#include <algorithm>
#include <optional>

namespace glancer::installer {

namespace {

// Precedence depends on the place: a token leaves the stack while its inStack exceeds the
// newcomer's incoming. With 4 against 3, an "&" gives way to a following "&" and so groups from
// the left. A "(" comes in at 9, moving nothing, and then holds at 0 until its ")".
struct Token {
    char sign;
    int inStack;
    int incoming;
    int rank; ///< how many values it adds
};

constexpr Token opening{'(', 0, 9, -1};
constexpr Token closing{')', -1, 0, -1};
constexpr Token operators[] = {{'&', 4, 3, -1}, {'|', 2, 1, -1}, {'~', 6, 5, 0}, opening, closing};
constexpr Token yes{'y', 8, 7, 1};
constexpr Token no{'n', 8, 7, 1};

std::vector<Token> tokensOf(std::string_view text)
{
    std::vector<Token> tokens;
    bool inOperand = false;
    for (const char c : text) {
        const Token* found = std::ranges::find(operators, c, &Token::sign);
        const bool isOperator = found != std::end(operators);
        const bool isOperand = !isOperator && c != ' ' && c != '\t';
        if (isOperator)
            tokens.push_back(*found);
        else if (isOperand && !inOperand)
            tokens.push_back(c == yes.sign ? yes : no);
        inOperand = isOperand;
    }
    return tokens;
}

std::optional<std::string> toPostfix(std::vector<Token> tokens)
{
    // This ")" meets the "(" at the bottom of the stack, which flushes the operators still
    // waiting.
    tokens.push_back(closing);
    std::vector<Token> stack{opening};
    std::string postfix;
    int rank = 0;
    for (const Token& token : tokens) {
        // A ")" too many has removed the bottom "(", so any further token makes the expression
        // malformed.
        if (stack.empty())
            return std::nullopt;
        // No token is below the "(" at the bottom.
        for (; stack.back().inStack > token.incoming; stack.pop_back()) {
            postfix += stack.back().sign;
            rank += stack.back().rank;
            // In "y &" the rank falls to 0 as "&" moves out, which shows that an operand is
            // lacking.
            if (rank < 1)
                return std::nullopt;
        }
        if (stack.back().inStack == token.incoming)
            stack.pop_back();
        else
            stack.push_back(token);
    }
    // INF files get away with an unclosed parenthesis, and with spare operands in it.
    return rank == 1 || stack.size() == 1 ? std::optional(postfix) : std::nullopt;
}

/// The rank has seen to it that every operator finds its operands.
bool evaluate(std::string_view postfix)
{
    std::vector<bool> values;
    for (const char sign : postfix) {
        if (sign == yes.sign || sign == no.sign) {
            values.push_back(sign == yes.sign);
        } else if (sign == '~') {
            values.back().flip();
        } else {
            const bool right = values.back();
            values.pop_back();
            values.back() = sign == '&' ? values.back() && right : values.back() || right;
        }
    }
    return !values.empty() && values.front();
}

} // namespace

bool isTrue(std::string_view selector)
{
    const auto postfix = toPostfix(tokensOf(expandSymbols(selector, "no")));
    return postfix && evaluate(*postfix);
}

} // namespace glancer::installer
