#pragma once
#include "widgets/ToolEntry.h"

namespace fiscalia {

// The Menu's retirement buttons: retirement income, the capital a goal
// requires, and the odds that the money lasts.
extern const ToolEntry RetirementEntry;
extern const ToolEntry CapitalRequiredEntry;
extern const ToolEntry RetireOddsEntry;

} // namespace fiscalia
