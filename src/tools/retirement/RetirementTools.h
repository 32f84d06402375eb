#pragma once
#include "widgets/ToolEntry.h"

namespace fiscalia {

// The Menu's retirement buttons: retirement income and the capital a goal
// requires.
extern const ToolEntry RetirementEntry;
extern const ToolEntry CapitalRequiredEntry;

} // namespace fiscalia
