/*
 * Registers the Investment Manager with the Menu: its button text, help topic, and a factory that
 * opens a new FundMenu.
 */
#include "tools/investments/InvestmentTool.h"

#include "tools/investments/FundMenu.h"
#include "tools/investments/investments_help.h"

namespace fiscalia {

const ToolEntry InvestmentManagerEntry{"Manager", "&Investment Manager", HelpTopic::InvestmentManager,
                                       [](const ToolContext& context) -> ToolWindow* { return new FundMenu(context); },
                                       "kvs"};

} // namespace fiscalia
