/*
 * The Menu entry for the net worth tool: its name, its caption, its help topic, a factory that
 * builds NetWorthCalc, and the kvw extension.
 */
#include "tools/networth/NetWorthTool.h"

#include "tools/networth/NetWorthCalc.h"
#include "tools/networth/networth_help.h"

namespace fiscalia {

const ToolEntry NetWorthEntry{"NetWorth", "&Net Worth", HelpTopic::NetWorth,
                              [](const ToolContext& context) -> ToolWindow* { return new NetWorthCalc(context); },
                              "kvw"};

} // namespace fiscalia
