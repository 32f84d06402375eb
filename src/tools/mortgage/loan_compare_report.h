#pragma once
#include "core/report.h"

#include <string>

namespace fiscalia {

struct LoanComparison;
struct LoanComparisonInput;

// What the comparison printout prints: the last Calculate's plans and
// results, and the printout settings.
struct LoanCompareReportInput {
    std::string header;
    int printFontChoice = 0;
    int pageLines = 53;
    const LoanComparisonInput* input = nullptr;
    const LoanComparison* result = nullptr;
};

// The two plans side by side, their results, the comparison and the grid of
// years, paged as the mortgage table is.
Report loanCompareReport(const LoanCompareReportInput& report);

} // namespace fiscalia
