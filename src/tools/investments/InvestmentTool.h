#pragma once
#include "widgets/ToolEntry.h"

namespace fiscalia {

// The Menu's Investment Manager button.
extern const ToolEntry InvestmentManagerEntry;

} // namespace fiscalia
