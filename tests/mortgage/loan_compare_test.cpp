/*
 * Tests compareLoans and the report helpers built on it. Small helpers build two-plan inputs, and
 * the tests check the results three ways: against calculateAmortization, against hand-worked
 * four-decimal figures, and against the printed labels, grid cells and page. Each test calls
 * compareLoans first, then passes the LoanComparison and the same input together to
 * comparisonLabels, comparisonGridCells or loanCompareReport, since those take both. Refusals are
 * read from the comparison's refusal field, which holds a message and a cause naming the plan and
 * the box.
 */
#include "tools/mortgage/loan_compare.h"
#include "tools/mortgage/loan_compare_report.h"

#include <gtest/gtest.h>

using namespace fiscalia;

namespace {

// Amounts and rates are written as plain doubles in the tests and turned into Currency here, so a
// rate of 6 is the 6.000% the printout shows.
Currency money(double value) { return Currency::fromDouble(value); }

// Arguments follow the field order of ComparedPlan: principal, rate, years, closing costs, lump
// sum, the year it falls in, and whether it keeps the payment or the term. Without a lump sum the
// year still defaults to 1, which is what the printout's "In year." row shows for plan B.
ComparedPlan plan(double principal, double rate, int years, double closing = 0, double extra = 0, int extraYear = 1,
                  ExtraEffect effect = ExtraEffect::KeepPayment)
{
    // Only the term goes through fromInt, so every plan built here has a whole number of years.
    return {money(principal), money(rate), Currency::fromInt(years), money(closing), money(extra), extraYear, effect};
}

// Both plans share one payment frequency and one compounding, so a test that varies them varies
// both plans at once. The defaults are monthly payments with monthly compounding.
LoanComparisonInput compare(ComparedPlan a, ComparedPlan b, Frequency frequency = Frequency::Monthly,
                            Compounding compounding = Compounding::Monthly)
{
    LoanComparisonInput in;
    in.plans = {a, b};
    in.frequency = frequency;
    in.compounding = compounding;
    return in;
}

// Four decimals let schedule cells be compared exactly at the precision of the worked figures, for
// example a balance of 73793.4947.
std::string text(Currency value) { return formatNumber(value, "0.0000"); }

} // namespace

// A plan without a lump sum is the mortgage window's schedule of every
// payment, row for row.
TEST(LoanCompare, PlanWithoutExtraIsTheMortgageSchedule)
{
    // Six different payment frequencies, including both accelerated ones, each paired with a
    // compounding. This checks that the equality holds well beyond the monthly case.
    const std::pair<Frequency, Compounding> cases[] = {
        {Frequency::Monthly, Compounding::Monthly},      {Frequency::Semimonthly, Compounding::Semiannual},
        {Frequency::TwoWeeks, Compounding::Quarterly},   {Frequency::OneWeek, Compounding::Annual},
        {Frequency::BiweeklyAcc, Compounding::Bimonthly}, {Frequency::WeeklyAcc, Compounding::Semiannual},
    };
    for (const auto& [frequency, compounding] : cases) {
        // The plans differ in principal, rate and term, so swapping plan A and plan B would show
        // in the comparison. Forty years is accepted here, while the refusal test turns down 41.
        const auto in = compare(plan(100000, 10.125, 25), plan(250000, 4.5, 40), frequency, compounding);
        const LoanComparison r = compareLoans(in);
        // ASSERT ends this case at once on a refusal, because the checks below read r.plans.
        ASSERT_EQ(r.refusal.message, Message::None);
        for (std::size_t p = 0; p < 2; ++p) {
            // The same loan is built as the mortgage window's engine input. ScheduleView::All
            // makes the expected schedule hold one row per payment rather than one per year.
            AmortizationInput window;
            window.principal = in.plans[p].principal;
            window.rate = in.plans[p].rate;
            window.term = in.plans[p].years;
            window.frequency = frequency;
            window.compounding = compounding;
            window.view = ScheduleView::All;
            const AmortizationResult expected = calculateAmortization(window);
            const PlanOutcome& got = r.plans[p];
            // The count is asserted first, because the loop below indexes both schedules up to
            // expected.payments.
            ASSERT_EQ(got.payments, expected.payments);
            EXPECT_EQ(got.payment, expected.payment);
            // With no lump sum there is nothing to change the payment, so the payment after it
            // must equal the first payment.
            EXPECT_EQ(got.paymentAfter, expected.payment);
            EXPECT_EQ(got.totalPaid, expected.totalPaid);
            // Rows are indexed by payment number starting at 1. The cells must match exactly, with
            // no tolerance.
            for (int m = 1; m <= expected.payments; ++m)
                ASSERT_EQ(got.schedule.schedule[m].c, expected.schedule[m].c) << "payment " << m;
        }
    }
}

// 100,000.00 at 6 % over 10 years, monthly; 10,000.00 paid with the first
// payment of year 3 (payment 25). Kept payment: 1,110.21 runs on and the
// loan ends with payment 106. Kept term: from payment 26 the payment is
// worked out for 73,793.4947 over 95 / 12 years, 977.71, and the loan ends
// with payment 120.
TEST(LoanCompare, ExtraPaymentKeepsThePaymentOrTheTerm)
{
    // Plan B has no lump sum but 2,500.00 of closing costs. These count in its total cost:
    // 100,000.00 + 27,278.62 interest + 2,500.00 = 129,778.62.
    const ComparedPlan b = plan(100000, 5, 10, 2500);
    // The two inputs differ only in ExtraEffect, so both runs must agree up to and including
    // payment 25.
    const LoanComparisonInput keepPayment = compare(plan(100000, 6, 10, 0, 10000, 3, ExtraEffect::KeepPayment), b);
    const LoanComparisonInput keepTerm = compare(plan(100000, 6, 10, 0, 10000, 3, ExtraEffect::KeepTerm), b);
    const LoanComparison shorter = compareLoans(keepPayment);
    const LoanComparison lower = compareLoans(keepTerm);
    // c[3] is the principal part of a row and c[4] the balance left. Both effects must show the
    // same payment 25, where the lump sum is added.
    for (const LoanComparison* r : {&shorter, &lower}) {
        const auto& rows = r->plans[0].schedule.schedule;
        EXPECT_EQ(text(rows[25].c[3]), "10687.7986"); // 687.7986 of the payment + 10,000.00
        EXPECT_EQ(text(rows[25].c[4]), "73793.4947");
    }
    // Keeping the payment pays the balance down to zero at payment 106, which is 14 payments
    // before the term ends.
    const auto& s = shorter.plans[0].schedule.schedule;
    EXPECT_EQ(text(s[26].c[3]), "741.2375");
    EXPECT_EQ(text(s[106].c[4]), "0.0000");
    // Keeping the term spreads the balance over the remaining payments, so payment 26 repays less
    // principal and the loan still ends at payment 120.
    const auto& l = lower.plans[0].schedule.schedule;
    EXPECT_EQ(text(l[26].c[3]), "608.7446");
    EXPECT_EQ(text(l[120].c[3]), "972.8478");
    EXPECT_EQ(text(l[120].c[4]), "0.0000");

    // Each plan's array holds, in order: payment, payment after the lump sum, number of payments,
    // total interest and total cost. aCostsMoreBy is A's total cost minus B's: 127,679.06 −
    // 129,778.62 = −2,099.56.
    const ComparisonLabels a = comparisonLabels(shorter, keepPayment);
    EXPECT_EQ(a.plan[0], (std::array<std::string, 5>{"$1,110.21", "$1,110.21", "106", "$27,679.06", "$127,679.06"}));
    EXPECT_EQ(a.plan[1], (std::array<std::string, 5>{"$1,060.66", "$1,060.66", "120", "$27,278.62", "$129,778.62"}));
    EXPECT_EQ(a.aCostsMoreBy, "-$2,099.56");
    EXPECT_EQ(a.breakEven, "25 (year 3)"); // A's lump sum counts in payment 25
    // Keeping the term raises A's interest to 30,637.77, so A now costs 130,637.77 − 129,778.62 =
    // 859.15 more.
    const ComparisonLabels t = comparisonLabels(lower, keepTerm);
    EXPECT_EQ(t.plan[0], (std::array<std::string, 5>{"$1,110.21", "$977.71", "120", "$30,637.77", "$130,637.77"}));
    EXPECT_EQ(t.aCostsMoreBy, "$859.15");

    // The grid: ten years, an empty row, the totals.
    const std::vector<std::string> cells = comparisonGridCells(shorter, keepPayment);
    // Each row has six cells: year, balance A, balance B, interest A, interest B, and A's cost
    // minus B's so far.
    ASSERT_EQ(cells.size(), 12u * 6);
    // Year 1: A's twelve payments of 1,110.21 come to 13,322.52. B's twelve payments of 1,060.66
    // plus its 2,500.00 closing costs come to 15,227.92. The difference is −1,905.40.
    EXPECT_EQ(std::vector<std::string>(cells.begin(), cells.begin() + 6),
              (std::vector<std::string>{"1", "92,472.78", "92,092.56", "5,795.24", "4,820.42", "-1,905.40"}));
    // Year 10 starts at cell 54, which is 9 × 6. A ended in year 9, so its balance and interest
    // print as .00, and the running difference has reached the total-cost difference.
    EXPECT_EQ(std::vector<std::string>(cells.begin() + 54, cells.begin() + 60),
              (std::vector<std::string>{"10", ".00", ".00", ".00", "338.11", "-2,099.56"}));
    // The totals row leaves both balance cells empty and prints the interest totals and the final
    // difference with a dollar sign.
    EXPECT_EQ(std::vector<std::string>(cells.end() - 6, cells.end()),
              (std::vector<std::string>{"Total:", "", "", "$27,679.06", "$27,278.62", "-$2,099.56"}));
}

// Two equal plans; A pays 5,000.00 more with payment 13 and keeps its
// payment, so by payment 13 A has paid exactly 5,000.00 more than B, and
// less later, once it has ended.
TEST(LoanCompare, BreakEvenAtOnceExactlyOrNever)
{
    // Only B's closing costs minus A's differ between the rows. A difference of 0 or −500 breaks
    // even at once, exactly 5,000.00 breaks even at payment 13, and one cent more never breaks
    // even.
    const struct {
        double closingA, closingB;
        const char* shown;
    } cases[] = {
        {0, 0, "At once"}, {800, 300, "At once"}, {0, 5000, "13 (year 2)"}, {100, 5100, "13 (year 2)"},
        {0, 5000.01, "Never"},
    };
    for (const auto& c : cases) {
        // A's 5,000.00 lump sum is set for year 2. With monthly payments that is payment 13, the
        // first payment of that year.
        const auto in = compare(plan(100000, 6, 10, c.closingA, 5000, 2), plan(100000, 6, 10, c.closingB));
        const LoanComparison r = compareLoans(in);
        EXPECT_EQ(comparisonLabels(r, in).breakEven, c.shown) << c.closingA << " " << c.closingB;
    }
}

// What the mortgage window refuses, and a lump sum it would not apply, are
// refused with the plan and the box named.
TEST(LoanCompare, RefusalsNameThePlanAndTheBox)
{
    const ComparedPlan good = plan(100000, 6, 10);
    // Each case gives the plans, the frequency, the expected message and the text the cause must
    // begin with. Only the year-11 case also pins the allowed range in that text.
    const struct {
        ComparedPlan a, b;
        Frequency frequency;
        Message message;
        const char* cause;
    } cases[] = {
        {plan(0, 6, 10), good, Frequency::Monthly, Message::WrongEntry, "Plan A, Amount of principal."},
        {good, plan(100000, 0, 10), Frequency::Monthly, Message::WrongEntry, "Plan B, Annual interest rate (%)."},
        {good, plan(100000, 6, 41), Frequency::Monthly, Message::FortyYearLimit, "Plan B, Amortization in years."},
        {plan(100000, 6, 10, 0, 100, 11), good, Frequency::Monthly, Message::WrongEntry, "Plan A, In year.: from 1 to 10."},
        {plan(100000, 6, 10, 0, 100, 0), good, Frequency::Monthly, Message::WrongEntry, "Plan A, In year."},
        {good, plan(100000, 6, 10, 0, 100000, 1), Frequency::Monthly, Message::WrongEntry, "Plan B, Extra payment."},
        // Weekly accelerated payments end this loan in its ninth year.
        {plan(100000, 6, 10, 0, 100, 10), good, Frequency::WeeklyAcc, Message::WrongEntry, "Plan A, Extra payment."},
    };
    for (const auto& c : cases) {
        const LoanComparison r = compareLoans(compare(c.a, c.b, c.frequency));
        EXPECT_EQ(r.refusal.message, c.message) << c.cause;
        // rfind(prefix, 0) finds only a match at position 0, so this checks that the cause begins
        // with the expected text.
        EXPECT_EQ(r.refusal.cause.rfind(c.cause, 0), 0u) << r.refusal.cause;
    }
    // No lump sum: its year is not looked at.
    EXPECT_EQ(compareLoans(compare(plan(100000, 6, 10, 0, 0, 0), good)).refusal.message, Message::None);
}

// The printout: both plans' inputs and results, the comparison and the
// years, on one page for a ten-year plan.
TEST(LoanCompare, PrintoutShowsBothPlansAndTheYears)
{
    // These are the keep-payment plans from the test above, so the results rows and the grid
    // repeat the labels and cells checked there.
    const auto in = compare(plan(100000, 6, 10, 0, 10000, 3, ExtraEffect::KeepPayment), plan(100000, 5, 10, 2500));
    const LoanComparison r = compareLoans(in);
    // The report gets pointers to in and r rather than copies, so both must stay alive for the
    // call.
    const Report report = loanCompareReport({"Refinance", 0, 53, &in, &r});
    // Ten yearly rows fit on one 53-line page. The page ends with the totals line and carries no
    // page number.
    ASSERT_EQ(report.pages.size(), 1u);
    // Year 3 shows the lump sum at work: the running difference rises from −1,310.80 to 9,283.80.
    // That rise of 10,594.60 is the 10,000.00 lump sum plus twelve months of 49.55 (1,110.21 −
    // 1,060.66).
    const std::vector<std::string> expected{
        " Refinance",
        "",
        "                            Compare Two Mortgages",
        " ___________________________________________________________________________",
        "",
        " Payment frequency.       Monthly      Interest compounded.       Monthly",
        "",
        "                                                   Plan A            Plan B",
        " Amount of principal.                         $100,000.00       $100,000.00",
        " Annual interest rate (%).                         6.000%            5.000%",
        " Amortization in years.                                10                10",
        " Closing costs.                                      $.00         $2,500.00",
        " Extra payment.                                $10,000.00              $.00",
        " In year.                                               3                 1",
        " The extra payment keeps.                     the payment       the payment",
        " ___________________________________________________________________________",
        " Payment.                                       $1,110.21         $1,060.66",
        " Payment after the extra payment.               $1,110.21         $1,060.66",
        " Number of payments.                                  106               120",
        " Total interest.                               $27,679.06        $27,278.62",
        " Total cost.                                  $127,679.06       $129,778.62",
        "",
        " Plan A costs more by.                         -$2,099.56",
        " Break-even after payment.                    25 (year 3)",
        " ___________________________________________________________________________",
        "",
        " Year   Balance A    Balance B   Interest A   Interest B  Cost A − B so far",
        "",
        "    1   92,472.78    92,092.56     5,795.24     4,820.42          -1,905.40",
        "    2   84,481.29    83,780.56     5,330.98     4,415.86          -1,310.80",
        "    3   65,432.95    75,043.30     4,274.12     3,990.60           9,283.80",
        "    4   55,773.71    65,859.02     3,663.22     3,543.59           9,878.39",
        "    5   45,518.71    56,204.87     3,067.46     3,073.70          10,472.99",
        "    6   34,631.20    46,056.78     2,434.95     2,579.78          11,067.59",
        "    7   23,072.17    35,389.50     1,763.43     2,060.58          11,662.19",
        "    8   10,800.21    24,176.47     1,050.50     1,514.82          12,256.79",
        "    9         .00    12,389.75       299.17       941.14          10,628.30",
        "   10         .00          .00          .00       338.11          -2,099.56",
        " ___________________________________________________________________________",
        "",
        " Total:                          $27,679.06   $27,278.62         -$2,099.56",
    };
    EXPECT_EQ(report.pages[0], expected);
}
