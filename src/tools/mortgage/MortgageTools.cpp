/*
 * Registers the Menu entries for the mortgage tools. The mortgage and loan entries open the same
 * window set to their mode, and the comparison entry opens its own window.
 */
#include "tools/mortgage/MortgageTools.h"

#include "core/app_state.h"
#include "widgets/Shell.h"
#include "tools/mortgage/LoanCompare.h"
#include "tools/mortgage/MortgageCalc.h"
#include "tools/mortgage/mortgage_help.h"
#include "tools/mortgage/mortgage_state.h"

namespace fiscalia {

namespace {

// The mode is written to the shared state before construction because the MortgageCalc constructor
// reads Kind from there for its title, help topic and kind_.
ToolWindow* openIn(const ToolContext& context, LoanKind kind)
{
    context.state.tool<MortgageState>().Kind = kind;
    return new MortgageCalc(context);
}

} // namespace

const ToolEntry MortgageEntry{"Canadian", "&Mortgages", HelpTopic::Mortgage,
                              [](const ToolContext& context) { return openIn(context, LoanKind::Mortgage); },
                              "umd"};
const ToolEntry LoanEntry{"LoanPmt", "&Payment on a Loan", HelpTopic::Loan,
                          [](const ToolContext& context) { return openIn(context, LoanKind::Loan); }, "uld"};
const ToolEntry LoanCompareEntry{"CompareLoans", "Compare &Two Mortgages", HelpTopic::CompareMortgages,
                                 [](const ToolContext& context) -> ToolWindow* { return new LoanCompare(context); },
                                 nullptr};

} // namespace fiscalia
