#pragma once
#include "core/graph_data.h"
#include "tools/mortgage/amortization.h"

#include <string>
#include <vector>

namespace fiscalia {

// The balance at the start of each year of a calculated plan: entry 0 the
// principal, entry y the balance at the end of year y, for each year the
// plan runs. With every payment on show, a year's balance is that of its
// last payment, or of an earlier one of that year that leaves 1 or less.
std::vector<Currency> yearStartBalances(const MortgageRun& run);

// The mortgage graph: one bar a year, the balance at its start.
GraphSeries mortgageGraph(const MortgageRun& run, const std::string& title, const std::string& axisTitle);

} // namespace fiscalia
