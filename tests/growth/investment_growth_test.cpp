/*
 * Checks calculateSavings against worked numbers, then the text built from its result: the
 * planning grid, a comparisons row and its report line, each mode's quick help, and the copies
 * keepSavingsResults leaves in AppState. Tests fill a SavingsInput through plan(), call
 * calculateSavings for a SavingsResult whose table rows start at 1 with totals in row totalsRow,
 * and pass that result to the formatting functions. Failures reach the caller as CalcError
 * exceptions.
 */
#include "core/app_state.h"
#include "core/calc_error.h"
#include "tools/growth/growth_state.h"
#include "tools/growth/investment_growth.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fiscalia;

namespace {

Currency c(double value) { return Currency::fromDouble(value); }

// Builds an input from plain numbers. The term is a whole number of years and the frequency
// defaults to annual.
SavingsInput plan(double lump, double each, double rate, double increase, double inflation, int years,
                  Contribution frequency = Contribution::Annually)
{
    SavingsInput in;
    in.lumpSum = c(lump);
    in.contribution = c(each);
    in.rate = c(rate);
    in.increase = c(increase);
    in.inflation = c(inflation);
    in.term = Currency::fromInt(years);
    in.frequency = frequency;
    return in;
}

} // namespace

TEST(InvestmentGrowth, TheQuickHelpExamplesAndTheDefaults)
{
    struct Case {
        const char* name;
        SavingsInput in;
        double invested;
        double finalValue;
    } const cases[] = {
        {"1: 1,000.00 a year at 20%", plan(0, 1000, 20, 0, 0, 25), 25000.00, 566377.32},
        {"2: a lump sum of 1,000.00 at 20%", plan(1000, 0, 20, 0, 0, 25), 1000.00, 95396.22},
        {"3: 1,000.00 rising 5% a year", plan(0, 1000, 20, 5, 0, 25), 47727.10, 736078.94},
        {"4: 30,000.00 with 5% inflation", plan(30000, 0, 0, 0, 5, 25), 30000.00, 8321.69},
        {"5: 30,000.00 with -5% inflation", plan(30000, 0, 0, 0, -5, 25), 30000.00, 101590.65},
        {"the window's defaults", plan(0, 1200, 20, 0, 0, 25), 30000.00, 679652.79},
        {"the help's example", plan(0, 1200, 6, 0, 0, 30), 36000.00, 100562.01},
    };
    // Case 2 is 1,000 × 1.2^25 = 95,396.22. Case 3 invests 1,000 × (1.05^25 − 1) / 0.05 =
    // 47,727.10. Case 4 keeps 30,000 × 0.95^25 = 8,321.69, while case 5's negative inflation gives
    // 30,000 × 1.05^25.
    for (const auto& k : cases) {
        const SavingsResult r = calculateSavings(k.in);
        EXPECT_NEAR(r.invested.toDouble(), k.invested, 0.005) << k.name;
        EXPECT_NEAR(r.finalValue.toDouble(), k.finalValue, 0.005) << k.name;
        // Every case also requires that growth equals final value minus invested, that totals
        // follow the last period, and that the totals row's value column equals the final value.
        EXPECT_EQ(r.growth, r.finalValue - r.invested) << k.name;
        EXPECT_EQ(r.totalsRow, r.periods + 1) << k.name;
        EXPECT_EQ(r.table[static_cast<std::size_t>(r.totalsRow)][4], r.finalValue) << k.name;
    }
}

TEST(InvestmentGrowth, TheTwoYearWorkedCase)
{
    // Contributions go in at the start of each year. Year 1 earns 20% of 1,000 = 200, and year 2
    // earns 20% of 1,200 + 1,000 = 440, ending at 2,640. Row 3 is the totals row: 2 periods, 2,000
    // invested, 640 growth and 2,640 value.
    const SavingsResult r = calculateSavings(plan(0, 1000, 20, 0, 0, 2));
    ASSERT_EQ(r.periods, 2);
    EXPECT_EQ(r.table[1][3], c(200));
    EXPECT_EQ(r.table[1][4], c(1200));
    EXPECT_EQ(r.table[2][2], c(1000));
    EXPECT_EQ(r.table[2][3], c(440));
    EXPECT_EQ(r.table[2][4], c(2640));
    EXPECT_EQ(r.table[3][1], Currency::fromInt(2));
    EXPECT_EQ(r.table[3][2], c(2000));
    EXPECT_EQ(r.table[3][3], c(640));
    EXPECT_EQ(r.table[3][4], c(2640));
    // The value at the end of each year, for the graph.
    EXPECT_EQ(r.table[1][5], c(1200));
    EXPECT_EQ(r.table[2][5], c(2640));
}

TEST(InvestmentGrowth, MonthlyUsesTheEquivalentRateNotATwelfth)
{
    // periodicRate is 1.12^(1/12) − 1 ≈ 0.0094888, so the first month's interest on 1,000 is
    // 9.4888. Twelve months compound to exactly 12% (1,120.00), whereas 1% a month would reach
    // about 1,126.83.
    const SavingsResult r = calculateSavings(plan(1000, 0, 12, 0, 0, 1, Contribution::Monthly));
    EXPECT_EQ(r.periods, 12);
    EXPECT_NEAR(r.periodicRate, std::pow(1.12, 1.0 / 12) - 1, 1e-8);
    EXPECT_EQ(r.table[1][3], c(9.4888)); // shown as 9.49
    EXPECT_NEAR(r.finalValue.toDouble(), 1120.00, 0.005);
    // Year 1 ends with period 12: its value is the year's, labelled year 1.
    EXPECT_EQ(r.table[1][5], r.table[12][4]);
    EXPECT_EQ(r.table[1][1], Currency::fromInt(1));
}

TEST(InvestmentGrowth, TheIncreaseGrowsEveryContributionFromTheSecond)
{
    // Each contribution is 5% above the last: 1,000, then 1,050, then 1,102.50.
    const SavingsResult r = calculateSavings(plan(0, 1000, 0, 5, 0, 3));
    EXPECT_EQ(r.table[1][2], c(1000));
    EXPECT_EQ(r.table[2][2], c(1050));
    EXPECT_EQ(r.table[3][2], c(1102.5));
    // Inflation of 5% takes 5% of the value every year.
    const SavingsResult deflated = calculateSavings(plan(1000, 0, 0, 0, 5, 2));
    EXPECT_EQ(deflated.table[1][4], c(950));
    EXPECT_EQ(deflated.table[2][4], c(902.5));
}

TEST(InvestmentGrowth, AZeroTermIsOnePeriodWithItsTotals)
{
    // A term of 0 still runs one contribution year: totals move to row 2, labelled period 1, and
    // 1,000 at 20% ends at 1,200.
    const SavingsResult r = calculateSavings(plan(0, 1000, 20, 0, 0, 0));
    EXPECT_EQ(r.periods, 0);
    EXPECT_EQ(r.totalsRow, 2);
    EXPECT_EQ(r.table[2][1], Currency::fromInt(1));
    EXPECT_EQ(r.finalValue, c(1200));
    // Grid cells run row by row, four per row, so cells 4 to 7 are the totals row, with "Total:"
    // first and the value with its currency symbol last.
    const auto grid = planningGrid(r, Contribution::Annually, "$", {});
    EXPECT_EQ(grid.cells[0], "1");
    EXPECT_EQ(grid.cells[4], "Total:");
    EXPECT_EQ(grid.cells[7], "$1,200.00");
}

TEST(InvestmentGrowth, FailuresAreCalculationErrors)
{
    // Amounts of 9e14 overflow. Fifty monthly years make 600 periods and are refused, while the
    // forty-year monthly plan below, at 480 periods, is accepted.
    EXPECT_THROW(calculateSavings(plan(0, 1000, 20, -150, 0, 5, Contribution::Monthly)), CalcError); // no monthly rate
    EXPECT_THROW(calculateSavings(plan(9e14, 9e14, 20, 0, 0, 5)), CalcError);      // an overflow
    EXPECT_THROW(calculateSavings(plan(0, 1000, 20, 0, 0, 50, Contribution::Monthly)), CalcError); // 600 periods
}

TEST(InvestmentGrowth, TheGridOfAFortyYearMonthlyPlan)
{
    const SavingsResult r = calculateSavings(plan(0, 100, 6, 0, 0, 40, Contribution::Monthly));
    const auto grid = planningGrid(r, Contribution::Monthly, "$", {});
    // Both grids here have four rows more than the plan has periods. Totals sit at grid row 480
    // for the monthly plan and row 25 for the 25-year defaults. Ordinary cells carry no currency
    // symbol; the totals value does.
    EXPECT_EQ(grid.rows, 484);
    EXPECT_EQ(grid.column0Heading, " Month Number");
    EXPECT_EQ(grid.column1Heading, "          Invested         Monthly");
    EXPECT_EQ(grid.cells[static_cast<std::size_t>(480 * 4)], "Total:");
    const auto defaults = planningGrid(calculateSavings(plan(0, 1200, 20, 0, 0, 25)), Contribution::Annually, "$", {});
    EXPECT_EQ(defaults.rows, 29);
    EXPECT_EQ(defaults.cells[25 * 4], "Total:"); // grid row 26
    EXPECT_EQ(defaults.cells[25 * 4 + 3], "$679,652.79");
    EXPECT_EQ(defaults.cells[1], "1,200.00");
}

TEST(InvestmentGrowth, AComparisonsRowItsLabelAndItsReportLine)
{
    const SavingsInput in = plan(5000, 1200, 20, 0, -2.5, 25);
    const SavingsResult r = calculateSavings(in);
    EXPECT_EQ(comparisonLabel(1), "Row  1");
    EXPECT_EQ(comparisonLabel(22), "Row  22");
    // The cells are term, lump sum, contribution, rate, increase, inflation and invested: 5,000 +
    // 25 × 1,200 = 35,000.00. The final value cell is compared with itself, so only the other
    // seven are pinned.
    const auto cells = comparisonCells(in, r, {});
    EXPECT_EQ(cells, (std::vector<std::string>{"25", "5,000.00", "1,200.00", "20.00%", ".00%", "-2.50%", "35,000.00",
                                               cells[7]}));
    // The report line right-justifies the final value to 14 characters, then ends with CRLF, a
    // space, 77 underscores and a blank line.
    EXPECT_EQ(comparisonReportLine(in, r, {}),
              " 25    5,000.00    1,200.00  20.00%    .00%  -2.50%    35,000.00" + RightJustify(cells[7], 14)
                  + "\r\n " + std::string(77, '_') + "\r\n\r\n");
}

TEST(InvestmentGrowth, ResultsAreKeptOnceInTheProgramTables)
{
    AppState st;
    loadSavingsDefaults(st);
    EXPECT_EQ(st.InputValues[2], Currency::fromInt(1200));
    st.tool<SavingsState>().Mode = PlanningMode;
    st.tool<SavingsState>().Frequency = Contribution::Quarterly;
    const SavingsInput in = savingsInput(st);
    // Quarterly contributions over 25 years give 100 periods while ResultsReady counts 25 years.
    // Year 25's graph column equals period 100's value.
    keepSavingsResults(st, in, calculateSavings(in));
    EXPECT_EQ(st.ResultsReady, 25);
    EXPECT_EQ(st.tool<SavingsState>().TablePeriods, 100);
    EXPECT_EQ(st.GraphTitle, "Investment value at end of each Year");
    EXPECT_EQ(st.YearTable[25][1], Currency::fromInt(25));
    EXPECT_EQ(st.YearTable[25][5], st.YearTable[100][4]);

    AppState cmp;
    loadSavingsDefaults(cmp);
    cmp.tool<SavingsState>().Mode = ComparisonsMode;
    // Each of sixteen comparison runs with a different InputValues[1] adds a row. The last is
    // labelled Row  16 and carries the latest result's final value in its graph data.
    for (int i = 1; i <= 16; ++i) {
        cmp.InputValues[1] = Currency::fromInt(i * 100);
        keepSavingsResults(cmp, savingsInput(cmp), calculateSavings(savingsInput(cmp)));
    }
    EXPECT_EQ(cmp.tool<SavingsState>().ComparisonCount, 16);
    EXPECT_EQ(cmp.ResultsReady, 16);
    EXPECT_EQ(cmp.GraphTitle, "Savings Comparisons");
    EXPECT_EQ(cmp.GraphLabels[16][0], "Row  16");
    EXPECT_EQ(cmp.GraphData[16][5], cmp.tool<SavingsState>().Results->result.finalValue);
    EXPECT_FALSE(cmp.ReportLines[1].empty());
    EXPECT_EQ(cmp.ReportLines[2], comparisonReportLine(savingsInput(cmp), cmp.tool<SavingsState>().Results->result, {}));
}

TEST(InvestmentGrowth, TheQuickHelpOfEachMode)
{
    // A pound sign is passed as the currency symbol and appears in front of the example amounts in
    // the help text.
    const std::string planning = savingsQuickHelp(PlanningMode, "\u00A3");
    const std::string comparisons = savingsQuickHelp(ComparisonsMode, "\u00A3");
    EXPECT_EQ(planning.rfind("  Example 1", 0), 0u);
    EXPECT_NE(planning.find("Example 2: Shows the future value of a lump sum of \u00A31,000.00 invested"),
              std::string::npos);
    EXPECT_NE(planning.find("add this to the \u00A310,000.00, enter"), std::string::npos);
    EXPECT_EQ(comparisons.find("For more complex calculations"), std::string::npos);
    auto breaks = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += "\r\n";
        return text;
    };
    const std::string end = std::string(50, ' ') + "End";
    // Both texts end with a run of CRLF pairs, then 50 spaces and End; the number of pairs differs
    // between the two modes.
    EXPECT_TRUE(comparisons.ends_with("percentage rate." + breaks(2 + 14 + 8) + end));
    EXPECT_TRUE(planning.ends_with("(25, 24, ...1)." + breaks(3 + 8) + end));
}

// A result that was never calculated holds no table: nothing of it is shown.
TEST(InvestmentGrowth, AResultWithoutItsTableShowsNothing)
{
    const SavingsResult none;
    // For every contribution frequency, a default SavingsResult still yields a 25-row grid whose
    // 96 cells, 24 rows of four, are all empty strings.
    for (Contribution f : Contributions) {
        const auto grid = planningGrid(none, f, "$", {});
        EXPECT_EQ(grid.rows, 25);
        EXPECT_EQ(grid.cells, std::vector<std::string>(24 * 4));
    }
    const SavingsInput in = plan(5000, 1200, 20, 0, 0, 25);
    // The comparison cells and the report line of the same empty result are empty as well.
    EXPECT_TRUE(comparisonCells(in, none, {}).empty());
    EXPECT_EQ(comparisonReportLine(in, none, {}), "");
}
