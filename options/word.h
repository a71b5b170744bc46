#pragma once

#include <cstdint>
#include <cstring>

namespace glancer::options {

/// A word of `ViewerOptions`, whatever enumeration it is declared as.
class Word {
public:
    template <typename Field>
    requires(sizeof(Field) == sizeof(int16_t)) Word(Field& field)
        : m_field(&field)
    {
    }

    int16_t get() const
    {
        int16_t value;
        std::memcpy(&value, m_field, sizeof value);
        return value;
    }

    void set(int16_t value) const { std::memcpy(m_field, &value, sizeof value); }

private:
    void* m_field;
};

} // namespace glancer::options
