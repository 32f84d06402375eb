/*
 * Builds the printed comparison of two mortgage plans from the input and result that the report
 * input points to. It prints the title and the chosen lists first. Then come each plan's inputs
 * and results in two right-justified columns, the single-value difference and break-even rows, and
 * the yearly grid taken from comparisonGridCells. Through the fixed part a printed-line count is
 * kept by hand so that setCounter can tell the Printout how much of the first page is already
 * used. After that point, the repeated headings take over paging. Both pointers in the report
 * input must be set, because they are dereferenced without a check.
 */
#include "tools/mortgage/loan_compare_report.h"

#include "core/number_format.h"
#include "tools/mortgage/loan_compare.h"
#include "tools/mortgage/mortgage_report.h"

namespace fiscalia {

namespace {

// Where the two plans' figures end: Plan A's at column 57, Plan B's at 75.
constexpr int PlanAColumn = 42;
constexpr int PlanBColumn = 60;
constexpr int PlanWidth = 16;

} // namespace

Report loanCompareReport(const LoanCompareReportInput& rep)
{
    // The input and result pointers default to null in LoanCompareReportInput; both are
    // dereferenced here, so the caller must set them.
    const LoanComparisonInput& in = *rep.input;
    const LoanComparison& res = *rep.result;
    const NumberSymbols& sym = in.symbols;
    const ComparisonLabels labels = comparisonLabels(res, in);

    Printout p(rep.header, rep.printFontChoice, rep.pageLines);
    // Each call to row or plain adds one, as does each bare p.line() with its ++lines, so the
    // total handed to setCounter matches what has been printed.
    int lines = 2; // the header and the empty line after it
    auto row = [&](const std::string& caption, const std::string& a, const std::string& b) {
        // An empty Plan B value prints only Plan A's column; the difference and break-even rows
        // pass {} for it.
        if (b.empty())
            p.fields({{2, caption}, {PlanAColumn, RightJustify(a, PlanWidth)}});
        else
            p.fields({{2, caption}, {PlanAColumn, RightJustify(a, PlanWidth)}, {PlanBColumn, RightJustify(b, PlanWidth)}});
        ++lines;
    };
    auto plain = [&](std::initializer_list<Field> fields) {
        p.fields(fields);
        ++lines;
    };
    plain({{28, " Compare Two Mortgages"}});
    plain({{2, ReportRule}});
    p.line();
    ++lines;
    plain({{2, "Payment frequency."}, {21, listText(in.frequency)}, {40, "Interest compounded."}, {61, listText(in.compounding)}});
    p.line();
    ++lines;

    // The plans' inputs.
    auto both = [&](auto&& shown) { return std::pair{shown(in.plans[0]), shown(in.plans[1])}; };
    // Each entry pairs a caption with Plan A's and Plan B's text; the entry with an empty caption
    // prints the column headings. `both` runs one formatter on plans[0] and plans[1].
    const std::pair<const char*, std::pair<std::string, std::string>> inputs[] = {
        {"", {"Plan A", "Plan B"}},
        {"Amount of principal.", both([&](const ComparedPlan& c) { return comparisonMoney(c.principal, in); })},
        {"Annual interest rate (%).", both([&](const ComparedPlan& c) { return formatNumber(c.rate, "###.000", sym) + "%"; })},
        {"Amortization in years.", both([&](const ComparedPlan& c) { return formatNumber(c.years, "###", sym); })},
        {"Closing costs.", both([&](const ComparedPlan& c) { return comparisonMoney(c.closingCosts, in); })},
        {"Extra payment.", both([&](const ComparedPlan& c) { return comparisonMoney(c.extraPayment, in); })},
        {"In year.", both([&](const ComparedPlan& c) { return formatNumber(c.extraYear, "###", sym); })},
        {"The extra payment keeps.", both([](const ComparedPlan& c) {
             // KeepTerm prints "the term"; any other effect prints "the payment".
             return std::string(c.effect == ExtraEffect::KeepTerm ? "the term" : "the payment");
         })},
    };
    for (const auto& [caption, values] : inputs)
        row(caption, values.first, values.second);
    plain({{2, ReportRule}});

    // Results.
    static const char* const ResultCaptions[] = {"Payment.", "Payment after the extra payment.", "Number of payments.",
                                                 "Total interest.", "Total cost."};
    // labels.plan[k] is read at indexes 0 to 4 in the order of ResultCaptions, so the fixed count
    // 5 must match both.
    for (std::size_t i = 0; i < 5; ++i)
        row(ResultCaptions[i], labels.plan[0][i], labels.plan[1][i]);
    p.line();
    ++lines;
    row("Plan A costs more by.", labels.aCostsMoreBy, {});
    row("Break-even after payment.", labels.breakEven, {});

    // The years, their headings repeated on every page.
    const std::string heading = placeFields({{2, "Year"},
                                             {6, RightJustify("Balance A", 12)},
                                             {19, RightJustify("Balance B", 12)},
                                             {32, RightJustify("Interest A", 12)},
                                             {45, RightJustify("Interest B", 12)},
                                             {59, ComparisonHeadings[5]}})
                                    .back()
                                    .substr(1);
    plain({{2, ReportRule}});
    p.line();
    ++lines;
    // heading is the last line placeFields gives for the grid's captions with its first character
    // dropped, and it is printed at column 2 like the rule.
    plain({{2, heading}});
    p.line();
    ++lines;
    // The rule and heading become the lines repeated on later pages. setCounter then hands over
    // the first page's used lines, so both calls must come after the whole fixed part.
    p.setHeadings({ReportRule, heading});
    p.setCounter(lines);

    // cells is a flat table of six strings per row, row r starting at r * 6. Rows 0 to years - 1
    // are the years and row years + 1 is the total; with 25 years, year 1 is cells[0..5] and the
    // total cells[156..161].
    const std::vector<std::string> cells = comparisonGridCells(res, in);
    const std::size_t years = res.years.size();
    auto yearLine = [&](std::size_t r) {
        const std::string* c = &cells[r * 6];
        return placeFields({{2, RightJustify(c[0], 4)},
                            {6, RightJustify(c[1], 12)},
                            {19, RightJustify(c[2], 12)},
                            {32, RightJustify(c[3], 12)},
                            {45, RightJustify(c[4], 12)},
                            {59, RightJustify(c[5], 17)}});
    };
    for (std::size_t r = 0; r < years; ++r) {
        const auto placed = yearLine(r);
        // When placeFields spills a wide value onto extra lines, all but the last are printed
        // plainly and only the last goes to bodyRow.
        for (std::size_t i = 0; i + 1 < placed.size(); ++i)
            p.line(placed[i]);
        p.bodyRow(placed.back());
    }
    // 3 is the count of lines that follow: the rule, the empty line and the total.
    p.closingBlock(3);
    p.fields({{2, ReportRule}});
    p.line();
    // The total line prints cell 0 and the interest and difference cells 3 to 5; the two balance
    // cells are left out.
    const std::string* total = &cells[(years + 1) * 6];
    p.fields({{2, total[0]}, {32, RightJustify(total[3], 12)}, {45, RightJustify(total[4], 12)}, {59, RightJustify(total[5], 17)}});
    return p.endReport();
}

} // namespace fiscalia
