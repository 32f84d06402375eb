#pragma once
#include "widgets/ToolEntry.h"

namespace fiscalia {

// The Menu's net worth button.
extern const ToolEntry NetWorthEntry;

} // namespace fiscalia
