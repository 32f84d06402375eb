#include "shell/ToolList.h"

#include "tools/growth/GrowthTools.h"
#include "tools/investments/InvestmentTool.h"
#include "tools/mortgage/MortgageTools.h"
#include "tools/networth/NetWorthTool.h"
#include "tools/retirement/RetirementTools.h"

#include <array>
#include <cstring>

namespace fiscalia {

std::span<const ToolEntry> toolList()
{
    static const std::array tools{
        MortgageEntry,
        LoanEntry,
        SavingsEntry,
        SavingsComparisonsEntry,
        Plan401KEntry,
        RetirementEntry,
        CapitalRequiredEntry,
        CompoundGrowthEntry,
        NetWorthEntry,
        InvestmentManagerEntry,
    };
    return tools;
}

const ToolEntry* toolNamed(const char* objectName)
{
    for (const ToolEntry& tool : toolList())
        if (std::strcmp(tool.objectName, objectName) == 0)
            return &tool;
    return nullptr;
}

} // namespace fiscalia
