/*
 * Tests how calculator results are turned into chart data: year tables, mortgage runs, comparison
 * rows and fund tables each become a GraphSeries of labels and values. They also check which view
 * each GraphFamily opens with, the 2D and 3D views it switches between, the helpers that read
 * several data sets, and how value-axis tick labels are formatted. The local helpers build inputs
 * with easy numbers (row y of a year table holds y and 1000·y), so each expected value can be
 * traced by hand.
 */
#include "core/graph_data.h"
#include "core/number_format.h"
#include "tools/investments/fund_values.h"
#include "tools/mortgage/amortization.h"
#include "tools/mortgage/mortgage_graph.h"
#include "tools/retirement/retirement.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fiscalia;

namespace {

// Turns a double into Currency so that test literals stay short.
Currency c(double v) { return Currency::fromDouble(v); }

// A calculator's year table as the retirement, capital and 401(k) windows
// leave it: column 1 the year, column 4 the year's end value.
YearTableRows yearTable(int years)
{
    // Sized years + 3 so that rows 1 to years + 1 can be filled while row 0 and the last row keep
    // their defaults. For example, 3 years gives rows 0 to 5, and rows 1 to 4 are filled.
    YearTableRows table(static_cast<std::size_t>(years + 3));
    // Filling one row past the year count lets a one-year table still have a row 2 for the second
    // graph point to read.
    for (int y = 1; y <= years + 1; ++y) {
        table[static_cast<std::size_t>(y)][1] = Currency::fromInt(y);
        table[static_cast<std::size_t>(y)][4] = c(1000.0 * y);
    }
    return table;
}

GraphSeries fixedAmountGraph(int years)
{
    // A fixed-amount withdrawal with 50000 of starting capital, which the tests expect to see as
    // the graph's first value.
    return retirementGraph("Title", "$Value ", yearTable(years), years, Withdrawal::FixedAmount, c(50000));
}

// The run a mortgage Calculate keeps.
MortgageRun mortgageRun(AmortizationInput in)
{
    // The graph functions read both the input and the computed amortization, so the two are kept
    // together.
    return MortgageRun{in, calculateAmortization(in)};
}

AmortizationInput defaultMortgage(ScheduleView view)
{
    // 100000 at 10.125 over 25 years, the same default the graph window tests calculate.
    AmortizationInput in;
    in.principal = Currency::fromInt(100000);
    in.rate = c(10.125);
    in.term = Currency::fromInt(25);
    in.view = view;
    return in;
}

} // namespace

TEST(GraphHandOver, YearBarsDrawTheEndOfYearValues)
{
    // With 3 years and column 4, the points come from rows 1 to 3. The values are 1000, 2000 and
    // 3000, and the labels "1" to "3" come from column 1.
    const GraphContent content{GraphFamily::YearBars, yearTableBars("Title", "$Value ", yearTable(3), 3, 4), {}};
    EXPECT_EQ(firstView(content.family), GraphView::YearBars);
    const auto series = graphSeries(content, firstView(content.family));
    EXPECT_EQ(series.labels, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(series.values, (std::vector<double>{1000, 2000, 3000}));
    EXPECT_EQ(series.title, "Title");
    EXPECT_EQ(series.type, ChartType::Bar2D);
    // A percentage withdrawal draws the plain year values, with no shift for the starting capital.
    const auto percentage = retirementGraph("Title", "", yearTable(3), 3, Withdrawal::Percentage, c(50000));
    EXPECT_EQ(percentage.values, series.values);
}

TEST(GraphHandOver, TheRetirementFixedAmountIsShiftedByOneYear)
{
    // The starting capital, then the value at the end of years 1 and 2.
    EXPECT_EQ(fixedAmountGraph(3).values, (std::vector<double>{50000, 1000, 2000}));
    // Only the values shift, so the labels still run 1 to 3.
    EXPECT_EQ(fixedAmountGraph(3).labels, (std::vector<std::string>{"1", "2", "3"}));
}

TEST(GraphHandOver, ASingleResultIsDrawnAsTwoPoints)
{
    // With one year, the graph still gets two points: row 1's value 1000, and row 2, labelled from
    // its column 1.
    const auto series = yearTableBars("Title", "", yearTable(1), 1, 4);
    ASSERT_EQ(series.values.size(), 2u);
    EXPECT_EQ(series.values[0], 1000);
    EXPECT_EQ(series.labels[1], "2"); // whatever row 2 holds
    // With one year, the fixed-amount graph is the capital of 50000 followed by the end of year 1.
    EXPECT_EQ(fixedAmountGraph(1).values, (std::vector<double>{50000, 1000}));
}

TEST(GraphHandOver, TheMortgageGraphDrawsTheBalanceAtTheStartOfEachYear)
{
    // Both schedule views must produce the same graph.
    for (const ScheduleView view : {ScheduleView::Annual, ScheduleView::All}) {
        const MortgageRun run = mortgageRun(defaultMortgage(view));
        // There are 26 balances: the start of each of the 25 years plus the balance after the last
        // one.
        EXPECT_EQ(yearStartBalances(run).size(), 26u) << storedView(view);
        const auto series = mortgageGraph(run, run.result.graphTitle, "$Value ");
        // The final balance is not drawn, which leaves one point per year of the term.
        ASSERT_EQ(series.values.size(), 25u);
        EXPECT_EQ(series.values[0], 100000);
        EXPECT_EQ(series.labels[0], "1");
        EXPECT_EQ(series.labels[24], "25");
        // Point 2: the balance after payment 12.
        const AmortizationResult& r = run.result;
        // In the full schedule, row 12 is the balance after the twelfth payment. In the annual
        // view, the same balance is row 1's column 4.
        EXPECT_EQ(series.values[1], view == ScheduleView::All ? r.schedule[12].c[4].toDouble()
                                                               : r.annual[1].c[4].toDouble());
        // A tolerance of half a cent allows for the double conversion.
        EXPECT_NEAR(series.values[1], 99072.41, 0.005);
        EXPECT_EQ(series.title, "Mortgage balance at start of each Year");
    }
}

TEST(GraphHandOver, AMortgagePaidOffEarlyTakesThePaymentThatLeftOneOrLess)
{
    AmortizationInput in = defaultMortgage(ScheduleView::All);
    // Each year holds 26 payments here, so the start of year 19 is schedule row 18 × 26 = 468.
    in.frequency = Frequency::BiweeklyAcc; // accelerated: paid off in year 19
    const MortgageRun run = mortgageRun(in);
    const AmortizationResult& r = run.result;
    const auto balances = yearStartBalances(run);
    // Twenty balances: the starts of years 1 to 19 plus the zero balance at the end of year 19.
    ASSERT_EQ(balances.size(), 20u);
    EXPECT_EQ(balances[19], Currency()); // the end of year 19: paid off
    EXPECT_EQ(balances[18], r.schedule[18 * 26].c[4]);
    // As in the full-term case, the final balance is dropped, leaving 19 points.
    EXPECT_EQ(mortgageGraph(run, "", "").values.size(), 19u);
}

TEST(GraphHandOver, ComparisonsAndTheirViews)
{
    // Row 0 of the labels and values is not read: comparisonBars takes rows 1 to the count given
    // (2 here). Column 5 of each value row holds the gain percentage.
    const std::vector<std::array<std::string, 2>> labels{{"", ""}, {"House", ""}, {"Fund", ""}};
    std::vector<std::array<Currency, 6>> values(3);
    values[1][5] = c(4.5);
    values[2][5] = c(-1.25);
    const GraphContent content{GraphFamily::Comparison,
                               comparisonBars("Annual compound growth comparisons", "Gain %", values, labels, 2), {}};
    EXPECT_EQ(firstView(content.family), GraphView::Comparison);
    auto series = graphSeries(content, GraphView::Comparison);
    EXPECT_EQ(series.labels, (std::vector<std::string>{"House", "Fund"}));
    EXPECT_EQ(series.values, (std::vector<double>{4.5, -1.25}));
    EXPECT_EQ(series.axisTitle, "Gain %");
    // Comparisons switch between a 2D view and a 3D view, and only the 3D view draws Bar3D bars.
    EXPECT_EQ(view3D(content.family), GraphView::Comparison3D);
    EXPECT_EQ(view2D(content.family), GraphView::Comparison);
    EXPECT_EQ(graphSeries(content, GraphView::Comparison3D).type, ChartType::Bar3D);

    // The currency symbol followed by "Value " gives "$Value ".
    EXPECT_EQ(valueAxisTitle("$"), "$Value "); // savings comparisons
    EXPECT_EQ(firstView(GraphFamily::YearBars), GraphView::YearBars);
    EXPECT_EQ(view3D(GraphFamily::YearBars), GraphView::YearBars3D);
    EXPECT_EQ(view2D(GraphFamily::YearBars), GraphView::YearBars);
}

TEST(GraphHandOver, FundsAsGainBarsAndAPieOfWholeUnits)
{
    // The fund tables are indexed from 1 up to FundCount. Column 3 holds the current value and
    // column 5 the gain percentage.
    FundState funds;
    funds.FundCount = 2;
    funds.FundList[1].name = "Growth Fund";
    funds.FundList[2].name = "Bond Fund";
    funds.FundValueTable[1][3] = c(12345.67);
    funds.FundValueTable[1][5] = c(12.5);
    funds.FundValueTable[2][3] = c(999.99);
    funds.FundValueTable[2][5] = c(-3.25);
    const GraphContent content = fundGraph(funds, "$");
    EXPECT_EQ(firstView(content.family), GraphView::FundGainLoss);
    const auto bars = graphSeries(content, GraphView::FundGainLoss);
    EXPECT_EQ(bars.title, "Current Value ");
    EXPECT_EQ(bars.axisTitle, "Gain %");
    EXPECT_EQ(bars.values, (std::vector<double>{12.5, -3.25}));
    const auto pie = graphSeries(content, GraphView::FundPie);
    EXPECT_EQ(pie.title, "Distribution");
    EXPECT_EQ(pie.axisTitle, "$Value ");
    EXPECT_EQ(pie.type, ChartType::Pie3D);
    // The pie uses whole units, truncated rather than rounded: 12345.67 becomes 12345 and 999.99
    // becomes 999.
    EXPECT_EQ(pie.values, (std::vector<double>{12345, 999}));
    EXPECT_EQ(view3D(content.family), GraphView::Fund3D);
    // The third argument is the 2D view the 3D view was entered from. Coming from the pie, the 3D
    // view keeps the pie's title but draws Bar3D bars.
    EXPECT_EQ(graphSeries(content, GraphView::Fund3D, GraphView::FundPie).title, "Distribution");
    EXPECT_EQ(graphSeries(content, GraphView::Fund3D, GraphView::FundPie).type, ChartType::Bar3D);
    EXPECT_EQ(graphSeries(content, GraphView::Fund3D, GraphView::FundGainLoss).values, bars.values);
}

TEST(GraphHandOver, SeveralDataSetsReachBothYearBarViews)
{
    GraphContent content{GraphFamily::YearBars, yearTableBars("Balances", "$Value ", yearTable(3), 3, 4), {}};
    // more holds every data set after the first, and legend names all of them, the first included.
    content.bars.more = {{900, 800, 700}};
    content.bars.legend = {"Plan A", "Plan B"};
    for (const GraphView view : {GraphView::YearBars, GraphView::YearBars3D}) {
        const auto series = graphSeries(content, view);
        EXPECT_EQ(series.values, (std::vector<double>{1000, 2000, 3000}));
        EXPECT_EQ(series.more, content.bars.more);
        EXPECT_EQ(series.legend, content.bars.legend);
        // Counts the first set plus each entry of more.
        EXPECT_EQ(seriesCount(series), 2);
        // Arguments are set then point: set 1 is {900, 800, 700}, so point 2 is 700.
        EXPECT_EQ(seriesValue(series, 1, 2), 700);
        // Asking for point 3 of a three-point set gives NaN rather than reading out of range.
        EXPECT_TRUE(std::isnan(seriesValue(series, 1, 3))); // past the end
        EXPECT_EQ(seriesName(series, 1), "Plan B");
    }
    EXPECT_EQ(seriesName(GraphSeries{}, 0), "Value"); // no legend: as the one-set table heads it
}

TEST(GraphHandOver, NothingCalculatedDrawsNothing)
{
    // Zero years and a zero comparison count both give an empty series rather than a stray point.
    EXPECT_TRUE(yearTableBars("", "", yearTable(0), 0, 4).values.empty());
    EXPECT_TRUE(comparisonBars("", "Gain %", {}, {}, 0).values.empty());
}

// The value axis shows as many decimals as its step needs, so that no two
// neighbouring ticks read alike; steps of 0.01 and more keep their labels.
TEST(TickLabels, ShowTheDecimalsTheStepNeeds)
{
    // Each case gives a step and the labels expected for four ticks.
    struct Case {
        double step;
        std::vector<const char*> labels; // ticks 0, 1, 2, 3 steps from -step
    } const cases[] = {
        {0.002, {"-0.002", "0.000", "0.002", "0.004"}},
        {0.0025, {"-0.0025", "0.0000", "0.0025", "0.0050"}},
        {0.005, {"-0.005", "0.000", "0.005", "0.010"}},
        {0.0001, {"-0.0001", "0.0000", "0.0001", "0.0002"}},
        {0.00002, {"-0.00002", "0.00000", "0.00002", "0.00004"}},
        {0.01, {"-0.01", "0.00", "0.01", "0.02"}},
        {0.025, {"-0.03", "0.00", "0.03", "0.05"}},
        {0.25, {"-0.3", "0.0", "0.3", "0.5"}},
        {2.5, {"-3", "0", "3", "5"}},
        {2000, {"-2,000", "0", "2,000", "4,000"}},
    };
    for (const auto& k : cases) {
        for (int i = 0; i < 4; ++i) {
            // Steps of 0.01 and more keep two decimals, so a step of 0.025 rounds -0.025 to
            // "-0.03" and 0.025 to "0.03".
            const double value = -k.step + k.step * i; // as the axis counts its ticks
            EXPECT_EQ(tickLabel(value, k.step, NumberSymbols{}), k.labels[static_cast<std::size_t>(i)])
                << "step " << k.step << " tick " << i;
        }
    }
    // Every step a small-valued axis can take: neighbours never read alike.
    for (double magnitude = 1e-5; magnitude < 0.01; magnitude *= 10)
        for (double nice : {1.0, 2.0, 2.5, 5.0}) {
            // Magnitudes start at 1e-5 and grow tenfold while below 0.01. Each is combined with
            // the nice multipliers 1, 2, 2.5 and 5.
            const double step = nice * magnitude;
            // Ten neighbouring pairs, starting at zero.
            for (int i = 0; i < 10; ++i)
                EXPECT_NE(tickLabel(step * i, step, NumberSymbols{}), tickLabel(step * (i + 1), step, NumberSymbols{}))
                    << "step " << step << " tick " << i;
        }
    // Swaps the decimal and group symbols so the test can check that tickLabel takes its
    // separators from the NumberSymbols it is given.
    NumberSymbols comma;
    comma.decimal = ",";
    comma.group = ".";
    EXPECT_EQ(tickLabel(0.004, 0.002, comma), "0,004");
    // Values as large as 1e15 are written in exponent form. The decimal symbol still applies, as
    // "1,5e+15" shows.
    EXPECT_EQ(tickLabel(3e15, 1e15, comma), "3e+15");
    EXPECT_EQ(tickLabel(1.5e15, 5e14, comma), "1,5e+15");
}
