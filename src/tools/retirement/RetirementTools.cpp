/*
 * Defines the three retirement entries of the menu. Each pairs a key, a menu label, a help topic
 * and a factory that builds a new window of its tool from the ToolContext it is handed.
 */
#include "tools/retirement/RetirementTools.h"

#include "tools/retirement/CapitalReqdCalc.h"
#include "tools/retirement/RetireCalc.h"
#include "tools/retirement/RetireOdds.h"
#include "tools/retirement/retirement_help.h"

namespace fiscalia {

// Each call of a factory allocates a fresh window with new.
const ToolEntry RetirementEntry{"Retirement", "Planning your &Retirement", HelpTopic::Retirement,
                                [](const ToolContext& context) -> ToolWindow* { return new RetireCalc(context); }};
const ToolEntry CapitalRequiredEntry{"HowMuch", "Amount of &Capital Required", HelpTopic::CapitalRequired,
                                     [](const ToolContext& context) -> ToolWindow* { return new CapitalReqdCalc(context); }};
const ToolEntry RetireOddsEntry{"RetireOdds", "Retirement &Odds", HelpTopic::RetirementOdds,
                                [](const ToolContext& context) -> ToolWindow* { return new RetireOdds(context); }};

} // namespace fiscalia
