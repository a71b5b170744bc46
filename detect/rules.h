#pragma once

// Detection is four ordered tables of rules. The first rule that hits names the file.

#include "detect/specimen.h"
#include "detect/verdict.h"

namespace glancer::detect {

/// A signature of the head, and either the verdict that it means or the function that looks closer.
class Rule {
public:
    using Condition = bool (*)(Specimen&);
    using Examiner = Verdict (*)(Specimen&);

    constexpr Rule(Signature signature, Verdict verdict, Condition condition = nullptr)
        : m_signature(signature)
        , m_verdict(verdict)
        , m_condition(condition)
    {
    }
    constexpr Rule(Signature signature, Examiner examiner)
        : m_signature(signature)
        , m_examiner(examiner)
    {
    }

    /// Settles most rules without a look at their signatures.
    bool allowsFirstByte(uint8_t byte) const { return m_firstByte.value_or(byte) == byte; }

    Verdict apply(Specimen& file) const
    {
        if (!file.head().matches(m_signature) || (m_condition && !m_condition(file)))
            return None;
        return m_examiner ? m_examiner(file) : m_verdict;
    }

private:
    Signature m_signature;
    std::optional<uint8_t> m_firstByte = onlyFirstByte(m_signature);
    Verdict m_verdict;
    Condition m_condition = nullptr;
    Examiner m_examiner = nullptr;
};

constexpr Signature anyHead;

inline Verdict firstHit(std::span<const Rule> rules, Specimen& file)
{
    const uint8_t firstByte = file.head()[0];
    for (const Rule& rule : rules) {
        if (!rule.allowsFirstByte(firstByte))
            continue;
        if (const Verdict verdict = rule.apply(file))
            return verdict;
    }
    return None;
}

std::span<const Rule> firstByteRules();
/// For signatures that lie further in, or that are too weak to come first.
std::span<const Rule> orderedRules();
std::span<const Rule> tailRules();
std::span<const Rule> textRules();

/// A row of a table that gives a byte of the file its meaning.
template <typename Meaning>
struct ByteMeaning {
    ByteSet bytes;
    Meaning meaning;
};

template <typename Meaning, size_t count>
Meaning meaningOf(uint8_t byte, const ByteMeaning<Meaning> (&table)[count], Meaning otherwise = {})
{
    const auto row = std::ranges::find_if(table, [=](const auto& candidate) { return isIn(byte, candidate.bytes); });
    return row == std::end(table) ? otherwise : row->meaning;
}

inline bool matchesAny(const PaddedView& view, std::initializer_list<Signature> signatures, int base = 0)
{
    return std::ranges::any_of(signatures, [&](Signature signature) { return view.matches(signature, base); });
}

} // namespace glancer::detect
