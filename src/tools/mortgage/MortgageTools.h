#pragma once
#include "widgets/ToolEntry.h"

namespace fiscalia {

// The Menu's mortgage and loan buttons: the one window in its two modes.
extern const ToolEntry MortgageEntry;
extern const ToolEntry LoanEntry;
// The Menu's comparison of two mortgages.
extern const ToolEntry LoanCompareEntry;

} // namespace fiscalia
