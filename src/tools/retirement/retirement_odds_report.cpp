/*
 * Turns a finished odds run into text: the three result labels, the grid cells of each year, and a
 * paged printed report. oddsReport reuses oddsLabels for its result rows and oddsGridCells for its
 * year rows, so the printout shows the same figures as the window. The summary amounts carry the
 * currency symbol; the grid and year rows do not.
 */
#include "tools/retirement/retirement_odds_report.h"

#include "tools/retirement/retirement_odds.h"

namespace fiscalia {

namespace {

// Amounts with the currency symbol in front and two decimals, used for the capital, the first
// withdrawal and the median end value.
std::string money(double value, const OddsFormat& f)
{
    return f.currencySymbol + formatNumber(value, "###,,###.00", f.symbols);
}

// The value must already be in per cent; it gets one decimal and a trailing per-cent sign.
std::string percent(double value, const OddsFormat& f)
{
    return formatNumber(value, "##0.0", f.symbols) + "%";
}

} // namespace

OddsLabels oddsLabels(const OddsResult& result, const OddsFormat& format)
{
    // Filled in the order of OddsLabels: the chance, the median end value, then the count of
    // trials that ran out, grouped by thousands.
    return {percent(result.chance, format), money(result.medianEnd, format),
            formatNumber(result.ranOut, "#,##0", format.symbols)};
}

std::vector<std::string> oddsGridCells(const OddsResult& result, const OddsFormat& format)
{
    // Grid amounts carry no currency symbol, unlike the labels.
    constexpr const char* Money = "####,,###.00";
    const NumberSymbols& sym = format.symbols;
    std::vector<std::string> cells;
    cells.reserve(result.years.size() * OddsHeadings.size());
    int year = 0;
    for (const OddsYear& row : result.years) {
        // Six cells a year, in the order of OddsHeadings; the year is counted here from 1, as
        // OddsYear holds no year of its own.
        cells.push_back(formatNumber(++year, "###", sym));
        for (const double value : {row.withdrawal, row.p10, row.median, row.p90})
            cells.push_back(formatNumber(value, Money, sym));
        // The share still lasting has no per-cent sign here; its heading carries one.
        cells.push_back(formatNumber(row.stillLasting, "##0.0", sym));
    }
    return cells;
}

Report oddsReport(const OddsReportInput& rep)
{
    // Both pointers must be set before the call; they are dereferenced without a check.
    const OddsInput& in = *rep.input;
    const OddsResult& res = *rep.result;
    const OddsFormat& f = rep.format;
    const OddsLabels labels = oddsLabels(res, f);

    Printout p(rep.header, rep.printFontChoice, rep.pageLines);
    // The count of lines printed before the year rows, handed to setCounter so the printout knows
    // how full the first page already is; each put adds one.
    int lines = 2; // the header and the empty line after it
    auto put = [&](std::initializer_list<Field> fields) {
        p.fields(fields);
        ++lines;
    };
    // Captions start at column 2 and values are right-justified to 18 characters from column 44,
    // so every value ends in the same column.
    auto row = [&](const char* caption, const std::string& value) { put({{2, caption}, {44, RightJustify(value, 18)}}); };
    put({{30, " Retirement Odds"}});
    put({{2, ReportRule}});
    put({});
    row("Capital at retirement.", money(in.capital, f));
    row("Withdrawal in the first year.", money(in.firstWithdrawal, f));
    row("Withdrawals rise each year by (%).", formatNumber(in.risePercent, "##0.00", f.symbols) + "%");
    row("Expected annual return (%).", formatNumber(in.meanPercent, "##0.00", f.symbols) + "%");
    row("Volatility of the annual return (%).", formatNumber(in.volatilityPercent, "##0.00", f.symbols) + "%");
    row("Number of years.", formatNumber(in.years, "###", f.symbols));
    row("Number of trials.", formatNumber(in.trials, "#,##0", f.symbols));
    // The seed is printed whole with std::to_string, with no grouping separators.
    row("Seed.", std::to_string(in.seed));
    put({{2, ReportRule}});
    row("Chance the money lasts.", labels.chance);
    row("Median value at the end.", labels.medianEnd);
    row("Trials that ran out.", labels.ranOut);

    // The years, their headings repeated on every page.
    const std::string heading1 = placeFields({{2, "Year"},
                                              {6, RightJustify("Withdrawal", 12)},
                                              {19, RightJustify("10th", 14)},
                                              {34, RightJustify("Median", 13)},
                                              {48, RightJustify("90th", 14)},
                                              {63, RightJustify("Still lasting", 14)}})
                                     .back()
                                     .substr(1);
    // The second heading line only fills the columns whose heading needs a second word: under
    // 10th, 90th and Still lasting.
    const std::string heading2 =
        placeFields({{19, RightJustify("percentile", 14)}, {48, RightJustify("percentile", 14)}, {63, RightJustify("(%)", 14)}})
            .back()
            .substr(1);
    put({{2, ReportRule}});
    put({});
    put({{2, heading1}});
    put({{2, heading2}});
    put({});
    // From here on, each page break repeats the rule and both heading lines.
    p.setHeadings({ReportRule, heading1, heading2});
    p.setCounter(lines);
    const std::vector<std::string> cells = oddsGridCells(res, f);
    // cells holds six entries a year, so row r starts at r * 6.
    for (std::size_t r = 0; r < res.years.size(); ++r) {
        const std::string* c = &cells[r * OddsHeadings.size()];
        const auto placed = placeFields({{2, RightJustify(c[0], 4)},
                                         {6, RightJustify(c[1], 12)},
                                         {19, RightJustify(c[2], 14)},
                                         {34, RightJustify(c[3], 13)},
                                         {48, RightJustify(c[4], 14)},
                                         {63, RightJustify(c[5], 14)}});
        // Every placed line but the last is printed as a plain line; only the last goes through
        // bodyRow.
        for (std::size_t i = 0; i + 1 < placed.size(); ++i)
            p.line(placed[i]);
        p.bodyRow(placed.back());
    }
    return p.endReport();
}

} // namespace fiscalia
