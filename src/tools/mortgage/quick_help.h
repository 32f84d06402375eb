#pragma once
#include "tools/mortgage/mortgage_choices.h"

#include <string>

namespace fiscalia {

// The Quick Help text of the mortgage or the loan window, paragraphs
// separated by CR LF.
std::string mortgageQuickHelp(LoanKind kind);

} // namespace fiscalia
