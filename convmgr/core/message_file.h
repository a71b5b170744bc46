#pragma once

// The binary file of numbered messages, which the manager shares with the translators. It has a header, four indexes
// and two more words; an index leads to texts of at most 255 bytes.

#include "codec/bytes.h"

#include <map>
#include <string>

namespace glancer::convmgr {

/// A value for a message's "%1s" and the like.
struct Parameter {
    enum class Type : char {
        Integer = 'i',
        Text = 's',
        Choice = 't', ///< picks from the list after the reference: %1t'first,second'
        Term = 'x',   ///< the number of one of the file's terms
        Nothing = 'c',
    };

    Parameter(Type kind, int value)
        : type(kind)
        , number(value)
    {
    }
    Parameter(int value)
        : Parameter(Type::Integer, value)
    {
    }
    Parameter(std::string value)
        : type(Type::Text)
        , text(std::move(value))
    {
    }

    Type type;
    int number = 0;
    std::string text;
};

using Parameters = std::vector<Parameter>;

inline Parameter choice(int index)
{
    return {Parameter::Type::Choice, index};
}

struct MessageFile {
    using Texts = std::map<uint16_t, std::string>;

    /// These two throw FormatError.
    static MessageFile parse(ByteView file);
    Bytes serialize() const;

    /// A message that is missing, or does not fit its parameters, gives a line that says so.
    std::string format(uint16_t number, const Parameters& parameters = {}) const;

    Texts messages;
    Texts terms;
};

} // namespace glancer::convmgr
