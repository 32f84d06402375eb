/*
 * Checks the Monte Carlo retirement-odds engine and its printout. Each test builds an OddsInput
 * through the odds helper, runs runOdds and inspects the OddsResult: the chance the money lasts,
 * the count that ran out, the median end value and, for each year, the withdrawal, the 10th,
 * median and 90th percentile values and the share still lasting. Several tests replay the model by
 * hand with splitMixDraw, percentileIndex and trialReturn, so the engine is tied to plain
 * arithmetic. Others check that thread count leaves results unchanged, that out-of-range entries
 * are refused, and the exact text of the page from oddsReport.
 */
#include "tools/retirement/retirement_odds.h"
#include "tools/retirement/retirement_odds_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace fiscalia;

namespace {

// Percent fields are given as whole percents, so 2 means 2 % and 5 means 0.05 in the closed form
// below. The defaults of 1000 trials and seed 1 let most tests share the same trials.
OddsInput odds(double capital, double withdrawal, double rise, double mean, double volatility, int years,
               int trials = 1000, std::uint64_t seed = 1)
{
    OddsInput in;
    in.capital = capital;
    in.firstWithdrawal = withdrawal;
    in.risePercent = rise;
    in.meanPercent = mean;
    in.volatilityPercent = volatility;
    in.years = years;
    in.trials = trials;
    in.seed = seed;
    return in;
}

} // namespace

// The generator's own published first outputs for seeds 0 and 1.
TEST(RetirementOdds, SplitMixDrawsAreTheGeneratorsPublishedValues)
{
    EXPECT_EQ(splitMixDraw(0, 0), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(splitMixDraw(0, 1), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(splitMixDraw(0, 2), 0x06C45D188009454Full);
    EXPECT_EQ(splitMixDraw(1, 0), 0x910A2DEC89025CC1ull);
    EXPECT_EQ(splitMixDraw(1, 1), 0xBEEB8DA1658EEC67ull);
    EXPECT_EQ(splitMixDraw(1, 2), 0xF893A2EEFB32555Eull);
}

TEST(RetirementOdds, PercentileIsTheNearestRank)
{
    // The index works out as the rank ceil(p × n / 100) minus one: 10 of 1000 gives rank 100 and
    // index 99, and 50 of 3 gives rank 2 and index 1. With a single trial every percentile is
    // index 0.
    EXPECT_EQ(percentileIndex(10, 1000), 99u);
    EXPECT_EQ(percentileIndex(50, 1000), 499u);
    EXPECT_EQ(percentileIndex(90, 1000), 899u);
    EXPECT_EQ(percentileIndex(10, 100000), 9999u);
    EXPECT_EQ(percentileIndex(50, 3), 1u);
    EXPECT_EQ(percentileIndex(10, 1), 0u);
    EXPECT_EQ(percentileIndex(90, 1), 0u);
}

// Without volatility every trial is the same: the value after y years is
// C (1 + r)^y - W sum over k = 1..y of (1 + g)^(k - 1) (1 + r)^(y - k + 1).
TEST(RetirementOdds, WithoutVolatilityEveryTrialIsTheClosedForm)
{
    const double C = 700000, W = 30000, g = 0.02, r = 0.05;
    // With zero volatility every trial draws the same return, so the exact comparisons of p10 and
    // p90 with the median can hold.
    const OddsResult lasting = runOdds(odds(C, W, 2, 5, 0, 30));
    ASSERT_EQ(lasting.refusal.message, Message::None);
    EXPECT_EQ(lasting.chance, 100.0);
    EXPECT_EQ(lasting.ranOut, 0);
    for (int y = 1; y <= 30; ++y) {
        // The withdrawal comes out before the year's return is applied, so each withdrawal also
        // loses that year's growth. For year 1 this gives 700,000 × 1.05 − 30,000 × 1.05 =
        // (700,000 − 30,000) × 1.05 = 703,500.
        double expected = C * std::pow(1 + r, y);
        for (int k = 1; k <= y; ++k)
            expected -= W * std::pow(1 + g, k - 1) * std::pow(1 + r, y - k + 1);
        const OddsYear& row = lasting.years[static_cast<std::size_t>(y - 1)];
        // The tolerance is 0.7 of money because pow and a year-by-year product round differently.
        EXPECT_NEAR(row.median, expected, 1e-6 * C) << "year " << y;
        EXPECT_EQ(row.p10, row.median);
        EXPECT_EQ(row.p90, row.median);
        // The first year's withdrawal is not raised, so year 1 is 30,000 and year 2 is 30,600.
        EXPECT_NEAR(row.withdrawal, W * std::pow(1 + g, y - 1), 1e-9 * W);
        EXPECT_EQ(row.stillLasting, 100.0);
    }

    // 300,000.00 drawing 30,000.00 rising 3 % at 2 %: the closed form says
    // the money is short at the start of year 10 in every trial.
    const OddsResult short_ = runOdds(odds(300000, 30000, 3, 2, 0, 20));
    EXPECT_EQ(short_.chance, 0.0);
    EXPECT_EQ(short_.ranOut, 1000);
    // Index 8 is year 9, the last year in which the money remains. Index 9 is year 10, where every
    // trial is already at zero.
    EXPECT_EQ(short_.years[8].stillLasting, 100.0);
    EXPECT_GT(short_.years[8].median, 0.0);
    EXPECT_EQ(short_.years[9].stillLasting, 0.0);
    EXPECT_EQ(short_.years[9].p90, 0.0);
    EXPECT_EQ(short_.medianEnd, 0.0);
}

// One trial, step by step as the model has it.
TEST(RetirementOdds, OneTrialFollowsTheModel)
{
    // A single trial (seed 7, 30 % volatility) makes the median that trial's own value, so it can
    // be compared exactly. The replay raises the withdrawal before each year after the first, and
    // once the value is below the year's withdrawal it sets the value to 0 for good. Otherwise it
    // takes the withdrawal and then applies trialReturn for trial 0 and that year.
    const OddsInput in = odds(100000, 8000, 10, 4, 30, 5, 1, 7);
    double v = 100000, w = 8000;
    int ran = 0;
    std::vector<double> expected;
    for (int y = 1; y <= 5; ++y) {
        if (y > 1)
            w = w * (1 + 10 / 100.0);
        // A value exactly equal to the withdrawal is not a run-out. It withdraws to zero and grows
        // from zero.
        if (ran || v < w) {
            ran = ran ? ran : y;
            v = 0;
        } else {
            v = (v - w) * (1 + trialReturn(in, 0, y));
        }
        expected.push_back(v);
    }
    const OddsResult r = runOdds(in);
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(r.years[static_cast<std::size_t>(y)].median, expected[static_cast<std::size_t>(y)]) << y;
    // A return below -100 % is taken as -100 %.
    const OddsInput wild = odds(100000, 1, 0, 0, 100, 60, 1, 3);
    for (int y = 1; y <= 60; ++y)
        EXPECT_GE(trialReturn(wild, 0, y), -1.0);
}

// The trials are shared out among threads; the figures are the same to the
// bit however many there are.
TEST(RetirementOdds, ThreadsGiveTheSameFiguresToTheBit)
{
    // 3001 trials does not divide evenly by 2, 3 or 7, so the shares differ in size. The memcmp
    // compares the year rows byte for byte, so any difference in summation order would fail the
    // test.
    const OddsInput in = odds(750000, 40000, 2.5, 6, 18, 40, 3001, 42);
    const OddsResult one = runOdds(in, 1);
    for (const int threads : {2, 3, 7}) {
        const OddsResult many = runOdds(in, threads);
        ASSERT_EQ(many.years.size(), one.years.size());
        EXPECT_EQ(std::memcmp(many.years.data(), one.years.data(), one.years.size() * sizeof(OddsYear)), 0);
        EXPECT_EQ(many.ranOut, one.ranOut);
        EXPECT_EQ(many.chance, one.chance);
    }
    // Some trials, but not all, run out, so the percentiles and still-lasting shares vary between
    // years and the comparison has something to test.
    EXPECT_GT(one.ranOut, 0);
    EXPECT_LT(one.ranOut, 3001);
}

TEST(RetirementOdds, RefusalsNameTheBox)
{
    // Each case moves one entry just past an edge: 0 or 61 years, volatility −0.01, a rise of
    // 20.01, a return of −50.01 and a seed of 2^32. The cause must start with that entry's label,
    // since rfind at position 0 is a starts-with test.
    const struct {
        OddsInput in;
        const char* box;
    } cases[] = {
        {odds(0, 1000, 0, 5, 10, 30), "Capital at retirement."},
        {odds(1000, 0, 0, 5, 10, 30), "Withdrawal in the first year."},
        {odds(1000, 10, 0, 5, 10, 0), "Number of years."},
        {odds(1000, 10, 0, 5, 10, 61), "Number of years."},
        {odds(1000, 10, 0, 5, -0.01, 30), "Volatility of the annual return (%)."},
        {odds(1000, 10, 20.01, 5, 10, 30), "Withdrawals rise each year by (%)."},
        {odds(1000, 10, 0, -50.01, 10, 30), "Expected annual return (%)."},
        {odds(1000, 10, 0, 5, 10, 30, 1000, 4294967296ull), "Seed."},
    };
    for (const auto& c : cases) {
        const OddsResult r = runOdds(c.in);
        EXPECT_EQ(r.refusal.message, Message::WrongEntry);
        EXPECT_EQ(r.refusal.cause.rfind(c.box, 0), 0u) << r.refusal.cause;
        // A refused run yields no year rows at all.
        EXPECT_TRUE(r.years.empty());
    }
}

// The printout: the inputs, the results and the years, on one page for ten
// years.
TEST(RetirementOdds, PrintoutShowsInputsResultsAndYears)
{
    const OddsInput in = odds(750000, 40000, 2.5, 6, 18, 10, 1000, 42);
    const OddsResult r = runOdds(in);
    // Ten years fit one page, so the whole printout is the single expected block below.
    const Report report = oddsReport({"Odds", 0, 53, &in, &r, {}});
    ASSERT_EQ(report.pages.size(), 1u);
    const std::vector<std::string> expected{
        " Odds",
        "",
        "                              Retirement Odds",
        " ___________________________________________________________________________",
        "",
        " Capital at retirement.                           $750,000.00",
        " Withdrawal in the first year.                     $40,000.00",
        " Withdrawals rise each year by (%).                     2.50%",
        " Expected annual return (%).                            6.00%",
        " Volatility of the annual return (%).                  18.00%",
        " Number of years.                                          10",
        " Number of trials.                                      1,000",
        " Seed.                                                     42",
        " ___________________________________________________________________________",
        " Chance the money lasts.                                97.3%",
        " Median value at the end.                         $603,403.08",
        " Trials that ran out.                                      27",
        " ___________________________________________________________________________",
        "",
        " Year  Withdrawal           10th        Median           90th  Still lasting",
        "                      percentile                   percentile            (%)",
        "",
        "    1   40,000.00     577,525.99    758,803.78     916,183.84          100.0",
        "    2   41,000.00     518,626.42    749,935.62     995,981.03          100.0",
        "    3   42,025.00     456,257.79    731,091.03   1,060,420.86          100.0",
        "    4   43,075.63     413,799.72    715,621.75   1,100,541.40          100.0",
        "    5   44,152.52     364,589.43    705,247.82   1,164,610.50          100.0",
        "    6   45,256.33     323,834.82    697,939.32   1,249,028.73          100.0",
        "    7   46,387.74     277,384.31    681,935.92   1,278,601.63           99.8",
        "    8   47,547.43     233,631.67    657,591.71   1,322,924.03           99.6",
        "    9   48,736.12     191,443.49    638,117.56   1,367,890.95           98.8",
        "   10   49,954.52     152,864.76    603,403.08   1,367,588.68           97.3",
    };
    EXPECT_EQ(report.pages[0], expected);
    // The label holds the same one-decimal text as the page's chance line.
    EXPECT_EQ(oddsLabels(r, {}).chance, "97.3%");
}
