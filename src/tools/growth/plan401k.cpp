/*
 * Projects a 401(k) plan year by year and maps it to the window's grid, Quick Help and the
 * program-wide tables. calculate401K fills a table with the opening balance in row 0, one row per
 * year and a totals row; for a term over the limit it returns only a message. plan401KGrid lays
 * that table out, and shows an empty grid for a refused result. plan401KInput reads the eight
 * slots, load401KDefaults sets the window up, keep401KResults copies a result into YearTable and
 * Plan401KState, and release401KResults clears them.
 */
#include "tools/growth/plan401k.h"

#include "core/app_state.h"
#include "core/calc_error.h"
#include "tools/growth/growth_state.h"

#include <algorithm>

namespace fiscalia {

Plan401KResult calculate401K(const Plan401KInput& in)
{
    Plan401KResult res;
    res.years = toInt16(in.years.toDouble());
    if (res.years > Plan401KYearLimit) {
        // A term over the limit returns at once with the message, an empty table and totalsRow 0,
        // which plan401KGrid treats as nothing to show.
        res.message = Message::FiftyYearLimit; // "Wrong entry, 50 Years limit."
        return res;
    }
    // Negative years are an error rather than a message; the limit is tested first.
    if (res.years < 0)
        throw CalcError("negative term");
    // Rates are plain annual fractions. A year is one period, so no periodic conversion is made.
    const double own = in.ownRate.toDouble() / 100.0;
    const double company = in.companyRate.toDouble() / 100.0;
    const double raise = in.raise.toDouble() / 100.0;
    res.returnRate = static_cast<float>(in.returnRate.toDouble() / 100.0);
    const double inflation = in.inflation.toDouble() / 100.0;
    // Interest uses the float value of the return rate, widened back to double.
    auto interestOf = [rate = static_cast<double>(res.returnRate)](double base) { return Currency::fromDouble(base * rate); };

    const int Y = res.years;
    res.totalsRow = Y >= 2 ? Y + 1 : 2;
    res.table.assign(static_cast<std::size_t>(res.totalsRow) + 1, {});
    // Row 0 column 4 keeps the opening balance, for the grid's first row and for the copy into
    // YearTable.
    res.table[0][4] = in.balance;

    // Year 1: the first contribution, unrounded, joins the opening balance.
    double salary = in.salary.toDouble();
    const double first = salary * (own + company);
    double base = first + in.balance.toDouble();
    Currency interest = interestOf(base);
    // Example: salary 50,000.00 with own 5% and company 4% gives 4,500.00. With a 10,000.00
    // balance, a 10% return and no inflation, that is base 14,500.00, interest 1,450.00 and value
    // 15,950.00.
    double value = base + interest.toDouble();
    value -= value * inflation;
    // invested counts the opening balance once, plus the unrounded first contribution; later years
    // add the rounded ones.
    double invested = in.balance.toDouble() + first;
    Currency contribution = Currency::fromDouble(first);
    res.table[1] = {Currency::fromDouble(salary), Currency::fromInt(1), contribution, interest,
                    Currency::fromDouble(value), Currency()};

    // Later years: salary and contribution rise by the raise.
    for (int k = 2; k <= Y; ++k) {
        salary += salary * raise;
        // Salary stays unrounded, while the contribution grows from its rounded figure. In the
        // example, a 4% raise gives year 2 a salary of 52,000.00, a contribution of 4,680.00, base
        // 20,630.00 and interest 2,063.00.
        contribution = Currency::fromDouble(contribution.toDouble() + contribution.toDouble() * raise);
        base = contribution.toDouble() + value;
        interest = interestOf(base);
        value = base + interest.toDouble();
        value -= value * inflation;
        invested += contribution.toDouble();
        res.table[static_cast<std::size_t>(k)] = {Currency::fromDouble(salary), Currency::fromInt(k), contribution,
                                                  interest, Currency::fromDouble(value), Currency()};
    }

    res.invested = Currency::fromDouble(invested);
    res.finalValue = Currency::fromDouble(value);
    res.growth = res.finalValue - res.invested;
    // Totals column 1 holds max(Y, 1); column 0 (salary) stays empty.
    res.table[static_cast<std::size_t>(res.totalsRow)] = {
        Currency(), Currency::fromInt(std::max(Y, 1)), res.invested, res.growth, res.finalValue, Currency()};
    return res;
}

Plan401KGrid plan401KGrid(const Plan401KResult& res, const std::string& currencySymbol, const NumberSymbols& symbols)
{
    constexpr int Cols = 5;
    Plan401KGrid grid;
    // A refused calculation (its message is all the window shows) has no
    // rows: the grid stays as the window opens, empty.
    const std::size_t needed = static_cast<std::size_t>(std::max(res.totalsRow, 2)) + 1;
    // needed covers rows 0..totalsRow, at least three, so every year row read below exists.
    if (res.message != Message::None || res.years < 0 || res.table.size() < needed) {
        grid.rows = 25;
        grid.cells.assign(static_cast<std::size_t>(grid.rows - 1) * Cols, std::string());
        return grid;
    }
    // An opening balance of 1.00 or less gets no row of its own. Above that, row 1 shows it in the
    // value column and the years start at row 2.
    const bool opening = res.table[0][4] > Currency::fromInt(1);
    const int years = std::max(res.years, 1);
    const int first = opening ? 2 : 1;
    const int totalRow = first + years + 1; // one empty row after the last year
    // Example: an opening balance and 25 years put the years in rows 2 to 26, a blank row at 27
    // and the totals in row 28, with max(25, 30, 29) = 30 grid rows.
    grid.rows = std::max({25, res.years + 5, totalRow + 1});
    grid.cells.assign(static_cast<std::size_t>(grid.rows - 1) * Cols, std::string());
    auto cell = [&](int row, int col) -> std::string& {
        return grid.cells[static_cast<std::size_t>((row - 1) * Cols + col)];
    };
    auto money = [&](const Currency& v) { return formatNumber(v, "####,,###.00", symbols); };
    if (opening)
        cell(1, 4) = money(res.table[0][4]);
    for (int k = 1; k <= years; ++k) {
        const auto& row = res.table[static_cast<std::size_t>(k)];
        const int r = first + k - 1;
        cell(r, 0) = std::to_string(k);
        // Grid column 1 is the salary (table column 0). The table's year column is replaced by the
        // plain number k.
        cell(r, 1) = money(row[0]);
        cell(r, 2) = money(row[2]);
        cell(r, 3) = money(row[3]);
        cell(r, 4) = money(row[4]);
    }
    auto total = [&](const Currency& v) { return currencySymbol + formatNumber(v, "####,,##0.00", symbols); };
    // The totals row leaves the salary column empty.
    cell(totalRow, 0) = "Total:";
    cell(totalRow, 2) = total(res.invested);
    cell(totalRow, 3) = total(res.growth);
    cell(totalRow, 4) = total(res.finalValue);
    return grid;
}

std::string plan401KQuickHelp()
{
    const std::string nl = "\r\n";
    auto breaks = [&](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += nl;
        return text;
    };
    return " For results click Calculate. Click any green box and type in your figures." + breaks(2)
           + " If you have already have a plan, type the current balance. If none type 0." + breaks(3)
           + " Type in your current annual salary." + breaks(4) + " Type in your annual contribution rate."
           + breaks(4) + " Your company contribution rate. If none type 0." + breaks(4)
           + " Type in the estimated percentage of annual salary increase." + breaks(4)
           + " Type in the estimated annual income/growth rate of your plan." + breaks(3)
           + " Leave at 0 unless you want to see the purchasing power in today's dollars." + nl
           + " Type in inflation rate. Current Value each year will be reduced at this rate." + breaks(3)
           + " Type in the estimated number of years to retirement." + breaks(4) + std::string(50, ' ') + "End";
}

Plan401KInput plan401KInput(const AppState& st)
{
    auto slot = [&](std::size_t i) { return i < st.InputValues.size() ? st.InputValues[i] : Currency(); };
    // Slots 1 to 8 go into Plan401KInput in member order; missing slots read as a default
    // Currency.
    return {slot(1), slot(2), slot(3), slot(4), slot(5), slot(6), slot(7), slot(8)};
}

void load401KDefaults(AppState& st)
{
    // Slot 7 is the only one of slots 1 to 8 left at its default here.
    st.InputValues.assign(9, Currency());
    st.InputValues[1] = Currency::fromInt(10000);
    st.InputValues[2] = Currency::fromInt(50000);
    st.InputValues[3] = Currency::fromInt(5);
    st.InputValues[4] = Currency::fromInt(4);
    st.InputValues[5] = Currency::fromInt(4);
    st.InputValues[6] = Currency::fromInt(10);
    st.InputValues[8] = Currency::fromInt(25);
    st.YearTable.assign(Plan401KTableRows, {});
    st.ReportLines = {};
    // The tool state is replaced whole, dropping any kept result.
    st.tool<Plan401KState>() = Plan401KState{};
    st.ResultsReady = 0;
    st.EditFlag = 0;
}

void keep401KResults(AppState& st, const Plan401KInput& in, Plan401KResult result)
{
    if (st.YearTable.size() < result.table.size())
        st.YearTable.resize(result.table.size());
    // Unlike the savings copy, row 0 is copied too, so YearTable row 0 carries the opening
    // balance. YearTable never shrinks, and rows past the new table keep their old contents.
    std::copy(result.table.begin(), result.table.end(), st.YearTable.begin());
    st.ResultsReady = result.years;
    st.GraphTitle = "Investment value at end of each Year";
    // result is moved last, after its table has been copied.
    st.tool<Plan401KState>().Results = Plan401KRun{in, std::move(result)};
}

void release401KResults(AppState& st)
{
    st.ReportLines = {};
    st.InputValues.clear();
    st.YearTable.clear();
    st.tool<Plan401KState>().Results.reset();
}

} // namespace fiscalia
