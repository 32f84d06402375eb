/*
 * Projects a retirement capital under two withdrawal options and shares the year-table formatting
 * with capital_required. calculateRetirement converts the rate to a float fraction. It then runs
 * percentageOption, which takes a share of the value each year for a fixed term, or
 * fixedAmountOption, which takes a monthly amount raised yearly until the money runs short or
 * RetirementYearLimit years pass. Finally it writes the totals row. yearGrid turns a table into
 * display cells and retirementGraph turns it into bars, while the AppState helpers load slots,
 * keep results and release them.
 */
#include "tools/retirement/retirement.h"

#include "core/app_state.h"
#include "core/calc_error.h"
#include "tools/retirement/retirement_state.h"

#include <algorithm>
#include <cmath>

namespace fiscalia {

// Truncates to the cent rather than rounding: 12.3456 gives floor(1234.56) = 1234 and (1234 +
// 0.05) / 100 = 12.3405, which is then passed to Currency.
Currency centRule(double amount)
{
    return Currency::fromDouble((std::floor(100.0 * amount) + 0.05) / 100.0);
}

// Each addition goes back through Currency, so a long sum takes Currency's precision at every
// step, not only at the end.
void addToTotal(Currency& total, double amount)
{
    total = Currency::fromDouble(total.toDouble() + amount);
}

namespace {

RetirementResult percentageOption(const RetirementInput& in, float r)
{
    RetirementResult res;
    res.years = toInt16(in.term.toDouble());
    if (res.years > RetirementYearLimit) {
        res.message = Message::FiftyYearLimit; // "Wrong entry, 50 Years limit."
        return res;
    }
    if (res.years < 0)
        throw CalcError("negative term");
    // p is the withdrawn share as a fraction, 8 becoming 0.08; rate is the already converted float
    // r.
    const double p = in.drawn.toDouble() / 100.0;
    const double rate = static_cast<double>(r);
    res.table.assign(static_cast<std::size_t>(res.years) + 2, {});
    Currency value = in.capital;
    for (int y = 1; y <= res.years; ++y) {
        const double v = value.toDouble();
        // A share above 100% makes this exceed the value, e.g. 120% of 1,000 is 1,200.
        const Currency withdrawn = centRule(p * v);
        if (withdrawn > value) {
            // "Cannot withdraw Annually more than you have in Savings.": the
            // rows computed so far are dropped with the rest.
            RetirementResult refused;
            refused.message = Message::WithdrawalAboveSavings;
            return refused;
        }
        // The value grows by rate − p: 100,000 at a 20% rate and a 15% withdrawal becomes 105,000
        // to the cent, the 5% yearly rise the help text describes.
        const Currency next = centRule(v + (rate - p) * v);
        const double interest = v * rate;
        res.table[static_cast<std::size_t>(y)] = {Currency(), Currency::fromInt(y), Currency::fromDouble(interest),
                                                  withdrawn, next, Currency()};
        addToTotal(res.interestTotal, interest);
        res.withdrawnTotal += withdrawn;
        value = next;
    }
    // With a term of 0 the loop never runs and the final value is zero, not the capital.
    res.finalValue = res.years > 0 ? value : Currency();
    return res;
}

RetirementResult fixedAmountOption(const RetirementInput& in, float r)
{
    RetirementResult res;
    double monthly = in.drawn.toDouble();
    double yearly = 12.0 * monthly;
    // The term slot is read as the yearly raise in percent here; 2.5 gives 0.025 after passing
    // through Currency.
    const double raise = Currency::fromDouble(in.term.toDouble() / 100.0).toDouble();
    // The monthly rate that compounds to r over twelve months: for r = 0.1, 1.1^(1/12) − 1 ≈
    // 0.00797.
    const float m = static_cast<float>(std::pow(1.0 + static_cast<double>(r), 1.0 / 12.0) - 1.0);
    if (!std::isfinite(m))
        throw CalcError("rate out of range");
    Currency value = in.capital;
    // Only the first year's amount is checked against the capital before any row is written.
    if (yearly > value.toDouble()) {
        res.message = Message::WithdrawalAboveSavings; // "Cannot withdraw Annually more than you have in Savings."
        return res;
    }
    res.table.assign(RetirementYearLimit + 3, {});
    // One month: the value earns its interest and the amount is taken out.
    double working = 0;
    Currency yearInterest;
    // Each month the interest at m is added through Currency and the monthly amount is taken out.
    // The interest also goes to the year's total and the overall total.
    auto month = [&] {
        const double i = value.toDouble() * static_cast<double>(m);
        working = (value + Currency::fromDouble(i)).toDouble() - monthly;
        addToTotal(yearInterest, i);
        addToTotal(res.interestTotal, i);
        value = Currency::fromDouble(working);
    };
    for (int y = 1;; ++y) {
        yearInterest = Currency();
        for (int k = 0; k < 12; ++k)
            month();
        res.table[static_cast<std::size_t>(y)] = {Currency(), Currency::fromInt(y), yearInterest,
                                                  Currency::fromDouble(yearly), value, Currency()};
        // The test value: the year-end value and the yearly raise of the
        // monthly amount, before the raise.
        const double test = value.toDouble() + raise * monthly;
        const double withdrawnThisYear = yearly;
        monthly += monthly * raise;
        yearly += yearly * raise;
        addToTotal(res.withdrawnTotal, withdrawnThisYear);
        // At the limit the run stops with test as its final value, so its raise term is included.
        if (y == RetirementYearLimit) {
            res.years = RetirementYearLimit;
            res.finalValue = Currency::fromDouble(test);
            break;
        }
        // While test covers the next, raised, yearly amount, another full year follows; otherwise
        // the next year is the last.
        if (test > yearly)
            continue;
        // The last year: the months the test value still pays, the rest of
        // the money withdrawn with their interest.
        const double months = std::floor(test / monthly);
        if (!std::isfinite(months) || months > 12)
            throw CalcError("final year out of range");
        yearInterest = Currency();
        working = 0;
        for (int k = 0; k < static_cast<int>(months); ++k)
            month();
        // The last withdrawal is test plus the interest the remaining months earned.
        const Currency finalWithdrawal = Currency::fromDouble(test + yearInterest.toDouble());
        res.finalValue = months > 0 ? Currency::fromDouble(working - value.toDouble())
                                    : Currency::fromDouble(test - value.toDouble());
        // The partial year takes row y + 1 and counts as a year in res.years.
        res.table[static_cast<std::size_t>(y + 1)] = {Currency(), Currency::fromInt(y + 1), yearInterest,
                                                      finalWithdrawal, res.finalValue, Currency()};
        res.withdrawnTotal += finalWithdrawal;
        res.years = y + 1;
        break;
    }
    // Keeps rows 1..years and the totals row years + 1, which calculateRetirement fills.
    res.table.resize(static_cast<std::size_t>(res.years) + 2);
    return res;
}

} // namespace

RetirementResult calculateRetirement(const RetirementInput& in)
{
    // r passes through float, so a 10% rate becomes 0.1f, about 0.10000000149, in every later
    // product.
    const float r = static_cast<float>(in.rate.toDouble() / 100.0);
    RetirementResult res = in.option == Withdrawal::Percentage ? percentageOption(in, r) : fixedAmountOption(in, r);
    // Message results carry an empty table, so the totals row is written only for a completed run.
    if (res.message != Message::None)
        return res;
    res.table[static_cast<std::size_t>(res.years) + 1] = {
        Currency(), Currency::fromInt(res.years), res.interestTotal, res.withdrawnTotal, res.finalValue, Currency()};
    return res;
}

YearGrid emptyYearGrid()
{
    YearGrid grid;
    grid.rows = 25;
    // rows counts one more than the cell rows: 25 rows give 24 × 4 = 96 blank cells.
    grid.cells.assign(static_cast<std::size_t>(grid.rows - 1) * 4, std::string());
    return grid;
}

YearGrid yearGrid(const YearTableRows& table, int years, const std::string& currencySymbol,
                  const NumberSymbols& symbols)
{
    constexpr int Cols = 4;
    if (years < 0 || table.size() < static_cast<std::size_t>(years) + 2)
        return emptyYearGrid();
    YearGrid grid;
    // Leaves room for the years, a blank row and the totals row: 25 years gives max(25, 29) = 29
    // rows.
    grid.rows = std::max(25, years + 4);
    grid.cells.assign(static_cast<std::size_t>(grid.rows - 1) * Cols, std::string());
    auto cell = [&](int row, int col) -> std::string& {
        return grid.cells[static_cast<std::size_t>((row - 1) * Cols + col)];
    };
    for (int y = 1; y <= years; ++y) {
        const auto& row = table[static_cast<std::size_t>(y)];
        cell(y, 0) = std::to_string(y);
        for (int c = 1; c <= 3; ++c)
            cell(y, c) = formatNumber(row[static_cast<std::size_t>(c + 1)], "####,,###.00", symbols);
    }
    const auto& totals = table[static_cast<std::size_t>(years) + 1];
    // Row years + 1 stays blank; the totals sit one row below it, with the currency symbol in
    // front.
    cell(years + 2, 0) = "Total:";
    for (int c = 1; c <= 3; ++c)
        cell(years + 2, c) = currencySymbol + formatNumber(totals[static_cast<std::size_t>(c + 1)], "####,,##0.00", symbols);
    return grid;
}

YearGrid retirementGrid(const RetirementResult& result, const std::string& currencySymbol,
                        const NumberSymbols& symbols)
{
    if (result.message != Message::None)
        return emptyYearGrid();
    return yearGrid(result.table, result.years, currencySymbol, symbols);
}

std::string retirementQuickHelp(Withdrawal option, const std::string& symbol)
{
    const std::string nl = "\r\n";
    std::string text;
    if (option == Withdrawal::Percentage) {
        text = " Using Percentage Option. Click green box to change, start typing in numbers, deletes previous ones. "
               "For results click Calculate.  Press F1 key for detailed information."
               + nl + nl + "   " + symbol + "100,000.00" + "         20%" + "        15%" + "          25" + nl + nl
               + "Shows " + symbol
               + "100,000.00 lump sum invested on retirement at 20% Interest/Growth rate compounded annually for 25 "
                 "years, after withdrawing 15% each year."
               + nl + nl + "Notice that both the Annual Income and the Current Value each increase by 5% annually." + nl
               + nl
               + "Annual Income Withdrawn is defined as being made up of Annual Interest/Growth and the sale of some "
                 "investments if neccessary to give the Income you require."
               + nl + nl;
    } else {
        text = " Using Fixed Amount Option. Click green box to change, start typing in numbers, deletes previous ones. "
               "For results click Calculate.  Press F1 key for detailed information."
               + nl + nl + "   " + symbol + " 100,000.00" + "        10%" + "   " + symbol + "1,000.00" + "          0%"
               + nl + nl
               + "Shows taking out a fixed amount monthly. If you are taking out more cash annually than is being "
                 "generated by the Interest/Growth rate, shows number of years before Capital is gone."
               + nl + nl
               + "Increase Annual Amount Withdrawn by % = 2.5%, compensates for inflation each year by increasing the "
                 "withdrawal amount by 2.5%."
               + nl + nl + "If the Annual Income is less than the Interest/Growth rate then the calculation ends at 50 years."
               + nl + nl
               + "Table shows annual totals based on monthly calculation of Annual Income, Interest/Growth and Current "
                 "Value."
               + nl + nl
               + "Annual Amount of Cash Withdrawn is defined as being made up of Annual Interest/Growth and the sale of "
                 "some of your investments if neccessary to give the Income you require."
               + nl + nl + "See 'How to use the Program' for more complex retirement planning." + nl + nl;
    }
    return text + std::string(70, ' ') + "End";
}

void setUpWithdrawal(AppState& st, Withdrawal option)
{
    if (st.InputValues.size() < 6)
        st.InputValues.resize(6);
    st.tool<RetirementState>().Option = option;
    // Only the slots of the option change: the rate slot 2 is kept in both cases, and the capital
    // slot 1 is kept in the percentage case.
    if (option == Withdrawal::FixedAmount) {
        st.InputValues[1] = Currency::fromInt(100000);
        st.InputValues[3] = Currency::fromInt(1000);
        st.InputValues[4] = Currency();
    } else {
        st.InputValues[3] = Currency::fromInt(8);
        st.InputValues[4] = Currency::fromInt(20);
    }
}

RetirementInput retirementInput(const AppState& st)
{
    auto slot = [&](std::size_t i) { return i < st.InputValues.size() ? st.InputValues[i] : Currency(); };
    return {st.tool<RetirementState>().Option, slot(1), slot(2), slot(3), slot(4)};
}

void loadRetirementDefaults(AppState& st)
{
    st.YearTable.assign(RetirementTableRows, {});
    st.InputValues.assign(6, Currency());
    st.InputValues[1] = Currency::fromInt(500000);
    st.InputValues[2] = Currency::fromInt(10);
    st.ReportLines = {};
    st.tool<RetirementState>() = RetirementState{};
    st.ResultsReady = 0;
    st.EditFlag = 0;
}

void keepRetirementResults(AppState& st, const RetirementInput& in, RetirementResult result)
{
    if (st.YearTable.size() < result.table.size())
        st.YearTable.resize(result.table.size());
    std::copy(result.table.begin(), result.table.end(), st.YearTable.begin());
    st.ResultsReady = result.years;
    const bool fixed = in.option == Withdrawal::FixedAmount;
    // The fixed option's title matches retirementGraph, which shows that option shifted to
    // start-of-year values.
    st.GraphTitle = fixed ? "Retirement value at start of each Year" : "Retirement value at end of each Year";
    st.tool<RetirementState>().YearsText = std::string(" ").append(std::to_string(result.years));
    st.tool<RetirementState>().Results = RetirementRun{in, std::move(result)};
}

void releaseRetirementResults(AppState& st)
{
    st.YearTable.clear();
    st.InputValues.clear();
    st.ReportLines = {};
    st.tool<RetirementState>() = RetirementState{};
}

GraphSeries retirementGraph(const std::string& title, const std::string& axisTitle, const YearTableRows& table,
                            int results, Withdrawal option, const Currency& capital)
{
    // The percentage option plots column 4, the value at each year's end.
    if (option != Withdrawal::FixedAmount)
        return yearTableBars(title, axisTitle, table, results, 4);
    const int years = std::max(results, 0);
    YearTableRows shifted = table;
    // Ensures rows up to years + 1 exist, and row 1 even when there are no years.
    if (shifted.size() < static_cast<std::size_t>(std::max(years, 1) + 2))
        shifted.resize(static_cast<std::size_t>(std::max(years, 1) + 2));
    shifted[1][5] = capital;
    // Column 5 of row y + 1 takes year y's end value, and row 1 holds the capital: a capital of
    // 100,000 with a year-1 end of 95,000 gives bars of 100,000 then 95,000. Working on the copy
    // leaves the kept table untouched.
    for (int y = years; y >= 1; --y)
        shifted[static_cast<std::size_t>(y + 1)][5] = shifted[static_cast<std::size_t>(y)][4];
    return yearTableBars(title, axisTitle, shifted, results, 5);
}

} // namespace fiscalia
