/*
 * Compares two mortgage plans by running each through calculateAmortization and reading totals off
 * its schedule. compareLoans first checks both plans' boxes, Plan A before Plan B, and stops at
 * the first refusal. Then it works out each plan and its cost with closing costs, the first
 * payment by which Plan B's extra closing costs are covered, and one row per year up to the longer
 * plan. comparisonLabels and comparisonGridCells only format a LoanComparison, reading what
 * compareLoans filled in.
 */
#include "tools/mortgage/loan_compare.h"

#include "core/calc_error.h"

#include <algorithm>

namespace fiscalia {

namespace {

const char* const PlanNames[] = {"Plan A", "Plan B"};

// The cause names the plan by index, 0 for Plan A and 1 for Plan B, followed by the box and what
// it takes.
ComparisonRefusal refuse(Message message, int plan, const std::string& why)
{
    return {message, std::string(PlanNames[plan]) + ", " + why};
}

// The first refusal of a plan's boxes, or none.
ComparisonRefusal checkPlan(const ComparedPlan& plan, int index)
{
    // The checks run in this order and only the first failure is reported.
    if (plan.principal <= Currency())
        return refuse(Message::WrongEntry, index, "Amount of principal.: enter an amount above 0.");
    if (plan.rate <= Currency())
        return refuse(Message::WrongEntry, index, "Annual interest rate (%).: enter a rate above 0.");
    if (plan.years > Currency::fromInt(40))
        return refuse(Message::FortyYearLimit, index, "Amortization in years.: 40 years at most.");
    // Years must be whole: the raw fixed-point value has to divide by the scale, so 25.5 is
    // refused.
    if (plan.years < Currency::fromInt(1) || plan.years.raw() % Currency::Scale != 0)
        return refuse(Message::WrongEntry, index, "Amortization in years.: whole years from 1 to 40.");
    if (plan.closingCosts < Currency())
        return refuse(Message::WrongEntry, index, "Closing costs.: an amount of 0 or more.");
    if (plan.extraPayment < Currency())
        return refuse(Message::WrongEntry, index, "Extra payment.: an amount of 0 or more.");
    const auto years = static_cast<int>(plan.years.raw() / Currency::Scale);
    // The lump sum's year is checked only when there is a lump sum, and it must fall within the
    // plan's own term.
    if (plan.extraPayment > Currency() && (plan.extraYear < 1 || plan.extraYear > years))
        return refuse(Message::WrongEntry, index, "In year.: from 1 to " + std::to_string(years) + ".");
    return {};
}

AmortizationInput scheduleInput(const ComparedPlan& plan, const LoanComparisonInput& in)
{
    AmortizationInput a;
    a.principal = plan.principal;
    a.rate = plan.rate;
    a.term = plan.years;
    a.frequency = in.frequency;
    a.compounding = in.compounding;
    a.kind = LoanKind::Mortgage;
    a.view = ScheduleView::All;
    // The lump sum goes into row extraYear, the row calculateAmortization reads at that year's
    // first payment; extraCount 1 also turns on its additional-payment listing.
    if (plan.extraPayment > Currency()) {
        a.extraPayments[static_cast<std::size_t>(plan.extraYear)][1] = Currency::fromInt(plan.extraYear);
        a.extraPayments[static_cast<std::size_t>(plan.extraYear)][2] = plan.extraPayment;
        a.extraCount = 1;
        a.keepTermAfterExtra = plan.effect == ExtraEffect::KeepTerm;
    }
    a.currencySymbol = in.currencySymbol;
    a.symbols = in.symbols;
    return a;
}

// What a plan has paid by payment m: every payment up to it (0 after the
// last counts nothing more).
Currency paidBy(const PlanOutcome& plan, int m)
{
    // Clamping to the last payment makes a finished plan report its final cumulative totals: for a
    // 300-payment plan, payment 360 reads row 300.
    const ScheduleRow& row = plan.schedule.schedule[static_cast<std::size_t>(std::min(m, plan.payments))];
    return row.c[5] + row.c[6];
}

Currency interestBy(const PlanOutcome& plan, int m)
{
    return plan.schedule.schedule[static_cast<std::size_t>(std::min(m, plan.payments))].c[5];
}

std::string money(double value, const LoanComparisonInput& in)
{
    // A negative value that rounds to all zeros gets no minus: -0.004 shows as $0.00.
    const std::string number = formatNumber(value < 0 ? -value : value, "###,,###.00", in.symbols);
    return (value < 0 && number.find_first_not_of("0.,") != std::string::npos ? "-" : "") + in.currencySymbol + number;
}

} // namespace

std::string comparisonMoney(Currency value, const LoanComparisonInput& in)
{
    // Unlike the double version, any negative Currency gets the minus, placed before the symbol.
    const std::string number = formatNumber(value < Currency() ? -value : value, "###,,###.00", in.symbols);
    return (value < Currency() ? "-" : "") + in.currencySymbol + number;
}

LoanComparison compareLoans(const LoanComparisonInput& in)
{
    LoanComparison out;
    for (int p = 0; p < 2; ++p) {
        out.refusal = checkPlan(in.plans[static_cast<std::size_t>(p)], p);
        if (out.refusal.message != Message::None)
            return out;
    }
    for (int p = 0; p < 2; ++p) {
        const ComparedPlan& plan = in.plans[static_cast<std::size_t>(p)];
        PlanOutcome& outcome = out.plans[static_cast<std::size_t>(p)];
        // A CalcError from the engine becomes a refusal naming the plan, so compareLoans itself
        // throws none.
        try {
            outcome.schedule = calculateAmortization(scheduleInput(plan, in));
        } catch (const CalcError&) {
            out.refusal = refuse(Message::WrongEntry, p, "the figures cannot be worked out.");
            return out;
        }
        const AmortizationResult& s = outcome.schedule;
        if (s.message != Message::None) {
            out.refusal = refuse(s.message, p, "Amortization in years.: 40 years at most.");
            return out;
        }
        // A lump sum that was given but never applied, because it was not below the balance then
        // due or the loan had ended, is refused rather than left out of the figures.
        if (plan.extraPayment > Currency() && s.appliedCount == 0) {
            out.refusal = refuse(Message::WrongEntry, p,
                                 "Extra payment.: it is not less than the balance then due, or the loan has "
                                 "ended by year "
                                     + std::to_string(plan.extraYear) + ".");
            return out;
        }
        outcome.payment = s.payment;
        outcome.paymentAfter = s.paymentAfterExtra;
        outcome.payments = s.payments;
        // The last payment's row holds the cumulative interest and principal; the lump sum is
        // inside the principal, so totalPaid includes it.
        const ScheduleRow& last = s.schedule[static_cast<std::size_t>(s.payments)];
        outcome.totalInterest = last.c[5];
        outcome.totalPaid = last.c[5] + last.c[6];
        outcome.totalCost = outcome.totalPaid + plan.closingCosts;
    }
    const PlanOutcome& a = out.plans[0];
    const PlanOutcome& b = out.plans[1];
    // Both plans use the input's one frequency, so Plan A's payments per year serve for both.
    const int perYear = a.schedule.paymentsPerYear;
    out.paymentsPerYear = perYear;
    out.aCostsMoreBy = a.totalCost - b.totalCost;
    out.interestTotal[0] = a.totalInterest;
    out.interestTotal[1] = b.totalInterest;

    // The first payment by which A has paid at least B's extra closing
    // costs more than B.
    const Currency need = in.plans[1].closingCosts - in.plans[0].closingCosts;
    const int longest = std::max(a.payments, b.payments);
    // When Plan B's closing costs are not higher there is nothing to recover; otherwise the first
    // payment k where A has paid at least need more than B wins, and its year is k / N rounded up:
    // k 37 with N 12 gives year 4. If no payment qualifies, the default Never stands.
    if (need <= Currency()) {
        out.breakEven.kind = BreakEven::AtOnce;
    } else {
        for (int k = 1; k <= longest; ++k) {
            if (paidBy(a, k) - paidBy(b, k) >= need) {
                out.breakEven = {BreakEven::After, k, (k + perYear - 1) / perYear};
                break;
            }
        }
    }

    // Year rows run to the longer plan, rounded up: 300 and 360 monthly payments give 30 years.
    const int years = perYear > 0 ? (longest + perYear - 1) / perYear : 0;
    const Currency closingDifference = in.plans[0].closingCosts - in.plans[1].closingCosts;
    out.years.reserve(static_cast<std::size_t>(years));
    for (int y = 1; y <= years; ++y) {
        ComparisonYear row;
        for (int p = 0; p < 2; ++p) {
            const PlanOutcome& plan = out.plans[static_cast<std::size_t>(p)];
            // Past its last payment a plan shows the balance of its final row.
            row.balance[p] = plan.schedule.schedule[static_cast<std::size_t>(std::min(y * perYear, plan.payments))].c[4];
            // Interest in year y is the cumulative interest at its end less that at the previous
            // year's end.
            row.interest[p] = interestBy(plan, y * perYear) - interestBy(plan, (y - 1) * perYear);
        }
        // Example: A has paid 1000 more than B so far and its closing costs were 3000 less, giving
        // -2000.
        row.costDifference = paidBy(a, y * perYear) - paidBy(b, y * perYear) + closingDifference;
        out.years.push_back(row);
    }
    return out;
}

std::string breakEvenText(const BreakEven& breakEven, const NumberSymbols& symbols)
{
    switch (breakEven.kind) {
    case BreakEven::AtOnce: return "At once";
    case BreakEven::Never: return "Never";
    case BreakEven::After: break;
    }
    return formatNumber(breakEven.payment, "###", symbols) + " (year " + formatNumber(breakEven.year, "###", symbols)
           + ")";
}

ComparisonLabels comparisonLabels(const LoanComparison& result, const LoanComparisonInput& in)
{
    ComparisonLabels labels;
    for (std::size_t p = 0; p < 2; ++p) {
        const PlanOutcome& plan = result.plans[p];
        // The two payments are doubles and use the double formatter, which drops the minus on
        // amounts that round to zero; the totals are Currency values.
        labels.plan[p] = {money(plan.payment, in), money(plan.paymentAfter, in),
                          formatNumber(plan.payments, "###", in.symbols), comparisonMoney(plan.totalInterest, in),
                          comparisonMoney(plan.totalCost, in)};
    }
    labels.aCostsMoreBy = comparisonMoney(result.aCostsMoreBy, in);
    labels.breakEven = breakEvenText(result.breakEven, in.symbols);
    return labels;
}

std::vector<std::string> comparisonGridCells(const LoanComparison& result, const LoanComparisonInput& in)
{
    constexpr const char* Money = "####,,###.00";
    const NumberSymbols& sym = in.symbols;
    std::vector<std::string> cells;
    // Cells are row-major, six to a row: the year rows, then a row of six empty strings, then the
    // Total: row with the interest totals and Plan A's extra cost under their columns and the
    // balance columns left empty.
    cells.reserve((result.years.size() + 2) * ComparisonHeadings.size());
    int year = 0;
    for (const ComparisonYear& row : result.years) {
        ++year;
        cells.push_back(formatNumber(year, "###", sym));
        for (const Currency value : {row.balance[0], row.balance[1], row.interest[0], row.interest[1], row.costDifference})
            cells.push_back(formatNumber(value, Money, sym));
    }
    cells.insert(cells.end(), ComparisonHeadings.size(), std::string());
    cells.push_back("Total:");
    cells.push_back({});
    cells.push_back({});
    cells.push_back(comparisonMoney(result.interestTotal[0], in));
    cells.push_back(comparisonMoney(result.interestTotal[1], in));
    cells.push_back(comparisonMoney(result.aCostsMoreBy, in));
    return cells;
}

} // namespace fiscalia
