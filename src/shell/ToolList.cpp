/*
 * Holds the single ordered table of tools behind the Menu's buttons. It finds a tool either by its
 * button's object name or by a data file's extension, and the first match in list order wins.
 */
#include "shell/ToolList.h"

#include "tools/growth/GrowthTools.h"
#include "tools/investments/InvestmentTool.h"
#include "tools/mortgage/MortgageTools.h"
#include "tools/networth/NetWorthTool.h"
#include "tools/retirement/RetirementTools.h"

#include <QString>

#include <array>
#include <cstring>

namespace fiscalia {

std::span<const ToolEntry> toolList()
{
    // Built once on the first call, so the pointers handed out by toolNamed and toolForExtension
    // stay valid for the rest of the run.
    static const std::array tools{
        MortgageEntry,
        LoanEntry,
        SavingsEntry,
        SavingsComparisonsEntry,
        Plan401KEntry,
        RetirementEntry,
        CapitalRequiredEntry,
        CompoundGrowthEntry,
        LoanCompareEntry,
        RetireOddsEntry,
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
    const QString wanted = QString::fromUtf8(extension.data(), static_cast<qsizetype>(extension.size()));
    for (const ToolEntry& tool : toolList())
        if (tool.fileExtension && wanted.compare(QLatin1String(tool.fileExtension), Qt::CaseInsensitive) == 0)
            return &tool;
    return nullptr;
}

} // namespace fiscalia
