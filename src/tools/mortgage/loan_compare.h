#pragma once
#include "core/currency.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "tools/mortgage/amortization.h"
#include "tools/mortgage/mortgage_choices.h"

#include <array>
#include <string>
#include <vector>

namespace fiscalia {

// What a plan's lump sum does to the payments that follow it.
enum class ExtraEffect {
    KeepPayment, // the same payment runs on, so the loan ends sooner
    KeepTerm,    // the payment is worked out afresh, so the loan ends on time
};

// One of the two plans compared: a mortgage, what it costs to take it out,
// and one lump sum paid with the first payment of a year.
struct ComparedPlan {
    Currency principal;
    Currency rate;  // annual rate in per cent
    Currency years; // 1 to 40
    Currency closingCosts;
    Currency extraPayment;
    int extraYear = 1;
    ExtraEffect effect = ExtraEffect::KeepPayment;
};

struct LoanComparisonInput {
    std::array<ComparedPlan, 2> plans; // Plan A, Plan B
    Frequency frequency = Frequency::Monthly;
    Compounding compounding = Compounding::Monthly;
    std::string currencySymbol = "$";
    NumberSymbols symbols;
};

// One plan worked out: its whole schedule (every payment) and its totals.
struct PlanOutcome {
    AmortizationResult schedule;
    double payment = 0;      // the first periodic payment
    double paymentAfter = 0; // the payment after the lump sum
    int payments = 0;
    Currency totalInterest;
    Currency totalPaid; // every payment, the lump sum included
    Currency totalCost; // totalPaid + closing costs
};

// When Plan B's extra closing costs have paid for themselves.
struct BreakEven {
    enum Kind { AtOnce, After, Never } kind = Never;
    int payment = 0; // the payment number when kind is After
    int year = 0;    // the year that payment falls in
};

// One row of the comparison grid: the year's end.
struct ComparisonYear {
    Currency balance[2];
    Currency interest[2]; // paid in the year
    Currency costDifference; // payments A - B so far, plus closing costs A - B
};

// Why a comparison was refused: a catalogue message, and the box and plan it
// names when the fault is in one box.
struct ComparisonRefusal {
    Message message = Message::None;
    std::string cause; // e.g. "Plan B,  In year.: from 1 to 25."
};

struct LoanComparison {
    ComparisonRefusal refusal;
    std::array<PlanOutcome, 2> plans;
    int paymentsPerYear = 0;
    Currency aCostsMoreBy; // total cost A - total cost B
    BreakEven breakEven;
    std::vector<ComparisonYear> years; // year 1 first, up to the longer plan
    Currency interestTotal[2];
};

// Both plans through the mortgage engine (every payment), their totals, the
// break-even and the years. Refuses what the mortgage window refuses (no
// principal or rate, a term outside 1 to 40) and a lump sum it would not
// apply, with the box named. Throws nothing.
LoanComparison compareLoans(const LoanComparisonInput& input);

// Money as the mortgage window shows it: the currency symbol in front,
// "###,,###.00"; a minus before the symbol.
std::string comparisonMoney(Currency value, const LoanComparisonInput& input);
// The break-even as shown: "At once", "Never" or "37 (year 4)".
std::string breakEvenText(const BreakEven& breakEven, const NumberSymbols& symbols);

// The result labels of the window, in the window's order: for each plan
// " Payment.", " Payment after the extra payment.", " Number of payments.",
// " Total interest.", " Total cost."; then " Plan A costs more by." and
// " Break-even after payment.".
struct ComparisonLabels {
    std::array<std::array<std::string, 5>, 2> plan;
    std::string aCostsMoreBy;
    std::string breakEven;
};
ComparisonLabels comparisonLabels(const LoanComparison& result, const LoanComparisonInput& input);

// The grid: one row per year ("Year", "Balance A", "Balance B", "Interest A",
// "Interest B", "Cost A − B so far"), an empty row and the "Total:" row.
inline constexpr std::array<const char*, 6> ComparisonHeadings{
    "Year", "Balance A", "Balance B", "Interest A", "Interest B", "Cost A \u2212 B so far"};
std::vector<std::string> comparisonGridCells(const LoanComparison& result, const LoanComparisonInput& input);

} // namespace fiscalia
