/*
 * Builds the investment growth printout in one of two layouts, chosen by the input's mode. The
 * comparisons layout prints prepared text lines under a fixed two-line heading. The planning
 * layout lists the plan's inputs and then its period table. Both write into one Printout made from
 * the header, the font choice and the page length, and endReport hands back the finished Report.
 * The planning table sets its page headings and line counter before its first row, so a page that
 * overflows opens again with the table heading.
 */
#include "tools/growth/savings_report.h"

namespace fiscalia {

namespace {

const std::string Rule77(77, '_');
const std::string Rule72(72, '_');

// Only lines[1] and lines[2] are printed; lines[0] and lines[3] are not read here. The second
// block goes on a new page with its own rule, and only when it has text.
void comparisonsReport(Printout& p, const std::array<std::string, 4>& lines)
{
    p.line();
    p.fields({{30, "Investment Growth Comparisons"}});
    p.line();
    p.line();
    p.fields({{2, "Year Lump Sum   Annual     Interest Salary   Inflation   Total       Current"}});
    p.fields({{2, "End  Investment Investment /Growth  Increase Rate(%)     Invested    Value"}});
    p.fields({{2, Rule77}});
    p.line();
    p.text(lines[1]);
    if (!lines[2].empty()) {
        p.newPage();
        p.line();
        p.line();
        p.fields({{2, Rule77}});
        p.line();
        p.text(lines[2]);
    }
}

void planningReport(Printout& p, const SavingsRun& run, const std::string& cs, const NumberSymbols& sym)
{
    const SavingsInput& in = run.input;
    const SavingsResult& res = run.result;
    // money puts the currency symbol in front before right-justifying, so the symbol counts toward
    // the width. rate right-justifies in 14 and then appends the percent sign, so a rate takes 15
    // columns.
    auto money = [&](const Currency& v, const char* pattern, int width) {
        return RightJustify(cs + formatNumber(v, pattern, sym), width);
    };
    auto rate = [&](const Currency& v) { return RightJustify(formatNumber(v, "###.00", sym), 14) + "%"; };
    p.line();
    p.fields({{25, "Investment Growth Calculation"}});
    p.line();
    p.line();
    const std::pair<const char*, std::string> items[] = {
        {"Amount of Lump Sum Invested at Start", money(in.lumpSum, "##,,###.00", 14)},
        {"Annual Amount Invested each contribution", money(in.contribution, "##,,###.00", 14)},
        {"Frequency of each contribution", RightJustify(listText(in.frequency), 14)},
        {"Annual Interest/Growth Rate(%)", rate(in.rate)},
        {"Increase the annual Investment Rate by", rate(in.increase)},
        {"Adjust Current Value for Annual Inflation Rate(%)", rate(in.inflation)},
        {"Time in Years", RightJustify(formatNumber(in.term, "###", sym), 14)},
    };
    for (const auto& [label, value] : items) {
        p.fields({{2, label}, {52, value}});
        p.line();
    }
    p.line();
    const std::string heading =
        RightJustify(listText(in.frequency), 9) + "          Investment      Interest/Growth         Current Value";
    p.fields({{2, heading}});
    p.fields({{2, Rule72}});
    p.line();
    // A new page starts with three empty lines, the heading, the rule and an
    // empty line; its counter restarts at 6.
    p.setHeadings({heading, Rule72});
    // Set before any body row is written. Later pages use this break layout, while the counter set
    // next stands for the lines already printed on the first page.
    p.setBreakLayout(3, 6);
    p.setCounter(24);
    // Rows run from 1 to periods, skipping row 0, and stop at the table's end. A periods count
    // larger than the table therefore prints only the rows present. Columns 2, 3 and 4 fill the
    // three amount fields.
    for (int k = 1; k <= res.periods && static_cast<std::size_t>(k) < res.table.size(); ++k) {
        const auto& row = res.table[static_cast<std::size_t>(k)];
        auto amount = [&](std::size_t column, int width) {
            return RightJustify(formatNumber(row[column], "####,,###.00", sym), width);
        };
        // Only the first line that placeFields returns becomes the body row.
        p.bodyRow(placeFields({{2, RightJustify(formatNumber(k, "###", sym), 3)},
                               {17, amount(2, 14)},
                               {39, amount(3, 13)},
                               {61, amount(4, 13)}})
                      .front());
    }
    p.fields({{2, Rule72}});
    p.line();
    p.fields({{2, "Total:"},
              {17, money(res.invested, "####,,###.00", 14)},
              {39, money(res.growth, "####,,###.00", 13)},
              {61, money(res.finalValue, "####,,###.00", 13)}});
}

} // namespace

// When the mode's data pointer is null, only the header is produced. Comparisons needs reportLines
// and every other mode needs run.
Report savingsReport(const SavingsReportInput& input)
{
    Printout p(input.header, input.printFontChoice, input.pageLines);
    if (input.mode == ComparisonsMode) {
        if (input.reportLines)
            comparisonsReport(p, *input.reportLines);
    } else if (input.run) {
        planningReport(p, *input.run, input.currencySymbol, input.symbols);
    }
    return p.endReport();
}

} // namespace fiscalia
