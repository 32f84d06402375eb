/*
 * Prints the retirement income and the capital-required calculations as paged reports. Each report
 * writes its own summary of the inputs, then passes the run's yearly table to yearTable. yearTable
 * sets the repeated headings and the page-break layout, prints one body row a year, and ends with
 * a totals line. A run whose result carries a message gives a report with nothing after the
 * header.
 */
#include "tools/retirement/retirement_reports.h"

#include <cmath>
#include <cstdlib>
#include <functional>

namespace fiscalia {

namespace {

// The rule under the table headings and above the totals; it is also part of the headings repeated
// on each page.
const std::string Underscores(72, '_');

// Where each of a table's three amounts stands: its column and its width.
struct AmountColumns {
    // Widths of the three amount fields, in print order; their left columns are fixed at 17, 39
    // and 61.
    int widths[3];
};

// A year row's figure (column 0 to 2 of the amounts), as shown.
using YearFigure = std::function<std::string(int year, int column)>;

// The yearly table of both reports: headings, one line a year with its own
// page break (three empty lines and the headings on the next page, the
// counter restarting at 6), and the totals. The year rows print `figure`,
// or without it the table's amounts.
void yearTable(Printout& p, const std::string& headings, const YearTableRows& table, int years, int counter,
               const AmountColumns& columns, const RetirementReportSettings& s, const YearFigure& figure = {})
{
    // Two empty lines, the headings, the rule and an empty line open the table before the printout
    // is told to repeat the headings and the rule on later pages.
    p.line();
    p.line();
    p.fields({{2, headings}});
    p.fields({{2, Underscores}});
    p.line();
    p.setHeadings({headings, Underscores});
    p.setBreakLayout(3, 6);
    // counter is how many lines the caller's summary has already used on the first page.
    p.setCounter(counter);
    static constexpr int At[] = {17, 39, 61};
    // Rows stop at the years asked for or at the end of the table, whichever comes first; row 0 is
    // never printed.
    for (int y = 1; y <= years && static_cast<std::size_t>(y) < table.size(); ++y) {
        const auto& row = table[static_cast<std::size_t>(y)];
        auto amount = [&](int k) {
            const std::string text =
                figure ? figure(y, k) : formatNumber(row[static_cast<std::size_t>(k + 2)], "####,,###.00", s.symbols);
            return Field{At[k], RightJustify(text, columns.widths[k])};
        };
        // Only the first line that placeFields returns is printed for a year.
        p.bodyRow(placeFields({{2, RightJustify(formatNumber(y, "###", s.symbols), 3)}, amount(0), amount(1), amount(2)})
                      .front());
    }
    const std::size_t totalsRow = static_cast<std::size_t>(years) + 1;
    // A table too short to hold row years + 1 prints zero totals.
    const auto totals = totalsRow < table.size() ? table[totalsRow] : std::array<Currency, 6>{};
    auto total = [&](int k) {
        // Only the totals carry the currency symbol; the year rows print bare figures.
        return Field{At[k], RightJustify(s.currencySymbol + formatNumber(totals[static_cast<std::size_t>(k + 2)],
                                                                         "####,,###.00", s.symbols),
                                         columns.widths[k])};
    };
    p.fields({{2, Underscores}});
    p.line();
    p.fields({{2, "Total:"}, total(0), total(1), total(2)});
}

std::string percent(const Currency& value, int width, const NumberSymbols& symbols)
{
    // The stored per cent is divided by 100 before the "%" pattern is applied.
    return RightJustify(formatNumber(value.toDouble() / 100.0, "###.00%", symbols), width);
}

} // namespace

Report retirementReport(const RetirementReportSettings& s, const RetirementRun& run, const std::string& yearsText)
{
    const RetirementInput& in = run.input;
    Printout p(s.header, s.printFontChoice, s.pageLines);
    if (run.result.message != Message::None)
        return p.endReport(); // a refused calculation has no table to print
    p.fields({{27, "Retirement Income Calculation"}});
    p.line();
    p.line();
    p.fields({{2, "Current Value of your Investments on Retirement"},
              {51, RightJustify(s.currencySymbol + formatNumber(in.capital, "####,,###.00", s.symbols), 14)}});
    p.line();
    p.fields({{2, "Annual Interest/Growth Rate (%)"}, {52, percent(in.rate, 14, s.symbols)}});
    p.line();
    // The first page's line count that yearTable hands to the printout; the fixed-amount branch
    // sets it to 16 instead.
    int counter = 18;
    int years = 0;
    if (in.option == Withdrawal::Percentage) {
        p.fields({{2, "Annual Income Withdrawn as a (%) of Current Value"}, {52, percent(in.drawn, 14, s.symbols)}});
        p.line();
        p.fields({{2, "Time in Years"}, {51, RightJustify(formatNumber(in.term, "###", s.symbols), 14)}});
        // With a percentage drawn, the number of rows is the term in years, rounded to the nearest
        // whole number.
        years = static_cast<int>(std::lround(in.term.toDouble()));
    } else {
        p.fields({{2, "Monthly Amount of Cash Withdrawn"},
                  {51, RightJustify(s.currencySymbol + formatNumber(in.drawn, "####,,###.00", s.symbols), 14)}});
        p.line();
        // Width 15 from column 51 ends at column 66, the same as the width-14 per-cent field that
        // starts at 52.
        p.fields({{2, "Increase Annual Amount Withdrawn by %"}, {51, percent(in.term, 15, s.symbols)}});
        counter = 16;
        // With a fixed amount, the years come from the window's years text; std::atoi gives 0 for
        // text without leading digits, and then no year rows print.
        years = std::atoi(yearsText.c_str());
    }
    yearTable(p, "Year         Interest/Growth          Annual Income        Current Value", run.result.table, years,
              counter, {{13, 14, 13}}, s);
    return p.endReport();
}

Report capitalReport(const RetirementReportSettings& s, const CapitalRun& run)
{
    const CapitalInput& in = run.input;
    // The goal picks the title and the first caption; the table layout is the same for both.
    const bool income = in.goal == CapitalGoal::Income;
    Printout p(s.header, s.printFontChoice, s.pageLines);
    if (run.result.message != Message::None)
        return p.endReport(); // a refused calculation has no table to print
    p.fields({{22, income ? "Amount of Annual Income Required" : "Amount of Annual Investment Required"}});
    p.line();
    p.line();
    p.fields({{2, income ? "Amount of Income required on Retirement." : "Amount of Capital required on Retirement."},
              {52, RightJustify(s.currencySymbol + formatNumber(in.amount, "##,,###.00", s.symbols), 14)}});
    p.line();
    p.fields({{2, "Annual Interest/Growth Rate(%)."}, {53, percent(in.rate, 14, s.symbols)}});
    p.line();
    p.fields({{2, "At the end of how many Years."}, {52, RightJustify(formatNumber(in.years, "###", s.symbols), 14)}});
    // Year rows print the capital grid's formatted cells instead of the table's amounts, with the
    // grid built once and captured by the lambda; the totals still come from the table.
    yearTable(p, "Year        Annual Investment      Interest/Growth         Current Value", run.result.table,
              static_cast<int>(std::lround(in.years.toDouble())), 16, {{14, 13, 13}}, s,
              [grid = capitalGrid(run.result, s.currencySymbol, s.symbols)](int year, int column) {
                  // The grid's figures, worked out from the values as computed.
                  const auto cell = static_cast<std::size_t>((year - 1) * 4 + column + 1);
                  // Grid rows hold four cells with the year first, so amount column k of year y is
                  // cell (y - 1) * 4 + k + 1; year 2, column 0 is cell 5. A cell past the end of
                  // the grid prints as empty.
                  return cell < grid.cells.size() ? grid.cells[cell] : std::string();
              });
    return p.endReport();
}

} // namespace fiscalia
