/*
 * Draws the first series as a pie, clockwise from the top, with a title, labels and an optional
 * legend. The constructor takes its own copy of the series, settles the title and keys and then
 * lays out the centre and radius, which the drawing methods rely on. The values are shares of
 * their total, so a total of zero takes a separate path.
 */
#include "engines/vector/chart/renderer.h"

#include <cmath>
#include <numeric>

namespace glancer::chart {

namespace {

class Pie {
public:
    // The title falls back on that of the series, so m_series has to be declared before m_title.
    // The keys must exist before layOut, which measures their titles.
    Pie(const ChartObject& chart, Canvas& canvas)
        : m_chart(chart)
        , m_canvas(canvas)
        , m_series(chart.seriesData.empty() ? Series() : chart.seriesData.front())
        , m_title(chart.chartTitle.title.empty() ? m_series.seriesTitle : chart.chartTitle)
        , m_keys(categoryKeys(chart))
    {
        // A wedge shows the size of a value without its sign: -3 and 3 get equal shares.
        for (double& value : m_series.values)
            value = std::abs(value);
        layOut();
    }

    void draw()
    {
        m_canvas.text({m_centre.x, m_chart.chartBoundBox.y1 - 1.5 * m_canvas.charHeight}, m_title);

        const double total = std::accumulate(m_series.values.begin(), m_series.values.end(), 0.0);
        // Finite values can still add up to infinity, which would make the fractions meaningless.
        require(std::isfinite(total), "the chart's values are too large");
        if (total == 0 || m_series.values.size() < 2)
            drawWhole(total);
        else
            drawWedges(total);

        if (m_chart.chartMode & Legend) {
            const Spot corner{m_chart.chartBoundBox.x0 + m_width + m_canvas.charWidth,
                              m_centre.y - m_canvas.legendHeight(m_keys) / 2};
            // The legend puts its first key lowest, so the keys are reversed to have the first
            // category on top.
            m_canvas.legend(corner, std::vector(m_keys.rbegin(), m_keys.rend()), areaLegend);
        }
    }

private:
    bool shows(SeriesMode what) const { return m_series.seriesMode & what; }
    double labelRadius() const { return m_radius + 2 * m_canvas.charHeight; }

    void layOut()
    {
        const Bounds& box = m_chart.chartBoundBox;
        const int lineHeight = m_canvas.charHeight;
        // Labels above and below the pie need these lines. With a title, 2.5 of them end up below
        // the largest circle and 3.5 above it.
        const double height = box.y1 - box.y0 - (m_title.title.empty() ? 5 : 6) * lineHeight;
        m_width = box.x1 - box.x0 - 3 * m_canvas.charWidth;
        if (m_chart.chartMode & Legend)
            m_width -= m_canvas.legendWidth(m_keys, areaLegend);
        m_centre = {box.x0 + m_width / 2, box.y0 + (5 * lineHeight + height) / 2};

        const double labelLength = shows(ShowLabel) ? double(longestTitle(m_keys) + (shows(ShowPercent) ? 4 : 1)) : 4;
        const double diameter = std::min(m_width - 2 * labelLength * m_canvas.charWidth, height);
        // The radius shrinks so that the wedge standing out farthest still fits: at 25 per cent it
        // becomes 80 of 100, and 80 + 20 is 100 again.
        int farthest = 0;
        for (const Category& category : m_chart.categoryData)
            farthest = std::max(farthest, category.sliceDistance.value_or(0));
        // Long titles may leave no room at all.
        m_radius = std::floor(std::max<double>(diameter / 2, lineHeight) * 100 / (100 + farthest));
    }

    void drawWhole(double total)
    {
        m_canvas.useArea({.areaColor = defaultColor(0)});
        m_canvas.circle(m_centre, m_radius);
        m_canvas.label(polar(m_centre, labelRadius(), total == 0 ? 90 : -90), total == 0 ? "0%" : "100%", CenterAlign);
    }

    void drawWedges(double total)
    {
        // Falling angles run clockwise: a first share of 0.25 goes from 90 to 0, with its middle
        // at 45.
        double start = 90;
        for (size_t i = 0; i < m_keys.size(); ++i) {
            const double fraction = m_series.values[i] / total;
            const double end = start - fraction * 360;
            const double middle = (start + end) / 2;
            const int distance = m_chart.categoryData[i].sliceDistance.value_or(0);
            const Spot centre = polar(m_centre, distance * m_radius / 100, middle);

            // A label runs away from the pie.
            const Spot spot = polar(centre, labelRadius(), middle);
            // This is the cosine of the middle angle, so labels within about 14 degrees of the
            // vertical are centred.
            const double side = (spot.x - centre.x) / labelRadius();
            m_canvas.label(spot, labelOf(m_keys[i].title, fraction),
                           side > 0.25    ? LeftAlign
                           : side < -0.25 ? RightAlign
                                          : CenterAlign);
            // A zero value keeps its label but has no wedge.
            if (fraction > 0) {
                m_canvas.useArea(m_keys[i]);
                m_canvas.wedge(centre, m_radius, start, end);
            }
            start = end;
        }
    }

    std::string labelOf(std::string_view title, double fraction) const
    {
        std::string label(shows(ShowLabel) ? title : "");
        if (shows(ShowPercent))
            label += fmt::format("{}{}%", label.empty() ? "" : " ", rounded(fraction * 100));
        return label;
    }

    const ChartObject& m_chart;
    Canvas& m_canvas;
    Series m_series;
    TextObject m_title;
    std::vector<Key> m_keys;
    double m_width = 0; ///< of what the legend leaves
    Spot m_centre{};
    double m_radius = 0;
};

} // namespace

void drawPie(const ChartObject& chart, Canvas& canvas)
{
    Pie(chart, canvas).draw();
}

} // namespace glancer::chart
