/*
 * Builds two paged text printouts from the fund database: the current value of every fund, and the
 * transaction records of one fund or of all of them. Both functions first check the fund count
 * against the table sizes. They then place fields at fixed column positions through Printout and
 * keep its line counter by hand, so countLines can break the page once a block has filled it.
 * Figures are formatted with the settings' number symbols and right-justified to fixed widths. The
 * current value printout reads FundValueTable as the value computation last left it, while the
 * records printout draws its records and totals from recordsOfFund and fundSums.
 */
#include "tools/investments/fund_reports.h"

#include "core/calc_error.h"
#include "tools/investments/fund_database.h"
#include "tools/investments/fund_values.h"

#include <cstdint>
#include <vector>

namespace fiscalia {

namespace {

// A blank and then 78 underscores, drawn under the column headings and above each block of totals.
const std::string Rule = " " + std::string(78, '_');

std::size_t at(int slot) { return static_cast<std::size_t>(slot); }

// Adds a block's lines to the line counter and breaks the page when it is
// full. Both printouts start the next page with two empty lines and the
// counter at 3, without headings.
void countLines(Printout& p, int lines)
{
    // The block is printed before it is counted, so it may run past the page length by its own
    // lines. For example, with pageLines 53 a counter of 50 plus a four-line block gives 54, which
    // is at least 53, so the page breaks.
    p.setCounter(p.counter() + lines);
    if (p.counter() >= p.pageLines())
        p.breakPage();
}

void checkFundCount(const FundState& db)
{
    // Both printouts index FundList and FundValueTable up to slot 31 (the totals or All Records),
    // so a count outside 0..FundLimit or a table shorter than 32 slots is refused before any of it
    // is read.
    if (db.FundCount < 0 || db.FundCount > FundLimit || db.FundList.size() < at(FundSlots)
        || db.FundValueTable.size() < at(FundSlots))
        throw CalcError("fund count outside the fund list");
}

} // namespace

Report currentValueReport(const FundReportSettings& s, const FundState& db)
{
    checkFundCount(db);
    // number formats the figure alone. money puts the currency symbol in front before justifying,
    // so the symbol counts toward the field width.
    auto number = [&](const Currency& value, const char* pattern, int width) {
        return RightJustify(formatNumber(value, pattern, s.symbols), width);
    };
    auto money = [&](const Currency& value, const char* pattern, int width) {
        return RightJustify(s.currencySymbol + formatNumber(value, pattern, s.symbols), width);
    };

    // The gain % in 7 places and its "%", or "n/a" where there is no gain to measure.
    auto percent = [&](const std::array<Currency, 7>& row, const char* pattern) {
        const std::optional<Currency> gain = rowGainPercent(row);
        // With no base to measure a gain on, NoGainPercent takes the percent's seven places and a
        // blank stands where the "%" would be. Both branches are then eight characters wide, which
        // keeps the column aligned.
        return gain ? number(*gain, pattern, 7) + "%" : RightJustify(NoGainPercent, 7) + " ";
    };

    Printout p(s.header, s.printFontChoice, s.pageLines);
    p.fields({{30, "Current Value of all Funds."}});
    p.line();
    p.fields({{2, "  Name of     Number         Book    Current      Current       Gain/    Gain/"}});
    p.fields({{2, "     Fund     Shares         Cost      Price        Total      Loss " + s.currencySymbol + "   Loss %"}});
    p.line(Rule);
    p.line();
    p.setBreakLayout(1, 3);
    // The first page's heading block is counted as 10 lines. Later pages restart at 3, as
    // countLines describes.
    p.setCounter(10);
    for (int f = 1; f <= db.FundCount; ++f) {
        const auto& row = db.FundValueTable[at(f)];
        // shareOfTotalValue reads the current total column, so the share shows 0 until current
        // values have been computed, or when either value is zero or negative.
        p.fields({{2, db.FundList[at(f)].name + " (" + shareOfTotalValue(db, f).toPlainString() + "%)"}});
        p.line();
        // Columns 0 to 4 of the value row: shares held, book cost, price, current total and gain.
        // The percent comes from column 5 by way of rowGainPercent.
        p.fields({{10, number(row[0], "##,,###.0000", 12)},
                  {23, number(row[1], "####,,###.00", 12)},
                  {38, number(row[2], "###.00", 8)},
                  {47, number(row[3], "###,,###.00", 12)},
                  {60, number(row[4], "##,,###.00", 11)},
                  {72, percent(row, "##.00")}});
        p.line();
        // Each fund counts as four lines toward the page.
        countLines(p, 4);
    }
    // Row 31 holds the totals that computeCurrentValues stores.
    const auto& totals = db.FundValueTable[at(AllRecordsSlot)];
    p.line(Rule);
    p.line();
    p.fields({{2, "Total: " + number(totals[0], "###,,###.0000", 11)},
              {23, money(totals[1], "###,,###.00", 12)},
              {47, money(totals[3], "###,,###.00", 12)},
              {60, money(totals[4], "###,,###.00", 11)},
              {72, percent(totals, "##0.00")}});
    return p.endReport();
}

Report recordsReport(const FundReportSettings& s, const FundState& db, int fund, const std::string& trailer,
                     const std::function<std::string(const Date&)>& shortDate)
{
    checkFundCount(db);
    // Slot 31 (AllRecordsSlot) selects every fund. A value above it, or below 1, throws.
    if (fund < 1 || fund > AllRecordsSlot)
        throw CalcError("fund outside the fund list");
    auto number = [&](const Currency& value, const char* pattern, int width) {
        return RightJustify(formatNumber(value, pattern, s.symbols), width);
    };
    auto money = [&](const Currency& value, const char* pattern, int width) {
        return RightJustify(s.currencySymbol + formatNumber(value, pattern, s.symbols), width);
    };

    Printout p(s.header, s.printFontChoice, s.pageLines);
    p.fields({{32, db.FundList[at(fund)].name}});
    p.line();
    p.line();
    p.fields({{2, "Trans-           Trade    Share   Number     Comm     Div.    Cash        Book"}});
    p.fields({{2, "action            Date    Price   Shares     Fees   Shares    Div.       Value"}});
    p.line(Rule);
    p.line();
    p.setBreakLayout(1, 3);
    p.setCounter(9);

    // The records of one fund and its block end.
    auto fundBlock = [&](int f) {
        for (int r : recordsOfFund(db, f)) {
            const FundRecord& record = db.RecordTable[at(r)];
            p.fields({{2, describeRecordType(record)},
                      {14, shortDate ? shortDate(record.date) : record.date.toIso()},
                      {24, number(record.price, "##,,##0.00", 9)},
                      {33, number(record.shares, "##,,##0.000", 9)},
                      {42, number(record.commission, "##,,##0.00", 9)},
                      {51, number(dividendSharesValue(record), "##,,##0.00", 9)},
                      {60, number(record.cashDividend, "#,,##0.00", 9)},
                      {69, number(record.bookValue, "###,,##0.00", 11)}});
            // Records are counted one at a time, so a page break may fall in the middle of a
            // fund's records.
            countLines(p, 1);
        }
        const FundSums sums = fundSums(db, f);
        p.line(Rule);
        p.line();
        p.fields({{2, "Total:"},
                  {31, number(sums.shares, "###,,###.000", 11)},
                  {42, money(sums.commission, "##,,###.00", 9)},
                  {51, money(sums.dividendSharesValue, "##,,###.00", 9)},
                  {60, money(sums.cashDividends, "##,,###.00", 9)},
                  {69, money(sums.bookValue, "###,,###.00", 11)}});
        p.fields({{2, "Average Cost per Share  ="
                          + money(averageCost(sums.shares, sums.bookValue), "##,,###.0000", 10)}});
        // The block end's rule, blank line, totals and average cost count as four lines.
        countLines(p, 4);
    };

    if (fund != AllRecordsSlot) {
        fundBlock(fund);
    } else {
        for (int f = 1; f <= db.FundCount; ++f) {
            p.fields({{2, db.FundList[at(f)].name}});
            // The fund's name line is added to the counter by hand before its records.
            p.setCounter(p.counter() + 1);
            fundBlock(f);
        }
        // Slot 31 passed to fundSums gives the sums over all funds.
        const FundSums grand = fundSums(db, AllRecordsSlot);
        p.line(Rule);
        p.line();
        p.fields({{2, "Total all Funds:"},
                  {31, number(grand.shares, "###,,###.00", 10)},
                  {42, money(grand.commission, "##,,###.00", 9)},
                  {51, money(grand.dividendSharesValue, "##,,###.00", 9)},
                  {60, money(grand.cashDividends, "##,,###.00", 9)},
                  {69, money(grand.bookValue, "###,,###.00", 11)}});
    }
    // The valuation trailer is added only when the caller supplies one.
    if (!trailer.empty())
        p.text(trailer);
    return p.endReport();
}

} // namespace fiscalia
