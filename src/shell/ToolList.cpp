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

const ToolEntry* toolForExtension(std::string_view extension)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const ToolEntry& tool : toolList()) {
        if (!tool.fileExtension || std::strlen(tool.fileExtension) != extension.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < extension.size(); ++i)
            same = same && lower(extension[i]) == tool.fileExtension[i];
        if (same)
            return &tool;
    }
    return nullptr;
}

} // namespace fiscalia
