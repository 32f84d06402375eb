#pragma once
#include "core/currency.h"
#include "core/messages.h"
#include "core/year_table.h"
#include "tools/retirement/retirement.h"

#include <string>
#include <vector>

namespace fiscalia {

struct AppState;

// The goal: a capital, or an income whose capital is worked out.
enum class CapitalGoal { Capital = 0, Income = 2 };

struct CapitalInput {
    CapitalGoal goal = CapitalGoal::Capital;
    Currency amount; // slot 1: the capital, or the yearly income
    Currency rate;   // slot 2: annual interest/growth %
    Currency years;  // slot 3
};

// One year as the grid shows it: the figures as computed, before they are
// stored in the table's four decimals.
struct CapitalYear {
    double payment = 0;  // P
    double interest = 0; // D, the interest/growth to the cent
    double value = 0;    // V, the value at the year's end
};

struct CapitalResult {
    Message message = Message::None; // FiftyYearLimit
    // Rows 1..N: the year, the yearly investment P, the interest/growth of
    // the year (to the cent), the value at its end. Row N + 1: N + 1 and the
    // totals, with the final value.
    YearTableRows table;
    std::vector<CapitalYear> shown; // years 1..N at [0..N - 1]
    int years = 0;     // N
    double capital = 0; // the capital aimed at (the income's capital in the income option)
    double payment = 0; // P
    // The totals, kept in currency: each year's P and interest are added
    // and the sum rounded to 0.0001 every time.
    Currency invested;
    Currency growth;
    Currency finalValue;
};

// The yearly investment P, paid at the start of each year, that grows to the
// capital C at the end of year N at the rate i:
//   P = C / ((1 + i) ((1 + i)^N - 1) / i).
// In the income option C = income x 100 / rate. Throws CalcError for a rate
// or a term of 0 (nothing can be saved towards it) and for an overflow.
CapitalResult calculateCapitalRequired(const CapitalInput& in);

// The grid: one row per year with P, D and V formatted from the figures as
// computed (not from the table's four-decimal copies), an empty row and the
// "Total:" row. A result that carries a message gives the empty grid.
YearGrid capitalGrid(const CapitalResult& result, const std::string& currencySymbol, const NumberSymbols& symbols);

// The Quick Help text of a goal, lines joined by CR LF.
std::string capitalQuickHelp(CapitalGoal goal, const std::string& currencySymbol);

// The mapping between the window's state and the engine.
CapitalInput capitalInput(const AppState& state);
void loadCapitalDefaults(AppState& state);
// The slots a goal starts with: its amount, 15 % and 25 years.
void setUpCapitalGoal(AppState& state, CapitalGoal goal);
// A calculation kept once: YearTable, ResultsReady (N) and GraphTitle.
void keepCapitalResults(AppState& state, const CapitalInput& in, CapitalResult result);
void releaseCapitalResults(AppState& state);

} // namespace fiscalia
