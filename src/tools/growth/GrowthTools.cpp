/*
 * Defines the four growth entries the Menu offers. Each entry pairs an identifier, a caption with
 * its ampersand access key, a help topic and a factory that builds the window. Both savings
 * entries open the same SavingsCalc and differ only in the mode they store first.
 */
#include "tools/growth/GrowthTools.h"

#include "core/app_state.h"
#include "widgets/Shell.h"
#include "tools/growth/FindCompoundCalc.h"
#include "tools/growth/Plan401KCalc.h"
#include "tools/growth/SavingsCalc.h"
#include "tools/growth/growth_help.h"
#include "tools/growth/growth_state.h"
#include "tools/growth/investment_growth.h"

namespace fiscalia {

namespace {

ToolWindow* openSavings(const ToolContext& context, SavingsMode mode)
{
    // The mode must be stored before construction, because the SavingsCalc constructor reads it to
    // choose its title, help topic and grid design.
    context.state.tool<SavingsState>().Mode = mode;
    return new SavingsCalc(context);
}

} // namespace

const ToolEntry SavingsEntry{"Savings", "Planning your &Savings", HelpTopic::Savings,
                             [](const ToolContext& context) { return openSavings(context, PlanningMode); }};
const ToolEntry SavingsComparisonsEntry{"SavingComp", "Sa&vings Comparisons", HelpTopic::SavingsComparisons,
                                        [](const ToolContext& context) { return openSavings(context, ComparisonsMode); }};
const ToolEntry Plan401KEntry{"Plan401K", "Planning your &401(k)", HelpTopic::Plan401K,
                              [](const ToolContext& context) -> ToolWindow* { return new Plan401KCalc(context); }};
const ToolEntry CompoundGrowthEntry{"Compound", "&Find Annual Compound Growth", HelpTopic::CompoundGrowth,
                                    [](const ToolContext& context) -> ToolWindow* { return new FindCompoundCalc(context); }};

} // namespace fiscalia
