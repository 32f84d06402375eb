/*
 * Prepares what the graph window draws. Builders turn year tables, comparison tables or series by
 * year into GraphSeries of labels and values, and GraphContent bundles a tool's bars and pie with
 * its family. The view functions decide which view the window opens with, where the 2D and 3D
 * buttons lead, and which series each view draws in which chart type. The tick helpers turn axis
 * values into labels with enough decimals for the step between ticks.
 */
#include "core/graph_data.h"

#include "core/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

namespace fiscalia {

int graphPoints(int resultsReady, int available)
{
    const int n = resultsReady == 1 ? 2 : resultsReady;
    // One result with five rows draws 2 points, and ten results with four rows draw 4. An empty
    // table gives available -1; taking the max with 0 keeps the clamp's lower bound from exceeding
    // its upper one, so the result is 0.
    return std::clamp(n, 0, std::max(available, 0));
}

std::string valueAxisTitle(const std::string& currencySymbol)
{
    return currencySymbol + "Value ";
}

GraphSeries yearTableBars(const std::string& title, const std::string& axisTitle,
                          const std::vector<std::array<Currency, 6>>& table, int results, int valueColumn)
{
    GraphSeries series;
    series.title = title;
    series.axisTitle = axisTitle;
    // Drawing starts at row 1, so the rows on offer are the table's size less one.
    const int shown = graphPoints(results, static_cast<int>(table.size()) - 1);
    // Clamping the column keeps the index inside the six-column rows.
    const auto column = static_cast<std::size_t>(std::clamp(valueColumn, 0, 5));
    for (int p = 1; p <= shown; ++p) {
        const auto& row = table[static_cast<std::size_t>(p)];
        series.labels.push_back(row[1].toPlainString());
        series.values.push_back(row[column].toDouble());
    }
    return series;
}

GraphSeries comparisonBars(const std::string& title, const std::string& axisTitle,
                           const std::vector<std::array<Currency, 6>>& values,
                           const std::vector<std::array<std::string, 2>>& labels, int results)
{
    GraphSeries series;
    series.title = title;
    series.axisTitle = axisTitle;
    // The shorter of the two tables bounds the points, so that both are indexed within range.
    const int available = static_cast<int>(std::min(values.size(), labels.size())) - 1;
    const int shown = graphPoints(results, available);
    for (int p = 1; p <= shown; ++p) {
        series.labels.push_back(labels[static_cast<std::size_t>(p)][0]);
        series.values.push_back(values[static_cast<std::size_t>(p)][5].toDouble());
    }
    return series;
}

int seriesCount(const GraphSeries& series)
{
    return 1 + static_cast<int>(series.more.size());
}

double seriesValue(const GraphSeries& series, int set, int index)
{
    if (set < 0 || set >= seriesCount(series) || index < 0)
        return std::numeric_limits<double>::quiet_NaN();
    // Set 0 is values, and set n is more[n-1].
    const auto& values = set == 0 ? series.values : series.more[static_cast<std::size_t>(set - 1)];
    const auto i = static_cast<std::size_t>(index);
    return i < values.size() ? values[i] : std::numeric_limits<double>::quiet_NaN();
}

std::string seriesName(const GraphSeries& series, int set)
{
    if (set >= 0 && static_cast<std::size_t>(set) < series.legend.size())
        return series.legend[static_cast<std::size_t>(set)];
    // Without a legend entry, set 0 reads "Value" and set 1 "Value 2", so the number shown is one
    // more than the index; negative sets also read "Value".
    return set <= 0 ? "Value" : "Value " + std::to_string(set + 1);
}

GraphContent yearSeriesBars(std::string title, std::string axisTitle, std::vector<std::string> legend,
                            std::vector<std::vector<double>> sets)
{
    GraphContent content;
    content.family = GraphFamily::YearBars;
    GraphSeries& bars = content.bars;
    bars.title = std::move(title);
    bars.axisTitle = std::move(axisTitle);
    bars.legend = std::move(legend);
    // With no sets, the content keeps its titles and legend but has no labels or values.
    if (sets.empty())
        return content;
    // The labels count the first set's values from 1: three values give "1", "2", "3".
    for (std::size_t year = 1; year <= sets.front().size(); ++year)
        bars.labels.push_back(std::to_string(year));
    bars.values = std::move(sets.front());
    // The first set has become values; the rest move into more in order.
    bars.more.assign(std::make_move_iterator(sets.begin() + 1), std::make_move_iterator(sets.end()));
    return content;
}

GraphView firstView(GraphFamily family)
{
    switch (family) {
    case GraphFamily::Funds: return GraphView::FundGainLoss;
    case GraphFamily::Comparison: return GraphView::Comparison;
    case GraphFamily::YearBars: break;
    }
    return GraphView::YearBars;
}

GraphView view2D(GraphFamily family)
{
    // Any family other than Comparison leads to YearBars.
    return family == GraphFamily::Comparison ? GraphView::Comparison : GraphView::YearBars;
}

GraphView view3D(GraphFamily family)
{
    switch (family) {
    case GraphFamily::Comparison: return GraphView::Comparison3D;
    case GraphFamily::Funds: return GraphView::Fund3D;
    case GraphFamily::YearBars: break;
    }
    return GraphView::YearBars3D;
}

GraphSeries graphSeries(const GraphContent& content, GraphView view, GraphView previous)
{
    switch (view) {
    case GraphView::YearBars:
    case GraphView::Comparison:
    case GraphView::FundGainLoss: {
        GraphSeries series = content.bars;
        series.type = ChartType::Bar2D;
        return series;
    }
    case GraphView::YearBars3D:
    case GraphView::Comparison3D: {
        GraphSeries series = content.bars;
        series.type = ChartType::Bar3D;
        return series;
    }
    case GraphView::FundPie: {
        GraphSeries series = content.pie;
        series.type = ChartType::Pie3D;
        return series;
    }
    case GraphView::Fund3D: {
        // Fund3D redraws whichever fund graph was on show: the pie only after FundPie, the
        // gain/loss bars after any other view.
        GraphSeries series = previous == GraphView::FundPie ? content.pie : content.bars;
        series.type = ChartType::Bar3D;
        return series;
    }
    }
    // Reached only for a view value outside the listed ones.
    return content.bars;
}

int tickDecimals(double step)
{
    // Steps of 1 or more, and steps that are not finite, take no decimals.
    if (!std::isfinite(step) || step >= 1)
        return 0;
    if (step >= 0.1)
        return 1;
    if (step >= 0.01)
        return 2;
    // Doubles carry about 15 significant digits; more decimals than that
    // would only show noise.
    constexpr int MostDecimals = 15;
    for (int decimals = 3; decimals < MostDecimals; ++decimals) {
        const double scaled = step * std::pow(10.0, decimals);
        // The tolerance of a millionth of the scaled step lets binary error pass. 0.002 scales to
        // about 2 at three decimals. 0.0025 gives 2.5 at three and 25 at four, so it takes four.
        if (std::fabs(scaled - std::round(scaled)) <= scaled * 1e-6)
            return decimals;
    }
    return MostDecimals;
}

std::string tickLabel(double value, double step, const NumberSymbols& symbols)
{
    // Adding steps over and over can leave a tiny remainder where zero belongs; anything below a
    // billionth of the step reads 0 instead of as a small nonzero value.
    if (std::fabs(value) < std::fabs(step) * 1e-9)
        value = 0;
    if (!std::isfinite(value) || std::fabs(value) >= 1e15) {
        // Beyond a thousand million million the axis speaks in powers of ten.
        char text[32];
        // Uses six significant digits in general format, so 1.5e15 reads "1.5e+15"; the point is
        // then replaced by the user's decimal symbol.
        const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr;
        std::string shown(text, end);
        if (const auto point = shown.find('.'); point != std::string::npos)
            shown.replace(point, 1, symbols.decimal);
        return shown;
    }
    const int decimals = tickDecimals(step);
    std::string pattern = "#,,##0";
    // The pattern gains as many zero places as tickDecimals gives: a step of 0.05 adds ".00".
    if (decimals > 0)
        pattern += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return formatNumber(value, pattern, symbols);
}

} // namespace fiscalia
