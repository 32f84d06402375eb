/*
 * Tests the retirement and capital-required engines directly, with no window open.
 * calculateRetirement is run under both withdrawal options and calculateCapitalRequired under both
 * goals, and the tests check figures, refusal messages and the grid builders. Result tables are
 * indexed by year from row 1. Column 2 holds interest, column 3 withdrawals and column 4 the
 * value, and the row after the last year holds the totals. One test goes through AppState in the
 * order the window uses: loadRetirementDefaults, setUpWithdrawal, retirementInput,
 * keepRetirementResults.
 */
#include "core/app_state.h"
#include "core/calc_error.h"
#include "tools/retirement/capital_required.h"
#include "tools/retirement/retirement.h"
#include "tools/retirement/retirement_state.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fiscalia;

namespace {

// Every amount and rate in these tests goes through Currency::fromDouble, so the expected values
// compare exactly with the engine's Currency results.
Currency c(double value) { return Currency::fromDouble(value); }

// Under the percentage option the fourth field is the share of the current value drawn each year
// and the fifth is the term in whole years, carried as a Currency.
RetirementInput percentage(double capital, double rate, double drawn, int years)
{
    return {Withdrawal::Percentage, c(capital), c(rate), c(drawn), Currency::fromInt(years)};
}

// Under the fixed-amount option the same five fields hold a monthly amount and a yearly raise in
// per cent, so the fifth field is a raise here, not a term.
RetirementInput fixedAmount(double capital, double rate, double monthly, double raise)
{
    return {Withdrawal::FixedAmount, c(capital), c(rate), c(monthly), c(raise)};
}

// The totals equal the sums of their columns.
void expectTotalsAreColumnSums(const RetirementResult& r)
{
    // Only rows 1 to years are summed, so the totals row itself is never counted.
    Currency interest, withdrawn;
    for (int y = 1; y <= r.years; ++y) {
        interest += r.table[static_cast<std::size_t>(y)][2];
        withdrawn += r.table[static_cast<std::size_t>(y)][3];
    }
    EXPECT_EQ(r.interestTotal, interest);
    EXPECT_EQ(r.withdrawnTotal, withdrawn);
    // The totals row carries the year count in column 1, the summed interest and withdrawals in
    // columns 2 and 3, and the final value in column 4.
    const auto& totals = r.table[static_cast<std::size_t>(r.years) + 1];
    EXPECT_EQ(totals[1], Currency::fromInt(r.years));
    EXPECT_EQ(totals[2], r.interestTotal);
    EXPECT_EQ(totals[3], r.withdrawnTotal);
    // The totals row must show finalValue itself, which under a raised fixed amount differs from
    // the last year's column 4.
    EXPECT_EQ(totals[4], r.finalValue);
}

} // namespace

// 1234.5678 is cut to 1234.56, then 0.0005 is added to give 1234.5605; a whole 15000 gives
// 15000.0005.
TEST(Retirement, TheCentRuleCutsToCentsAndAddsAHalfOfAHundredth)
{
    EXPECT_EQ(centRule(1234.5678), c(1234.5605));
    EXPECT_EQ(centRule(15000), c(15000.0005));
}

TEST(Retirement, ThePercentageExampleGrowsFivePerCentAYear)
{
    // At 20% interest drawing 15%, year 1 earns 20,000 and draws 15,000.0005 after centRule,
    // ending at 105,000.0005. The value therefore nets 5% a year, and a withdrawal taken as a
    // share of it grows by the same 5%.
    const RetirementResult r = calculateRetirement(percentage(100000, 20, 15, 25));
    ASSERT_EQ(r.message, Message::None);
    EXPECT_EQ(r.years, 25);
    EXPECT_EQ(r.table[1][3], c(15000.0005));
    EXPECT_EQ(r.table[1][4], c(105000.0005));
    EXPECT_NEAR(r.table[1][2].toDouble(), 20000.00, 0.005);
    for (int y = 2; y <= 25; ++y) {
        const auto& row = r.table[static_cast<std::size_t>(y)];
        const auto& before = r.table[static_cast<std::size_t>(y - 1)];
        // The ratio check uses a tolerance of 1e-6 because the 0.0005 that centRule adds each year
        // moves the ratio slightly off 1.05.
        EXPECT_NEAR(row[4].toDouble() / before[4].toDouble(), 1.05, 1e-6) << y;
        EXPECT_NEAR(row[3].toDouble() / before[3].toDouble(), 1.05, 1e-6) << y;
    }
    expectTotalsAreColumnSums(r);
    // The window's own defaults, as its help topic tells them.
    const RetirementResult defaults = calculateRetirement(percentage(500000, 10, 8, 20));
    EXPECT_NEAR(defaults.table[1][2].toDouble(), 50000.00, 0.005);
    EXPECT_NEAR(defaults.table[1][3].toDouble(), 40000.00, 0.005);
    EXPECT_NEAR(defaults.table[1][4].toDouble(), 510000.00, 0.005);
}

TEST(Retirement, PercentageEdges)
{
    // A term of 0 is accepted and leaves an all-zero first row rather than a refusal.
    const RetirementResult none = calculateRetirement(percentage(100000, 20, 15, 0));
    EXPECT_EQ(none.years, 0);
    EXPECT_EQ(none.table[1], (std::array<Currency, 6>{}));
    EXPECT_EQ(calculateRetirement(percentage(100000, 20, 100.5, 5)).message, Message::WithdrawalAboveSavings);
    EXPECT_EQ(calculateRetirement(percentage(100000, 20, 100, 5)).message, Message::WithdrawalAboveSavings); // R adds 0.0005 to the whole value
    // 50 is the longest term accepted; one more year is refused with FiftyYearLimit rather than
    // cut down.
    EXPECT_EQ(calculateRetirement(percentage(100000, 20, 15, 51)).message, Message::FiftyYearLimit);
    EXPECT_EQ(calculateRetirement(percentage(100000, 20, 15, 50)).years, 50);
}

TEST(Retirement, TheFixedAmountExamplesOfTheHelp)
{
    // 100,000.00 at 10% with 1,000.00 a month.
    const RetirementResult r = calculateRetirement(fixedAmount(100000, 10, 1000, 0));
    ASSERT_EQ(r.message, Message::None);
    // Year 1 earns 9,459.46, under the 10,000 a full year at 10% would give. The end value then
    // checks as 100,000 + 9,459.46 − 12,000 = 97,459.46.
    EXPECT_NEAR(r.table[1][2].toDouble(), 9459.46, 0.005);
    EXPECT_EQ(r.table[1][3], c(12000));
    EXPECT_NEAR(r.table[1][4].toDouble(), 97459.46, 0.005);
    EXPECT_EQ(r.years, 17); // runs out in the 17th year
    // With no raise T is the year-end value: the last year takes all that
    // is left with its interest, and leaves nothing.
    EXPECT_NEAR(r.finalValue.toDouble(), 0.0, 0.005);
    const auto& lastYear = r.table[16];
    // The last year's withdrawal is whatever remains: year 16's end value plus year 17's interest.
    EXPECT_NEAR(r.table[17][3].toDouble(), lastYear[4].toDouble() + r.table[17][2].toDouble(), 0.0002);
    expectTotalsAreColumnSums(r);
    // A 2.5% yearly raise on the same money shortens the run from 17 to 13 years.
    EXPECT_EQ(calculateRetirement(fixedAmount(100000, 10, 1000, 2.5)).years, 13);
}

TEST(Retirement, FixedAmountEnds)
{
    // Earning more than is withdrawn: 50 years, and T of year 50 as the
    // final value.
    const RetirementResult r = calculateRetirement(fixedAmount(500000, 10, 1000, 0));
    EXPECT_EQ(r.years, 50);
    EXPECT_EQ(r.finalValue, r.table[50][4]); // no raise: T is the year-end value
    const RetirementResult raised = calculateRetirement(fixedAmount(500000, 10, 1000, 1));
    EXPECT_EQ(raised.years, 50);
    // With a 1% raise the test asks only that finalValue exceed year 50's column 4, not by how
    // much.
    EXPECT_GT(raised.finalValue, raised.table[50][4]);
    expectTotalsAreColumnSums(raised);
    // The first year's twelve payments above the capital.
    EXPECT_EQ(calculateRetirement(fixedAmount(10000, 10, 900, 0)).message, Message::WithdrawalAboveSavings);
}

TEST(Retirement, ResultsAreKeptOnce)
{
    AppState st;
    // Defaults must be loaded before setUpWithdrawal; switching to the fixed amount resets the
    // capital to 100,000 but keeps the 10% rate.
    loadRetirementDefaults(st);
    setUpWithdrawal(st, Withdrawal::FixedAmount);
    EXPECT_EQ(st.tool<RetirementState>().Option, Withdrawal::FixedAmount);
    EXPECT_EQ(st.InputValues[1], Currency::fromInt(100000));
    EXPECT_EQ(st.InputValues[2], Currency::fromInt(10)); // the rate stays
    const RetirementInput in = retirementInput(st);
    keepRetirementResults(st, in, calculateRetirement(in));
    // ResultsReady holds the number of years kept, here the 17 that the same input gives in the
    // engine test above.
    EXPECT_EQ(st.ResultsReady, 17);
    // With a fixed amount drawn the graph starts from the capital.
    EXPECT_EQ(retirementGraph(st.GraphTitle, "", st.YearTable, st.ResultsReady, Withdrawal::FixedAmount, st.InputValues[1])
                  .values.front(),
              100000);
    EXPECT_EQ(st.GraphTitle, "Retirement value at start of each Year");
    EXPECT_EQ(st.tool<RetirementState>().YearsText, " 17");
}

TEST(CapitalRequired, TheDefaultsYearByYear)
{
    // The Capital goal of 100,000 at 15% over 25 years needs 408.64 a year. The growth, 89,783.91,
    // is the goal less the 10,216.09 invested.
    const CapitalResult r = calculateCapitalRequired({CapitalGoal::Capital, c(100000), c(15), Currency::fromInt(25)});
    EXPECT_NEAR(r.payment, 408.64, 0.005);
    // The year figures use "##0.00" with no thousands separator and the values use "#,##0.00",
    // which shows 1,010.37.
    EXPECT_EQ(formatNumber(r.table[1][3], "##0.00"), "61.30");
    EXPECT_EQ(formatNumber(r.table[1][4], "#,##0.00"), "469.94");
    EXPECT_EQ(formatNumber(r.table[2][3], "##0.00"), "131.79");
    EXPECT_EQ(formatNumber(r.table[2][4], "#,##0.00"), "1,010.37");
    EXPECT_NEAR(r.table[25][4].toDouble(), 100000.00, 0.005);
    EXPECT_NEAR(r.invested.toDouble(), 10216.09, 0.005);
    EXPECT_NEAR(r.growth.toDouble(), 89783.91, 0.005);
    // The row after year 25 carries 26 in column 1, whereas the retirement totals row carries the
    // year count itself.
    EXPECT_EQ(r.table[26][1], Currency::fromInt(26));
}

TEST(CapitalRequired, TheIncomeOptionAndTheLimits)
{
    const CapitalResult income = calculateCapitalRequired({CapitalGoal::Income, c(40000), c(15), Currency::fromInt(25)});
    // An income of 40,000 at 15% needs 40,000 / 0.15 = 266,666.67 of capital, which is also the
    // final value.
    EXPECT_NEAR(income.capital, 266666.67, 0.005);
    EXPECT_NEAR(income.finalValue.toDouble(), 266666.67, 0.005);
    // The help topic's other figures.
    EXPECT_NEAR(calculateCapitalRequired({CapitalGoal::Capital, c(500000), c(6), Currency::fromInt(25)}).payment,
                8597.51, 0.005);
    EXPECT_NEAR(calculateCapitalRequired({CapitalGoal::Income, c(40000), c(5), Currency::fromInt(25)}).payment,
                15963.78, 0.005);
    EXPECT_EQ(calculateCapitalRequired({CapitalGoal::Capital, c(100000), c(15), Currency::fromInt(50)}).years, 50);
    EXPECT_EQ(calculateCapitalRequired({CapitalGoal::Capital, c(100000), c(15), Currency::fromInt(51)}).message, Message::FiftyYearLimit);
    // A zero rate throws CalcError under both goals instead of returning a message.
    EXPECT_THROW(calculateCapitalRequired({CapitalGoal::Capital, c(100000), c(0), Currency::fromInt(25)}), CalcError);
    EXPECT_THROW(calculateCapitalRequired({CapitalGoal::Income, c(40000), c(0), Currency::fromInt(25)}), CalcError);
}

// A refused calculation shows its message only: its grid is the empty one
// the window opens with.
TEST(RefusedResults, GiveTheEmptyGrid)
{
    // The grid a window opens with: 24 rows of 4 cells, all empty strings.
    const std::vector<std::string> empty(24 * 4);
    struct Case {
        const char* name;
        RetirementInput in;
        Message message;
    } const cases[] = {
        {"51 years", percentage(100000, 20, 15, 51), Message::FiftyYearLimit},
        {"more than the capital in year 1", percentage(100000, 20, 100.5, 5), Message::WithdrawalAboveSavings},
        {"twelve payments above the capital", fixedAmount(10000, 10, 900, 0), Message::WithdrawalAboveSavings},
    };
    for (const auto& k : cases) {
        const RetirementResult r = calculateRetirement(k.in);
        ASSERT_EQ(r.message, k.message) << k.name;
        // For a refused result, retirementGrid and yearGrid must both return that same empty grid.
        EXPECT_EQ(retirementGrid(r, "$", {}).cells, empty) << k.name;
        EXPECT_EQ(yearGrid(r.table, r.years, "$", {}).cells, empty) << k.name;
    }
    const CapitalResult capital =
        calculateCapitalRequired({CapitalGoal::Capital, c(100000), c(15), Currency::fromInt(51)});
    ASSERT_EQ(capital.message, Message::FiftyYearLimit);
    EXPECT_EQ(capitalGrid(capital, "$", {}).cells, empty);
    EXPECT_EQ(yearGrid(capital.table, capital.years, "$", {}).cells, empty);
}

// The grid shows P, D and V as computed, not the table's four-decimal
// copies of them (394,201.394972 is kept as 394,201.3950); the totals add
// each year's figure in currency, rounding to 0.0001 at every addition.
TEST(CapitalRequired, TheGridShowsTheFiguresAsComputed)
{
    struct Case {
        const char* name;
        CapitalGoal goal;
        double amount, rate;
        int years;
        int row, column; // grid row (1-based) and column
        const char* shown;
    } const cases[] = {
        {"income 30,000 at 7%, value of year 24", CapitalGoal::Income, 30000, 7, 25, 24, 3, "394,201.39"},
        {"income 62,500 at 5.5%, value of year 27", CapitalGoal::Income, 62500, 5.5, 35, 27, 3, "668,650.04"},
        {"100,000 at 10% for 45 years, total invested", CapitalGoal::Capital, 100000, 10, 45, 47, 1, "$5,690.48"},
        {"100,000 at 8% for 16 years, total interest", CapitalGoal::Capital, 100000, 8, 16, 18, 2, "$51,145.38"},
        {"the defaults, year 2", CapitalGoal::Capital, 100000, 15, 25, 2, 3, "1,010.37"},
    };
    for (const auto& k : cases) {
        const CapitalResult r = calculateCapitalRequired({k.goal, c(k.amount), c(k.rate), Currency::fromInt(k.years)});
        const YearGrid grid = capitalGrid(r, "$", {});
        // Cells are row-major with 4 per row, so row 47, column 1 is index 185; the ASSERT keeps
        // that index inside the vector. Totals fall two grid rows after the last year, at row 47
        // for 45 years and row 18 for 16.
        ASSERT_GT(grid.cells.size(), static_cast<std::size_t>((k.row - 1) * 4 + k.column)) << k.name;
        EXPECT_EQ(grid.cells[static_cast<std::size_t>((k.row - 1) * 4 + k.column)], k.shown) << k.name;
    }
}
