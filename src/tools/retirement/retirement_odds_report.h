#pragma once
#include "core/number_format.h"
#include "core/report.h"

#include <array>
#include <string>
#include <vector>

namespace fiscalia {

struct OddsInput;
struct OddsResult;

// How the odds are shown: the currency symbol and the separators.
struct OddsFormat {
    std::string currencySymbol = "$";
    NumberSymbols symbols;
};

// The result labels: " Chance the money lasts." ("87.3%"), " Median value at
// the end." (money) and " Trials that ran out.".
struct OddsLabels {
    std::string chance;
    std::string medianEnd;
    std::string ranOut;
};
OddsLabels oddsLabels(const OddsResult& result, const OddsFormat& format);

// The grid: one row per year.
inline constexpr std::array<const char*, 6> OddsHeadings{"Year",   "Withdrawal",      "10th percentile",
                                                         "Median", "90th percentile", "Still lasting (%)"};
std::vector<std::string> oddsGridCells(const OddsResult& result, const OddsFormat& format);

struct OddsReportInput {
    std::string header;
    int printFontChoice = 0;
    int pageLines = 53;
    const OddsInput* input = nullptr;
    const OddsResult* result = nullptr;
    OddsFormat format;
};

// The inputs, the results and the years, paged with their headings.
Report oddsReport(const OddsReportInput& report);

} // namespace fiscalia
