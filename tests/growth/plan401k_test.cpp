/*
 * Checks the 401(k) and compound growth engines directly, with no window. calculate401K builds a
 * year table whose totals row follows the last year. plan401KGrid turns that table into text
 * cells, five to a grid row, and keep401KResults copies the result into the shared AppState.
 * findCompoundGrowth gives one rate per comparison, which compoundCells, compoundReportLine and
 * keepCompoundResult turn into grid text, a report line and a kept row numbered from 1. Refused
 * inputs are followed through each of these steps to show that they leave no row behind.
 */
#include "core/app_state.h"
#include "core/calc_error.h"
#include "tools/growth/compound_growth.h"
#include "tools/growth/growth_state.h"
#include "tools/growth/plan401k.h"

#include <gtest/gtest.h>

using namespace fiscalia;

namespace {

// Percentages and years are given as Currency too, so the same helper builds every field.
Currency c(double value) { return Currency::fromDouble(value); }

// The window's defaults: 10,000.00, 50,000.00, 5% + 4%, raise 4%, return
// 10%, no inflation, 25 years.
Plan401KInput defaults()
{
    // The fields are positional, in Plan401KInput's order: balance, salary, the two contribution
    // rates, raise, return, inflation and years, with years also held as a Currency.
    return {c(10000), c(50000), c(5), c(4), c(4), c(10), c(0), Currency::fromInt(25)};
}

} // namespace

TEST(Plan401K, TheDefaultsYearByYear)
{
    const Plan401KResult r = calculate401K(defaults());
    EXPECT_EQ(r.years, 25);
    EXPECT_EQ(r.table[0][4], c(10000));
    EXPECT_EQ(r.table[1][0], c(50000));
    // Year 1 contributes 9% of 50,000, which is 4,500. Interest is 10% of 10,000 + 4,500, which is
    // 1,450, so the year ends at 15,950.
    EXPECT_EQ(r.table[1][2], c(4500));
    EXPECT_EQ(r.table[1][3], c(1450));
    EXPECT_EQ(r.table[1][4], c(15950));
    // Year 2 raises the salary 4% to 52,000 and contributes 9% of it, 4,680.
    EXPECT_EQ(r.table[2][0], c(52000));
    EXPECT_EQ(r.table[2][2], c(4680));
    EXPECT_EQ(r.table[2][3], c(2063)); // 10% of the base 20,630.00
    EXPECT_EQ(r.table[2][4], c(22693));
    // The totals row sits directly after the last year, at years + 1.
    EXPECT_EQ(r.totalsRow, 26);
    // Invested counts the opening balance as well as the contributions: 10,000 plus 4,500 growing
    // 4% a year for 25 years, about 187,406.58.
    EXPECT_NEAR(r.invested.toDouble(), 197406.58, 0.005);
    EXPECT_NEAR(r.finalValue.toDouble(), 782278.81, 0.005);
    // In the totals row, column 1 holds the count of years and column 3 the growth, which is the
    // final value less the amount invested.
    EXPECT_EQ(r.table[26][1], Currency::fromInt(25));
    EXPECT_EQ(r.table[26][3], r.finalValue - r.invested);
}

TEST(Plan401K, TheHelpsOtherExamples)
{
    auto cautious = defaults();
    // Only the return drops, so the contributions are unchanged and the whole difference comes
    // from slower compounding.
    cautious.returnRate = c(6);
    EXPECT_NEAR(calculate401K(cautious).finalValue.toDouble(), 430727.89, 0.005);
    auto inflated = defaults();
    inflated.inflation = c(3);
    const Plan401KResult r = calculate401K(inflated);
    EXPECT_NEAR(r.finalValue.toDouble(), 476274.51, 0.005);
    // 3% inflation takes 3% of each year's value after the interest.
    EXPECT_EQ(r.table[1][4], c(15950 * 0.97));
}

TEST(Plan401K, TheOpeningRowOnlyAboveOneDollar)
{
    // An opening row appears only for a balance above 1.00, so a balance of exactly 1.0 starts
    // straight with year 1.
    for (const double balance : {0.0, 1.0, 1.01}) {
        auto in = defaults();
        in.balance = c(balance);
        // The cells run five to a row from the first row under the headings, so cells[4] is the
        // value column of the opening row.
        const Plan401KGrid grid = plan401KGrid(calculate401K(in), "$", {});
        const bool opening = balance > 1.0;
        if (opening) {
            EXPECT_EQ(grid.cells[4], "1.01");
        }
        EXPECT_EQ(grid.cells[0], opening ? "" : "1") << balance; // year 1 on the first row
    }
    // With the default balance the opening row comes first, so each year sits one row lower and
    // the totals land two grid rows below year 25.
    const Plan401KGrid grid = plan401KGrid(calculate401K(defaults()), "$", {});
    EXPECT_EQ(grid.rows, 30);                       // 25 years + 5
    EXPECT_EQ(grid.cells[26 * 5], "");              // an empty row after year 25 (grid row 26)
    EXPECT_EQ(grid.cells[27 * 5], "Total:");        // grid row 28
    EXPECT_EQ(grid.cells[27 * 5 + 4], "$782,278.81");
}

TEST(Plan401K, AZeroTermAndTheLimit)
{
    auto none = defaults();
    // A default-built Currency acts as a term of 0, as r.years then confirms.
    none.years = Currency();
    const Plan401KResult r = calculate401K(none);
    EXPECT_EQ(r.years, 0);
    EXPECT_EQ(r.totalsRow, 2);
    // With no years, the totals row moves up to table row 2 and still reads a count of 1. The grid
    // still shows a year-1 row, and index 15 is its fourth row.
    EXPECT_EQ(r.table[2][1], Currency::fromInt(1));
    const Plan401KGrid grid = plan401KGrid(r, "$", {});
    EXPECT_EQ(grid.cells[5], "1"); // year 1 on row 2, after the opening row
    EXPECT_EQ(grid.cells[15], "Total:");
    auto tooLong = defaults();
    tooLong.years = Currency::fromInt(51);
    // 51 years is refused with FiftyYearLimit.
    EXPECT_EQ(calculate401K(tooLong).message, Message::FiftyYearLimit);
}

TEST(Plan401K, ResultsAreKeptOnce)
{
    AppState st;
    // load401KDefaults fills st's input slots so that plan401KInput can read them back. The keep
    // call then copies the calculated result into st.
    load401KDefaults(st);
    keep401KResults(st, plan401KInput(st), calculate401K(plan401KInput(st)));
    // ResultsReady holds the number of years kept, and YearTable must match the table that the
    // tool state keeps.
    EXPECT_EQ(st.ResultsReady, 25);
    EXPECT_EQ(st.YearTable[25][4], st.tool<Plan401KState>().Results->result.table[25][4]);
    EXPECT_EQ(st.GraphTitle, "Investment value at end of each Year");
}

TEST(CompoundGrowth, TheHelpExamplesAndAFall)
{
    // The texts are compared exactly as shown. For example, 2,000 / 1,000 over 5 years gives
    // 2^(1/5) - 1 = 0.148698, shown as 14.870%, and a gain of 2 - 1 = 100.00%. The fall gives
    // 0.75^(1/4) - 1 = -6.940%.
    struct Case {
        double cost, value;
        int years;
        const char* rate;  // the grid's three decimals
        const char* gain;
    } const cases[] = {
        {1000, 2000, 5, "14.870%", "100.00%"},
        {25000, 200000, 20, "10.957%", "700.00%"},
        {500, 1000, 6, "12.246%", "100.00%"},
        {2.38, 5.14, 5, "16.648%", "115.97%"},
        {10000, 7500, 4, "-6.940%", "-25.00%"},
        {10000, 20000, 5, "14.870%", "100.00%"}, // the window's defaults
    };
    for (const auto& k : cases) {
        const CompoundInput in{c(k.cost), c(k.value), Currency::fromInt(k.years), "x"};
        const CompoundResult r = findCompoundGrowth(in);
        // In compoundCells' row, index 4 holds the rate and index 5 the gain.
        const auto cells = compoundCells(in, r, "$", {});
        EXPECT_EQ(cells[4], k.rate) << k.cost;
        EXPECT_EQ(cells[5], k.gain) << k.cost;
    }
}

TEST(CompoundGrowth, WrongEntries)
{
    // A zero cost, value or term is a WrongEntry. The term limit is checked on its own, so 50 is
    // accepted and 51 gets FiftyYearLimit.
    EXPECT_EQ(findCompoundGrowth({c(0), c(1), c(5), ""}).message, Message::WrongEntry);
    EXPECT_EQ(findCompoundGrowth({c(1), c(0), c(5), ""}).message, Message::WrongEntry);
    EXPECT_EQ(findCompoundGrowth({c(1), c(2), c(0), ""}).message, Message::WrongEntry);
    EXPECT_EQ(findCompoundGrowth({c(1), c(2), c(51), ""}).message, Message::FiftyYearLimit);
    EXPECT_EQ(findCompoundGrowth({c(1), c(2), c(50), ""}).message, Message::None);
    // A rate whose graph point no currency value holds is refused as a whole.
    EXPECT_THROW(findCompoundGrowth({c(0.01), c(1e11), c(1), ""}), CalcError);
    // Over two years the same ratio of 10^13 gives sqrt(10^13) - 1 = 3,162,276.660168, which as a
    // percentage is the 316,227,666.0168 the graph point holds. Over one year the percentage would
    // be (10^13 - 1) × 100.
    EXPECT_EQ(findCompoundGrowth({c(0.01), c(1e11), c(2), ""}).graphPoint, c(316227666.0168));
}

TEST(CompoundGrowth, ReportLinesGoToTheSecondSlotFromTheThirteenth)
{
    AppState st;
    loadCompoundDefaults(st);
    const CompoundInput named{c(1000), c(2000), c(5), "Fund"};
    const CompoundInput unnamed{c(2.38), c(5.14), c(5), ""};
    // The report line gives the rate and gain to four decimals, not the grid's three, and closes
    // with a rule of 78 underscores.
    EXPECT_EQ(compoundReportLine(named, findCompoundGrowth(named), "$", {}),
              "\r\n Fund\r\n    5           $1,000.00          $2,000.00           14.8698%       100.0000%\r\n "
                  + std::string(78, '_') + " \r\n");
    EXPECT_EQ(compoundReportLine(unnamed, findCompoundGrowth(unnamed), "$", {}).substr(0, 4), "\r\n  ");
    // Thirteen kept results return their row numbers 1 to 13 and never fill the rows. The
    // thirteenth is the unnamed one.
    for (int i = 1; i <= 13; ++i) {
        const CompoundInput& in = i == 13 ? unnamed : named;
        EXPECT_FALSE(compoundRowsFull(st));
        EXPECT_EQ(keepCompoundResult(st, in, findCompoundGrowth(in)), i);
    }
    EXPECT_EQ(st.ResultsReady, 13);
    EXPECT_EQ(st.GraphLabels[13][0], ""); // an empty name labels the point with nothing
    // GraphData row 1, column 5 keeps the rate to four decimals.
    EXPECT_EQ(st.GraphData[1][5], c(14.8698));
    // The thirteenth result's line is found in ReportLines[2].
    EXPECT_EQ(st.ReportLines[2], compoundReportLine(unnamed, findCompoundGrowth(unnamed), "$", {}));
    // Rows 14 to 22 complete the comparison, after which compoundRowsFull reports true.
    for (int i = 14; i <= 22; ++i)
        keepCompoundResult(st, named, findCompoundGrowth(named));
    EXPECT_TRUE(compoundRowsFull(st));
}

// A calculation that is refused carries its message and nothing else: the
// grid it leaves is the empty one the window opens with, and it is never
// kept or printed as rows.
TEST(RefusedResults, AreNeverTurnedIntoRows)
{
    auto tooLong = defaults();
    tooLong.years = Currency::fromInt(51);
    const Plan401KResult refused = calculate401K(tooLong);
    ASSERT_EQ(refused.message, Message::FiftyYearLimit);
    const Plan401KGrid grid = plan401KGrid(refused, "$", {});
    // The refused grid equals the empty one the window opens with: 25 rows, with 24 × 5 empty
    // cells below the headings.
    EXPECT_EQ(grid.rows, 25);
    EXPECT_EQ(grid.cells, std::vector<std::string>(24 * 5));

    struct Case {
        const char* name;
        CompoundInput in;
    } const compoundCases[] = {
        {"a cost of 0", {c(0), c(2000), c(5), "x"}},
        {"51 years", {c(1000), c(2000), c(51), "x"}},
    };
    // Each refused compound case must give no cells and an empty report line. keepCompoundResult
    // must return 0 and leave ResultsReady and ReportLines[1] untouched.
    for (const auto& k : compoundCases) {
        const CompoundResult r = findCompoundGrowth(k.in);
        ASSERT_NE(r.message, Message::None) << k.name;
        EXPECT_TRUE(compoundCells(k.in, r, "$", {}).empty()) << k.name;
        EXPECT_EQ(compoundReportLine(k.in, r, "$", {}), "") << k.name;
        AppState st;
        loadCompoundDefaults(st);
        EXPECT_EQ(keepCompoundResult(st, k.in, r), 0) << k.name;
        EXPECT_EQ(st.ResultsReady, 0) << k.name;
        EXPECT_EQ(st.ReportLines[1], "") << k.name;
    }
}
