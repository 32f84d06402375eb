#pragma once
#include "core/currency.h"

#include <array>
#include <vector>

namespace fiscalia {

// A calculator's table of years: row y holds the figures of year y (row 0 is
// unused), in up to six columns whose meaning is the calculator's own.
using YearTableRows = std::vector<std::array<Currency, 6>>;

} // namespace fiscalia
