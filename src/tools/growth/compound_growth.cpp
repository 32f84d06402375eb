/*
 * Turns a cost, a value and a term into an annual compound growth rate and a total gain. It also
 * formats them as a grid row and as report text, and keeps each accepted comparison in the shared
 * state. The caller reads slots 1 to 3 through compoundInput, calls findCompoundGrowth, then calls
 * keepCompoundResult. keepCompoundResult appends the graph point, the label and the report text
 * and counts the comparison. A result that carries a message becomes nothing at every later step:
 * no cells, no report text and no count.
 */
#include "tools/growth/compound_growth.h"

#include "core/app_state.h"
#include "core/calc_error.h"
#include "tools/growth/growth_state.h"

#include <cmath>

namespace fiscalia {

CompoundResult findCompoundGrowth(const CompoundInput& in)
{
    CompoundResult res;
    const double P = in.cost.toDouble();
    const double V = in.value.toDouble();
    const double T = in.term.toDouble();
    // With CompoundYearLimit at 50, a term of 51 or more is refused and 50 itself passes. This
    // check runs before the zero test, so a too-long term reports the year limit even when the
    // cost or value is 0.
    if (T >= CompoundYearLimit + 1) {
        res.message = Message::FiftyYearLimit; // "Wrong entry, 50 Years limit."
        return res;
    }
    // Only exact zeros are refused here. A negative ratio V / P makes the logarithm NaN, which the
    // finiteness test below catches.
    if (P == 0 || V == 0 || T == 0) {
        res.message = Message::WrongEntry; // "Wrong or missing entry, try again."
        return res;
    }
    // Example: P = 1,000, V = 2,000, T = 5 gives ln 2 / 5 = 0.138629 and e^0.138629 = 1.148698, so
    // the rate is 0.148698 (14.8698%) and the gain is 1.0 (100%).
    res.rate = std::exp(std::log(V / P) / T) - 1.0;
    res.gain = (V - P) / P;
    // NaN or infinity throws instead of setting a message, so the caller's CalcError handling
    // decides what the user sees.
    if (!std::isfinite(res.rate) || !std::isfinite(res.gain))
        throw CalcError("growth out of range");
    // A rate such as 10^13 (a cent grown to a hundred thousand million in a
    // year) is refused here, before the comparison is counted.
    res.graphPoint = Currency::fromDouble(100.0 * res.rate);
    return res;
}

std::vector<std::string> compoundCells(const CompoundInput& in, const CompoundResult& result,
                                       const std::string& currencySymbol, const NumberSymbols& symbols)
{
    if (result.message != Message::None)
        return {}; // a refused comparison shows its message only
    return {in.name,
            formatNumber(in.term, "#,,###", symbols),
            currencySymbol + formatNumber(in.cost, "####,,###.00", symbols),
            currencySymbol + formatNumber(in.value, "####,,###.00", symbols),
            formatNumber(result.rate, "#,,###.000%", symbols),
            formatNumber(result.gain, "#,,###.00%", symbols)};
}

std::string compoundReportLine(const CompoundInput& in, const CompoundResult& result,
                               const std::string& currencySymbol, const NumberSymbols& symbols)
{
    if (result.message != Message::None)
        return {};
    std::string text;
    // A name line is added only for a named investment; unnamed entries are just the figures and
    // the rule.
    if (!in.name.empty())
        text += "\r\n " + in.name;
    // Fixed widths (5, 14, 14, 12 and 12) with fixed gaps (6, 5, 7 and 4 spaces) make the lines of
    // every comparison line up in the same columns.
    text += "\r\n" + RightJustify(formatNumber(in.term, "###", symbols), 5) + std::string(6, ' ')
            + RightJustify(currencySymbol + formatNumber(in.cost, "####,,###.00", symbols), 14) + std::string(5, ' ')
            + RightJustify(currencySymbol + formatNumber(in.value, "####,,###.00", symbols), 14)
            + std::string(7, ' ') + RightJustify(formatNumber(result.rate, "#,,###.0000%", symbols), 12)
            + std::string(4, ' ') + RightJustify(formatNumber(result.gain, "#,,###.0000%", symbols), 12) + "\r\n";
    // Each entry is closed by a 78-character underscore rule, the same length as the rule under
    // compoundReport's headings.
    text += " " + std::string(78, '_') + " \r\n";
    return text;
}

std::string compoundQuickHelp(const std::string& sym)
{
    // Lines are joined with CR LF. The worked examples are fixed text, and only the currency
    // symbol is filled in.
    const std::string nl = "\r\n";
    return "Click any green box and type in numbers, deletes previous ones, then 'Calculate'." + nl + nl
           + " To compare different investments on an annual compound yield basis." + nl + nl
           + " Enter the Cost of your Investment, then the Present or Future Value and" + nl
           + " the term in years it has or will be held. Change any entry and Calculate again." + nl + nl
           + " Example 1. Amount invested in Mutual Fund = " + sym + "1,000.00, 5 years later with" + nl
           + " all dividends and capital gains reinvested it is worth " + sym + "2,000.00 for an annual" + nl
           + " compound growth rate of 14.8698%." + nl + nl + " Example 2. House bought for " + sym
           + "25,000.00, 20 years ago now worth 200,000" + nl + " for an annual compound growth rate of 10.9569%."
           + nl + nl + " Example 3. Stripped Bond with a redemption value of" + " " + sym + "1,000.00 in 6 years" + nl
           + " bought for " + sym + "500.00. Annual compound growth rate = 12.2462%." + nl + nl
           + " Example 4. Growth in earnings per share. Earnings: 1995 = " + sym + "2.38,  2000 = " + sym + "5.14"
           + nl + " Annual compound growth rate for the 5 years = 16.648%." + nl + nl + nl + std::string(50, ' ')
           + "End";
}

CompoundInput compoundInput(const AppState& st, std::string name)
{
    // A slot missing from InputValues reads as a default Currency instead of indexing past the
    // end; this matters after releaseCompoundResults has cleared the vector.
    auto slot = [&](std::size_t i) { return i < st.InputValues.size() ? st.InputValues[i] : Currency(); };
    return {slot(1), slot(2), slot(3), std::move(name)};
}

void loadCompoundDefaults(AppState& st)
{
    // Four slots, with slot 0 unused. The defaults (cost 10,000, value 20,000, 5 years) double the
    // money in 5 years, which gives 14.8698% as in the first help example.
    st.InputValues.assign(4, Currency());
    st.InputValues[1] = Currency::fromInt(10000);
    st.InputValues[2] = Currency::fromInt(20000);
    st.InputValues[3] = Currency::fromInt(5);
    st.YearTable.assign(102, {});
    // GraphData and GraphLabels start with 29 entries; keepCompoundResult grows them if the count
    // goes past that.
    st.GraphData.assign(29, {});
    st.GraphLabels.assign(29, {});
    st.ReportLines = {};
    st.tool<CompoundState>() = CompoundState{};
    // With ResultsReady at 0, compoundRowsFull is false and the next kept result gets c = 1,
    // leaving entry 0 of the graph arrays unused.
    st.ResultsReady = 0;
    st.EditFlag = 0;
}

bool compoundRowsFull(const AppState& st)
{
    // With CompoundRowLimit at 22, the window is full once 22 comparisons have been kept.
    return st.ResultsReady >= CompoundRowLimit;
}

int keepCompoundResult(AppState& st, const CompoundInput& in, const CompoundResult& result)
{
    if (result.message != Message::None)
        return 0; // nothing to keep: no row, no graph point, no report line
    const std::string reportLine = compoundReportLine(in, result, st.CurrencySymbol, st.Symbols);
    // ResultsReady and the row counter are incremented separately: c indexes the graph arrays,
    // while row picks the grid row and the report part.
    const int c = ++st.ResultsReady;
    const int row = ++st.tool<CompoundState>().RowCounter;
    // The graph arrays grow to c + 1 when needed, so the writes below never index past the end.
    if (st.GraphData.size() <= static_cast<std::size_t>(c))
        st.GraphData.resize(static_cast<std::size_t>(c) + 1);
    if (st.GraphLabels.size() <= static_cast<std::size_t>(c))
        st.GraphLabels.resize(static_cast<std::size_t>(c) + 1);
    st.GraphLabels[static_cast<std::size_t>(c)][0] = in.name;
    st.GraphData[static_cast<std::size_t>(c)][5] = result.graphPoint;
    // Rows 1 to 12 go to report part 1 and rows 13 onward go to part 2, which compoundReport
    // prints on a second page; the 13th comparison is the first entry in part 2.
    st.ReportLines[row <= 12 ? 1 : 2] += reportLine;
    return row;
}

void releaseCompoundResults(AppState& st)
{
    // Release empties the inputs, the report lines and the year table, but leaves the graph data,
    // the labels and ResultsReady as they are.
    st.InputValues.clear();
    st.ReportLines = {};
    st.YearTable.clear();
}

} // namespace fiscalia
