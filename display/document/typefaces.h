#pragma once

#include "display/document/document.h"

#include <QFont>
#include <QFontMetricsF>
#include <array>

namespace glancer::document {

/// A font whose pixels are twips, so that lines break alike at every zoom and on paper.
class Typeface {
public:
    Typeface(std::string_view face, int points, uint8_t attributes);

    const QFont& font() const { return m_font; }
    double ascent() const { return m_ascent; }
    /// With the leading.
    double descent() const { return m_descent; }
    float advance(QChar character) const;

private:
    QFont m_font;
    QFontMetricsF m_metrics;
    double m_ascent;
    double m_descent;
    /// Of Latin-1; 0 until asked for.
    mutable std::array<float, 256> m_advances{};
};

class Typefaces {
public:
    explicit Typefaces(const Document& document)
        : m_document(document)
    {
    }

    const Typeface& operator[](const CharacterFormat& format);

private:
    const Document& m_document;
    std::map<std::tuple<int, int, int>, Typeface> m_made;
};

} // namespace glancer::document
