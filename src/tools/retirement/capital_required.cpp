/*
 * Works out the yearly saving that grows to a capital, or to the capital behind an income, and
 * turns it into year rows, a display grid, help text and AppState updates. capitalInput reads
 * slots 1 to 3, calculateCapitalRequired fills a CapitalResult, and keepCapitalResults copies its
 * table into YearTable and keeps the run. capitalGrid formats a result, while loadCapitalDefaults,
 * setUpCapitalGoal and releaseCapitalResults prepare and empty the slots.
 */
#include "tools/retirement/capital_required.h"

#include "core/app_state.h"
#include "core/calc_error.h"
#include "tools/retirement/retirement_state.h"

#include <algorithm>
#include <cmath>

namespace fiscalia {

namespace {

// Turns an overflowed or NaN figure into a CalcError instead of letting it reach the table.
double checked(double value)
{
    if (!std::isfinite(value))
        throw CalcError("out of range");
    return value;
}

} // namespace

CapitalResult calculateCapitalRequired(const CapitalInput& in)
{
    CapitalResult res;
    res.years = toInt16(in.years.toDouble());
    // Over the limit is a message, not an exception: the result keeps an empty table, which
    // capitalGrid turns into the empty grid.
    if (res.years > RetirementYearLimit) {
        res.message = Message::FiftyYearLimit; // "Wrong entry, 50 Years limit."
        return res;
    }
    if (res.years < 0)
        throw CalcError("negative term");
    const double R = in.rate.toDouble();
    double C = in.amount.toDouble();
    if (in.goal == CapitalGoal::Income) {
        if (R == 0)
            throw CalcError("no income without a rate");
        // For example, an income of 40,000 at 20% needs C = 40,000 × 5 = 200,000.
        C = C * (100.0 / R); // the capital whose yearly interest is the income
    }
    res.capital = C;
    const int n = 1; // one payment a year
    const double i = R / (100.0 * n);
    const int N = n * res.years;
    // Either zero makes the divisor of P zero: i divides directly, and N = 0 makes (1 + i)^N - 1
    // zero.
    if (i == 0 || N == 0)
        throw CalcError("nothing to save towards");
    // For example C = 100,000, i = 0.2 and N = 25: 1.2^25 ≈ 95.396, so the divisor is 1.2 × 94.396
    // / 0.2 ≈ 566.38 and P ≈ 176.56.
    const double P = checked(C / ((1.0 + i) * (std::pow(1.0 + i, N) - 1.0) / i));
    res.payment = P;

    // Each year P is paid in at the start and the value earns the year's
    // interest G; the table shows the interest rounded to the cent.
    double V = 0;
    // Year 1's interest is earned by the first payment alone, since V starts at 0; afterwards G is
    // i × (P + V).
    double G = i * P;
    double D = i * P;
    res.table.assign(static_cast<std::size_t>(N) + 2, {});
    res.shown.reserve(static_cast<std::size_t>(N));
    for (int y = 1; y <= N; ++y) {
        V = checked(V + P + G);
        addToTotal(res.invested, P);
        addToTotal(res.growth, G);
        // Columns 2 to 4 hold P, D and V, the ones yearGrid reads; columns 0 and 5 stay empty.
        res.table[static_cast<std::size_t>(y)] = {Currency(), Currency::fromInt(y), Currency::fromDouble(P),
                                                  Currency::fromDouble(D), Currency::fromDouble(V), Currency()};
        res.shown.push_back({P, D, V});
        G = i * (P + V);
        // Half-up to the cent for positive interest: 35.3125 gives floor(3531.75) / 100 = 35.31.
        D = std::floor(100.0 * i * (P + V) + 0.5) / 100.0;
    }
    res.finalValue = Currency::fromDouble(V);
    res.table[static_cast<std::size_t>(N) + 1] = {Currency(),   Currency::fromInt(N + 1), res.invested,
                                                  res.growth,   res.finalValue,           Currency()};
    return res;
}

YearGrid capitalGrid(const CapitalResult& res, const std::string& currencySymbol, const NumberSymbols& symbols)
{
    const std::size_t years = static_cast<std::size_t>(std::max(res.years, 0));
    // A message result has no rows, and shown and the table must match N for the rewrite below to
    // line up with the grid.
    if (res.message != Message::None || res.shown.size() != years || res.table.size() < years + 2)
        return emptyYearGrid();
    YearGrid grid = yearGrid(res.table, res.years, currencySymbol, symbols);
    // The year rows again, from the figures themselves: a value such as
    // 394,201.394972 is stored as 394,201.3950 and would show a cent more.
    for (std::size_t y = 0; y < res.shown.size(); ++y) {
        const CapitalYear& year = res.shown[y];
        // Cell y * 4 + c is column c of grid row y + 1, the layout yearGrid uses; the totals row
        // keeps yearGrid's currency formatting.
        grid.cells[y * 4 + 1] = formatNumber(year.payment, "####,,###.00", symbols);
        grid.cells[y * 4 + 2] = formatNumber(year.interest, "####,,###.00", symbols);
        grid.cells[y * 4 + 3] = formatNumber(year.value, "####,,###.00", symbols);
    }
    return grid;
}

std::string capitalQuickHelp(CapitalGoal goal, const std::string& symbol)
{
    const std::string nl = "\r\n";
    if (goal == CapitalGoal::Income)
        return "Annual Income Required Option" + nl + nl + "   " + symbol + "40,000.00" + "       20%" + "        25" + nl
               + nl
               + "Example. Will show how much annual savings are required for 25 years when compounded annually at 20% "
                 "to build your capital to give an annual income of $40,000.00.";
    return "Amount of Capital Required Option" + nl + nl + "   " + symbol + "100,000.00" + "        20%" + "         25"
           + nl + nl
           + "Example. Will show how much annual savings are required for 25 years when compounded annually at 20% "
             "interest/growth rate to build your capital to "
           + symbol + "100,000.00.";
}

CapitalInput capitalInput(const AppState& st)
{
    auto slot = [&](std::size_t i) { return i < st.InputValues.size() ? st.InputValues[i] : Currency(); };
    return {st.tool<CapitalState>().Goal, slot(1), slot(2), slot(3)};
}

void loadCapitalDefaults(AppState& st)
{
    st.YearTable.assign(102, {});
    st.InputValues.assign(4, Currency());
    st.tool<CapitalState>() = CapitalState{};
    st.ResultsReady = 0;
    st.EditFlag = 0;
}

void setUpCapitalGoal(AppState& st, CapitalGoal goal)
{
    if (st.InputValues.size() < 4)
        st.InputValues.resize(4);
    st.tool<CapitalState>().Goal = goal;
    st.InputValues[1] = Currency::fromInt(goal == CapitalGoal::Income ? 40000 : 100000);
    st.InputValues[2] = Currency::fromInt(15);
    st.InputValues[3] = Currency::fromInt(25);
}

void keepCapitalResults(AppState& st, const CapitalInput& in, CapitalResult result)
{
    // YearTable only grows here; std::copy overwrites the first table.size() rows and leaves any
    // later rows as they were.
    if (st.YearTable.size() < result.table.size())
        st.YearTable.resize(result.table.size());
    std::copy(result.table.begin(), result.table.end(), st.YearTable.begin());
    st.ResultsReady = result.years;
    st.GraphTitle = "Investment value at end of each Year";
    st.tool<CapitalState>().Results = CapitalRun{in, std::move(result)};
}

void releaseCapitalResults(AppState& st)
{
    st.YearTable.clear();
    st.InputValues.clear();
    st.tool<CapitalState>() = CapitalState{};
}

} // namespace fiscalia
