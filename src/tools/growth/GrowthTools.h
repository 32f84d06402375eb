#pragma once
#include "widgets/ToolEntry.h"

namespace fiscalia {

// The Menu's growth buttons: savings planning and comparisons, the 401(k)
// plan and the compound growth finder.
extern const ToolEntry SavingsEntry;
extern const ToolEntry SavingsComparisonsEntry;
extern const ToolEntry Plan401KEntry;
extern const ToolEntry CompoundGrowthEntry;

} // namespace fiscalia
