/*
 * Chooses how a chart is drawn and draws the kinds that have two axes. Pies are passed on with
 * their values as they are; for the others the values are first stacked and then turned into
 * logarithms, in the chart's own copy. Scale then picks the steps of the value axis, and Plot lays
 * out the area around labels and legend and draws axes, titles, series and legend. Plot works in
 * shares from 0 to 1 on both axes, which its spot method turns into places in the picture.
 */
#include "engines/vector/chart/renderer.h"

#include <cmath>

namespace glancer::chart {

namespace {

/// Positive and negative values pile up apart.
void stack(ChartObject& chart)
{
    // Each value becomes the running sum of its sign within the category: 3, -2, 4 turn into 3,
    // -2, 7. Every series needs a value for each category.
    for (size_t category = 0; category < chart.categoryData.size(); ++category) {
        double above = 0, below = 0;
        for (Series& series : chart.seriesData) {
            double& value = series.values[category];
            value = (value > 0 ? above : below) += value;
        }
    }
}

void takeLogarithms(ChartObject& chart)
{
    for (Series& series : chart.seriesData) {
        // Values without a logarithm become 0, which the axis labels show as 1, the zeroth power
        // of ten.
        for (double& value : series.values)
            value = value > 0 ? std::log10(value) : 0;
    }
}

Scale scaleOf(const ChartObject& chart)
{
    // Taking the minimum of an empty range is undefined, so a chart without data gets the default
    // axis from 0 to 1.
    if (chart.seriesData.empty() || chart.categoryData.empty())
        return {};
    double smallest = HUGE_VAL, largest = -HUGE_VAL;
    for (const Series& series : chart.seriesData) {
        smallest = std::min(smallest, std::ranges::min(series.values));
        largest = std::max(largest, std::ranges::max(series.values));
    }
    // On a logarithmic axis a step of at least 1 keeps the ticks on whole powers of ten.
    return Scale::covering(smallest, largest, chart.chartMode & YLog10 ? 1 : 0.001);
}

/// A chart with two axes. Its places are given as shares of the way along the categories and along the values, so that
/// bars are columns laid on their side.
class Plot {
public:
    enum class Kind { Columns, Bars, Lines };

    // A line's points sit on the ticks, so four categories make three slots, while bars need four.
    // At least one slot remains, as places are divided by that number. The value labels have to be
    // ready before layOut, which measures them.
    Plot(Kind kind, const ChartObject& chart, const NumberFormatter& formatter, Canvas& canvas)
        : m_kind(kind)
        , m_chart(chart)
        , m_canvas(canvas)
        , m_scale(scaleOf(chart))
        , m_keys(seriesKeys(chart))
        , m_categories(int(chart.categoryData.size()))
        , m_slots(std::max(1, kind == Kind::Lines ? m_categories - 1 : m_categories))
        , m_legendLayout(kind == Kind::Lines ? lineLegend : areaLegend)
    {
        for (int tick = 0; tick <= m_scale.intervals; ++tick) {
            const double value = m_scale.valueAt(tick);
            // The formatter gets the value before the logarithm was taken: a tick at 2 is labelled
            // as 100.
            m_valueLabels.push_back(formatter(chart.YaxisDataFormat, has(YLog10) ? std::pow(10, value) : value));
        }
        layOut();
    }

    void draw()
    {
        drawValueAxis();
        drawCategoryAxis();
        drawTitles();
        // The first series is drawn last and lies on top. Stacked bars depend on this: they all
        // start at the zero line, so the taller sums have to go down first for the shorter ones to
        // stay visible.
        for (int series = int(m_keys.size()) - 1; series >= 0; --series) {
            if (m_kind == Kind::Lines)
                drawLine(series);
            else
                drawBars(series);
        }
        if (has(Legend))
            drawLegend();
    }

private:
    bool has(ChartMode mode) const { return m_chart.chartMode & mode; }
    bool liesOnItsSide() const { return m_kind == Kind::Bars; }
    // The share is clamped, so when the axis does not reach 0 the baseline moves to its nearer
    // end.
    double zero() const { return m_scale.shareOf(0); }

    Spot spot(double alongCategories, double alongValues) const
    {
        // Bars swap the two directions here, so the drawing code can treat them as columns.
        if (liesOnItsSide())
            std::swap(alongCategories, alongValues);
        return {m_left + alongCategories * m_width, m_bottom + alongValues * m_height};
    }

    void layOut()
    {
        const auto linesFor = [&](const TextObject& text, int lines) {
            return (lines + !text.title.empty()) * m_canvas.charHeight;
        };
        const size_t low = m_valueLabels.front().size();
        // For bars the category titles stand on the left, and the lowest value label is centred
        // under the left end, so half of it, rounded up, sticks out. Otherwise the labels at both
        // ends of the value axis stand for the rest.
        const size_t longestLabel = liesOnItsSide() ? std::max(longestTitle(categoryKeys(m_chart)), (low + 1) / 2)
                                                    : std::max(low, m_valueLabels.back().size());
        const Bounds& box = m_chart.chartBoundBox;
        m_left = box.x0 + linesFor(m_chart.YaxisTitle, 1) + double(longestLabel + 2) * m_canvas.charWidth;
        m_bottom = box.y0 + linesFor(m_chart.XaxisTitle, 2);
        m_height = box.y1 - m_bottom - linesFor(m_chart.chartTitle, 1);
        m_width = box.x1 - m_left - 3 * m_canvas.charWidth;
        if (has(Legend))
            m_width -= m_canvas.legendWidth(m_keys, m_legendLayout);
    }

    void tick(Spot at, bool onUprightAxis, bool isGridLine)
    {
        // A plain tick reaches half a character to both sides of the axis. A grid line starts at
        // the same distance outside the plot and runs to its far edge.
        const double reach = m_canvas.charWidth / 2.0;
        if (onUprightAxis)
            m_canvas.line({(isGridLine ? m_left : at.x) - reach, at.y},
                          {isGridLine ? m_left + m_width : at.x + reach, at.y});
        else
            m_canvas.line({at.x, (isGridLine ? m_bottom : at.y) - reach},
                          {at.x, isGridLine ? m_bottom + m_height : at.y + reach});
    }

    void label(Spot at, bool onUprightAxis, std::string_view text)
    {
        // Labels beside the upright axis keep to the plot's left edge whatever at.x is, while
        // those under the lying axis follow its height.
        if (onUprightAxis)
            m_canvas.label({m_left - m_canvas.charWidth, at.y - m_canvas.charHeight / 2.0}, text, RightAlign);
        else
            m_canvas.label({at.x, at.y - m_canvas.charHeight}, text, CenterAlign);
    }

    void drawValueAxis()
    {
        m_canvas.line(spot(0, 0), spot(0, 1));
        for (int i = 0; i <= m_scale.intervals; ++i) {
            const Spot at = spot(0, double(i) / m_scale.intervals);
            tick(at, !liesOnItsSide(), has(YGridLine));
            label(at, !liesOnItsSide(), m_valueLabels[i]);
        }
    }

    void drawCategoryAxis()
    {
        m_canvas.line(spot(0, zero()), spot(1, zero()));
        for (int i = 0; i <= m_slots; ++i)
            tick(spot(double(i) / m_slots, zero()), liesOnItsSide(), has(XGridLine));
        // Line charts label the ticks themselves, the others the middle of each slot.
        const double inSlot = m_kind == Kind::Lines ? 0 : 0.5;
        for (int i = 0; i < m_categories; ++i)
            label(spot((i + inSlot) / m_slots, zero()), liesOnItsSide(), m_chart.categoryData[i].categoryTitle.title);
    }

    void drawTitles()
    {
        const Bounds& box = m_chart.chartBoundBox;
        const Spot middle = spot(0.5, 0.5);
        const double lineHeight = m_canvas.charHeight;
        m_canvas.text({middle.x, box.y1 - 2 * lineHeight}, m_chart.chartTitle);
        m_canvas.text({middle.x, box.y0 + m_canvas.charWidth / 2.0}, m_chart.XaxisTitle);
        m_canvas.text({box.x0 + lineHeight, middle.y}, m_chart.YaxisTitle);
    }

    /// A slot holds its bars side by side, and half a bar's room.
    void drawBars(int series)
    {
        const int sideBySide = has(Stacked) ? 1 : int(m_keys.size());
        // Two series give a breadth of 0.4, with bars from 0.1 to 0.5 and from 0.5 to 0.9, which
        // leaves a quarter of a bar free at each end of the slot.
        const double breadth = 2.0 / (2 * sideBySide + 1);
        const double inSlot = breadth * (0.25 + (has(Stacked) ? 0 : series));
        m_canvas.useArea(m_keys[series]);
        for (int i = m_categories - 1; i >= 0; --i) {
            m_canvas.rectangle(spot((i + inSlot + breadth) / m_slots, zero()),
                               spot((i + inSlot) / m_slots, m_scale.shareOf(m_chart.seriesData[series].values[i])));
        }
    }

    void drawLine(int series)
    {
        std::vector<Spot> spots;
        // The number of spots so far is the index of the value, so the first lies at 0 and the
        // last at 1 when there are two or more.
        for (const double value : m_chart.seriesData[series].values)
            spots.push_back(spot(double(spots.size()) / m_slots, m_scale.shareOf(value)));
        m_canvas.useLine(m_keys[series]);
        m_canvas.line(spots);
    }

    void drawLegend()
    {
        std::vector<Key> keys = m_keys;
        // The legend is filled from the bottom. Bars and stacked columns also grow upwards from
        // the first series, so their order stays; the others list the first series on top.
        if (m_kind == Kind::Lines || (m_kind == Kind::Columns && !has(Stacked)))
            std::ranges::reverse(keys);
        m_canvas.legend({m_left + m_width + m_canvas.charWidth, m_bottom}, keys, m_legendLayout);
    }

    Kind m_kind;
    const ChartObject& m_chart;
    Canvas& m_canvas;
    Scale m_scale;
    std::vector<Key> m_keys;
    int m_categories;
    int m_slots; ///< between the ticks of the category axis
    LegendLayout m_legendLayout;
    std::vector<std::string> m_valueLabels;
    double m_left = 0, m_bottom = 0, m_width = 0, m_height = 0;
};

} // namespace

Scale Scale::covering(double smallest, double largest, double finest)
{
    constexpr int mostSteps = 9;
    constexpr double noise = 1e-9; // 0.07 / 0.01 is not quite 7
    const double range = largest - smallest;
    require(std::isfinite(range), "the chart's values are too large");
    // Equal values leave no range to divide, so one step spans from 0 to the value: 5 gives 0 to
    // 5, -5 gives -5 to 0, and 0 gives 0 to 1.
    if (range == 0)
        return {.step = largest == 0 ? 1 : std::abs(largest), .lowSteps = largest < 0 ? -1.0 : 0.0};

    constexpr double factors[] = {1, 2, 5};
    Scale scale{.step = finest};
    // Steps go through 1, 2, 5, 10, 20 and so on times `finest` until the range fits: a range of
    // 33 passes 2, which takes 16.5 steps, and stops at 5.
    for (int i = 1; range / scale.step > mostSteps + noise; ++i)
        scale.step = factors[i % 3] * std::pow(10, i / 3) * finest;
    // For huge ranges the power of ten can overflow before `finest` scales it down, and an
    // infinite step would end the loop.
    require(std::isfinite(scale.step), "the chart's values are too large");

    const double steps = smallest / scale.step;
    // An axis above zero starts a whole step below the smallest value, so that value keeps some
    // height: with steps of 5, 62 starts at 60, but 60 starts at 55. It never goes below 0.
    scale.lowSteps = smallest < 0 ? std::floor(steps + noise) : std::max(0.0, std::ceil(steps - noise) - 1);
    // At least one interval keeps shareOf from dividing by zero. From 62 to 95 in steps of 5, the
    // axis has 19 - 12 = 7 intervals.
    scale.intervals = int(std::clamp(std::ceil(largest / scale.step - scale.lowSteps - noise), 1.0, mostSteps + 2.0));
    return scale;
}

void drawChart(ChartObject chart, const NumberFormatter& formatter, sgif::Writer& out)
{
    using enum ChartType;
    Canvas canvas(out, chart.charWidth);
    const ChartType type = chart.chartType;
    if (type == Pie || type == Pie3d)
        return drawPie(chart, canvas);

    // Stacking comes first, since the logarithm has to be that of the sum: 10 and 90 end up at 1
    // and 2.
    if (chart.chartMode & Stacked)
        stack(chart);
    if (chart.chartMode & YLog10)
        takeLogarithms(chart);
    const Plot::Kind kind = type == Bar || type == Bar3d     ? Plot::Kind::Bars
                            : type == Line || type == Line3d ? Plot::Kind::Lines
                                                             : Plot::Kind::Columns;
    Plot(kind, chart, formatter, canvas).draw();
}

} // namespace glancer::chart
