#pragma once
#include "tools/retirement/capital_required.h"
#include "tools/retirement/retirement.h"

#include <optional>
#include <string>

namespace fiscalia {

// The last retirement plan calculated, for the printout.
struct RetirementRun {
    RetirementInput input;
    RetirementResult result;
};

struct RetirementState {
    Withdrawal Option = Withdrawal::Percentage; // the option checked
    std::string YearsText; // the years of the last table, with a leading blank (" 25")
    std::optional<RetirementRun> Results;
};

// The last capital required calculation, for the printout.
struct CapitalRun {
    CapitalInput input;
    CapitalResult result;
};

struct CapitalState {
    CapitalGoal Goal = CapitalGoal::Capital; // the option checked
    std::optional<CapitalRun> Results;
};

} // namespace fiscalia
