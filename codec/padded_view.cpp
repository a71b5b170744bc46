/*
 * Matches the terms of a signature one after another against a view of bytes. matches() hands the
 * shrinking signature and a moving offset to matchTerm(), which strips the term it reads and moves
 * the offset; isIn() judges single bytes, for find() and skip() too. Signatures and sets must be
 * well formed, since they are read without checks.
 */
#include "codec/padded_view.h"

#include "platform/text.h"

#include <algorithm>
#include <charconv>

namespace glancer {

namespace {

// Takes a leading minus, as `@-8` needs; without digits the result stays 0.
int decimal(std::string_view digits)
{
    int value = 0;
    std::from_chars(digits.begin(), digits.end(), value);
    return value;
}

bool skipIf(std::string_view& text, char expected)
{
    const bool found = text.starts_with(expected);
    text.remove_prefix(found);
    return found;
}

/// What stands before the separator, which is taken too.
std::string_view takeUntil(std::string_view& text, char separator)
{
    const std::string_view taken(text.begin(), std::ranges::find(text, separator));
    text.remove_prefix(taken.size());
    skipIf(text, separator);
    return taken;
}

/// Moves on past the term, and past the bytes that it matched.
bool matchTerm(const PaddedView& view, Signature& terms, int base, int& at)
{
    const bool anyCase = skipIf(terms, '~');
    if (skipIf(terms, '\'')) {
        const std::string_view expected = takeUntil(terms, '\'');
        const std::string_view found = view.text(at, expected.size());
        // Quoted text may hold blanks, so it is cut at its closing quote and the blank after it
        // goes separately.
        skipIf(terms, ' ');
        at += int(expected.size());
        return anyCase ? equalsIgnoringCase(found, expected) : found == expected;
    }

    std::string_view term = takeUntil(terms, ' ');
    if (skipIf(term, '@')) {
        const int offset = decimal(term);
        // `@16` counts from `base`, `@-8` from the end whatever `base` is: in a view of 100 bytes
        // it goes to 92.
        at = offset + (offset < 0 ? view.size() : base);
        return true;
    }
    if (term.starts_with(">="))
        return view.size() - base >= decimal(term.substr(2));

    const ByteSet set = takeUntil(term, '*');
    // `[0-7]*3` has left `3` in `term`; without a star `term` is empty and one byte is matched.
    // Places past the end read as zero, so `00` matches there and `01` does not.
    for (int count = term.empty() ? 1 : decimal(term); count > 0; --count) {
        if (!isIn(view[at++], set))
            return false;
    }
    return true;
}

} // namespace

bool isIn(uint8_t byte, ByteSet set)
{
    const bool characters = skipIf(set, '[');
    set.remove_suffix(characters);
    const auto takeByte = [&] {
        const int value = characters ? set[0] : leadingHexByte(set);
        set.remove_prefix(characters ? 1 : 2);
        return value;
    };
    while (!set.empty()) {
        // `00-05|FF` gives the bounds 0 and 5, then FF as both bounds.
        const int low = takeByte();
        const int high = skipIf(set, '-') ? takeByte() : low;
        if (byte >= low && byte <= high)
            return true;
        if (!characters)
            skipIf(set, '|');
    }
    return false;
}

bool PaddedView::matches(Signature signature, int base) const
{
    for (int at = base; !signature.empty();) {
        if (!matchTerm(*this, signature, base, at))
            return false;
    }
    return true;
}

int PaddedView::find(ByteSet set, int at) const
{
    while (at < size() && !isIn((*this)[at], set))
        ++at;
    // A start beyond the end gives the size as well.
    return std::min(at, size());
}

int PaddedView::skip(ByteSet set, int at) const
{
    while (at < size() && isIn((*this)[at], set))
        ++at;
    return std::min(at, size());
}

uint32_t PaddedView::number(int at, int width, ByteOrder order) const
{
    uint32_t value = 0;
    for (int i = 0; i < width; ++i)
        value = value << 8 | (*this)[at + (order == ByteOrder::Big ? i : width - 1 - i)];
    return value;
}

} // namespace glancer
