/*
 * Fills the graph tables from a tool's results and turns them into chart series. loadGraphTables,
 * chosen by GraphKind, copies the value to draw into column 5 of YearTable or builds the mortgage
 * balances in GraphData. firstView, view2D and view3D pick a view for the kind. graphSeries then
 * reads labels from column 1 and values from column 5 of the matching table, and ResultsReady sets
 * how many points it takes.
 */
#include "graphs/graph_data.h"

#include "app/app_state.h"
#include "app/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace fiscalia {

namespace {

// Rows 0..n of a table, grown when a routine needs them.
template <typename Table> void ensureRows(Table& table, std::size_t rows)
{
    if (table.size() < rows)
        table.resize(rows);
}

// The label of a numeric label cell: the number as plain text.
std::string numberLabel(const Currency& value)
{
    return value.toPlainString();
}

int pointCount(const AppState& state, int available)
{
    // A single result still draws two points, and the count is kept within 0..available. Example:
    // ResultsReady 40 with 30 rows after row 0 gives 30.
    const int n = state.ResultsReady == 1 ? 2 : state.ResultsReady;
    return std::clamp(n, 0, std::max(available, 0));
}

// The mortgage graph routine: one balance per year, the balance at the start
// of each year.
void mortgageGraph(AppState& state)
{
    // The rows are cleared first, so no balance from an earlier graph remains. With no results,
    // ResultsReady becomes 0 and nothing is drawn.
    for (auto& row : state.GraphData)
        row = {};
    if (!state.Mortgage.Results) {
        state.ResultsReady = 0;
        return;
    }
    const AmortizationInput& in = state.Mortgage.Results->input;
    const AmortizationResult& res = state.Mortgage.Results->result;
    // Whole years, rounded up unless the fraction is tiny. Example: 12.3 becomes 12.79 and gives
    // 13; exactly 12 becomes 12.49 and gives 12.
    const int years = static_cast<int>(std::nearbyint(static_cast<double>(res.yearsToPayoff) + 0.49));
    ensureRows(state.GraphData, static_cast<std::size_t>(std::max(years, 0) + 2));
    // Row 1 holds the principal with label 1, and year y's balance goes into row y + 1 with label
    // y + 1. These are the label and value columns that graphSeries reads.
    state.GraphData[1][1] = Currency::fromInt(1);
    state.GraphData[1][5] = in.principal;
    const int perYear = res.paymentsPerYear;
    for (int y = 1; y <= years; ++y) {
        Currency balance;
        if (in.view == ScheduleView::Annual) {
            if (static_cast<std::size_t>(y) < res.annual.size())
                balance = res.annual[static_cast<std::size_t>(y)].c[4];
        } else if (perYear > 0) {
            // The year's last payment, or an earlier one of that year that
            // leaves 1 or less.
            const int last = y * perYear;
            for (int p = (y - 1) * perYear + 1; p <= last; ++p) {
                // A schedule that runs out keeps the last balance found. A year missing from the
                // annual table, or a year with no payments per year, keeps a default Currency.
                if (static_cast<std::size_t>(p) >= res.schedule.size())
                    break;
                balance = res.schedule[static_cast<std::size_t>(p)].c[4];
                if (balance <= Currency::fromInt(1))
                    break;
            }
        }
        state.GraphData[static_cast<std::size_t>(y + 1)][1] = Currency::fromInt(y + 1);
        state.GraphData[static_cast<std::size_t>(y + 1)][5] = balance;
    }
    // The year count also becomes the number of points graphSeries takes from GraphData.
    state.ResultsReady = std::max(years, 0);
}

} // namespace

void loadGraphTables(AppState& state)
{
    const int n = state.ResultsReady;
    switch (state.GraphKind) {
    case 2:
    case 5:
    case 7:
        // The value drawn is the year's end value (column 4).
        ensureRows(state.YearTable, static_cast<std::size_t>(std::max(n, 2) + 1));
        // Rows up to index max(n, 2) exist, so the two points that pointCount draws for a single
        // result are present.
        for (int y = 1; y <= n; ++y)
            state.YearTable[static_cast<std::size_t>(y)][5] = state.YearTable[static_cast<std::size_t>(y)][4];
        break;
    case 3:
        // The value at the start of each year: the starting capital, then
        // the end value of the year before.
        ensureRows(state.YearTable, static_cast<std::size_t>(std::max(n, 1) + 2));
        // When there is no second input value, the first start value is a default Currency.
        state.YearTable[1][5] = state.InputValues.size() > 1 ? state.InputValues[1] : Currency();
        for (int y = n; y >= 1; --y)
            state.YearTable[static_cast<std::size_t>(y + 1)][5] = state.YearTable[static_cast<std::size_t>(y)][4];
        break;
    case 4:
        mortgageGraph(state);
        break;
    default:
        break;
    }
}

bool isCalculatorView(GraphView view)
{
    // Only the year-bar and comparison views, in 2D or 3D, count; the fund views do not.
    return view == GraphView::YearBars || view == GraphView::YearBars3D || view == GraphView::Comparison
           || view == GraphView::Comparison3D;
}

namespace {
bool comparisonKind(const AppState& state)
{
    return state.GraphKind == 6 || (state.GraphKind == 1 && state.ToolMode == 2);
}
} // namespace

GraphView firstView(const AppState& state)
{
    switch (state.GraphKind) {
    case 0: return GraphView::FundGainLoss;
    // Kind 1 starts on year bars only in tool mode 1; any other mode starts on the comparison.
    case 1: return state.ToolMode == 1 ? GraphView::YearBars : GraphView::Comparison;
    case 6: return GraphView::Comparison;
    default: return GraphView::YearBars;
    }
}

GraphView view2D(const AppState& state)
{
    return comparisonKind(state) ? GraphView::Comparison : GraphView::YearBars;
}

GraphView view3D(const AppState& state)
{
    if (comparisonKind(state))
        return GraphView::Comparison3D;
    return state.GraphKind == 0 ? GraphView::Fund3D : GraphView::YearBars3D;
}

GraphSeries graphSeries(const AppState& state, GraphView view, GraphView previous)
{
    GraphSeries series;
    const std::string valueAxis = state.CurrencySymbol + "Value ";
    switch (view) {
    case GraphView::YearBars:
    case GraphView::YearBars3D: {
        series.title = state.GraphTitle;
        series.axisTitle = valueAxis;
        series.type = view == GraphView::YearBars ? ChartType::Bar2D : ChartType::Bar3D;
        // Row 0 is unused, so one fewer row than the table's size is available for points.
        const auto& table = state.GraphKind == 4 ? state.GraphData : state.YearTable;
        const int points = pointCount(state, static_cast<int>(table.size()) - 1);
        for (int p = 1; p <= points; ++p) {
            series.labels.push_back(numberLabel(table[static_cast<std::size_t>(p)][1]));
            series.values.push_back(table[static_cast<std::size_t>(p)][5].toDouble());
        }
        break;
    }
    case GraphView::Comparison:
    case GraphView::Comparison3D: {
        series.title = state.GraphTitle;
        series.axisTitle = state.ToolMode == 2 ? valueAxis : "Gain %";
        series.type = view == GraphView::Comparison ? ChartType::Bar2D : ChartType::Bar3D;
        // Labels and values come from two tables, so the shorter one limits the points.
        const int points = pointCount(state, static_cast<int>(std::min(state.GraphData.size(), state.GraphLabels.size())) - 1);
        for (int p = 1; p <= points; ++p) {
            series.labels.push_back(state.GraphLabels[static_cast<std::size_t>(p)][0]);
            series.values.push_back(state.GraphData[static_cast<std::size_t>(p)][5].toDouble());
        }
        break;
    }
    case GraphView::FundGainLoss:
    case GraphView::FundPie:
    case GraphView::Fund3D: {
        // A 3D view entered from the pie keeps the pie's title, axis and whole-unit values, but
        // draws them as 3D bars.
        const bool pie = view == GraphView::FundPie || (view == GraphView::Fund3D && previous == GraphView::FundPie);
        series.title = pie ? "Distribution" : "Current Value ";
        series.axisTitle = pie ? valueAxis : "Gain %";
        series.type = view == GraphView::Fund3D ? ChartType::Bar3D : pie ? ChartType::Pie3D : ChartType::Bar2D;
        const FundState& funds = state.Funds;
        // As in pointCount, a single fund still gives two points; at most 30 are drawn.
        const int count = funds.FundCount == 1 ? 2 : funds.FundCount;
        const int points = std::clamp(count, 0, 30);
        for (int f = 1; f <= points; ++f) {
            const auto& row = funds.FundValueTable[static_cast<std::size_t>(f)];
            series.labels.push_back(funds.FundList[static_cast<std::size_t>(f)].name);
            // The pie draws whole currency units.
            series.values.push_back(pie ? std::trunc(row[3].toDouble()) : row[5].toDouble());
        }
        break;
    }
    }
    return series;
}

int tickDecimals(double step)
{
    if (!std::isfinite(step) || step >= 1)
        return 0;
    if (step >= 0.1)
        return 1;
    if (step >= 0.01)
        return 2;
    // Doubles carry about 15 significant digits; more decimals than that
    // would only show noise.
    constexpr int MostDecimals = 15;
    // This finds the fewest decimals that make the step whole to within a millionth of itself.
    // Example: 0.005 gives 3 and 0.0025 gives 4; a zero step gives 3.
    for (int decimals = 3; decimals < MostDecimals; ++decimals) {
        const double scaled = step * std::pow(10.0, decimals);
        if (std::fabs(scaled - std::round(scaled)) <= scaled * 1e-6)
            return decimals;
    }
    return MostDecimals;
}

std::string tickLabel(double value, double step, const NumberSymbols& symbols)
{
    // A tick within a billionth of a step of zero is shown as 0 rather than as a rounding residue
    // such as 1e-17.
    if (std::fabs(value) < std::fabs(step) * 1e-9)
        value = 0;
    if (!std::isfinite(value) || std::fabs(value) >= 1e15) {
        // Beyond a thousand million million the axis speaks in powers of ten.
        char text[32];
        // Six significant digits are kept, so 2.5e15 shows as 2.5e+15, and the point is replaced
        // by the decimal symbol.
        const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr;
        std::string shown(text, end);
        if (const auto point = shown.find('.'); point != std::string::npos)
            shown.replace(point, 1, symbols.decimal);
        return shown;
    }
    const int decimals = tickDecimals(step);
    std::string pattern = "#,,##0";
    // One zero is added per decimal; for example, a step of 0.005 adds ".000".
    if (decimals > 0)
        pattern += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return formatNumber(value, pattern, symbols);
}

} // namespace fiscalia
