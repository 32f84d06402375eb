/*
 * Computes savings plans period by period and turns a result into the grid, comparison rows,
 * report lines and graph entries the Investment Growth window shows. calculateSavings builds a
 * SavingsResult whose table holds one row per period plus a totals row. planningGrid,
 * comparisonCells and comparisonReportLine only read that table, and give nothing (or an empty
 * grid) when holdsTotals finds no totals row. The AppState functions form the window's cycle:
 * loadSavingsDefaults sets the slots and tables, savingsInput reads a plan from the slots,
 * keepSavingsResults copies a result into the program-wide tables and SavingsState, and
 * releaseSavingsResults clears them on leaving.
 */
#include "tools/growth/investment_growth.h"

#include "core/app_state.h"
#include "core/calc_error.h"
#include "tools/growth/growth_state.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace fiscalia {

// A linear search over Contributions, comparing with listText. The match must be exact, so
// "annually" or a padded "Annually " gives nothing.
std::optional<Contribution> contributionFromText(std::string_view text)
{
    for (const Contribution c : Contributions)
        if (text == listText(c))
            return c;
    return std::nullopt;
}

namespace {

// The periodic rate equivalent to an annual percentage over n periods:
// (1 + annual / 100)^(1/n) - 1, taken to the nominal annual percentage
// (x n x 100) and back, in double precision.
double periodicRate(const Currency& annualPercent, int n)
{
    // With n of 4 and 20%, this is 1.2^(1/4) - 1, about 0.0466 a quarter, which compounds back to
    // 20% a year. An annual percentage below -100 makes the base negative, and pow with a
    // fractional exponent then gives NaN, caught below. With n of 1 the exponent is 1, so any
    // percentage passes.
    const double rate = std::pow(1.0 + annualPercent.toDouble() / 100.0, 1.0 / n) - 1.0;
    const double nominal = rate * n * 100.0;
    const double back = nominal / 100.0 / n;
    // NaN or infinity becomes a CalcError, so none of the three rates calculateSavings takes from
    // here is non-finite.
    if (!std::isfinite(back))
        throw CalcError("rate out of range");
    return back;
}

std::string money(const Currency& value, const char* pattern, const NumberSymbols& symbols)
{
    return formatNumber(value, pattern, symbols);
}

// Whether a result holds its totals row: one that was never calculated has
// no table, and nothing is shown of it.
bool holdsTotals(const SavingsResult& result)
{
    // A default SavingsResult has totalsRow 0 and an empty table, so it fails the first test. The
    // second test keeps every later read of the totals row inside the table.
    return result.totalsRow > 0 && static_cast<std::size_t>(result.totalsRow) < result.table.size();
}

} // namespace

SavingsResult calculateSavings(const SavingsInput& in)
{
    const int n = periodsPerYear(in.frequency);
    SavingsResult res;
    // toInt16 turns the typed term into whole years. Periods are years times the periods a year,
    // so a Monthly term of 10 gives N of 120.
    res.years = toInt16(in.term.toDouble());
    res.periods = toInt16(static_cast<double>(res.years) * n);
    const int N = res.periods;
    // The totals row N + 1 must be a row of YearTable (0..510), so N may be at most 509. Monthly,
    // 42 years (504 periods) pass and 43 years (516) throw. The check comes before any table is
    // built.
    if (N < 0 || N + 1 >= SavingsTableRows)
        throw CalcError("term beyond the table");

    // All interest uses the periodic rate held in single precision; the
    // increase and inflation rates stay in double precision.
    res.periodicRate = static_cast<float>(periodicRate(in.rate, n));
    const double rate = static_cast<double>(res.periodicRate);
    const double increase = periodicRate(in.increase, n);
    const double inflation = periodicRate(in.inflation, n);
    // Each period's interest is rounded to currency before it is added, so the running value gains
    // exactly the interest the table shows.
    auto interestOf = [rate](double balance) { return Currency::fromDouble(balance * rate); };

    // An N of 0 or 1 still gets row 1 and totals in row 2. The table has totalsRow + 1 rows, so
    // row 0 exists and stays empty here.
    res.totalsRow = N >= 2 ? N + 1 : 2;
    res.table.assign(static_cast<std::size_t>(res.totalsRow) + 1, {});

    // Period 1: the lump sum and the first contribution, invested at its
    // start. The running value is carried unrounded; what is stored is
    // rounded to currency.
    Currency contribution = in.contribution;
    // Period 1 is computed even when N is 0, so a zero term still reports one period of growth in
    // row 1 and in the totals.
    Currency invested = in.lumpSum + contribution;
    Currency interest = interestOf(invested.toDouble());
    double value = invested.toDouble() + interest.toDouble();
    value -= value * inflation;
    // Example 1 of the help (1,000.00 a year at 20%) gives invested 1,000.00, interest 200.00 and
    // value 1,200.00. A negative inflation (Example 5) makes value * inflation negative, so the
    // value rises.
    res.table[1] = {Currency(), Currency::fromInt(1), invested, interest, Currency::fromDouble(value), Currency()};

    // Each later period: the contribution grows by the periodic increase
    // rate, is added to the value, earns interest, and the value loses the
    // periodic inflation.
    for (int k = 2; k <= N; ++k) {
        // The contribution is rounded to currency each period, and the next increase compounds on
        // that rounded figure.
        contribution = Currency::fromDouble(contribution.toDouble() + contribution.toDouble() * increase);
        const double base = contribution.toDouble() + value;
        interest = interestOf(base);
        // With 1,000.00 a year at 20% and no increase, period 2 has base 2,200.00, interest 440.00
        // and value 2,640.00.
        value = base + interest.toDouble();
        value -= value * inflation;
        // invested sums the rounded contributions; the lump sum is already in from period 1.
        invested += contribution;
        res.table[static_cast<std::size_t>(k)] = {Currency(),   Currency::fromInt(k),        contribution,
                                                  interest,     Currency::fromDouble(value), Currency()};
    }

    // Totals: the growth is the final value less what was invested.
    res.invested = invested;
    res.finalValue = Currency::fromDouble(value);
    // Because the value loses inflation each period, growth can be negative. Example 4 (30,000.00
    // at 0% with 5% inflation) ends below what was invested.
    res.growth = res.finalValue - invested;
    res.table[static_cast<std::size_t>(res.totalsRow)] = {
        Currency(), Currency::fromInt(std::max(N, 1)), res.invested, res.growth, res.finalValue, Currency()};

    // The value at the end of each year, for the graph.
    int year = 0;
    for (int k = 1; k <= N; ++k) {
        // Only periods that end a year count; for Annually (n of 1), every period does.
        if (k % n != 0)
            continue;
        ++year;
        auto& row = res.table[static_cast<std::size_t>(year)];
        // Row year receives the value of the period that closes that year: Quarterly, period 4
        // fills row 1 column 5 and period 8 fills row 2. Since year never exceeds k, the rows
        // written are already filled period rows, and their columns 2 to 4 stay untouched.
        row[5] = res.table[static_cast<std::size_t>(k)][4];
        row[1] = Currency::fromInt(year);
    }
    return res;
}

std::string comparisonLabel(int row)
{
    // A negative row puts "-" in the sign place, so -3 gives "Row -3". std::abs keeps the digits
    // unsigned.
    return std::string("Row ") + (row < 0 ? "-" : " ") + std::to_string(std::abs(row));
}

std::string comparisonReportLine(const SavingsInput& in, const SavingsResult& result, const NumberSymbols& symbols)
{
    // A result never calculated gives an empty string, so appending it to a report adds nothing.
    if (!holdsTotals(result))
        return {};
    const auto& totals = result.table.at(static_cast<std::size_t>(result.totalsRow));
    auto rate = [&](const Currency& percent) { return RightJustify(money(percent, "##.00", symbols), 7) + "%"; };
    // Fields are right-justified to fixed widths (3, 12, 12, three rates of 7 plus "%", 13 and 14)
    // so successive comparisons line up. totals[1] is the period count, totals[2] the total
    // invested and totals[4] the final value.
    return RightJustify(money(totals[1], "##", symbols), 3) + RightJustify(money(in.lumpSum, "###,,###.00", symbols), 12)
           + RightJustify(money(in.contribution, "###,,###.00", symbols), 12) + rate(in.rate) + rate(in.increase)
           + rate(in.inflation) + RightJustify(money(totals[2], "####,,##0.00", symbols), 13)
           + RightJustify(money(totals[4], "####,,##0.00", symbols), 14) + "\r\n " + std::string(77, '_')
           + "\r\n\r\n";
}

SavingsGridRows planningGrid(const SavingsResult& result, Contribution frequency, const std::string& currencySymbol,
                             const NumberSymbols& symbols)
{
    constexpr int Cols = 4;
    SavingsGridRows grid;
    switch (frequency) {
    case Contribution::Annually:
        grid.column0Heading = " Year  Number";
        // Row counts allow for the periods, a blank row and the totals. Annually over 25 years
        // gives max(25, 29) = 29 grid rows against a totals row of 26.
        grid.rows = std::max(25, result.years + 4);
        break;
    case Contribution::Quarterly:
        grid.column0Heading = "Quarter Number";
        grid.rows = 4 * result.years + 4;
        break;
    case Contribution::Monthly:
        grid.column0Heading = " Month Number";
        grid.rows = 12 * result.years + 4;
        break;
    }
    grid.column1Heading = std::string("          Invested         ") + listText(frequency);
    // The second test makes sure rows 1..max(periods, 1) exist before the loop below reads them.
    if (!holdsTotals(result) || result.table.size() <= static_cast<std::size_t>(std::max(result.periods, 1))) {
        // No table to show: the grid stays empty.
        grid.rows = 25;
        grid.cells.assign(static_cast<std::size_t>(grid.rows - 1) * Cols, std::string());
        return grid;
    }
    // The max keeps the totals row inside the grid even when frequency is not the one the result
    // was computed with. A Monthly 10-year result (totals row 121) shown as Annually would
    // otherwise get only 25 rows.
    grid.rows = std::max(grid.rows, result.totalsRow + 1);
    // The heading row is not stored in cells, hence rows - 1 rows of four cells.
    grid.cells.assign(static_cast<std::size_t>(grid.rows - 1) * Cols, std::string());
    auto cell = [&](int row, int col) -> std::string& {
        // Rows are 1-based, so row r, column c is cells[(r - 1) * 4 + c].
        return grid.cells[static_cast<std::size_t>((row - 1) * Cols + col)];
    };
    // A zero term still shows period 1, since calculateSavings fills row 1 regardless.
    const int shownPeriods = std::max(result.periods, 1);
    for (int k = 1; k <= shownPeriods; ++k) {
        const auto& row = result.table[static_cast<std::size_t>(k)];
        cell(k, 0) = std::to_string(k);
        // Grid columns 1 to 3 take table columns 2 to 4 (invested, interest and value). Table
        // column 5, the year-end value, is not shown.
        for (int c = 1; c <= 3; ++c)
            cell(k, c) = money(row[static_cast<std::size_t>(c + 1)], "####,,###.00", symbols);
    }
    cell(result.totalsRow, 0) = "Total:";
    // Only the totals carry the currency symbol; period rows are plain numbers.
    cell(result.totalsRow, 1) = currencySymbol + money(result.invested, "####,,##0.00", symbols);
    cell(result.totalsRow, 2) = currencySymbol + money(result.growth, "####,,##0.00", symbols);
    cell(result.totalsRow, 3) = currencySymbol + money(result.finalValue, "####,,##0.00", symbols);
    return grid;
}

std::vector<std::string> comparisonCells(const SavingsInput& in, const SavingsResult& result,
                                         const NumberSymbols& symbols)
{
    // These are the same fields as comparisonReportLine, but unpadded, one per grid cell.
    if (!holdsTotals(result))
        return {};
    const auto& totals = result.table.at(static_cast<std::size_t>(result.totalsRow));
    auto rate = [&](const Currency& percent) { return money(percent, "##.00", symbols) + "%"; };
    return {money(totals[1], "###", symbols),
            money(in.lumpSum, "###,,###.00", symbols),
            money(in.contribution, "###,,###.00", symbols),
            rate(in.rate),
            rate(in.increase),
            rate(in.inflation),
            money(totals[2], "#####,,##0.00", symbols),
            money(totals[4], "#####,,##0.00", symbols)};
}

SavingsInput savingsInput(const AppState& st)
{
    // Missing slots read as a default Currency rather than out of range. Slots 0 and 3 are not
    // read.
    auto slot = [&](std::size_t i) { return i < st.InputValues.size() ? st.InputValues[i] : Currency(); };
    SavingsInput in;
    in.lumpSum = slot(1);
    in.contribution = slot(2);
    in.rate = slot(4);
    in.increase = slot(5);
    in.inflation = slot(6);
    in.term = slot(7);
    // The frequency is not a slot; it comes from the list choice kept in SavingsState.
    in.frequency = st.tool<SavingsState>().Frequency;
    return in;
}

void loadSavingsDefaults(AppState& st)
{
    // There are nine slots, with contribution 1,200, rate 20 and term 25. Lump sum, increase and
    // inflation keep a default Currency.
    st.InputValues.assign(9, Currency());
    st.InputValues[2] = Currency::fromInt(1200);
    st.InputValues[4] = Currency::fromInt(20);
    st.InputValues[7] = Currency::fromInt(25);
    // YearTable gets all 511 rows, so any period count calculateSavings accepts fits.
    st.YearTable.assign(SavingsTableRows, {});
    st.GraphData.assign(42, {});
    st.GraphLabels.assign(25, {});
    st.ReportLines = {};
    // A fresh state in the mode the window opened in.
    SavingsState fresh;
    // Mode is copied into the fresh state before the move-assignment replaces the rest: frequency
    // back to Annually, no comparisons, no kept result.
    fresh.Mode = st.tool<SavingsState>().Mode;
    st.tool<SavingsState>() = std::move(fresh);
    st.ResultsReady = 0;
    st.EditFlag = 0;
}

void keepSavingsResults(AppState& st, const SavingsInput& in, SavingsResult result)
{
    SavingsState& sv = st.tool<SavingsState>();
    // YearTable only grows here. Rows past the new totals row keep what they held.
    if (st.YearTable.size() < result.table.size())
        st.YearTable.resize(result.table.size());
    // Rows beyond the new totals row keep what they held; they are not read.
    if (!result.table.empty())
        std::copy(result.table.begin() + 1, result.table.end(), st.YearTable.begin() + 1);
    sv.TablePeriods = result.periods;
    if (st.tool<SavingsState>().Mode == ComparisonsMode) {
        // Each comparison takes the next index, starting at 1. GraphData and GraphLabels grow so
        // that index c exists.
        const int c = ++sv.ComparisonCount;
        if (st.GraphData.size() <= static_cast<std::size_t>(c))
            st.GraphData.resize(static_cast<std::size_t>(c) + 1);
        if (st.GraphLabels.size() <= static_cast<std::size_t>(c))
            st.GraphLabels.resize(static_cast<std::size_t>(c) + 1);
        // Only column 5 of the comparison's graph row is set: its final value.
        st.GraphData[static_cast<std::size_t>(c)][5] = result.finalValue;
        st.GraphLabels[static_cast<std::size_t>(c)][0] = comparisonLabel(c);
        // Comparisons 1 to 15 append to ReportLines[1] and later ones to ReportLines[2].
        st.ReportLines[c <= 15 ? 1 : 2] += comparisonReportLine(in, result, st.Symbols);
        st.ResultsReady = c;
        st.GraphTitle = "Savings Comparisons";
    } else {
        // Periods are years times the periods a year, so this is whole years: 120 Monthly periods
        // give 10.
        st.ResultsReady = result.periods / periodsPerYear(in.frequency);
        st.GraphTitle = "Investment value at end of each Year";
    }
    // result is moved only here, after the table copy and comparisonReportLine have read it.
    // Moving it earlier would leave them an emptied table.
    sv.Results = SavingsRun{in, std::move(result)};
}

void releaseSavingsResults(AppState& st)
{
    st.ReportLines = {};
    st.InputValues.clear();
    st.GraphData.clear();
    st.YearTable.clear();
    // Only the kept result leaves the tool state; its Mode, Frequency and ComparisonCount stay.
    st.tool<SavingsState>().Results.reset();
}

std::string savingsQuickHelp(SavingsMode mode, const std::string& symbol)
{
    const std::string nl = "\r\n";
    // breaks(n) gives n CR LF pairs; the counts set the blank lines between entries.
    auto breaks = [&](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += nl;
        return text;
    };
    std::string text = "  Example 1                 Example 2                 Example 3                 Example 4     "
                       "            Example 5"
                       + breaks(3);
    const char* const values[] = {
        "             .00                   1,000.00                             .00                  30,000.00      "
        "          30,000.00",
        "    1,000.00                            .00                     1.000.00                             .00    "
        "                      .00",
        "     Annually                     Annually                      Annually                    Annually        "
        "         Annually",
        "            20%                           20%                             20%                            .00% "
        "                     .00%",
        "           .00%                          .00%                           5.00%                            .00% "
        "                    .00%",
        "           .00%                          .00%                            .00%                           5.00% "
        "                 -5.00%",
        "            25                              25                                 25                           "
        "     25                        25",
    };
    // Each example row is followed by four line breaks, and the last by two, before the
    // paragraphs.
    for (int i = 0; i < 7; ++i)
        text += std::string(values[i]) + breaks(i < 6 ? 4 : 2);
    const std::string paragraphs[] = {
        "Click green box to change, start typing in numbers, deletes previous ones. For results click Calculate.  "
        "Press F1 key for more detailed information.",
        "Example 1: Shows the future value of " + symbol
            + "1,000.00 invested each year for 25 years at a 20% Interest/Growth Rate compounded annually.",
        "Example 2: Shows the future value of a lump sum of " + symbol
            + "1,000.00 invested for 25 years at a 20% Interest/Growth Rate compounded annually.",
        "Example 3: Shows the future value of " + symbol
            + "1,000.00 invested the first year and increased by a 5% annual Rate in each year, for 25 years at 20% "
              "Interest/Growth Rate compounded annually.",
        "Example 4: Shows the future value of " + symbol
            + "30,000.00 at a 5% annnual inflation Rate for 25 years. What its purchasing power would be in the future.",
        "Example 5: Shows what the future value of " + symbol
            + "30,000.00 at 5% annual inflation Rate for 25 years would have to be worth to have the same purchasing "
              "power as today. Minus used only in this calculation.",
        "For Investments made on a more frequent basis than each year. click down arrow beside 'Frequency of each "
        "contribution period' for monthly or quarterly. Be sure to change the figures in 'Amount invested at each "
        "contribution period' also.",
        "Compounding takes place at the frequency chosen: Annually, once a year. Quarterly, 4 times a year. Monthly, "
        "12 times a year. All percentage rates used in monthly and quarterly calculations are adjusted for the annual "
        "percentage rate.",
    };
    for (const auto& paragraph : paragraphs)
        text += paragraph + breaks(2);
    // Comparisons mode replaces the multi-step advice with 14 blank lines. Both modes then end
    // with 8 more breaks and "End" after 50 spaces.
    if (mode == ComparisonsMode) {
        text += breaks(14);
    } else {
        text += "As the program is very flexible you can tailor it to meet any situation such as varying the amounts "
                "invested or interest/growth Rates each year."
                + breaks(2);
        text += "For more complex calculations use several steps. For instance if you plan on investing " + symbol
                + "1,000.00 each year for 5 years and then adding a lump sum of " + symbol
                + "10,000.00 the sixth year for a total period of 25 years." + breaks(2);
        text += "First find Total Current Value for 5 years, add this to the " + symbol
                + "10,000.00, enter this figure in ' Amount of Lump Sum Invested at Start' and calculate for the "
                  "remaining 20 years."
                + breaks(2);
        text += "Another situation may be investing varying amounts each year over 25 years. Enter as a lump sum each "
                "year and calculate for the remaining years (25, 24, ...1)."
                + breaks(3);
    }
    return text + breaks(8) + std::string(50, ' ') + "End";
}

} // namespace fiscalia
