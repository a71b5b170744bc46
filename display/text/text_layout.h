#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace glancer::display {

/// Breaks a text of one byte a character into rows and pages, as far as it is asked to. Lines end with CR, LF or both,
/// and a form feed ends the page too. All measures are in one unit of the caller's choice.
class TextLayout {
public:
    struct Metrics {
        std::array<float, 256> advances{};
        float tabWidth = 1;
        float rowWidth = 1;
        size_t rowsPerPage = SIZE_MAX;
    };

    TextLayout() = default;
    explicit TextLayout(const Metrics& metrics)
        : m_metrics(metrics)
    {
    }

    /// Adds the rows that begin before `limit`. `text` is what there is so far; it may grow between calls unless
    /// `whole`.
    void extend(std::string_view text, bool whole, size_t limit = SIZE_MAX);
    /// Where the last row ends.
    size_t extent() const { return m_rowStarts.back(); }

    size_t rowCount() const { return m_rowStarts.size() - 1; }
    size_t rowStart(size_t row) const { return m_rowStarts[row]; }
    /// The row's characters, without its line end.
    std::string_view rowText(std::string_view text, size_t row) const;
    size_t rowAt(size_t offset) const;

    size_t pageCount() const { return m_pageStarts.size(); }
    size_t firstRowOf(size_t page) const { return page < pageCount() ? m_pageStarts[page] : rowCount(); }
    size_t pageOf(size_t row) const;

    /// Where the next character stands when this one stands at x.
    float after(float x, char character) const;
    float widthOf(std::string_view characters) const;
    /// How many of the characters lie left of x.
    size_t countBefore(std::string_view characters, float x) const;

private:
    size_t endOfRow(std::string_view text, size_t start) const;

    Metrics m_metrics;
    std::vector<uint32_t> m_rowStarts{0};
    std::vector<uint32_t> m_pageStarts{0};
};

} // namespace glancer::display
