/*
 * Turns a calculated MortgageRun into the balance at the start of each year and a bar series of
 * them. Both functions take the year count from yearsDrawn. The balances come from the annual rows
 * or, with every payment on show, from the last payment of each year.
 */
#include "tools/mortgage/mortgage_graph.h"

#include <algorithm>
#include <cmath>

namespace fiscalia {

namespace {

int yearsDrawn(const AmortizationResult& res)
{
    return std::max(static_cast<int>(std::nearbyint(static_cast<double>(res.yearsToPayoff) + 0.49)), 0);
}

} // namespace

std::vector<Currency> yearStartBalances(const MortgageRun& run)
{
    const AmortizationInput& in = run.input;
    const AmortizationResult& res = run.result;
    const int years = yearsDrawn(res);
    std::vector<Currency> balances(static_cast<std::size_t>(years) + 1);
    balances[0] = in.principal;
    const int perYear = res.paymentsPerYear;
    for (int y = 1; y <= years; ++y) {
        Currency balance;
        if (in.view == ScheduleView::Annual) {
            // Years beyond the annual rows, or beyond the schedule below, keep a balance of zero.
            if (static_cast<std::size_t>(y) < res.annual.size())
                balance = res.annual[static_cast<std::size_t>(y)].c[4];
        } else if (perYear > 0) {
            // With 12 payments a year, year 2 covers payments 13 to 24.
            const int last = y * perYear;
            for (int p = (y - 1) * perYear + 1; p <= last; ++p) {
                if (static_cast<std::size_t>(p) >= res.schedule.size())
                    break;
                balance = res.schedule[static_cast<std::size_t>(p)].c[4];
                if (balance <= Currency::fromInt(1))
                    break;
            }
        }
        balances[static_cast<std::size_t>(y)] = balance;
    }
    return balances;
}

GraphSeries mortgageGraph(const MortgageRun& run, const std::string& title, const std::string& axisTitle)
{
    GraphSeries series;
    series.title = title;
    series.axisTitle = axisTitle;
    const std::vector<Currency> balances = yearStartBalances(run);
    const int points = graphPoints(yearsDrawn(run.result), static_cast<int>(balances.size()));
    // Bar p shows balances[p - 1] and is labeled p.
    for (int p = 1; p <= points; ++p) {
        series.labels.push_back(Currency::fromInt(p).toPlainString());
        series.values.push_back(balances[static_cast<std::size_t>(p - 1)].toDouble());
    }
    return series;
}

} // namespace fiscalia
